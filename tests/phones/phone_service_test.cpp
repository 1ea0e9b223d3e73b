/*
 * Drives PhoneService directly with hand-made requests, without a network, over real league files
 * in a folder. Requests go through handle(), which checks token, method, size and figures and
 * stores what it accepts in the phone journal; approvePhoneCards() then moves cards from the
 * journal into the competition file. The tests look at both ends: the answer the phone gets, and
 * what the journal and the player records hold afterwards. Some repeat an operation while faults
 * are armed on the shared league.files, to see that journal and records still agree after a failed
 * write. The night given to a service has to be set again before the leaderboard is asked about
 * rounds posted since.
 */
#include "phones/phone_service.h"

#include <gtest/gtest.h>

#include "phones/phone_approval.h"
#include "phones/phone_journal.h"
#include "storage/file_ops.h"
#include "support/core/league_file.h"

namespace parvane {
namespace {

using test::Holes;
using test::LeagueFile;

// Starts from a saved record with a gross of 0 and clears the net as well, so that neither total
// suggests a round. Later tests read a GrossTotal of 0 as "nothing posted".
PlayerRecord waitingPlayer(const std::string& name, int group, int handicap) {
    PlayerRecord p = test::savedTotalAlone(name, group, 0, handicap);
    p.NetTotal = 0;
    return p;
}

// Two groups of two on Pine Valley, nobody's round in the file yet.
struct Night {
    LeagueFile league;
    // Record numbers as append() returns them. They are the keys of the journal's cards and part
    // of the form field names.
    int ann = 0, bob = 0, cy = 0, dee = 0;
    Night() {
        league.setCourse(test::pineValleyWhite());
        // The name carries markup characters so that the page tests can tell escaped output from
        // raw. Bob's handicap of 0 matters too: his net equals his gross, which keeps his expected
        // figures simple.
        ann = league.append(waitingPlayer("ANN <B>&CO", 1, 10));
        bob = league.append(waitingPlayer("BOB", 1, 0));
        cy = league.append(waitingPlayer("CY", 2, 5));
        dee = league.append(waitingPlayer("DEE", 2, 20));
    }
    // Builds a new service from whatever journal is in the folder, so calling it again acts like a
    // restart of the program. Before any entry there is no journal file, and the read must still
    // give an empty journal, since the result is dereferenced unchecked. Passing league.files lets
    // an armed fault strike this service's writes.
    PhoneService service() {
        return PhoneService(league.folder.path(), phoneNightOf(league.session),
                            *readPhoneJournal(league.folder.path()), league.files);
    }
};

PhoneRequest post(const std::string& path, std::map<std::string, std::string> form) {
    PhoneRequest r;
    r.method = "POST";
    r.path = path;
    r.form = std::move(form);
    // Marks the form as sent by the page's script, which is answered with a plain status. Without
    // this field an accepted score is answered with a redirect, so a test of the scriptless form
    // has to erase it.
    r.form["js"] = "1";
    return r;
}
PhoneRequest get(const std::string& path) {
    PhoneRequest r;
    r.method = "GET";
    r.path = path;
    return r;
}

// Form field holding a player's strokes: record 3 gives "p3".
std::string score(int record) {
    return "p" + std::to_string(record);
}

// Enters a whole card for `record` hole by hole, as the page's script sends it.
void enterCard(PhoneService& svc, int group, int record, const Holes& h) {
    // Holes are numbered from 1 in the form but from 0 in the array, so h[0] is sent as hole 1.
    // The card must be full, because a 0 is refused as a stroke figure. ASSERT needs a void
    // function and on failure returns from this helper, not from the calling test.
    for (int i = 0; i < 18; ++i)
        ASSERT_EQ(svc.handle(post("/g/" + svc.groupToken(group) + "/score",
                                  {{"h", std::to_string(i + 1)},
                                   {score(record), std::to_string(h[static_cast<std::size_t>(i)])}}))
                      .status,
                  200);
}

TEST(PhoneTokens, EachGroupHasItsOwnUnguessableTokenAndNothingElseAnswers) {
    Night n;
    PhoneService svc = n.service();
    const std::string g1 = svc.groupToken(1), g2 = svc.groupToken(2), board = svc.boardToken();
    for (const std::string& t : {g1, g2, board}) {
        // A token is 32 lowercase hexadecimal digits.
        EXPECT_EQ(t.size(), 32u);
        EXPECT_EQ(t.find_first_not_of("0123456789abcdef"), std::string::npos);
    }
    EXPECT_NE(g1, g2);
    EXPECT_NE(g1, board);
    // A second service over the same folder and night has another token for the same group, so
    // tokens belong to the service and not to the league. Links handed out earlier stop working
    // when a new service takes over.
    EXPECT_NE(PhoneService(n.league.folder.path(), phoneNightOf(n.league.session), {}).groupToken(1), g1);

    std::string near = g1;
    // Changes the last digit to one that surely differs: a '0' becomes '1', anything else becomes
    // '0'. A token that matches in 31 of 32 places must still be unknown.
    near[31] = near[31] == '0' ? '1' : '0';
    // The two refusals differ in kind. A path that leads nowhere is 404 whatever the method, while
    // a known path used with the wrong method is 405. The board has no score path at all, so
    // posting to one is 404 and not 405.
    const struct {
        PhoneRequest r;
        int status;
    } cases[] = {
        {get("/g/" + g1), 200},
        {get("/b/" + board), 200},
        {get("/g/" + g1 + "/page.js"), 200},
        {get("/g/" + near), 404},
        {get("/g/" + board), 404},  // the board's token opens no group
        {get("/b/" + g1), 404},     // nor a group's the board
        {post("/b/" + board + "/score", {{"h", "1"}, {score(n.ann), "4"}}), 404},
        {get("/g/" + g1 + "/../Settings.fpl"), 404},
        {get("/LEAGUE.REC"), 404},
        {get("/"), 404},
        {get("/g/" + g1 + "/score"), 405},
        {post("/g/" + g1, {}), 405},
        {post("/b/" + board, {}), 405},
    };
    for (const auto& c : cases) EXPECT_EQ(svc.handle(c.r).status, c.status) << c.r.method << " " << c.r.path;

    PhoneRequest big = post("/g/" + g1 + "/score", {{"h", "1"}, {score(n.ann), "4"}});
    // The form itself is a good entry, so the declared size, one byte over the limit, is the sole
    // reason for the 413.
    big.bodySize = kMaxPhoneBody + 1;
    EXPECT_EQ(svc.handle(big).status, 413);
    EXPECT_TRUE(svc.journal().cards.empty());
}

TEST(PhoneEntries, BadFiguresAreRefusedAndStoreNothing) {
    Night n;
    PhoneService svc = n.service();
    const std::string url = "/g/" + svc.groupToken(1) + "/score";
    // Holes run from 1 to 18 and strokes from 1 to 20, whole numbers only. The form is checked as
    // a unit: a good 4 for Ann beside a figure for Cy, who is in group 2, is refused together with
    // it. A hole with no figure at all is refused as well.
    const std::map<std::string, std::string> bad[] = {
        {{"h", "0"}, {score(n.ann), "4"}},
        {{"h", "19"}, {score(n.ann), "4"}},
        {{"h", "x"}, {score(n.ann), "4"}},
        {{score(n.ann), "4"}},
        {{"h", "1"}, {score(n.ann), "0"}},
        {{"h", "1"}, {score(n.ann), "21"}},
        {{"h", "1"}, {score(n.ann), "4.5"}},
        {{"h", "1"}, {score(n.ann), "-3"}},
        {{"h", "1"}, {score(n.cy), "4"}},                       // another group's player
        {{"h", "1"}, {"p999", "4"}},                            // nobody's record
        {{"h", "1"}, {score(n.ann), "4"}, {score(n.cy), "4"}},  // one bad figure spoils all
        {{"h", "1"}},
    };
    for (const auto& form : bad) EXPECT_EQ(svc.handle(post(url, form)).status, 400);
    EXPECT_TRUE(svc.journal().cards.empty());
    // The refusals come before any write, so the journal file has not even been created.
    EXPECT_FALSE(std::filesystem::exists(phoneJournalPath(n.league.folder.path())));

    // The edges themselves are good strokes.
    EXPECT_EQ(svc.handle(post(url, {{"h", "18"}, {score(n.ann), "1"}, {score(n.bob), "20"}})).status, 200);
}

TEST(PhoneEntries, AResendOverwritesAndAFormWithoutScriptGoesBackToThePage) {
    Night n;
    PhoneService svc = n.service();
    const std::string url = "/g/" + svc.groupToken(1) + "/score";
    // The same hole is sent three times, as a phone does when it missed an answer. The figures 5,
    // 5, 6 leave one card with a 6: an entry sets the hole and never adds to it.
    for (const char* s : {"5", "5", "6"})
        ASSERT_EQ(svc.handle(post(url, {{"h", "3"}, {score(n.ann), s}})).status, 200);
    ASSERT_EQ(svc.journal().cards.size(), 1u);
    // Index 2 is hole 3. Hole 2, at index 1, still holds 0, the mark of a hole not entered.
    EXPECT_EQ(svc.journal().cards.at(n.ann).marker[2], 6);
    EXPECT_EQ(svc.journal().cards.at(n.ann).marker[1], 0);

    // A browser sends an input left blank as an empty value. Bob's blank field is skipped and not
    // refused, and no card is begun for him, while Ann's 3 on the same form is accepted.
    PhoneRequest plain = post(url, {{"h", "4"}, {score(n.ann), "3"}, {score(n.bob), ""}});
    plain.form.erase("js");
    const PhoneAnswer a = svc.handle(plain);
    // 303 makes the browser fetch the group page with GET, so reloading that page does not post
    // the form again.
    EXPECT_EQ(a.status, 303);
    EXPECT_EQ(a.location, "/g/" + svc.groupToken(1));
    EXPECT_FALSE(svc.journal().cards.contains(n.bob));
}

TEST(PhoneEntries, TheGroupPageEscapesNamesAndShowsRunningTotalsAndSigning) {
    Night n;
    PhoneService svc = n.service();
    const std::string g = "/g/" + svc.groupToken(1);
    ASSERT_EQ(svc.handle(post(g + "/score", {{"h", "1"}, {score(n.ann), "5"}, {score(n.bob), "4"}})).status,
              200);
    ASSERT_EQ(svc.handle(post(g + "/score", {{"h", "2"}, {score(n.ann), "6"}})).status, 200);
    // Ann's own card for the front nine: p names the signer, and s1 to s9 are her figures. She
    // claims 5 on hole 2 where the marker has 6, and fills holes 3 to 9, which the marker has not
    // reached.
    std::map<std::string, std::string> own{{"p", std::to_string(n.ann)}, {"s1", "5"}, {"s2", "5"}};
    for (int h = 3; h <= 9; ++h) own["s" + std::to_string(h)] = "4";
    ASSERT_EQ(svc.handle(post(g + "/sign", own)).status, 200);

    const PhoneAnswer page = svc.handle(get(g));
    EXPECT_EQ(page.contentType, "text/html; charset=utf-8");
    EXPECT_EQ(page.body.find("ANN <B>"), std::string::npos);
    EXPECT_NE(page.body.find("ANN &lt;B&gt;&amp;CO"), std::string::npos);
    // Ann gets a stroke on the hardest holes: hole 1 and 2 of Pine Valley as the night shows them.
    const PhonePlayer& ann = *svc.night().player(n.ann);
    // Net is worked out hole by hole and never drops below 0, then summed over the holes entered.
    // The gross beside it is 5 + 6 = 11 through 2 holes.
    const int net =
        (5 - ann.strokes[0] > 0 ? 5 - ann.strokes[0] : 0) + (6 - ann.strokes[1] > 0 ? 6 - ann.strokes[1] : 0);
    EXPECT_NE(page.body.find("<td class=\"thru\">2</td><td class=\"gross\">11</td><td class=\"net\">" +
                             std::to_string(net) + "</td>"),
              std::string::npos);
    // Her own card differs from the marker's on hole 2 and on the holes he has not entered.
    EXPECT_EQ(svc.journal().cards.at(n.ann).differingHoles(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_NE(page.body.find("signed, differs from the marker on holes 2, 3"), std::string::npos);
    EXPECT_NE(page.body.find("BOB: not signed"), std::string::npos);
    EXPECT_NE(page.body.find("Par " + std::to_string(svc.night().pars[0])), std::string::npos);

    // An unfinished nine and a player of another group are refused.
    own.erase("s9");
    EXPECT_EQ(svc.handle(post(g + "/sign", own)).status, 400);
    EXPECT_EQ(svc.handle(post(g + "/sign", {{"p", std::to_string(n.cy)}, {"s1", "4"}})).status, 400);
}

TEST(PhoneJournalFile, EntriesSurviveAReloadAndEveryCrash) {
    Night n;
    {
        // The service lives in its own block so that it is gone before the file is read; what
        // comes back can only have come from the disk.
        PhoneService svc = n.service();
        ASSERT_EQ(
            svc.handle(post("/g/" + svc.groupToken(2) + "/score", {{"h", "7"}, {score(n.dee), "8"}})).status,
            200);
    }
    const std::optional<PhoneJournal> back = readPhoneJournal(n.league.folder.path());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->cards.at(n.dee).marker[6], 8);
    EXPECT_EQ(back->cards.at(n.dee).name, "DEE");
    // One hole is enough for a card to count as waiting.
    EXPECT_EQ(back->waitingCount(), 1);
    EXPECT_FALSE(fileops::isTemporaryName(kPhoneJournalName));

    // Whatever moment the computer stops, the journal holds the entry before or after it.
    PhoneService svc = n.service();
    const PhoneRequest r = post("/g/" + svc.groupToken(2) + "/score", {{"h", "8"}, {score(n.dee), "3"}});
    // A trial run lists the file operations that one entry takes, so that a fault can then be
    // placed at them. It works on a copy, which has the same tokens, so the path in r is valid for
    // it while svc keeps its own state. The run does store hole 8 in the file, which is why the
    // loops below put the old journal back first.
    const fileops::OperationCounts ops =
        fileops::countOperations(n.league.files, [&] { PhoneService(svc).handle(r); });
    ASSERT_GT(ops.total(), 0);
    for (const fileops::Fault& f : fileops::crashesFor(ops)) {
        // Restores the journal with hole 7 alone before the fault is armed, so that the restoring
        // itself cannot be struck.
        ASSERT_TRUE(svc.changeJournal(*back));
        {
            // Disarmed at the end of the block, so the journal is read back with working file
            // operations.
            fileops::FaultScope armed(n.league.files, f);
            PhoneService(svc).handle(r);
        }
        const std::optional<PhoneJournal> after = readPhoneJournal(n.league.folder.path());
        ASSERT_TRUE(after);
        EXPECT_EQ(after->cards.at(n.dee).marker[6], 8);
        // Hole 8 is either untouched or complete. Hole 7, entered earlier, must be there in both
        // cases.
        EXPECT_TRUE(after->cards.at(n.dee).marker[7] == 0 || after->cards.at(n.dee).marker[7] == 3);
    }
    // A write that fails is told to the phone, which sends again.
    for (const fileops::Fault& f : fileops::faultsFor(ops)) {
        ASSERT_TRUE(svc.changeJournal(*back));
        // A fresh copy for each fault, so that an entry kept in memory by one trial cannot hide a
        // failure in the next.
        PhoneService trial(svc);
        fileops::FaultScope armed(n.league.files, f);
        const PhoneAnswer a = trial.handle(r);
        // When the fault struck, the entry is refused with 503 and the service's memory still
        // shows hole 8 as 0. Memory must not run ahead of the file, or the page would show a score
        // that a restart loses.
        if (n.league.files.fired()) {
            EXPECT_EQ(a.status, 503);
            EXPECT_EQ(trial.journal().cards.at(n.dee).marker[7], 0);
        }
    }

    // Bytes this program did not write are not taken for a journal.
    EXPECT_FALSE(decodePhoneJournal({'x', '\n'}));
    // Line breaks and backslashes in a name or a reason have to survive encoding and decoding
    // unchanged.
    PhoneJournal odd;
    odd.cards[3].record = 3;
    odd.cards[3].name = "A\nB\\C";
    odd.cards[3].rejected = "hole 4\nis wrong";
    const auto round = decodePhoneJournal(encodePhoneJournal(odd));
    ASSERT_TRUE(round);
    EXPECT_EQ(round->cards.at(3).name, "A\nB\\C");
    EXPECT_EQ(round->cards.at(3).rejected, "hole 4\nis wrong");
}

TEST(PhoneApprovals, ACardIsPostedOnceAsSaveWouldAndItsPhoneIsToldSo) {
    Night n;
    n.league.session.settings.CalculateHandicaps.set("Y");
    PhoneService svc = n.service();
    const Holes card = test::holes({5, 4, 3, 5, 4, 4, 6, 3, 5, 4, 4, 5, 3, 4, 5, 4, 3, 6});
    enterCard(svc, 1, n.ann, card);
    enterCard(svc, 1, n.bob, test::allHoles(4));
    // Copied before the approval, so the expected net rests on the strokes Ann had when the card
    // was played.
    const PhonePlayer ann = *svc.night().player(n.ann);

    const PhoneApproval a = approvePhoneCards(n.league.session, svc, {n.ann});
    ASSERT_EQ(a.what, PhoneApproval::Posted) << a.problem;
    const PlayerRecord stored = n.league.record(n.ann);
    EXPECT_EQ(stored.HoleScores, card);
    EXPECT_EQ(static_cast<int>(stored.GrossTotal), test::sumOf(card));
    int net = 0;
    // Net is floored at 0 on each hole before summing, the same rule as on the group page. The
    // gross of this card is 39 + 38 = 77.
    for (std::size_t h = 0; h < 18; ++h) net += std::max(0, card[h] - ann.strokes[h]);
    EXPECT_EQ(static_cast<int>(stored.NetTotal), net);
    EXPECT_EQ(stored.GamesPlayed, 1);  // posted to the history, as Save posts it
    EXPECT_TRUE(svc.journal().cards.at(n.ann).approved);
    // Read from the file: Ann's card is marked approved there as well, and Bob's is the one left
    // waiting.
    EXPECT_EQ(readPhoneJournal(n.league.folder.path())->waitingCount(), 1);

    // Once posted, it cannot be posted again, and its phone cannot change it any more.
    EXPECT_EQ(approvePhoneCards(n.league.session, svc, {n.ann}).what, PhoneApproval::Refused);
    EXPECT_EQ(
        svc.handle(post("/g/" + svc.groupToken(1) + "/score", {{"h", "1"}, {score(n.ann), "9"}})).status,
        409);
    // Still 1, so neither the second approval nor the late entry counted the round again.
    EXPECT_EQ(n.league.record(n.ann).GamesPlayed, 1);
    EXPECT_NE(svc.handle(get("/g/" + svc.groupToken(1))).body.find("is approved"), std::string::npos);
}

TEST(PhoneApprovals, AGroupIsPostedWholeOrNotAtAllAndARejectionReachesThePhone) {
    Night n;
    PhoneService svc = n.service();
    enterCard(svc, 2, n.cy, test::allHoles(4));
    Holes part = test::allHoles(5);
    // Index 12 is hole 13.
    part[12] = 0;
    enterCard(svc, 2, n.dee, test::allHoles(5));
    {
        PhoneJournal j = svc.journal();
        // The form cannot blank a hole once it is entered, as a 0 is refused and an empty field is
        // skipped. The gap is therefore made in a copy of the journal and stored through
        // changeJournal().
        j.cards.at(n.dee).marker = part;
        ASSERT_TRUE(svc.changeJournal(j));
    }
    const PhoneApproval refused = approvePhoneCards(n.league.session, svc, {n.cy, n.dee});
    EXPECT_EQ(refused.what, PhoneApproval::Refused);
    EXPECT_NE(refused.problem.find("hole 13"), std::string::npos);
    // Cy's card was complete, yet nothing of it was posted, because Dee's beside it was refused.
    EXPECT_EQ(n.league.record(n.cy).GrossTotal, 0);

    // The organiser corrects the hole and posts both.
    const PhoneApproval posted =
        approvePhoneCards(n.league.session, svc, {n.cy, n.dee}, {{n.dee, test::allHoles(5)}});
    ASSERT_EQ(posted.what, PhoneApproval::Posted) << posted.problem;
    EXPECT_EQ(static_cast<int>(n.league.record(n.cy).GrossTotal), 72);
    EXPECT_EQ(static_cast<int>(n.league.record(n.dee).GrossTotal), 90);

    // Cards of another competition file are never posted to the open one's record numbers.
    PhoneJournal elsewhere = svc.journal();
    elsewhere.competitionFile = "OTHER.REC";
    // Makes Cy's card waiting again, so that the other file's name, and not an earlier approval,
    // is what the refusal rests on.
    elsewhere.cards.at(n.cy).approved = false;
    PhoneService stale(n.league.folder.path(), phoneNightOf(n.league.session), elsewhere);
    EXPECT_EQ(approvePhoneCards(n.league.session, stale, {n.cy}).what, PhoneApproval::Refused);

    // A disk failing half way through a group leaves none of it posted.
    Night w;
    w.league.session.settings.CalculateHandicaps.set("Y");
    PhoneService walk = w.service();
    enterCard(walk, 2, w.cy, test::allHoles(4));
    enterCard(walk, 2, w.dee, test::allHoles(5));
    const PhoneJournal sent = walk.journal();
    const PlayerRecord cyBefore = w.league.record(w.cy), deeBefore = w.league.record(w.dee);
    // An approval changes both records and the journal, so all three go back to their state before
    // it. Otherwise the next attempt would be refused as already posted.
    auto putBack = [&] {
        w.league.write(w.cy, cyBefore);
        w.league.write(w.dee, deeBefore);
        ASSERT_TRUE(walk.changeJournal(sent));
    };
    // This counting run really posts both cards, so the loop begins each turn with putBack().
    const fileops::OperationCounts ops = fileops::countOperations(w.league.files, [&] {
        ASSERT_EQ(approvePhoneCards(w.league.session, walk, {w.cy, w.dee}).what, PhoneApproval::Posted);
    });
    int split = 0;
    for (const fileops::Fault& f : fileops::faultsFor(ops)) {
        putBack();
        // Declared outside the block so that the result outlives the fault, which must be disarmed
        // before the records are read.
        PhoneApproval a;
        {
            fileops::FaultScope armed(w.league.files, f);
            a = approvePhoneCards(w.league.session, walk, {w.cy, w.dee});
        }
        const bool cy = w.league.record(w.cy).GrossTotal > 0, dee = w.league.record(w.dee).GrossTotal > 0;
        // Three outcomes are allowed: both posted; neither posted and both cards still waiting;
        // or, with notTakenBack set, some posted and reported as such.
        if (a.what == PhoneApproval::Posted) {
            EXPECT_TRUE(cy && dee);
        } else if (!a.notTakenBack) {
            EXPECT_FALSE(cy || dee) << fileops::opName(f.op) << " " << f.nth;
            EXPECT_EQ(walk.journal().waitingCount(), 2);
        } else {
            // Only a disk that stays full keeps the taking back from being written; what
            // stays posted is said, and marked so that it is not posted twice.
            EXPECT_EQ(f.mode, fileops::FaultMode::DiskFull);
            // The reported list must match what the records show. With one of the two posted,
            // posted.size() is 1 and 2 - 1 = 1 card is left waiting.
            EXPECT_EQ(a.posted.size(), static_cast<std::size_t>(cy) + static_cast<std::size_t>(dee));
            EXPECT_EQ(walk.journal().waitingCount(), 2 - static_cast<int>(a.posted.size()));
            ++split;
        }
    }
    EXPECT_LE(split, 1);
    putBack();

    // A rejected card shows its reason on the phone and waits no more until it is sent again.
    Night m;
    PhoneService other = m.service();
    enterCard(other, 1, m.bob, test::allHoles(4));
    // The reason contains angle brackets because it is shown on the group page and has to be
    // escaped like a name.
    ASSERT_TRUE(rejectPhoneCard(other, m.bob, "Hole 7 <was> a 5"));
    EXPECT_EQ(other.journal().waitingCount(), 0);
    EXPECT_NE(other.handle(get("/g/" + other.groupToken(1))).body.find("sent back: Hole 7 &lt;was&gt; a 5"),
              std::string::npos);
    ASSERT_EQ(
        other.handle(post("/g/" + other.groupToken(1) + "/score", {{"h", "7"}, {score(m.bob), "5"}})).status,
        200);
    EXPECT_EQ(other.journal().waitingCount(), 1);
}

TEST(PhoneLeaderboard, PostedAndWaitingCardsAreRankedAndTheWaitingMarked) {
    Night n;
    PhoneService svc = n.service();
    enterCard(svc, 1, n.bob, test::allHoles(4));
    ASSERT_EQ(approvePhoneCards(n.league.session, svc, {n.bob}).what, PhoneApproval::Posted);
    // The service ranks posted rounds from the night it was last given, so after an approval a new
    // night is taken from the session.
    svc.setNight(phoneNightOf(n.league.session));
    ASSERT_EQ(svc.handle(post("/g/" + svc.groupToken(2) + "/score", {{"h", "1"}, {score(n.cy), "3"}})).status,
              200);

    const PhoneAnswer board = svc.handle(get("/b/" + svc.boardToken()));
    ASSERT_EQ(board.status, 200);
    // The board renews itself every 15 seconds through this tag and carries no script.
    EXPECT_NE(board.body.find("<meta http-equiv=\"refresh\" content=\"15\">"), std::string::npos);
    EXPECT_EQ(board.body.find("<script"), std::string::npos);
    const std::size_t cy = board.body.find("CY <small>(awaiting approval)</small>");
    // A posted player's cell closes right after the name, so this text cannot match a row marked
    // as waiting.
    const std::size_t bob = board.body.find("<td>BOB</td>");
    ASSERT_NE(cy, std::string::npos);
    ASSERT_NE(bob, std::string::npos);
    const int par = [&] {
        int p = 0;
        for (int v : svc.night().pars) p += v;
        return p;
    }();
    EXPECT_NE(
        board.body.find("<td>BOB</td><td>" + (72 - par == 0 ? std::string("E") : std::to_string(72 - par))),
        std::string::npos);
    EXPECT_EQ(board.body.find("ANN"), std::string::npos);  // nothing entered yet

    // A nine posted in score entry is ranked over its nine, not as a round of eighteen.
    const int nine = n.league.add("NINE", 3, test::holes({4, 4, 4, 4, 4, 4, 4, 4, 4}), 0);
    ASSERT_GT(nine, 0);
    svc.setNight(phoneNightOf(n.league.session));
    int frontPar = 0;
    for (int h = 0; h < 9; ++h) frontPar += svc.night().pars[static_cast<std::size_t>(h)];
    // The front nine's par is the yardstick for 36 strokes: a par of 35 would show "+1", 36 "E"
    // and 37 "-1". The last two cells are the gross and the 9 holes played.
    const std::string toPar =
        36 - frontPar == 0 ? "E" : (36 > frontPar ? "+" : "") + std::to_string(36 - frontPar);
    EXPECT_NE(svc.handle(get("/b/" + svc.boardToken()))
                  .body.find("<td>NINE</td><td>" + toPar + "</td><td>36</td><td>9</td>"),
              std::string::npos);
}

// Stableford points and skins so far come from the holes entered: a birdie is 3 points, a net
// par 2, a net triple none; a hole alone lowest is a skin, a tied one is nobody's.
TEST(PhoneLeaderboard, StablefordPointsAndSkinsSoFarFollowTheHolesEntered) {
    Night n;
    PhoneService svc = n.service();
    const PhoneNight& night = svc.night();
    const auto& par = night.pars;
    const auto& annStrokes = night.player(n.ann)->strokes;
    // The points expected for Bob below hold only if he receives no strokes anywhere.
    for (std::size_t h = 0; h < 18; ++h) ASSERT_EQ(night.player(n.bob)->strokes[h], 0);
    const std::string url = "/g/" + svc.groupToken(1) + "/score";
    // Bob plays birdie, par, par, par: 3 + 2 + 2 + 2 = 9 points.
    const int bob[4] = {par[0] - 1, par[1], par[2], par[3]};
    // Adding Ann's strokes to par gives a net par on hole 1 (2 points) and, with 3 more, a net
    // triple on hole 2 (none). On holes 3 and 4 her gross is fixed, so a stroke received there
    // raises the points by one.
    const int ann[4] = {par[0] + annStrokes[0], par[1] + annStrokes[1] + 3, par[2] - 1, par[3]};
    for (int h = 0; h < 4; ++h)
        ASSERT_EQ(svc.handle(post(url, {{"h", std::to_string(h + 1)},
                                        {score(n.bob), std::to_string(bob[h])},
                                        {score(n.ann), std::to_string(ann[h])}}))
                      .status,
                  200);

    const std::string body = svc.handle(get("/b/" + svc.boardToken())).body;
    const std::size_t points = body.find("<h2>Stableford</h2>"), skins = body.find("<h2>Skins so far</h2>");
    ASSERT_NE(points, std::string::npos);
    ASSERT_NE(skins, std::string::npos);
    // Cuts the page at the headings so that a row is looked for in its own table. This relies on
    // Stableford standing before the skins.
    const std::string pointsPart = body.substr(points, skins - points), skinsPart = body.substr(skins);
    const int annPoints = 2 + 0 + (3 + annStrokes[2]) + (2 + annStrokes[3]);
    const std::string bobRow = "<td>BOB <small>(awaiting approval)</small></td><td>9</td><td>4</td>";
    const std::string annRow = "<td>ANN &lt;B&gt;&amp;CO <small>(awaiting approval)</small></td><td>" +
                               std::to_string(annPoints) + "</td><td>4</td>";
    ASSERT_NE(pointsPart.find(bobRow), std::string::npos) << pointsPart;
    ASSERT_NE(pointsPart.find(annRow), std::string::npos) << pointsPart;
    // The most points first; level cards keep the file's order.
    EXPECT_EQ(pointsPart.find(bobRow) < pointsPart.find(annRow), annPoints < 9);

    // Gross skins: Bob's birdie on 1, his par on 2, Ann's birdie on 3; the halved 4th is nobody's.
    auto skin = [&](int hole, const std::string& who, int strokes) {
        return "<td>" + std::to_string(hole) + "</td><td>" + who +
               " <small>(awaiting approval)</small></td><td>" + std::to_string(strokes) + "</td><td>1</td>";
    };
    EXPECT_NE(skinsPart.find(skin(1, "BOB", bob[0])), std::string::npos) << skinsPart;
    EXPECT_NE(skinsPart.find(skin(2, "BOB", bob[1])), std::string::npos) << skinsPart;
    EXPECT_NE(skinsPart.find(skin(3, "ANN &lt;B&gt;&amp;CO", ann[2])), std::string::npos) << skinsPart;
    // Both made par on hole 4, so no row may begin with that hole.
    EXPECT_EQ(skinsPart.find("<tr class=\"waiting\"><td>4</td>"), std::string::npos) << skinsPart;
}

}  // namespace
}  // namespace parvane

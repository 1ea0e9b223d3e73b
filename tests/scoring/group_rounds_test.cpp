#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "handicap/whs_sidecar.h"
#include "scoring/round_store.h"
#include "scoring/score_entry.h"
#include "storage/file_ops.h"
#include "storage/league_settings.h"
#include "support/core/league_file.h"

namespace parvane {
namespace {

using test::Holes;

// Four players of one group with three rounds of history each; CLARK has tonight's round
// saved already, and under WHS ADAMS has an index logged beside the file.
struct Group {
    explicit Group(bool whs) {
        Session& s = league.session;
        s.settings.CalculateHandicaps.set("Y");
        s.settings.UsgaMethod.set("Y");
        if (whs) {
            LeagueSettings ls;
            ls.Whs = true;
            writeLeagueSettings(s.settings, ls);
        }
        EXPECT_TRUE(s.writeSettings());
        league.setCourse(test::pineValleyWhite());
        const char* names[] = {"ADAMS", "BAKER", "CLARK", "DAVIS"};
        for (int i = 0; i < 4; ++i) {
            PlayerRecord p = blankPlayerRecord();
            p.PlayerName.set(names[i]);
            p.GroupNumber = 3;
            p.InPlay.set("Y");
            p.CourseNumber = 1;
            p.HandicapIndex = static_cast<float>(8 + 4 * i);
            p.CourseHandicap = static_cast<std::int16_t>(9 + 4 * i);
            for (std::size_t k = 0; k < 3; ++k) {
                p.RoundScores[k] = static_cast<std::int16_t>(84 + 4 * i + static_cast<int>(k));
                p.RoundDifferentials[k] = static_cast<float>(10 + 4 * i + static_cast<int>(k));
                p.RoundDates[k].set("12-0" + std::to_string(k + 1) + "-26");
            }
            p.GamesPlayed = 3;
            league.append(p);
        }
        s.countPlayers();
        if (whs) {
            WhsLogs logs;
            logs["ADAMS"].indexes.push_back({Date{2026, 12, 1}, 84});
            EXPECT_TRUE(writeWhsSidecar(league.folder.path() / "LEAGUE.REC", logs));
        }
        RoundEntry earlier = card(test::allHoles(6), 3);
        EXPECT_EQ(saveRound(s, 3, earlier).result, RoundSave::Saved);
    }

    // A card as the grid makes it: each hole's net by ranker with the player's handicap.
    RoundEntry card(const Holes& holes, int record) {
        RoundEntry e;
        e.holes = holes;
        const PlayerRecord p = league.record(record);
        long long gross = 0, net = 0;
        for (int h = 0; h < 18; ++h) {
            std::int16_t nt = holes[static_cast<std::size_t>(h)];
            EXPECT_TRUE(ranker(league.session.currentCourse(), p.CourseHandicap, h, nt,
                               e.netHoles[static_cast<std::size_t>(h)]));
            gross += holes[static_cast<std::size_t>(h)];
            net += e.netHoles[static_cast<std::size_t>(h)];
        }
        e.gross = static_cast<double>(gross);
        e.net = static_cast<double>(net);
        e.played = Date{2026, 12, 20};
        return e;
    }

    std::vector<GroupCard> cards() {
        return {{1, card(test::holes({4, 5, 3, 4, 6, 4, 5, 4, 3, 5, 4, 4, 3, 5, 4, 6, 4, 5}), 1)},
                {2, card(test::allHoles(5), 2)},
                {3, card(test::holes({5, 5, 4, 4, 6, 5, 5, 4, 4, 5, 5, 4, 4, 6, 5, 5, 4, 4}), 3)},
                {4, card(test::holes({6, 7, 5, 6, 8, 6, 7, 6, 5}), 4)}};  // the front nine alone
    }

    std::vector<unsigned char> file() const { return league.folder.bytes("LEAGUE.REC"); }
    std::vector<unsigned char> log() const {
        return std::filesystem::exists(league.folder.path() / "LEAGUE.REC.whs")
                   ? league.folder.bytes("LEAGUE.REC.whs")
                   : std::vector<unsigned char>{};
    }

    test::LeagueFile league;
};

class GroupSave : public ::testing::TestWithParam<bool> {};

// The group's one Save leaves the file and its index log byte for byte as the four single
// saves would, one after the other: the same countback, posting (CLARK's round replaced, not
// counted again), index log and handicap.
TEST_P(GroupSave, StoresWhatTheSingleSavesOneAfterAnotherStore) {
    Group single(GetParam()), together(GetParam());
    std::vector<std::optional<PostOutcome>> postings;
    for (const GroupCard& c : single.cards()) {
        const RoundSaveOutcome out = saveRound(single.league.session, c.record, c.entry);
        ASSERT_EQ(out.result, RoundSave::Saved);
        postings.push_back(out.posting);
    }

    const GroupSaveOutcome out = saveGroupRounds(together.league.session, together.cards());
    ASSERT_EQ(out.result, RoundSave::Saved);
    EXPECT_EQ(out.postings, postings);
    EXPECT_EQ(out.postings[0], PostOutcome::Posted);
    EXPECT_EQ(out.postings[2], PostOutcome::Replaced);
    EXPECT_EQ(out.postings[3], PostOutcome::Waiting);
    EXPECT_FALSE(out.whsLogNotStored);
    EXPECT_EQ(together.file(), single.file());
    EXPECT_EQ(together.log(), single.log());
    if (GetParam()) {
        // Every player of the group has his index logged, not only the last one written.
        const auto logs = readWhsSidecar(together.league.folder.path() / "LEAGUE.REC");
        ASSERT_TRUE(logs);
        for (const char* name : {"ADAMS", "BAKER", "CLARK"}) EXPECT_EQ(logs->count(name), 1u) << name;
    }
    ASSERT_EQ(out.stored.size(), 4u);
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(out.stored[static_cast<std::size_t>(n - 1)], together.league.record(n));
        // What the program holds is what the disk holds.
        PlayerRecord held;
        ASSERT_TRUE(together.league.session.competitionFile.read(n, held));
        EXPECT_EQ(held, together.league.record(n));
    }
    EXPECT_EQ(together.league.record(1).GamesPlayed, 4);
    EXPECT_EQ(together.league.record(3).GamesPlayed, 4);  // replaced, not counted twice
}

// A group that cannot be stored whole is not stored at all: every record and the log as before.
TEST_P(GroupSave, AGroupThatCannotBeStoredWholeWritesNothing) {
    struct Case {
        const char* name;
        std::function<void(std::vector<GroupCard>&)> spoil;
        RoundSave result;
    };
    const Case cases[] = {
        {"a nine begun and not finished on the second card",
         [](std::vector<GroupCard>& c) { c[1].entry.holes[14] = 0; }, RoundSave::MissingHole},
        {"the same player twice", [](std::vector<GroupCard>& c) { c[1].record = 1; }, RoundSave::WriteFailed},
        {"a record the file does not hold", [](std::vector<GroupCard>& c) { c[2].record = 5; },
         RoundSave::WriteFailed},
        {"no record", [](std::vector<GroupCard>& c) { c[0].record = 0; }, RoundSave::WriteFailed},
        {"no card", [](std::vector<GroupCard>& c) { c.clear(); }, RoundSave::WriteFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Group g(GetParam());
        const auto file = g.file(), log = g.log();
        std::vector<GroupCard> cards = g.cards();
        c.spoil(cards);
        const GroupSaveOutcome out = saveGroupRounds(g.league.session, cards);
        EXPECT_EQ(out.result, c.result);
        if (c.result == RoundSave::MissingHole) {
            EXPECT_EQ(out.card, 1u);
            EXPECT_EQ(out.missingHole, 14);
        }
        EXPECT_EQ(g.file(), file);
        EXPECT_EQ(g.log(), log);
    }
}

// The file cannot take the new content (or, under WHS, the log cannot): no player of the
// group has his round, and the program holds what the disk holds.
TEST_P(GroupSave, AWriteThatFailsStoresNoneOfTheGroup) {
    Group g(GetParam());
    const auto file = g.file(), log = g.log();
    const std::filesystem::path denied =
        g.league.folder.path() / (GetParam() ? "LEAGUE.REC.whs" : "LEAGUE.REC");
    GroupSaveOutcome out;
    {
        fileops::FaultScope armed(g.league.files, fileops::Fault::denied(denied));
        out = saveGroupRounds(g.league.session, g.cards());
    }
    EXPECT_EQ(out.result, RoundSave::WriteFailed);
    EXPECT_EQ(g.file(), file);
    EXPECT_EQ(g.log(), log);
    for (int n = 1; n <= 4; ++n) {
        PlayerRecord held;
        ASSERT_TRUE(g.league.session.competitionFile.read(n, held));
        EXPECT_EQ(held, g.league.record(n));
    }
    // Once the disk takes writes again the same group goes in whole.
    EXPECT_EQ(saveGroupRounds(g.league.session, g.cards()).result, RoundSave::Saved);
    EXPECT_EQ(g.league.record(2).GamesPlayed, 4);
}

INSTANTIATE_TEST_SUITE_P(Methods, GroupSave, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "Whs" : "Usga"; });

}  // namespace
}  // namespace parvane

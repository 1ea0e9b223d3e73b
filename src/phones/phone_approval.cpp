/*
 * Turns score cards sent by phones into saved rounds, or sends one back with a reason. An approval
 * runs in stages: check each requested card against the journal and the competition file, snapshot
 * the player records and the WHS sidecar, save the rounds one by one, then mark the cards approved
 * in one journal change. A refusal in the first stage leaves the files untouched. A failed save
 * puts the snapshots back, and the journal is only changed for rounds that remain in the file.
 */
#include "phones/phone_approval.h"

#include "handicap/handicap.h"
#include "handicap/whs_sidecar.h"
#include "phones/phone_service.h"
#include "scoring/round_store.h"
#include "scoring/score_entry.h"
#include "storage/codepage.h"
#include "storage/file_ops.h"
#include "storage/session.h"

namespace parvane {

namespace {

// What the score boxes hold once every hole is left, as Save works them out.
std::optional<RoundEntry> entryOf(const Session& s, const PlayerRecord& player, const PhoneFigures& f) {
    const CourseRecord course = s.currentCourse();
    // The handicap is taken from the record as it stands when the card is checked, and the nets
    // worked out here are what gets saved later.
    const int handicap = playingHandicap(player, course, s.settings);
    RoundEntry e;
    long long gross = 0, net = 0;
    for (std::size_t k = 0; k < 18; ++k) {
        std::int16_t nt = f[k];
        e.holes[k] = f[k];
        gross += nt;
        // A hole without strokes is not ranked. When ranker fails for a played hole the whole
        // entry is given up, which the caller reports as missing course pars or ratings.
        if (nt > 0 && !ranker(course, handicap, static_cast<int>(k), nt, e.netHoles[k])) return std::nullopt;
        net += e.netHoles[k];
    }
    e.gross = static_cast<double>(gross);
    e.net = static_cast<double>(net);
    e.played = s.today();
    return e;
}

}  // namespace

PhoneApproval approvePhoneCards(Session& s, PhoneService& service, const std::vector<int>& records,
                                const std::map<int, PhoneFigures>& edited) {
    // `what` starts as Refused, so the early returns below need only fill in `problem`.
    PhoneApproval out;
    if (s.readOnly()) {
        out.problem = s.refusedCommandMessage("Approving cards");
        return out;
    }
    // Record numbers mean nothing in another competition file.
    if (service.journal().competitionFile != s.CompetitionPath) {
        out.problem = "The cards from the phones are for " + cp1252ToUtf8(service.journal().competitionFile) +
                      ", not for the open competition file.";
        return out;
    }
    // A checked card with everything the save and the journal update need, so that neither has to
    // look the card up or work it out again.
    struct Posting {
        int record;
        std::string name;
        PhoneFigures figures;
        RoundEntry entry;
    };
    std::vector<Posting> postings;
    for (int record : records) {
        // Only `approved` bars a card here: one that was sent back earlier can still be approved.
        const auto it = service.journal().cards.find(record);
        if (it == service.journal().cards.end() || it->second.approved) {
            out.problem = "That card is approved already or was never sent.";
            return out;
        }
        const PhoneCard& c = it->second;
        const auto e = edited.find(record);
        // An edit replaces the marker's eighteen figures as a whole; holes are not merged one by
        // one.
        const PhoneFigures f = e == edited.end() ? c.marker : e->second;
        PlayerRecord rec;
        // The number alone does not prove that the record is still the same player's, so the name
        // is compared too. The record is in code page 1252 and the journal in UTF-8, hence the
        // conversion.
        if (record > s.competitionFile.count() || !s.competitionFile.read(record, rec) ||
            cp1252ToUtf8(rec.PlayerName.trimmed()) != c.name) {
            out.problem =
                "The card of " + c.name + " is for a player the competition file no longer holds there.";
            return out;
        }
        // Neither nine has been started when holes 1 and 10 are both empty, which deserves a
        // plainer message than one naming a missing hole.
        if (f[0] == 0 && f[9] == 0) {
            out.problem = "The card of " + c.name + " has no strokes yet.";
            return out;
        }
        if (const auto missing = firstMissingHole(f)) {
            out.problem = "The card of " + c.name + " has no strokes on hole " +
                          std::to_string(*missing + 1) + ": edit it or wait for the phone.";
            return out;
        }
        const std::optional<RoundEntry> entry = entryOf(s, rec, f);
        if (!entry) {
            out.problem = "Enter Course Hole Pars/Ratings First!";
            return out;
        }
        postings.push_back({record, c.name, f, *entry});
    }
    // What the group's records and the WHS log hold now, to take the group back whole when a
    // later card of it cannot be written.
    std::vector<PlayerRecord> before(postings.size());
    for (std::size_t i = 0; i < postings.size(); ++i)
        if (!s.competitionFile.read(postings[i].record, before[i])) {
            out.what = PhoneApproval::WriteFailed;
            out.failedName = postings[i].name;
            return out;
        }
    const std::filesystem::path whs = whsSidecarOf(s.resolve(s.CompetitionPath));
    std::error_code ec;
    const bool hadWhs = std::filesystem::exists(whs, ec);
    std::vector<std::uint8_t> whsBytes;
    if (hadWhs && !fileops::readWholeFile(whs, whsBytes)) {
        out.what = PhoneApproval::WriteFailed;
        out.failedName = postings.front().name;
        return out;
    }
    // Counts the rounds saved. After a break it is also the index of the card that failed: if the
    // second of three fails, `done` is 1 and only posting 0 is taken back.
    std::size_t done = 0;
    for (; done < postings.size(); ++done) {
        const Posting& p = postings[done];
        const RoundSaveOutcome saved = saveRound(s, p.record, p.entry);
        if (saved.result != RoundSave::Saved) {
            out.what = PhoneApproval::WriteFailed;
            out.failedName = p.name;
            break;
        }
        // A log that was not stored does not stop the group; the flag is passed on for the caller
        // to report.
        out.whsLogNotStored = out.whsLogNotStored || saved.whsLogNotStored;
        if (saved.folderNotSynced) out.folderNotSynced = saved.folderNotSynced;
    }
    if (out.what == PhoneApproval::WriteFailed && done > 0) {
        bool back = true;
        // The write stands before `&& back` so that it is still tried after an earlier one has
        // failed, and as many records as possible are restored.
        for (std::size_t i = done; i-- > 0;)
            back = s.competitionFile.write(postings[i].record, before[i]) && back;
        // A sidecar that existed gets its old bytes back, one created by these saves is removed,
        // and if there was none before or now nothing is done.
        if (std::filesystem::exists(whs, ec) || hadWhs)
            back = (hadWhs ? s.files().writeWholeFile(whs, whsBytes) : s.files().removeFile(whs)) && back;
        // With `done` at 0 the marking below is skipped and the cards go on waiting. Otherwise it
        // keeps its value, and the rounds that may still be in the file are marked approved.
        if (back)
            done = 0;
        else
            out.notTakenBack = true;
    }
    // Marked in one change, so that nothing can post the same card a second time.
    PhoneJournal j = service.journal();
    for (std::size_t i = 0; i < done; ++i) {
        const Posting& p = postings[i];
        out.posted.push_back(p.name);
        PhoneCard& c = j.cards[p.record];
        // The journal keeps the figures that were posted, including the organiser's corrections.
        c.marker = p.figures;
        c.approved = true;
        c.rejected.clear();
    }
    if (done > 0 && !service.changeJournal(j, true)) out.journalNotStored = true;
    if (out.what != PhoneApproval::WriteFailed) out.what = PhoneApproval::Posted;
    return out;
}

bool rejectPhoneCard(PhoneService& service, int record, const std::string& reason) {
    PhoneJournal j = service.journal();
    const auto it = j.cards.find(record);
    if (it == j.cards.end()) return true;
    // An empty reason would read as "not rejected" in PhoneCard::waiting(), so a stock text takes
    // its place.
    it->second.rejected = reason.empty() ? std::string("ask the organiser") : reason;
    return service.changeJournal(j);
}

}  // namespace parvane

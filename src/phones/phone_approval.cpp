#include "phones/phone_approval.h"

#include "handicap/handicap.h"
#include "phones/phone_service.h"
#include "scoring/round_store.h"
#include "scoring/score_entry.h"
#include "storage/codepage.h"
#include "storage/session.h"

namespace parvane {

namespace {

// What the score boxes hold once every hole is left, as Save works them out.
std::optional<RoundEntry> entryOf(const Session& s, const PlayerRecord& player, const PhoneFigures& f) {
    const CourseRecord course = s.currentCourse();
    const int handicap = playingHandicap(player, course, s.settings);
    RoundEntry e;
    long long gross = 0, net = 0;
    for (std::size_t k = 0; k < 18; ++k) {
        std::int16_t nt = f[k];
        e.holes[k] = f[k];
        gross += nt;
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
    PhoneApproval out;
    if (s.readOnly()) {
        out.problem = s.refusedCommandMessage("Approving cards");
        return out;
    }
    struct Posting {
        int record;
        std::string name;
        PhoneFigures figures;
        RoundEntry entry;
    };
    std::vector<Posting> postings;
    for (int record : records) {
        const auto it = service.journal().cards.find(record);
        if (it == service.journal().cards.end() || it->second.approved) {
            out.problem = "That card is approved already or was never sent.";
            return out;
        }
        const PhoneCard& c = it->second;
        const auto e = edited.find(record);
        const PhoneFigures f = e == edited.end() ? c.marker : e->second;
        PlayerRecord rec;
        if (record > s.competitionFile.count() || !s.competitionFile.read(record, rec) ||
            cp1252ToUtf8(rec.PlayerName.trimmed()) != c.name) {
            out.problem =
                "The card of " + c.name + " is for a player the competition file no longer holds there.";
            return out;
        }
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
    for (const Posting& p : postings) {
        const RoundSaveOutcome saved = saveRound(s, p.record, p.entry);
        if (saved.result != RoundSave::Saved) {
            out.what = PhoneApproval::WriteFailed;
            out.failedName = p.name;
            break;
        }
        out.posted.push_back(p.name);
        out.whsLogNotStored = out.whsLogNotStored || saved.whsLogNotStored;
        if (saved.folderNotSynced) out.folderNotSynced = saved.folderNotSynced;
        // Marked at once, so that nothing can post the same card a second time.
        PhoneJournal j = service.journal();
        PhoneCard& c = j.cards[p.record];
        c.marker = p.figures;
        c.approved = true;
        c.rejected.clear();
        if (!service.changeJournal(j, true)) out.journalNotStored = true;
    }
    if (out.what != PhoneApproval::WriteFailed) out.what = PhoneApproval::Posted;
    return out;
}

bool rejectPhoneCard(PhoneService& service, int record, const std::string& reason) {
    PhoneJournal j = service.journal();
    const auto it = j.cards.find(record);
    if (it == j.cards.end()) return true;
    it->second.rejected = reason.empty() ? std::string("ask the organiser") : reason;
    return service.changeJournal(j);
}

}  // namespace parvane

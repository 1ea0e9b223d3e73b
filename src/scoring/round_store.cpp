#include "scoring/round_store.h"

#include <algorithm>
#include <cerrno>

#include "handicap/handicap.h"
#include "handicap/round_posting.h"
#include "handicap/whs_sidecar.h"
#include "scoring/score_entry.h"
#include "storage/file_ops.h"
#include "storage/league_settings.h"
#include "storage/numbers.h"
#include "storage/session.h"

namespace parvane {

void clearCurrentRound(PlayerRecord& p) {
    p.HoleScores.fill(0);
    p.NetHoleScores.fill(0);
    p.GrossTotal = 0;
    p.NetTotal = 0;
    p.Putts = 0;
    p.SandSaves = 0;
    p.GreensInRegulation = 0;
    p.FairwaysHit = 0;
    forgetPosting(p);
}

namespace {

// The record `before` with the typed round `e` as its current round: the countback and, when
// handicaps are calculated, its posting to the history (with the player's WHS `log`, null for
// none). A round already posted is not counted again: unchanged it posts nothing, changed it
// replaces its own entry.
PlayerRecord withRound(Session& s, const PlayerRecord& before, const RoundEntry& e, WhsPlayerLog* log,
                       std::optional<PostOutcome>& posting) {
    PlayerRecord p = before;
    p.NetTotal = e.net;
    p.FairwaysHit = e.fairways;
    p.SandSaves = e.sandSaves;
    p.GreensInRegulation = e.greens;
    p.Putts = e.putts;
    p.GrossTotal = e.gross;
    p.HoleScores = e.holes;
    p.NetHoleScores = e.netHoles;
    retro(p);
    if (s.settings.CalculateHandicaps.is('Y')) {
        const LeagueSettings league = readLeagueSettings(s.settings);
        posting = postRound(p, before, s.currentCourse(), methodOf(s.settings), s.today(), log,
                            league.PlayingConditions, e.played, league.NinesAtOnce);
        if (league.OfficialIndex) keepOfficialIndex(p, before);
    }
    return p;
}

bool keepsWhsLog(const Session& s) {
    return s.settings.CalculateHandicaps.is('Y') && methodRow(methodOf(s.settings)).keepsPlayerLog;
}

}  // namespace

RoundSaveOutcome saveRound(Session& s, int record, const RoundEntry& e) {
    RoundSaveOutcome out;
    if (const std::optional<int> missing = firstMissingHole(e.holes)) {
        out.result = RoundSave::MissingHole;
        out.missingHole = *missing;
        return out;
    }
    // The record as the file holds it now, not as the window read it when the player was
    // picked: another window may have changed it since, and the posting tells the round the
    // record held from the one typed now.
    PlayerRecord before;
    if (record < 1 || record > s.competitionFile.count() || !s.competitionFile.read(record, before)) {
        errno = EINVAL;
        return out;
    }
    std::optional<PlayerWhsLog> whs;
    if (keepsWhsLog(s)) whs.emplace(s.resolve(s.CompetitionPath), before.PlayerName.trimmed());
    const PlayerRecord p = withRound(s, before, e, whs ? whs->log() : nullptr, out.posting);
    // One change: a round is never on disk without the history entry and the index log that
    // go with it.
    const int unsyncedBefore = s.files().failedFolderSyncs();
    if (writePlayerWithLog(s, record, p, whs ? &*whs : nullptr, "the saving of a round") !=
        PlayerWithLog::Written)
        return out;
    out.result = RoundSave::Saved;
    out.stored = p;
    if (s.files().failedFolderSyncs() != unsyncedBefore)
        out.folderNotSynced = s.files().lastFolderSyncError();
    if (whs && whs->unstored()) out.whsLogNotStored = true;
    return out;
}

GroupSaveOutcome saveGroupRounds(Session& s, const std::vector<GroupCard>& cards) {
    GroupSaveOutcome out;
    if (cards.empty()) {
        errno = EINVAL;
        return out;
    }
    for (std::size_t i = 0; i < cards.size(); ++i)
        if (const std::optional<int> missing = firstMissingHole(cards[i].entry.holes)) {
            out.result = RoundSave::MissingHole;
            out.card = i;
            out.missingHole = *missing;
            return out;
        }
    RecordFile<PlayerRecord>& f = s.competitionFile;
    std::vector<bool> seen(static_cast<std::size_t>(std::max(0, f.count())) + 1, false);
    for (const GroupCard& c : cards) {
        // A player twice in one group would have his second card silently win over the first.
        if (c.record < 1 || c.record > f.count() || seen[static_cast<std::size_t>(c.record)]) {
            errno = EINVAL;
            return out;
        }
        seen[static_cast<std::size_t>(c.record)] = true;
    }

    // Every index log of the file is read once and changed in memory card by card, so the
    // group's logs reach the disk together, as the single saves one after the other would
    // leave them.
    const std::filesystem::path file = s.resolve(s.CompetitionPath);
    const bool logged = keepsWhsLog(s);
    std::optional<WhsLogs> logs;
    if (logged) {
        logs = readWhsSidecar(file);
        // Unreadable, the log is left as it is and the rounds are posted without caps or
        // reductions, as a single save does; the user hears that the log misses them.
        if (!logs) out.whsLogNotStored = true;
    }
    const std::optional<WhsLogs> logsBefore = logs;

    std::vector<std::pair<int, PlayerRecord>> records;
    records.reserve(cards.size());
    out.postings.resize(cards.size());
    for (std::size_t i = 0; i < cards.size(); ++i) {
        PlayerRecord before;
        if (!f.read(cards[i].record, before)) {
            errno = EINVAL;
            return out;
        }
        WhsPlayerLog scratch;
        WhsPlayerLog* log = nullptr;
        const std::string key = before.PlayerName.trimmed();
        if (logs) {
            if (auto it = logs->find(key); it != logs->end()) scratch = it->second;
            log = &scratch;
        }
        records.emplace_back(cards[i].record, withRound(s, before, cards[i].entry, log, out.postings[i]));
        // A nameless record has no line in the log to keep its index under.
        if (logs && !key.empty() && (logs->count(key) || !scratch.empty())) (*logs)[key] = scratch;
    }

    std::optional<std::vector<std::uint8_t>> sidecar;
    if (logs && *logs != *logsBefore) sidecar = encodeWhsSidecar(*logs);
    const int unsyncedBefore = s.files().failedFolderSyncs();
    // A run that keeps its writes in memory has no change of two files to make: the records
    // stay in memory and the log is tried on its own.
    const bool scratch = f.inScratch();
    if (writePlayersWithSidecar(s, records, whsSidecarOf(file), scratch || !sidecar ? nullptr : &*sidecar,
                                "the saving of a group's rounds") != PlayerWithLog::Written)
        return out;
    if (scratch && sidecar && !s.files().writeWholeFile(whsSidecarOf(file), *sidecar))
        out.whsLogNotStored = true;
    out.result = RoundSave::Saved;
    out.stored.reserve(records.size());
    for (auto& [n, p] : records) out.stored.push_back(std::move(p));
    if (s.files().failedFolderSyncs() != unsyncedBefore)
        out.folderNotSynced = s.files().lastFolderSyncError();
    return out;
}

bool clearRound(Session& s, int record) {
    PlayerRecord p;
    if (record < 1 || record > s.competitionFile.count() || !s.competitionFile.read(record, p)) return false;
    clearCurrentRound(p);
    return s.competitionFile.write(record, p);
}

}  // namespace parvane

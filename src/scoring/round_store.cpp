#include "scoring/round_store.h"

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
    // A round already posted is not counted again: unchanged it posts nothing, changed it
    // replaces its own entry.
    const HandicapMethod method = methodOf(s.settings);
    std::optional<PlayerWhsLog> whs;
    if (s.settings.CalculateHandicaps.is('Y')) {
        if (methodRow(method).keepsPlayerLog)
            whs.emplace(s.resolve(s.CompetitionPath), p.PlayerName.trimmed());
        const LeagueSettings league = readLeagueSettings(s.settings);
        out.posting = postRound(p, before, s.currentCourse(), method, s.today(), whs ? whs->log() : nullptr,
                                league.PlayingConditions, e.played, league.NinesAtOnce);
        if (readLeagueSettings(s.settings).OfficialIndex) keepOfficialIndex(p, before);
    }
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

bool clearRound(Session& s, int record) {
    PlayerRecord p;
    if (record < 1 || record > s.competitionFile.count() || !s.competitionFile.read(record, p)) return false;
    clearCurrentRound(p);
    return s.competitionFile.write(record, p);
}

}  // namespace parvane

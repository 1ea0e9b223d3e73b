#include "competition/season_update.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "storage/file_ops.h"
#include "storage/numbers.h"
#include "storage/session.h"

namespace parvane {
namespace {

std::int16_t addClamped(std::int16_t total, std::int16_t value) {
    return clampInt16(static_cast<long long>(total) + value);
}

}  // namespace

void addGameToSeason(PlayerRecord& p, int k) {
    if (k < 0 || k >= kSeasonGames) return;
    const auto i = static_cast<std::size_t>(k);
    p.SeasonGross[i] = static_cast<double>(roundHalfEven(p.GrossTotal));
    p.SeasonGrossTotal += p.SeasonGross[i];
    p.SeasonNet[i] = static_cast<double>(roundHalfEven(p.NetTotal));
    p.SeasonNetTotal += p.SeasonNet[i];
    p.SeasonPutts[i] = p.Putts;
    p.SeasonPuttsTotal = addClamped(p.SeasonPuttsTotal, p.Putts);
    p.SeasonCallaway[i] = roundToInt16(p.CallawayNet);
    p.SeasonCallawayTotal = addClamped(p.SeasonCallawayTotal, p.SeasonCallaway[i]);
    p.SeasonHiddenHole[i] = roundToInt16(p.HiddenHoleNet);
    p.SeasonHiddenHoleTotal = addClamped(p.SeasonHiddenHoleTotal, p.SeasonHiddenHole[i]);
    p.SeasonQuotaNet[i] = p.QuotaPointsNet;
    p.SeasonQuotaNetTotal = addClamped(p.SeasonQuotaNetTotal, p.QuotaPointsNet);
    p.SeasonQuotaGross[i] = p.QuotaPointsGross;
    p.SeasonQuotaGrossTotal = addClamped(p.SeasonQuotaGrossTotal, p.QuotaPointsGross);
}

void clearRoundScores(PlayerRecord& p) {
    p.HoleScores.fill(0);
    p.NetHoleScores.fill(0);
    p.GrossTotal = 0;
    p.NetTotal = 0;
}

void clearSeason(PlayerRecord& p) {
    p.SeasonGross.fill(0);
    p.SeasonGrossTotal = 0;
    p.SeasonNet.fill(0);
    p.SeasonNetTotal = 0;
    p.SeasonPutts.fill(0);
    p.SeasonPuttsTotal = 0;
    p.SeasonCallaway.fill(0);
    p.SeasonCallawayTotal = 0;
    p.SeasonHiddenHole.fill(0);
    p.SeasonHiddenHoleTotal = 0;
    p.SeasonQuotaGross.fill(0);
    p.SeasonQuotaGrossTotal = 0;
    p.SeasonQuotaNet.fill(0);
    p.SeasonQuotaNetTotal = 0;
}

SeasonOutcome updateSeason(Session& s, const SeasonActions& a) {
    // Clearing the season and adding a game to it never happen in one Continue.
    const bool update = a.updateSeason && !a.clearSeason;
    const bool storesCount = update || a.clearSeason;
    // The count is taken from the file, not from a working copy another window may have
    // changed since.
    if (storesCount && !s.readSettings()) return SeasonOutcome::SettingsFailed;
    const std::int16_t games = s.settings.GamesInSeason;
    if (update && games >= kSeasonGames) return SeasonOutcome::SeasonFull;
    if (update && games < 0) return SeasonOutcome::BadGameCount;

    const std::filesystem::path path = s.resolve(s.CompetitionPath);
    Bytes old;
    if (s.CompetitionPath.empty() || !fileops::readWholeFile(path, old)) return SeasonOutcome::NoFile;
    s.countPlayers();

    // Every whole record is rewritten; a partial record at the end is carried as it is.
    Bytes next = old;
    const std::size_t records = old.size() / PlayerRecord::Length;
    PlayerRecord lastRecord = s.player;
    for (std::size_t r = 0; r < records; ++r) {
        std::uint8_t* at = next.data() + r * PlayerRecord::Length;
        PlayerRecord p = decodePlayer(at, PlayerRecord::Length);
        if (update) addGameToSeason(p, games);
        if (a.clearScores) clearRoundScores(p);
        if (a.clearSeason) clearSeason(p);
        const Bytes encoded = encode(p);
        std::copy(encoded.begin(), encoded.end(), at);
        lastRecord = p;
    }

    // The new rounds and the new count go on disk together or not at all: the new file is
    // written beside the old one first, then the count is stored, and only then does the new
    // file take the old one's name. A rename needs no space, so on a full disk the update
    // stops before anything changed, and a rename that fails leaves the old count to put back.
    std::filesystem::path staged;
    if (!fileops::stageWholeFile(path, next, staged)) return SeasonOutcome::WriteFailed;
    if (storesCount) {
        s.settings.GamesInSeason = update ? static_cast<std::int16_t>(games + 1) : std::int16_t{0};
        if (!s.writeSettings()) {
            s.settings.GamesInSeason = games;
            fileops::discardFile(staged);
            return SeasonOutcome::SettingsFailed;
        }
    }
    if (!fileops::renameFile(staged, path)) {
        fileops::discardFile(staged);
        if (!storesCount) return SeasonOutcome::WriteFailed;
        s.settings.GamesInSeason = games;
        return s.writeSettings() ? SeasonOutcome::WriteFailed : SeasonOutcome::CountNotPutBack;
    }
    // The channel still holds the old file; it follows the name to the new one, keeping the
    // record it was on. One that cannot be opened again refuses later writes, which say so.
    static_cast<void>(s.competitionFile.reopen());
    s.player = lastRecord;
    return SeasonOutcome::Done;
}

}  // namespace parvane

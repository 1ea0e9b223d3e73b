/*
 * Translates between the stored settings record and the text and choices of the settings boxes, in
 * both directions. Loading turns numbers into text and leaves some defaults blank; storing takes
 * the leading number of each text, rounds it and holds it in range. The general form and the
 * season points both live partly in the league settings block, so each store function compares
 * with a freshly loaded form first and rewrites that block only on a difference. The hidden-hole
 * draw stands apart and touches no record.
 */
#include "settings/settings_rules.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "handicap/handicap.h"
#include "storage/league_settings.h"
#include "storage/numbers.h"

namespace parvane {
namespace {

std::string flag(bool on) {
    return on ? "Y" : "N";
}

}  // namespace

bool allowsStatistics(const SettingsRecord& s) {
    return !s.AllowStatistics.is('N');
}

SettingsForm loadSettingsForm(const SettingsRecord& s) {
    SettingsForm f;
    f.allowStatistics = allowsStatistics(s);
    f.showHelpTips = s.ShowHelpTips.is('Y');
    f.calculateHandicaps = s.CalculateHandicaps.is('Y');
    f.method = methodOf(s);
    const LeagueSettings league = readLeagueSettings(s);
    // A blank box stands for 100, and storeSettingsForm turns the 0 read from a blank back into
    // 100.
    if (league.AllowancePercent != 100) f.allowance = plainInteger(league.AllowancePercent);
    f.playingConditions = league.PlayingConditions;
    f.officialIndex = league.OfficialIndex;
    f.ninesAtOnce = league.NinesAtOnce;
    for (std::size_t i = 0; i < 6; ++i) {
        const std::int16_t q = s.QuotaPoints[i];
        // From index 1 on, the index is its own default: a stored 0 shows as 1 in box 1 and as 5
        // in box 5.
        if (q != 0)
            f.quotaPoints[i] = plainInteger(q);
        else if (i > 0)
            f.quotaPoints[i] = plainInteger(static_cast<long long>(i));
        if (s.HiddenHoles[i] != 0) f.hiddenHoles[i] = plainInteger(s.HiddenHoles[i]);
    }
    const float m = s.HandicapMultiplier;
    // A multiplier that is not a finite number (a damaged file) shows blank and is stored
    // as 0 at the next save.
    if (m != 0 && std::isfinite(m)) f.multiplier = formatSingle(m);
    return f;
}

std::int16_t hiddenHoleOf(const std::string& text) {
    return roundToInt16(std::fabs(leadingNumber(text)));
}

void storeSettingsForm(const SettingsForm& f, SettingsRecord& s) {
    s.DataPath.blank();
    s.AllowStatistics.set(flag(f.allowStatistics));
    s.ShowHelpTips.set(flag(f.showHelpTips));
    s.CalculateHandicaps.set(flag(f.calculateHandicaps));
    // Taken before storeMethodFlag touches the record, so that the comparison below still sees the
    // method as it was.
    const SettingsForm shown = loadSettingsForm(s);
    storeMethodFlag(s, f.method);
    // Allowances are compared as numbers, so a blank and a typed "0" count as the same and do not
    // rewrite the block.
    if (f.method != shown.method || leadingNumber(f.allowance) != leadingNumber(shown.allowance) ||
        f.playingConditions != shown.playingConditions || f.officialIndex != shown.officialIndex ||
        f.ninesAtOnce != shown.ninesAtOnce) {
        LeagueSettings league = readLeagueSettings(s);
        league.Whs = methodRow(f.method).leagueWhsMark;
        const long long allowance = roundHalfEven(leadingNumber(f.allowance));
        // Blank, 0 and negative numbers become 100, 85 stays 85, and 150 is held at 100.
        league.AllowancePercent = allowance <= 0 ? 100 : static_cast<int>(std::min(allowance, 100LL));
        league.PlayingConditions = std::clamp(f.playingConditions, -1, 3);
        league.OfficialIndex = f.officialIndex;
        league.NinesAtOnce = f.ninesAtOnce;
        writeLeagueSettings(s, league);
    }
    for (std::size_t i = 0; i < 6; ++i) {
        s.QuotaPoints[i] = roundToInt16(leadingNumber(f.quotaPoints[i]));
        s.HiddenHoles[i] = hiddenHoleOf(f.hiddenHoles[i]);
    }
    s.HandicapMultiplier = toSingle(leadingNumber(f.multiplier));
}

SeasonPointsForm loadSeasonPointsForm(const SettingsRecord& s) {
    const LeagueSettings league = readLeagueSettings(s);
    SeasonPointsForm f;
    for (std::size_t i = 0; i < f.places.size(); ++i) f.places[i] = plainInteger(league.PlacePoints[i]);
    f.play = plainInteger(league.PlayPoints);
    if (league.BestGames > 0) f.bestGames = plainInteger(league.BestGames);
    return f;
}

void storeSeasonPointsForm(const SeasonPointsForm& f, SettingsRecord& s) {
    // Boxes left as they were shown leave the stored block byte for byte as it is.
    if (f == loadSeasonPointsForm(s)) return;
    // Read first so that the block's other settings go back unchanged with the new points.
    LeagueSettings league = readLeagueSettings(s);
    for (std::size_t i = 0; i < f.places.size(); ++i)
        league.PlacePoints[i] = roundToInt16(leadingNumber(f.places[i]));
    league.PlayPoints = roundToInt16(leadingNumber(f.play));
    league.BestGames = roundToInt16(leadingNumber(f.bestGames));
    writeLeagueSettings(s, league);
}

std::array<int, 3> randomNine(int first, std::mt19937& rng) {
    std::uniform_int_distribution<int> hole(first, first + 8);
    std::array<int, 3> drawn{};
    for (std::size_t k = 0; k < drawn.size(); ++k) {
        int h = 0;
        // Draws again while the hole is among the k already taken; at most two of the nine can be,
        // so a free one is always left. With first = 10 the holes lie in 10 to 18.
        do h = hole(rng);
        while (std::find(drawn.begin(), drawn.begin() + static_cast<std::ptrdiff_t>(k), h) !=
               drawn.begin() + static_cast<std::ptrdiff_t>(k));
        drawn[k] = h;
    }
    std::sort(drawn.begin(), drawn.end());
    return drawn;
}

}  // namespace parvane

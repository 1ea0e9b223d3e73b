/*
 * Moves the league settings between a LeagueSettings and the reserved bytes of a settings record.
 * Both directions address the bytes by their offset in the whole record, which one helper turns
 * into an index of the block, so the reader and the writer must change together. The signature
 * decides whether the rest of the block is looked at.
 */
#include "storage/league_settings.h"

#include <algorithm>
#include <cstring>

#include "storage/byte_order.h"

namespace parvane {

namespace {

constexpr std::size_t BlockStart = 241;  // offset of the reserved range in the record
constexpr char Signature[4] = {'P', 'V', 'L', '1'};

// Offset 245 gives index 4. The offset must be 241 or more, as the unsigned subtraction would wrap
// round below that.
std::size_t at(std::size_t offset) {
    return offset - BlockStart;
}

int getInt16(const std::array<std::uint8_t, 74>& b, std::size_t offset) {
    return loadInt16(b.data() + at(offset));
}

void putInt16(std::array<std::uint8_t, 74>& b, std::size_t offset, int v) {
    storeInt16(b.data() + at(offset), static_cast<std::int16_t>(v));
}

int inRangeOr(int v, int lo, int hi, int fallback) {
    return v >= lo && v <= hi ? v : fallback;
}

}  // namespace

LeagueSettings readLeagueSettings(const SettingsRecord& rec) {
    LeagueSettings s;
    const auto& b = rec.LeagueBlock;
    if (std::memcmp(b.data(), Signature, sizeof Signature) != 0) return s;
    const LeagueSettings d;
    s.Whs = b[at(245)] == 'W';
    s.PlayersPerFile = inRangeOr(getInt16(b, 246), LeagueSettings::MinPlayersPerFile,
                                 LeagueSettings::MaxPlayersPerFile, d.PlayersPerFile);
    s.Groups = inRangeOr(getInt16(b, 248), LeagueSettings::MinGroups, LeagueSettings::MaxGroups, d.Groups);
    s.AllowancePercent = inRangeOr(getInt16(b, 250), 1, 100, d.AllowancePercent);
    // Two bytes a place: place 1 is at 252 and place 10 at 270, ending just before PlayPoints at
    // 272.
    for (std::size_t i = 0; i < s.PlacePoints.size(); ++i)
        s.PlacePoints[i] = inRangeOr(getInt16(b, 252 + 2 * i), 0, 999, d.PlacePoints[i]);
    s.PlayPoints = inRangeOr(getInt16(b, 272), 0, 999, d.PlayPoints);
    s.BestGames = inRangeOr(getInt16(b, 274), 0, 26, d.BestGames);
    // The byte has to be taken as signed: 0xFF is -1 here, but as 255 it would be out of range and
    // read as the default.
    s.PlayingConditions = inRangeOr(static_cast<std::int8_t>(b[at(276)]), -1, 3, d.PlayingConditions);
    s.OfficialIndex = b[at(277)] == 'O';
    s.NinesAtOnce = b[at(278)] == 'N';
    return s;
}

// Writing clamps where reading falls back to the default: 25 groups are stored as 20, while a
// stored 25 reads as 4. Clamping also keeps each number within the int16 it is cast to.
void writeLeagueSettings(SettingsRecord& rec, const LeagueSettings& s) {
    auto& b = rec.LeagueBlock;
    std::memcpy(b.data(), Signature, sizeof Signature);
    b[at(245)] = s.Whs ? 'W' : ' ';
    putInt16(
        b, 246,
        std::clamp(s.PlayersPerFile, LeagueSettings::MinPlayersPerFile, LeagueSettings::MaxPlayersPerFile));
    putInt16(b, 248, std::clamp(s.Groups, LeagueSettings::MinGroups, LeagueSettings::MaxGroups));
    putInt16(b, 250, std::clamp(s.AllowancePercent, 1, 100));
    for (std::size_t i = 0; i < s.PlacePoints.size(); ++i)
        putInt16(b, 252 + 2 * i, std::clamp(s.PlacePoints[i], 0, 999));
    putInt16(b, 272, std::clamp(s.PlayPoints, 0, 999));
    putInt16(b, 274, std::clamp(s.BestGames, 0, 26));
    b[at(276)] = static_cast<std::uint8_t>(static_cast<std::int8_t>(std::clamp(s.PlayingConditions, -1, 3)));
    b[at(277)] = s.OfficialIndex ? 'O' : ' ';
    b[at(278)] = s.NinesAtOnce ? 'N' : ' ';
    // Without WHS the field stays as it was found, so the choice between USGA and RCGA is the
    // caller's to store.
    if (s.Whs) rec.UsgaMethod.set("Y");
}

}  // namespace parvane

#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "storage/fixed_text.h"

namespace parvane {

using Bytes = std::vector<std::uint8_t>;

// One player of a competition file (.REC). Field names are the names every window uses.
struct PlayerRecord {
    static constexpr std::size_t Length = 1346;

    FixedText<27> PlayerName;
    FixedText<1> InPlay;
    std::int16_t CourseHandicap = 0;
    float HandicapIndex = 0;
    std::int16_t EscLimit = 0;
    std::int16_t CourseNumber = 0;
    std::int16_t GroupNumber = 0;
    std::int16_t ScratchIndexMark = 0;  // offset 40, reserved in older files
    std::int16_t GamesPlayed = 0;
    std::array<std::int16_t, 18> HoleScores{};
    double GrossTotal = 0;
    std::array<std::int16_t, 18> NetHoleScores{};
    double NetTotal = 0;
    std::array<std::int16_t, 20> RoundScores{};
    std::array<float, 20> RoundDifferentials{};
    std::array<FixedText<8>, 20> RoundDates{};
    std::array<std::int16_t, 20> RoundPutts{};
    std::int16_t Putts = 0;
    std::array<std::int16_t, 20> RoundSandSaves{};
    std::int16_t SandSaves = 0;
    std::array<std::int16_t, 20> RoundGreens{};
    std::int16_t GreensInRegulation = 0;
    std::array<std::int16_t, 20> RoundFairways{};
    std::int16_t FairwaysHit = 0;
    std::array<double, 26> SeasonGross{};
    double SeasonGrossTotal = 0;
    std::array<double, 26> SeasonNet{};
    double SeasonNetTotal = 0;
    std::array<std::int16_t, 26> SeasonPutts{};
    std::int16_t SeasonPuttsTotal = 0;
    std::array<std::int16_t, 26> SeasonCallaway{};
    std::int16_t SeasonCallawayTotal = 0;
    std::array<std::int16_t, 26> SeasonHiddenHole{};
    std::int16_t SeasonHiddenHoleTotal = 0;
    std::array<std::int16_t, 26> SeasonQuotaGross{};
    std::int16_t SeasonQuotaGrossTotal = 0;
    std::array<std::int16_t, 26> SeasonQuotaNet{};
    std::int16_t SeasonQuotaNetTotal = 0;
    std::int16_t HiddenHoleHandicap = 0;
    double HiddenHoleNet = 0;
    std::int16_t CallawayDeduction = 0;
    double CallawayNet = 0;
    std::int16_t DoubleParReduction = 0;
    std::int16_t QuotaPointsGross = 0;
    std::int16_t QuotaPointsNet = 0;
    // WaitingNine (offset 1308) holds the player's waiting nine and Posting (1328) whether the
    // current round is posted to the history (heldNine, roundPosting below); SeasonMark (1336)
    // the season update's mark and IndexBeforeRound (1344) the index before the round. All
    // were reserved in older files and read as "nothing" when zero, so files written before
    // them, and readers that only carry them, stay right.
    std::array<std::uint8_t, 16> WaitingNine{};
    std::int16_t MatchPointsGross = 0;
    std::int16_t MatchPointsNet = 0;
    std::array<std::uint8_t, 8> Posting{};
    FixedText<8> SeasonMark;
    std::int16_t IndexBeforeRound = 0;

    // A player "has a round" when a gross total is stored, and "is in play" when marked "Y".
    bool hasRound() const { return GrossTotal > 0; }
    bool inPlay() const { return InPlay.is('Y'); }

    bool operator==(const PlayerRecord&) const = default;
};

// One course setting of Courses.fpl.
struct CourseRecord {
    static constexpr std::size_t Length = 117;

    FixedText<25> CourseName;
    std::int16_t TotalPar = 0;
    std::array<std::int16_t, 18> Pars{};
    std::array<std::int16_t, 18> HandicapHoles{};
    std::array<float, 3> Ratings{};        // front nine, back nine, total
    std::array<std::int16_t, 3> Slopes{};  // front nine, back nine, total

    bool operator==(const CourseRecord&) const = default;
};

// Record 1 of Settings.fpl. Reserved ranges are carried unchanged byte for byte.
struct SettingsRecord {
    static constexpr std::size_t Length = 356;

    std::array<std::uint8_t, 18> Reserved0{};
    FixedText<1> AllowStatistics;
    std::array<std::uint8_t, 7> Reserved19{};
    FixedText<25> DataPath;
    std::array<std::uint8_t, 4> Reserved51{};
    float HandicapMultiplier = 0;
    std::array<std::int16_t, 6> HiddenHoles{};
    std::array<std::int16_t, 6> QuotaPoints{};  // double bogey, bogey, par, birdie, eagle, double eagle
    std::array<std::int16_t, 41> BannerCodes{};
    std::array<std::uint8_t, 2> Reserved165{};
    std::array<float, 18> HoleAverages{};
    std::int16_t HoleAveragePlayers = 0;
    std::array<std::uint8_t, 74> LeagueBlock{};  // offset 241: the league settings (league_settings.h)
    FixedText<1> ShowHelpTips;
    FixedText<1> CalculateHandicaps;
    std::array<std::uint8_t, 8> Reserved317{};
    std::int16_t GamesInSeason = 0;
    std::array<std::uint8_t, 6> Reserved327{};
    std::int16_t Field333 = 0;
    std::array<std::uint8_t, 4> Reserved335{};
    std::int16_t MaxCourses = 0;
    std::int16_t Field341 = 0;
    std::array<std::uint8_t, 6> Reserved343{};
    FixedText<1> UsgaMethod;
    std::array<std::uint8_t, 6> Reserved350{};

    bool operator==(const SettingsRecord&) const = default;
};

// Exact byte images, little-endian, at the offsets of the file formats.
Bytes encode(const PlayerRecord& r);
Bytes encode(const CourseRecord& r);
Bytes encode(const SettingsRecord& r);
// The same image written into `out` (PlayerRecord::Length bytes), for a routine that builds a
// whole file without a buffer per record.
void encodeInto(const PlayerRecord& r, std::uint8_t* out);
void encodeInto(const CourseRecord& r, std::uint8_t* out);
void encodeInto(const SettingsRecord& r, std::uint8_t* out);
// A buffer shorter than the record reads as if the missing bytes were zero.
PlayerRecord decodePlayer(const std::uint8_t* data, std::size_t size);
CourseRecord decodeCourse(const std::uint8_t* data, std::size_t size);
SettingsRecord decodeSettings(const std::uint8_t* data, std::size_t size);

template <class R>
R decodeRecord(const std::uint8_t* data, std::size_t size);
template <>
inline PlayerRecord decodeRecord<PlayerRecord>(const std::uint8_t* d, std::size_t n) {
    return decodePlayer(d, n);
}
template <>
inline CourseRecord decodeRecord<CourseRecord>(const std::uint8_t* d, std::size_t n) {
    return decodeCourse(d, n);
}
template <>
inline SettingsRecord decodeRecord<SettingsRecord>(const std::uint8_t* d, std::size_t n) {
    return decodeSettings(d, n);
}

// The blank record: every number 0, every text field blanks, reserved bytes 0.
PlayerRecord blankPlayerRecord();

// A nine-hole round that waits for a second nine to make one eighteen-hole history entry,
// kept in WaitingNine (bytes relative to offset 1308, little-endian):
//   0 int16  adjusted score of the nine (0: no nine held)
//   2 int16  rating of the nine played, in tenths (35.7 -> 357)
//   4 int16  slope of the nine played
//   6 byte   which nine: 1 front, 2 back
//   7 byte   month, 8 byte day, 9 byte year of the century (the date it was saved)
//  10 byte   putts, 11 fairways hit, 12 sand saves, 13 greens in regulation (0 to 255)
//  14 byte[2] always 0
// Once the nine has been paired with the current round (roundPosting's `paired`), the bytes
// stay until that round is cleared, so a corrected second nine can be paired again.
struct HeldNine {
    std::int16_t score = 0;
    std::int16_t ratingTenths = 0;
    std::int16_t slope = 0;
    std::uint8_t side = 1;  // 1 front, 2 back
    std::uint8_t month = 0, day = 0, year = 0;
    std::uint8_t putts = 0, fairways = 0, sandSaves = 0, greens = 0;
    // The history's date form, "mm-dd-yy".
    std::string date() const;
    bool operator==(const HeldNine&) const = default;
};
// nullopt when no nine is held, or the bytes cannot be one (a damaged file).
std::optional<HeldNine> heldNine(const PlayerRecord& p);
void setHeldNine(PlayerRecord& p, const std::optional<HeldNine>& nine);

// Whether the record's current round has been posted, kept in Posting (relative
// offsets): 0 byte state (0 not posted, 1 in the history, 2 held as the waiting nine),
// 1 byte history slot 1 to 20 (state 1), 2 byte 1 when that entry pairs the round with the
// held nine, 2 when it is a nine scored as eighteen holes on its own, 3 byte flags, 4 int16 course handicap
// and 6 int16 ESC limit the round was adjusted with. Flag 1: IndexBeforeRound holds the index the player had
// before the round, in tenths; flag 2 (with flag 1): the player had an index then. A copy of the program that
// knows no flags writes 0 there, and its postings then read as they always did.
// Clearing the current round clears it; a saved round posts once, and saving it again
// replaces its own posting.
struct RoundPosting {
    enum class State : std::uint8_t { NotPosted = 0, InHistory = 1, Waiting = 2 };
    State state = State::NotPosted;
    int slot = 0;
    bool paired = false;
    std::int16_t courseHandicap = 0;
    std::int16_t escLimit = 0;
    // What the player's index was before the round, when the posting recorded it.
    std::optional<std::int16_t> indexBeforeTenths;  // nullopt with hadIndexBefore: not recorded
    bool hadIndexBefore = false;
    // The entry is a nine-hole round scored at once, with the nine the player was expected to
    // score added (state 1).
    bool nineAtOnce = false;
    bool operator==(const RoundPosting&) const = default;
};
// A state or slot out of range reads as not posted.
RoundPosting roundPosting(const PlayerRecord& p);
void setRoundPosting(PlayerRecord& p, const RoundPosting& posting);

// An index typed as 0.0 is a scratch player's index, not "no index": ScratchIndexMark holds 1 when
// the index 0.0 was typed or imported as one. The mark counts only while the index is still
// the 0.0 it was set with; an index changed by a copy of the program that does not know the
// mark (which carries it unchanged) is read as that copy meant it.
bool scratchIndexMarked(const PlayerRecord& p);
void setScratchIndexMark(PlayerRecord& p, bool scratch);

}  // namespace parvane

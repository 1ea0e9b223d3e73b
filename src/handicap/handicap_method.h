#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "storage/clock.h"
#include "storage/records.h"

namespace parvane {

struct IndexExplanation;
struct WhsPlayerLog;

// The handicap methods, in the order the settings window offers them.
enum class HandicapMethod { Usga, Rcga, Whs };
inline constexpr std::size_t kHandicapMethodCount = 3;

// How a method caps a hole before the differential: a limit kept in the record (EscLimit,
// from the method's table) or each hole's net double bogey.
enum class HoleCap { EscLimit, NetDoubleBogey };

// The method table: every handicap method is one row, declared in handicap_method.cpp, and
// code asks the row what the method does, never which method it is. A new method is a name
// in HandicapMethod (before kHandicapMethodCount, which grows by one), its pieces as plain
// functions of the core beside the others in handicap_method.cpp, and its row in the table
// there, at its HandicapMethod. The settings window offers it from its caption. Its stored
// form must differ from every other row's: the league block's method byte and UsgaMethod
// are read together (methodRowOf), and UsgaMethod gets the nearer of USGA and RCGA. The
// block's byte knows one mark today, WHS's 'W' (LeagueSettings::Whs); a method beyond
// the three needs a mark of its own there.
struct HandicapMethodRow {
    HandicapMethod method = HandicapMethod::Usga;
    const char* name = "";     // in the index line and wherever the method is named
    const char* caption = "";  // its choice in the settings window, with its access key

    // --- What is stored. A build that knows only USGA and RCGA reads `UsgaMethod` alone, so
    // a later method writes there whichever of the two is nearer to it.
    char usgaMethod = 'Y';       // UsgaMethod: 'Y' or 'N'
    bool leagueWhsMark = false;  // the league block's method byte says WHS

    // --- The hole cap.
    HoleCap holeCap = HoleCap::EscLimit;
    // The ESC limit of a course handicap, eighteen or nine holes; nullopt where the table
    // leaves the limit as it was. A method capping at net double bogey still keeps a limit
    // in the record, and older builds read it.
    std::optional<std::int16_t> (*escLimit)(int courseHandicap, bool eighteenHoles) = nullptr;
    // The higher limits of the table are a maximum hole score, not strokes over par.
    bool highLimitsAreMaximumScores = false;
    // The limit of a player's first rounds, until the fifth round or an index.
    std::int16_t startingLimit = 4;

    // --- Differentials and the index from them.
    // A round's differential in tenths from its adjusted score, rating (tenths), slope and
    // the day's playing conditions.
    long long (*differentialTenths)(long long adjusted, long long ratingTenths, long long slope,
                                    int pcc) = nullptr;
    // A corrected score's differential on the whole course, as the history stores it.
    float (*courseDifferential)(long long adjusted, const CourseRecord& c) = nullptr;
    // How many of the lowest of n countable differentials the index averages (0: no index).
    int (*differentialsCounted)(int n) = nullptr;
    // The index in tenths from the sum of the `used` lowest of `countable` differentials,
    // before the maximum.
    long long (*indexTenths)(long long sumTenths, int used, int countable) = nullptr;
    long long maximumIndexTenths = 404;
    // The history slot whose round makes the first index.
    int firstIndexSlot = 5;
    // Index, course handicap and limit from the history. False when the rounds give no
    // index and the record was left as it was.
    bool (*recompute)(const HandicapMethodRow& m, PlayerRecord& p, const CourseRecord& c, bool eighteenHoles,
                      WhsPlayerLog* log, const Date& today) = nullptr;
    // The method keeps a log per player (the WHS sidecar): exceptional score reductions and
    // the low index its caps are measured from.
    bool keepsPlayerLog = false;
    // A league may score each nine at once, with the nine the player is expected to score.
    bool ninesAtOnce = false;

    // --- Course and playing handicap.
    std::int16_t (*courseHandicap)(long long indexTenths, const CourseRecord& c) = nullptr;
    // The course handicap of an index typed on the player form or imported.
    std::int16_t (*typedCourseHandicap)(float index, const CourseRecord& c) = nullptr;
    // The lowest course handicap the method gives (a plus handicap no better); none: no floor.
    std::optional<int> courseHandicapFloor;
    // The handicap a round is netted with at an allowance other than 100 %.
    int (*playingHandicap)(const PlayerRecord& p, const CourseRecord& c, int allowancePercent) = nullptr;

    // --- Explanation.
    // Which rounds the index averages and the lines that say so.
    IndexExplanation (*explain)(const HandicapMethodRow& m, const PlayerRecord& p, const WhsPlayerLog* log,
                                const Date& today) = nullptr;
    // The printed player report carries the index line and its explanation; otherwise it
    // keeps the layout it always had.
    bool reportExplainsIndex = false;
};

// The row of a method.
const HandicapMethodRow& methodRow(HandicapMethod m);
// Every row, in HandicapMethod order.
const std::array<HandicapMethodRow, kHandicapMethodCount>& methodRows();

// The method of the league, read from the one stored setting: the league block's WHS mark,
// else RCGA when UsgaMethod is "N". Anything else there (a blank of a new Settings.fpl, a
// byte some other program left) reads as USGA, as the settings window shows it and saves it
// back.
const HandicapMethodRow& methodRowOf(const SettingsRecord& s);
// Stores the method: UsgaMethod as the row says. The league block's mark is the caller's
// to store with the rest of that block (writeLeagueSettings), which it changes only when a
// figure in it changes.
void storeMethodFlag(SettingsRecord& s, HandicapMethod m);

}  // namespace parvane

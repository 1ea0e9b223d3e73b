#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "report/page_check.h"
#include "report/printout.h"
#include "report/report_text.h"
#include "storage/selection.h"

namespace parvane {

struct EngineInput;

// A work list entry: a value and the record number of the player it belongs to.
struct WorkEntry {
    double value = 0;
    int record = 0;
};
using WorkList = std::vector<WorkEntry>;  // ScoreList, CallawayList, HiddenHoleList

struct QuotaEntry {
    std::int16_t value = 0;
    int record = 0;
};
using QuotaWorkList = std::vector<QuotaEntry>;  // QuotaList

// Stable orders: equal values keep competition-file order, exactly as a neighbour-swapping
// sort that swaps only on a strict violation would leave them.
void sortAscending(WorkList& list);
void sortDescending(QuotaWorkList& list);

// The printed column header of the results ranked on points: quota points and match play.
const ColumnHeader& pointsColumns();

// ScoreList: every player of the run with a round who is in play, on GrossTotal or NetTotal,
// ascending.
WorkList sortscores(const EngineInput& in, Basis basis);

// Cards a result does not rank, and why; every output lists them under the ranking.
enum class LeftOutReason { TotalOnly, NoPoints, NoHolesWon };
struct LeftOut {
    LeftOutReason reason = LeftOutReason::TotalOnly;
    int cards = 0;
};
// "Not ranked: total only — 32 players" (code page 1252).
std::string notRankedTitle(const LeftOut& left);
// The title over the nine-hole cards, ranked apart from the eighteen-hole field.
inline constexpr const char* NineHolesTitle = "Nine holes";

// The handicap a round's net was worked with: the whole gross less the whole net. With an
// allowance below 100 % that is the playing handicap, not the course handicap on file, and
// gross - handicap = net holds on every line that shows it. Without a round: `courseHandicap`.
int workedHandicap(double grossTotal, double netTotal, int courseHandicap);
// The handicap cell of a grid row: the worked handicap, and the course handicap beside it
// where they differ ("14 (15)"). A plus handicap is written with its plus ("+2 (+3)").
std::string handicapCell(int worked, int courseHandicap);

// What a run tells beside its ranking: the cards it left out and why, the cards ranked apart
// as nine holes, and how many players share a place. Every output also says it in its rows.
struct RunNotes {
    std::vector<LeftOut> leftOut;
    int nineHoleCards = 0;
    int sharingPlayers = 0;  // players on a place shared with another
};

// Places in ranking order, from `first`: an entry that nothing separates from the one before
// (`levelWithPrevious`, asked for entries 1 to n - 1) takes its place, and the place after a
// shared one skips as many as share it (4, 4, 6). Every result numbers its places here.
struct Place {
    int number = 0;
    bool shared = false;
};
std::vector<Place> sharedPlaces(std::size_t n, int first,
                                const std::function<bool(std::size_t)>& levelWithPrevious);
// A place as the grid, the CSV and the web page show it: "4", or "T4" when it is shared.
std::string placeText(int place, bool shared);
// The width in twips of a grid's rank column that shows a shared place ("T15").
inline constexpr int SharedPlaceWidth = 460;
// A printed place: the number right-aligned in `width`, then "=" when it is shared ("  4=").
std::string printedPlace(int place, bool shared, int width);

}  // namespace parvane

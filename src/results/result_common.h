#pragma once

#include <cstdint>
#include <vector>

#include "report/page_check.h"
#include "report/printout.h"
#include "report/report_text.h"
#include "storage/selection.h"

namespace parvane {

class Session;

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

// ScoreList: every player with a round who is in play, on GrossTotal or NetTotal,
// ascending. Recounts PlayerCount first.
WorkList sortscores(Session& s, Basis basis);

}  // namespace parvane

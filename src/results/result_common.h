#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "results/printout.h"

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

// ScoreList: every player with a round who is in play, on GrossTotal ("G") or NetTotal,
// ascending. Recounts PlayerCount first.
WorkList sortscores(Session& s, char mode);

// Width blanks for 0, else the whole number right-aligned in `width`.
std::string fmtint(int value, int width);
// Width blanks for 0, else the value with one decimal and no zero before the point
// ("#######.0"), right-aligned in `width`.
std::string fmtreal(float value, int width);
// A number printed on its own: one blank before it for the sign (none when negative) and one after.
std::string printedNumber(long long value);
// Plain integer text of a rounded score.
std::string roundedText(double value);

// Texts joined in order. (Built by appending: GCC 12 warns falsely on "literal" + string.)
std::string join(std::initializer_list<std::string_view> parts);

// Printer bold: on for 1, off for anything else.
inline void setbold(Printout& p, int flag) {
    p.setBold(flag == 1);
}

// The bold heading line of every report: two blanks, the upper-cased banner, the
// upper-cased title words, two blanks and today's date as mm-dd-yyyy.
std::string headingLine(Session& s, std::string_view titleWords);

// Column header and rule line of a report, printed in bold at the top of every page.
struct ColumnHeader {
    std::string header;
    std::string rule;
};
// Prints the heading line, then the column header: the start of every printed result.
void printHeading(Printout& p, Session& s, std::string_view titleWords, const ColumnHeader& columns);
void printColumnHeader(Printout& p, const ColumnHeader& columns);
// The page check after a body line: from `breakAt` units on, a new page with the column header.
void pagecheck(Printout& p, const ColumnHeader& columns, double breakAt = Printout::BreakAt);

}  // namespace parvane

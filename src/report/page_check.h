#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "report/printout.h"
#include "storage/league.h"

namespace parvane {

// Printer bold: on for 1, off for anything else.
inline void setbold(Printout& p, int flag) {
    p.setBold(flag == 1);
}

// The lines a report prints in bold under its heading line and again at the top of every
// further page: a result's column header and its rule, or whatever a report repeats.
class ColumnHeader {
public:
    ColumnHeader() = default;
    ColumnHeader(std::initializer_list<std::string> lines) : m_lines(lines) {}
    explicit ColumnHeader(std::vector<std::string> lines) : m_lines(std::move(lines)) {}
    const std::vector<std::string>& lines() const { return m_lines; }

private:
    std::vector<std::string> m_lines;
};

// Where the blanks of a heading line fall: most reports lead with two and put two before
// the date; the group totals lead with one, best ball puts five before the date.
struct HeadingShape {
    int lead = 2;
    int beforeDate = 2;
};

// The bold heading line of every report: the lead blanks, the upper-cased banner (the league's
// name, or the program's), the upper-cased title words, the blanks before the date and the
// heading's date in the shown style (ten characters).
std::string headingLine(const ReportHeading& heading, std::string_view titleWords, HeadingShape shape = {});

// Prints the heading line, then the column header: the start of every printed result.
void printHeading(Printout& p, const ReportHeading& heading, std::string_view titleWords,
                  const ColumnHeader& columns, HeadingShape shape = {});
void printColumnHeader(Printout& p, const ColumnHeader& columns);
// The page check after a body line: from `breakAt` units on, a new page that starts with
// the repeated lines.
void pagecheck(Printout& p, const ColumnHeader& repeated, double breakAt = Printout::BreakAt);
// Before a block of `lines` body lines that read as one (a player's name and scores, a
// group and its summary): when a page check inside the block would part it, the page ends
// before it instead, so the lines at the top of a page are never read as the next player's.
// A block longer than a page breaks where it must.
void keepTogether(Printout& p, const ColumnHeader& repeated, int lines, double breakAt = Printout::BreakAt);
// The repeated lines with a block's name under them, marked as going on: "  4  ANNE (continued)".
// The page checks inside a block use it, so that a block longer than a page opens the next
// page with its name and its lines there are not read as another player's or group's.
ColumnHeader continuedUnder(const ColumnHeader& repeated, std::string_view name);

}  // namespace parvane

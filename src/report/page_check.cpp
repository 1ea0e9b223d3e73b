/*
 * Lays out report headings and decides where pages break, working on the printout's position. One
 * check runs before a block and the other after a line; both ask for a page that waits for its
 * next text.
 */
#include "report/page_check.h"

#include "report/date_style.h"
#include "storage/text.h"

namespace parvane {

namespace {
std::string blanks(int n) {
    return std::string(static_cast<std::size_t>(n > 0 ? n : 0), ' ');
}
}  // namespace

std::string headingLine(const ReportHeading& heading, std::string_view titleWords, HeadingShape shape) {
    return blanks(shape.lead) + upperAscii(heading.banner) + upperAscii(titleWords) +
           blanks(shape.beforeDate) + shownDate(heading.today);
}

void printColumnHeader(Printout& p, const ColumnHeader& columns) {
    p.setBold(true);
    for (const std::string& line : columns.lines()) {
        p.print(line);
        p.endLine();
    }
    p.setBold(false);
}

void printHeading(Printout& p, const ReportHeading& heading, std::string_view titleWords,
                  const ColumnHeader& columns, HeadingShape shape) {
    p.setBold(true);
    p.print(headingLine(heading, titleWords, shape));
    p.endLine();
    printColumnHeader(p, columns);
}

void keepTogether(Printout& p, const ColumnHeader& repeated, int lines, double breakAt) {
    // A single line cannot be parted, and a waiting page already breaks before the block.
    if (lines <= 1 || p.pageWaiting()) return;
    const double h = p.lineHeight();
    // The page check after every line of the block but its last must not fire.
    if (p.y() + (lines - 1) * h < breakAt) return;
    // Where the first body line of a fresh page lands: 5.2 with two repeated lines of height 1.1.
    const double top = Printout::TopMargin + static_cast<double>(repeated.lines().size()) * h;
    // A break is pointless at the top of a page or when the block would not fit on a fresh one
    // either: from 5.2, 45 lines fit before 54, 46 do not.
    if (p.y() <= top || top + (lines - 1) * h >= breakAt) return;
    p.newPageBeforeNextText(repeated.lines());
    p.setBold(false);
}

ColumnHeader continuedUnder(const ColumnHeader& repeated, std::string_view name) {
    std::vector<std::string> lines = repeated.lines();
    std::string n(name);
    while (!n.empty() && (n.back() == ' ' || n.back() == '\0')) n.pop_back();
    lines.push_back(n + " (continued)");
    return ColumnHeader(std::move(lines));
}

void pagecheck(Printout& p, const ColumnHeader& repeated, double breakAt) {
    if (!p.pastBreak(breakAt)) return;
    // The new page starts with the next line of text: after a report's last line none is.
    p.newPageBeforeNextText(repeated.lines());
    // Text after the repeated lines takes the current bold setting, so the body goes on plain.
    p.setBold(false);
}

}  // namespace parvane

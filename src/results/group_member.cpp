#include "results/group_member.h"

#include "handicap/handicap.h"
#include "report/printout.h"
#include "report/report_text.h"
#include "results/result_common.h"
#include "results/result_grid.h"
#include "results/roster.h"
#include "storage/numbers.h"

namespace parvane {

GroupMember groupMemberOf(const RosterPlayer& p, bool grossHoles) {
    GroupMember m;
    m.name = p.name;
    m.holes = grossHoles ? p.holes : p.netHoles;
    m.gross = roundToInt16(p.grossTotal);
    return m;
}

const ColumnHeader& groupColumns() {
    static const ColumnHeader columns{
        " NAME                                                               GRS HC NET",
        " ----                                                               --- -- ---"};
    return columns;
}

int memberLines(const GroupMember& m) {
    return m.courseHandicap && *m.courseHandicap != m.handicap ? 2 : 1;
}

void printGroupMember(Printout& p, const GroupMember& m) {
    p.print(" ");
    p.print(m.name.padded().substr(0, 12));
    for (std::int16_t h : m.holes) p.print(fmtint(h, 3));
    setbold(p, 1);
    p.print(join({" ", fmtint(m.gross, 3), " "}));
    setbold(p, 0);
    p.print(printedHandicap(m.handicap, 2));
    setbold(p, 1);
    p.print(join({" ", fmtint(m.net, 3)}));
    setbold(p, 0);
    p.endLine();
    // The line is full to the page's width: the course handicap goes under the figures.
    if (memberLines(m) > 1) {
        p.printAt(68, " CH: " + handicapText(*m.courseHandicap));
        p.endLine();
    }
}

void writeGroupMemberRow(ResultGrid& grid, int row, const std::string& name, const GroupMember& m) {
    grid.set(row, 2, name);
    grid.set(row, 3, plainInteger(m.gross));
    grid.set(row, 4, handicapCell(m.handicap, m.courseHandicap.value_or(m.handicap)));
    grid.set(row, 5, plainInteger(m.net));
}

}  // namespace parvane

/*
 * Prepares one player's line in a group result and lays it out for print and for the grid.
 * groupMemberOf takes the name, hole values and gross from the roster; the caller then sets the
 * handicap, the net and, where it has one, the course handicap before the member is written.
 * memberLines tells callers how much room the printed form takes, so it must stay in step with
 * printGroupMember.
 */
#include "results/group_member.h"

#include "handicap/handicap.h"
#include "report/printout.h"
#include "report/report_text.h"
#include "results/result_common.h"
#include "results/result_grid.h"
#include "results/roster.h"
#include "storage/numbers.h"

namespace parvane {

// The gross is the rounded gross total even when the holes copied are nets. Handicap and net stay
// 0 until the caller sets them.
GroupMember groupMemberOf(const RosterPlayer& p, bool grossHoles) {
    GroupMember m;
    m.name = p.name;
    m.holes = grossHoles ? p.holes : p.netHoles;
    m.gross = roundToInt16(p.grossTotal);
    return m;
}

// Outer spaces go first, so a padded name is measured by its text. Shortening then depends on
// whether there is a comma, only a space, or neither.
std::string nameInWidth(std::string_view name, std::size_t width) {
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
    if (name.size() <= width) return std::string(name);
    std::string shorter;
    if (const std::size_t comma = name.find(','); comma != std::string_view::npos) {
        // Surname first: the surname, then as many initials of the given names as fit.
        const std::string surname = std::string(name.substr(0, comma)) + ",";
        std::string initials;
        const std::string_view rest = name.substr(comma + 1);
        for (std::size_t at = 0; at < rest.size(); ++at)
            if (rest[at] != ' ' && (at == 0 || rest[at - 1] == ' ')) initials += std::string(" ") + rest[at];
        shorter = surname + initials;
        // Each initial takes two characters, a space and a letter, so this keeps just the first.
        // At width 12 "ISAKSSON, HANNA MARIA" would be 13 long as "ISAKSSON, H M" and becomes
        // "ISAKSSON, H".
        if (shorter.size() > width) shorter = surname + initials.substr(0, 2);
    } else if (const std::size_t last = name.rfind(' '); last != std::string_view::npos) {
        // Given names first: their initials, then the surname whole.
        for (std::size_t at = 0; at < last; ++at)
            if (name[at] != ' ' && (at == 0 || name[at - 1] == ' '))
                shorter += std::string(1, name[at]) + " ";
        // The word after the last space is taken as the surname: "HANNA MARIA ISAKSSON" gives "H M
        // ISAKSSON", exactly 12.
        shorter += std::string(name.substr(last + 1));
        // Too long with every initial: the first one alone.
        if (shorter.size() > width)
            shorter = std::string(1, name.front()) + " " + std::string(name.substr(last + 1));
    } else {
        shorter = std::string(name);
    }
    // Reached with a text still too long when even the surname and one initial do not fit.
    if (shorter.size() > width) shorter.resize(width);
    return shorter;
}

const ColumnHeader& groupColumns(bool playingHandicap) {
    static const ColumnHeader columns{
        " NAME                                                               GRS HC NET",
        " ----                                                               --- -- ---"};
    static const ColumnHeader playing{
        " NAME                                                               GRS PH NET",
        " ----                                                               --- -- ---"};
    return playingHandicap ? playing : columns;
}

// A missing course handicap and one equal to the handicap both give a single line.
int memberLines(const GroupMember& m) {
    return m.courseHandicap && *m.courseHandicap != m.handicap ? 2 : 1;
}

// The fields follow one another without fixed positions, so changing one width moves everything to
// its right. The name is padded back to 12 for that reason.
void printGroupMember(Printout& p, const GroupMember& m) {
    p.print(" ");
    std::string name = nameInWidth(m.name.padded(), 12);
    name.resize(12, ' ');
    p.print(name);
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
        // memberLines gives 2 only when the course handicap is present, which makes reading it
        // here valid.
        p.printAt(68, " CH: " + handicapText(*m.courseHandicap));
        p.endLine();
    }
}

// Without a course handicap the handicap is passed twice, so the cell has no difference to show.
void writeGroupMemberRow(ResultGrid& grid, int row, const std::string& name, const GroupMember& m) {
    grid.set(row, 2, name);
    grid.set(row, 3, plainInteger(m.gross));
    grid.set(row, 4, handicapCell(m.handicap, m.courseHandicap.value_or(m.handicap)));
    grid.set(row, 5, plainInteger(m.net));
}

}  // namespace parvane

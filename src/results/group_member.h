#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "report/page_check.h"
#include "storage/fixed_text.h"

namespace parvane {

class Printout;
class ResultGrid;
struct RosterPlayer;

// A player listed under his group in the group results that print hole by hole (Callaway
// and Hidden Hole group totals, best ball and the standard group total): every record of
// the group, counted or not, with what the record holds.
struct GroupMember {
    FixedText<27> name;
    std::array<std::int16_t, 18> holes{};  // the hole values the result prints
    std::int16_t gross = 0;                // GrossTotal rounded
    std::int16_t handicap = 0;             // the HC of the result
    // The course handicap, where the result's handicap is worked from one (best ball and the
    // standard group total); shown beside the handicap where they differ.
    std::optional<std::int16_t> courseHandicap;
    std::int16_t net = 0;  // the net of the result
};

// The member with his round's figures; handicap and net are the result's to fill.
GroupMember groupMemberOf(const RosterPlayer& p, bool grossHoles);

// The column header and rule those results print under their heading line.
const ColumnHeader& groupColumns(bool playingHandicap = false);

// A name in at most `width` characters that still says whose it is: whole when it fits;
// "ISAKSSON, HANNA" keeps the surname and the first initial ("ISAKSSON, H"); "HANNA ISAKSSON"
// gives the first names as initials ("H ISAKSSON"); only a surname too long alone is cut.
std::string nameInWidth(std::string_view name, std::size_t width);

// A member's printed line: the name in 12 characters (nameInWidth) from column 2, the 18 hole
// values in fields of 3 (columns 14 to 67), then in bold the gross (69 to 71), the HC not
// bold (73 and 74), the net in bold (76 to 78). Where the course handicap differs from the
// HC, a second line holds " CH: 15" from column 68, under the figures.
void printGroupMember(Printout& p, const GroupMember& m);
// The lines printGroupMember prints for the member: 1, or 2 with the course handicap.
int memberLines(const GroupMember& m);

// A member's grid row: the name as the result shows it under PLAYER, then gross, HC and net
// as plain integer text, the course handicap beside the HC where they differ ("14 (15)").
void writeGroupMemberRow(ResultGrid& grid, int row, const std::string& name, const GroupMember& m);

}  // namespace parvane

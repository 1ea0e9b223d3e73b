/*
 * Turns the text grid of a results window into tables for CSV, spreadsheet and web page, and names
 * the export file. gridExportTable does the reading: it drops blank rows and unused columns, gives
 * headings plain names and moves the figures of summary lines into columns of their own.
 * gridSheetTable widens that table for gridCsv and gridSheet by splitting paired handicaps, while
 * gridPage takes it unsplit. In an ExportTable the rows, totals and titles run in step, one flag
 * of each kind per row. Grid text is CP1252 and becomes UTF-8 on the way.
 */
#include "results/grid_export.h"

#include <cctype>
#include <cstdio>

#include "results/allowance.h"
#include "results/nines.h"
#include "results/result_common.h"
#include "storage/codepage.h"

namespace parvane {
namespace {

// Only blanks are trimmed, not tabs. Text that is all blanks returns early, so the subtraction
// below works on two positions that were found.
std::string trimmed(std::string_view t) {
    const auto first = t.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(t.substr(first, t.find_last_not_of(' ') - first + 1));
}

std::string cellText(const std::string& cp1252) {
    return cp1252ToUtf8(trimmed(cp1252));
}

// The plain name of grid column `c` under its heading. The points of Quota Points and Match
// Play stand in the score columns.
std::string columnName(int c, const std::string& heading, bool points) {
    // Most headings are tested together with their column, so GRS outside column 3 stays GRS. "PH"
    // falls through unchanged, and gridSheetTable looks for that very word. A column with no
    // heading is numbered from 1: c = 5 gives "Column 6".
    if (c <= 1) {
        if (heading == "GR" || heading == "NT") return "Position";
        if (heading == "Hl") return "Hole";
    }
    if (c == 2 && heading == "PLAYER") return "Player";
    if (c == 3 && heading == "GRS") return points ? "Points" : "Gross";
    if (c == 4 && heading == "HC") return "Handicap";
    if (c == 5 && heading == "NET") return points ? "Points" : "Net";
    if (heading == "PTS") return "Points";
    if (heading == "SKINS") return "Skins";
    if (heading == "MONEY") return "Money";
    if (!heading.empty()) return heading;
    return "Column " + std::to_string(c + 1);
}

// What summaryOf reads from a summary line. The figures stay text as the grid has them, and one
// whose label is absent stays empty.
struct Summary {
    bool is = false;
    std::string group;
    std::string reduction;
    std::string cards;
    std::string players;  // best ball: "3 OF 4" for a group with fewer players
};

// "SUMMARY GROUP 3", with "   RED:5" after it when Callaway takes a double par reduction.
Summary summaryOf(const std::string& player) {
    // For "SUMMARY GROUP 3   RED:5" the rest shrinks from "GROUP 3   RED:5" to "3   RED:5", so the
    // group is "3" and the reduction "5". Text that does not begin with SUMMARY gives an empty
    // Summary, with is false.
    Summary s;
    if (player.rfind("SUMMARY", 0) != 0) return s;
    s.is = true;
    std::string rest = trimmed(player.substr(7));
    if (rest.rfind("GROUP", 0) == 0) rest = trimmed(rest.substr(5));
    const auto space = rest.find(' ');
    s.group = rest.substr(0, space);
    // Each figure after its label runs to the next blanks.
    auto after = [&rest](const std::string& label, bool toEnd) {
        const auto at = rest.find(label);
        if (at == std::string::npos) return std::string();
        std::string v = trimmed(rest.substr(at + label.size()));
        if (!toEnd) v = v.substr(0, v.find(' '));
        return v;
    };
    s.reduction = after("RED:", false);
    s.cards = after("CARDS:", false);
    // Read to the end of the text because the figure holds blanks, as in "3 OF 4"; this label
    // therefore has to be the last on the line.
    s.players = after("PLAYERS:", true);
    return s;
}

// The titles the rankings write over a part of themselves, in the player column.
bool isTitle(const std::string& text) {
    // A flight's title is "Flight A"; a player's name in that column starts with a blank.
    const bool flight = text.size() == 8 && text.rfind("Flight ", 0) == 0 && text[7] >= 'A' && text[7] <= 'Z';
    return isFieldTitle(text) || isAllowanceNote(text) || text.rfind("Not ranked: ", 0) == 0 ||
           text.rfind("Skins: ", 0) == 0 || flight;
}

// "+2 (+3)" as "-2 (-3)": each plus before a figure becomes the sign it stands for.
std::string signedHandicaps(std::string t) {
    // The bound i + 1 < t.size() keeps t[i + 1] in range and passes over empty text, where size()
    // - 1 would wrap. A plus with no digit or point after it stays.
    for (std::size_t i = 0; i + 1 < t.size(); ++i)
        if (t[i] == '+' && (std::isdigit(static_cast<unsigned char>(t[i + 1])) != 0 || t[i + 1] == '.'))
            t[i] = '-';
    return t;
}

// "Net Sort - Standard Individual" names the result as "Net Standard Individual".
std::string resultName(const ResultGrid& grid) {
    // The longer mark is tried first: taking " Sort -" out of "Net Sort - Standard" would leave
    // two blanks. The shorter one serves a caption that ends at the dash. A caption with neither
    // mark comes back unchanged.
    std::string result = grid.caption;
    for (const std::string_view sort : {" Sort - ", " Sort -"}) {
        const auto at = result.find(sort);
        if (at != std::string::npos) {
            result.replace(at, sort.size(), " ");
            break;
        }
    }
    return result;
}

}  // namespace

// Zero padding writes month 3 as "03", so file names that differ only in the date sort in date
// order.
std::string isoDate(const Date& d) {
    char out[16];
    std::snprintf(out, sizeof out, "%04d-%02d-%02d", d.year, d.month, d.day);
    return out;
}

ExportTable gridExportTable(const ResultGrid& grid) {
    const int columns = grid.columns();
    // The caption is the only sign of a points result: if these words change in a caption, the
    // score columns are headed "Gross" and "Net" again.
    const bool points = grid.caption.find("Quota Points") != std::string::npos ||
                        grid.caption.find("Match Play") != std::string::npos;

    struct Row {
        std::vector<std::string> cells;
        Summary summary;
        bool title = false;
    };
    std::vector<Row> rows;
    bool grouped = false;
    // Row 0 holds the headings, which are read further down.
    for (int r = 1; r < grid.rows(); ++r) {
        Row row;
        bool any = false;
        for (int c = 0; c < columns; ++c) {
            row.cells.push_back(cellText(grid.cell(r, c)));
            any = any || !row.cells.back().empty();
        }
        if (!any) continue;
        if (columns > 2) {
            bool others = false;
            for (int c = 0; c < columns; ++c)
                others = others || (c != 2 && !row.cells[static_cast<std::size_t>(c)].empty());
            // isTitle gets the cell as the grid stores it, not the trimmed copy, because the
            // leading blank is what sets a player's name apart from "Flight A". A title also
            // stands alone, with the other cells of its row empty.
            row.title = !others && isTitle(grid.cell(r, 2));
        }
        if (columns > 2 && !row.title) row.summary = summaryOf(row.cells[2]);
        if (row.summary.is) {
            grouped = true;
            // The group and its figures get columns of their own, so the words are not repeated
            // under the player heading.
            row.cells[2].clear();
        }
        rows.push_back(std::move(row));
    }

    // A column is kept when this result put something in it; the player's always is.
    std::vector<int> kept;
    // Use is judged over all the rows together, so they keep the same columns and the same width.
    for (int c = 0; c < columns; ++c) {
        bool used = c == 2;
        for (const Row& r : rows) used = used || !r.cells[static_cast<std::size_t>(c)].empty();
        if (used) kept.push_back(c);
    }
    bool reduction = false, cards = false, players = false;
    for (const Row& r : rows) {
        reduction = reduction || !r.summary.reduction.empty();
        cards = cards || !r.summary.cards.empty();
        players = players || !r.summary.players.empty();
    }

    ExportTable t;
    // One summary line is enough to put these two columns in front of every row. The loop further
    // down pushes cells in the order the headings are added here, and the two orders must stay
    // alike.
    if (grouped) t.headings = {"Group", "Line"};
    std::vector<std::string> names;
    for (int c : kept) names.push_back(columnName(c, trimmed(grid.cell(0, c)), points));
    // Both rank columns in one result would otherwise read as two "Position" columns.
    if (kept.size() >= 2 && kept[0] == 0 && kept[1] == 1 && names[0] == names[1]) {
        names[0] = "Gross " + names[0];
        names[1] = "Net " + names[1];
    }
    for (const std::string& n : names) t.headings.push_back(cp1252ToUtf8(n));
    if (reduction) t.headings.push_back("Double Par Reduction");
    if (cards) t.headings.push_back("Cards");
    if (players) t.headings.push_back("Players");

    // A group's members stand above its summary, which names the group.
    std::size_t blockStart = 0;
    for (const Row& r : rows) {
        CsvRow out;
        if (r.title) {
            // A title row is as wide as the headings, with its words in the first cell. Titles
            // occur only in grids of more than two columns, where column 2 is kept, so out[0]
            // exists.
            out.assign(t.headings.size(), std::string());
            out[0] = r.cells[2];
            t.rows.push_back(std::move(out));
            t.totals.push_back(false);
            t.titles.push_back(true);
            continue;
        }
        if (grouped) {
            out.push_back(r.summary.is ? r.summary.group : std::string());
            out.push_back(r.summary.is ? "Group total" : "Player");
        }
        for (int c : kept) out.push_back(r.cells[static_cast<std::size_t>(c)]);
        if (reduction) out.push_back(r.summary.reduction);
        if (cards) out.push_back(r.summary.cards);
        if (players) out.push_back(r.summary.players);
        t.rows.push_back(std::move(out));
        t.totals.push_back(r.summary.is);
        t.titles.push_back(false);
        if (r.summary.is) {
            // Members were pushed with an empty group, since its name comes only with the summary.
            // With three members in rows 0 to 2 and the summary in row 3, k runs from 0 to 2 and
            // the next block starts at 4. Players after the last summary keep an empty group.
            for (std::size_t k = blockStart; k + 1 < t.rows.size(); ++k) t.rows[k][0] = r.summary.group;
            blockStart = t.rows.size();
        }
    }
    return t;
}

ExportTable gridSheetTable(const ResultGrid& grid) {
    const ExportTable t = gridExportTable(grid);
    // A handicap shown with the course handicap beside it ("14 (15)") is two figures: the
    // file carries them in two columns, so that a spreadsheet reads both as numbers.
    std::vector<std::size_t> handicaps;
    // Runs beside handicaps: split[h] says whether column handicaps[h] becomes two.
    std::vector<bool> split;
    for (std::size_t c = 0; c < t.headings.size(); ++c) {
        if (t.headings[c] != "Handicap" && t.headings[c] != "PH") continue;
        // One bracketed cell splits the whole column, so that its rows stay equally wide. Title
        // rows do not count, as their words may hold a bracket too.
        bool pair = false;
        for (std::size_t k = 0; k < t.rows.size() && !pair; ++k)
            pair = !t.titles[k] && c < t.rows[k].size() && t.rows[k][c].find(" (") != std::string::npos;
        handicaps.push_back(c);
        split.push_back(pair);
    }
    // Headings, titles and data rows go through the same plan and so come out equally wide. h
    // stands at the next handicap column and moves on only when that column is met, which relies
    // on handicaps being in rising order.
    auto widened = [&](const CsvRow& r, bool heading, bool title) {
        CsvRow out;
        std::size_t h = 0;
        for (std::size_t c = 0; c < r.size(); ++c) {
            const bool handicap = !title && h < handicaps.size() && handicaps[h] == c;
            if (!handicap) {
                out.push_back(r[c]);
                continue;
            }
            if (heading) {
                out.push_back(r[c]);
                if (split[h]) out.push_back("Course Handicap");
            } else {
                // Signs are changed before the cell is cut, so both halves get theirs: "+2 (+3)"
                // becomes "-2 (-3)", then "-2" and "-3".
                const std::string cell = signedHandicaps(r[c]);
                const auto open = cell.find(" (");
                out.push_back(cell.substr(0, open));
                if (split[h]) {
                    // In "14 (15)" open is 2 and close is 6, so substr(4, 2) gives "15". A cell
                    // without brackets in a split column fills both columns: "14" gives 14 and 14.
                    const auto close = cell.find(')', open);
                    out.push_back(open == std::string::npos ? cell : cell.substr(open + 2, close - open - 2));
                }
            }
            ++h;
        }
        // Title cells were copied without splitting, so one empty cell per split column makes up
        // the width.
        if (title)
            for (bool s : split)
                if (s) out.push_back(std::string());
        return out;
    };
    ExportTable wide;
    wide.headings = widened(t.headings, true, false);
    for (std::size_t k = 0; k < t.rows.size(); ++k)
        wide.rows.push_back(widened(t.rows[k], false, t.titles[k]));
    wide.totals = t.totals;
    wide.titles = t.titles;
    return wide;
}

// The totals and titles flags are not carried over: such rows go out like the others. A league
// name, when given, is a row of one cell above the headings.
CsvWriter gridCsv(const ResultGrid& grid, std::string_view leagueNameUtf8) {
    const ExportTable t = gridSheetTable(grid);
    CsvWriter w;
    if (!leagueNameUtf8.empty()) w.addRow({std::string(leagueNameUtf8)});
    w.addRow(t.headings);
    for (const CsvRow& r : t.rows) w.addRow(r);
    return w;
}

XlsxSheet gridSheet(const ResultGrid& grid, std::string_view leagueNameUtf8) {
    ExportTable t = gridSheetTable(grid);
    XlsxSheet sheet;
    sheet.name = cp1252ToUtf8(resultName(grid));
    if (!leagueNameUtf8.empty()) sheet.above.push_back({std::string(leagueNameUtf8)});
    sheet.headings = std::move(t.headings);
    sheet.rows = std::move(t.rows);
    // Only the headings and rows were moved out of t, so its flags can still be read here.
    for (std::size_t k = 0; k < sheet.rows.size(); ++k) sheet.bold.push_back(t.titles[k] || t.totals[k]);
    return sheet;
}

HtmlPage gridPage(const ResultGrid& grid, std::string_view bannerCp1252, std::string_view courseCp1252,
                  const Date& date) {
    // The page takes the unsplit table, so "14 (15)" stays in one cell and a plus handicap keeps
    // its plus.
    ExportTable t = gridExportTable(grid);
    HtmlPage page;
    page.banner = cp1252ToUtf8(trimmed(bannerCp1252));
    page.course = cp1252ToUtf8(trimmed(courseCp1252));
    page.isoDate = isoDate(date);
    page.caption = cp1252ToUtf8(trimmed(grid.caption));
    page.table.headings = std::move(t.headings);
    page.table.rows = std::move(t.rows);
    page.table.totals = std::move(t.totals);
    page.table.titles = std::move(t.titles);
    return page;
}

std::string gridExportFileName(const ResultGrid& grid, std::string_view competitionFile, const Date& date,
                               std::string_view ending) {
    std::string file = trimmed(competitionFile);
    const auto dot = file.rfind('.');
    // Cuts at the last dot only, and dot > 0 keeps a name whose only dot comes first from ending
    // up empty.
    if (dot != std::string::npos && dot > 0) file.resize(dot);
    const std::string result = resultName(grid);
    std::string name = cp1252ToUtf8(file);
    if (!name.empty()) name += ' ';
    name += isoDate(date) + " " + cp1252ToUtf8(result);
    // The ending is added after safeFileName, so it stays exactly as given. "SPRING.DAT" with the
    // caption "Net Sort - Standard Individual" hands over "SPRING", the date and "Net Standard
    // Individual", parted by blanks.
    return safeFileName(name, "results") + std::string(ending);
}

}  // namespace parvane

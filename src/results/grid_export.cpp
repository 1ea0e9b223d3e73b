#include "results/grid_export.h"

#include <cstdio>

#include "storage/codepage.h"

namespace parvane {
namespace {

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
    if (c <= 1) {
        if (heading == "GR" || heading == "NT") return "Position";
        if (heading == "Hl") return "Hole";
    }
    if (c == 2 && heading == "PLAYER") return "Player";
    if (c == 3 && heading == "GRS") return points ? "Points" : "Gross";
    if (c == 4 && heading == "HC") return "Handicap";
    if (c == 5 && heading == "NET") return points ? "Points" : "Net";
    if (!heading.empty()) return heading;
    return "Column " + std::to_string(c + 1);
}

struct Summary {
    bool is = false;
    std::string group;
    std::string reduction;
    std::string cards;
    std::string players;  // best ball: "3 OF 4" for a group with fewer players
};

// "SUMMARY GROUP 3", with "   RED:5" after it when Callaway takes a double par reduction.
Summary summaryOf(const std::string& player) {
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
    s.players = after("PLAYERS:", true);
    return s;
}

}  // namespace

std::string isoDate(const Date& d) {
    char out[16];
    std::snprintf(out, sizeof out, "%04d-%02d-%02d", d.year, d.month, d.day);
    return out;
}

ExportTable gridExportTable(const ResultGrid& grid) {
    const int columns = grid.columns();
    const bool points = grid.caption.find("Quota Points") != std::string::npos ||
                        grid.caption.find("Match Play") != std::string::npos;

    struct Row {
        std::vector<std::string> cells;
        Summary summary;
    };
    std::vector<Row> rows;
    bool grouped = false;
    for (int r = 1; r < grid.rows(); ++r) {
        Row row;
        bool any = false;
        for (int c = 0; c < columns; ++c) {
            row.cells.push_back(cellText(grid.cell(r, c)));
            any = any || !row.cells.back().empty();
        }
        if (!any) continue;
        if (columns > 2) row.summary = summaryOf(row.cells[2]);
        if (row.summary.is) {
            grouped = true;
            row.cells[2].clear();
        }
        rows.push_back(std::move(row));
    }

    // A column is kept when this result put something in it; the player's always is.
    std::vector<int> kept;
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
        if (r.summary.is) {
            for (std::size_t k = blockStart; k + 1 < t.rows.size(); ++k) t.rows[k][0] = r.summary.group;
            blockStart = t.rows.size();
        }
    }
    return t;
}

CsvWriter gridCsv(const ResultGrid& grid, std::string_view leagueNameUtf8) {
    const ExportTable t = gridExportTable(grid);
    CsvWriter w;
    if (!leagueNameUtf8.empty()) w.addRow({std::string(leagueNameUtf8)});
    w.addRow(t.headings);
    for (const CsvRow& r : t.rows) w.addRow(r);
    return w;
}

HtmlPage gridPage(const ResultGrid& grid, std::string_view bannerCp1252, std::string_view courseCp1252,
                  const Date& date) {
    ExportTable t = gridExportTable(grid);
    HtmlPage page;
    page.banner = cp1252ToUtf8(trimmed(bannerCp1252));
    page.course = cp1252ToUtf8(trimmed(courseCp1252));
    page.isoDate = isoDate(date);
    page.caption = cp1252ToUtf8(trimmed(grid.caption));
    page.table.headings = std::move(t.headings);
    page.table.rows = std::move(t.rows);
    page.table.totals = std::move(t.totals);
    return page;
}

std::string gridExportFileName(const ResultGrid& grid, std::string_view competitionFile, const Date& date,
                               std::string_view ending) {
    std::string file = trimmed(competitionFile);
    const auto dot = file.rfind('.');
    if (dot != std::string::npos && dot > 0) file.resize(dot);
    // "Net Sort - Standard Individual" names the result as "Net Standard Individual".
    std::string result = grid.caption;
    for (const std::string_view sort : {" Sort - ", " Sort -"}) {
        const auto at = result.find(sort);
        if (at != std::string::npos) {
            result.replace(at, sort.size(), " ");
            break;
        }
    }
    std::string name = cp1252ToUtf8(file);
    if (!name.empty()) name += ' ';
    name += isoDate(date) + " " + cp1252ToUtf8(result);
    return safeFileName(name, "results") + std::string(ending);
}

}  // namespace parvane

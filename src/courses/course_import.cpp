/*
 * Turns a CSV sheet of one course into a setting name, pars, stroke indexes and the ratings and
 * slopes of both nines, and stores the result as a new course setting. checkCourseImport writes
 * nothing: it walks the whole sheet and collects what is wrong in `problems`, so the user sees it
 * all at once; only an unreadable sheet or a bad header row ends it early. storeCourseImport takes
 * that result and goes on only when canStore() agrees.
 */
#include "courses/course_import.h"

#include <array>
#include <map>

#include "report/csv_reader.h"
#include "storage/codepage.h"
#include "storage/session.h"

namespace parvane {
namespace {

// The values index both the word list in columnNames() and the positions found in the header, so
// their order must match that of the words.
enum class Column { Hole, Par, StrokeIndex, Rating, Slope, Count };

const CsvColumnNames& columnNames() {
    // Several headings may lead to one column: "si", "hcp" and "handicap" all fill StrokeIndex.
    static const CsvColumnNames names{{"hole", "par", "stroke index", "rating", "slope"},
                                      {
                                          {"hole", int(Column::Hole)},
                                          {"holes", int(Column::Hole)},
                                          {"par", int(Column::Par)},
                                          {"stroke index", int(Column::StrokeIndex)},
                                          {"si", int(Column::StrokeIndex)},
                                          {"handicap", int(Column::StrokeIndex)},
                                          {"handicap hole", int(Column::StrokeIndex)},
                                          {"hcp", int(Column::StrokeIndex)},
                                          {"rating", int(Column::Rating)},
                                          {"course rating", int(Column::Rating)},
                                          {"slope", int(Column::Slope)},
                                          {"slope rating", int(Column::Slope)},
                                      }};
    return names;
}

// Three digits at most, so std::stoi can neither overflow nor throw. Signs, spaces and points are
// refused, leading zeros pass ("07" gives 7), and `out` is left alone on failure. Ranges are the
// caller's business.
bool parseWhole(const std::string& text, int& out) {
    if (text.empty() || text.size() > 3) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    out = std::stoi(text);
    return true;
}

// A rating as a sheet holds it: 35.6, or with a decimal comma.
bool parseRating(std::string text, std::string& box) {
    for (char& c : text)
        if (c == ',') c = '.';
    std::size_t whole = 0, fraction = 0;
    bool point = false;
    for (char c : text) {
        if (c == '.' && !point)
            point = true;
        else if (c >= '0' && c <= '9')
            ++(point ? fraction : whole);
        else
            return false;
    }
    // One or two digits before the point and at most one after it: "35.6" and "36" pass, while
    // ".6", "35.65", "135" and an empty cell are refused. `box` is set only on success, with the
    // comma already turned into a point.
    if (whole == 0 || whole > 2 || fraction > 1) return false;
    box = text;
    return true;
}

std::string lowerAsciiOf(std::string t) {
    for (char& c : t)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return t;
}

std::string settingName(std::string_view stem, std::vector<std::string>& notes) {
    // Converted before it is measured: in code page 1252 a letter is one byte, so the limit counts
    // characters and the cut below cannot split one.
    std::string cp = utf8ToCp1252(stem);
    for (char& c : cp)
        c = static_cast<char>(
            unicodeToCp1252(upperCp1252Letter(cp1252ToUnicode(static_cast<unsigned char>(c)))));
    while (!cp.empty() && cp.front() == ' ') cp.erase(cp.begin());
    constexpr std::size_t kLength = 25;  // CourseName
    // Leading spaces are gone by now and do not use up any of the 25 places.
    if (cp.size() > kLength) {
        cp.resize(kLength);
        notes.push_back("The name " + csvQuoted(std::string(stem)) +
                        " is longer than 25 characters: the setting is called " +
                        csvQuoted(cp1252ToUtf8(cp)) + ".");
    }
    while (!cp.empty() && cp.back() == ' ') cp.pop_back();
    // Trailing spaces are dropped after the cut, because the cut itself can leave one at the end.
    // A stem of nothing but spaces gets the fixed name.
    return cp.empty() ? std::string("IMPORTED COURSE") : cp;
}

}  // namespace

CourseImportCheck checkCourseImport(std::string_view bytes, std::string_view fileStem) {
    CourseImportCheck out;
    out.name = settingName(fileStem, out.notes);
    const CsvSheet sheet = readCsvSheet(bytes);
    if (sheet.error != CsvSheetError::None) {
        out.problems.push_back(csvSheetMessage(sheet));
        return out;
    }
    const CsvSheetRow& header = sheet.rows.front();
    const CsvHeader columns = readCsvHeader(header, columnNames(), out.problems);
    // Position 0 means that the header has no such column.
    for (std::size_t c = 0; c < columns.position.size(); ++c)
        if (columns.position[c] == 0)
            out.problems.push_back("Row " + std::to_string(header.line) + ": the first row names no \"" +
                                   columnNames().words[c] + "\" column.");
    // With a column missing, the rows below would only repeat the same complaint, so they are not
    // read.
    if (!out.problems.empty()) return out;

    auto cellOf = [&](const CsvSheetRow& row, Column c) { return columns.cellOf(row, static_cast<int>(c)); };
    // Here and in nineRow, the sheet row where a hole or nine was first seen; 0 while it has not
    // been seen.
    std::array<int, 18> holeRow{};
    // Filled in pairs of rating and slope: the front nine takes boxes 0 and 1, the back nine 2 and
    // 3. Boxes 4 and 5 stay empty.
    std::array<std::string, 6> ratingBoxes{};  // as the course window's rating row holds them
    std::array<int, 2> nineRow{};
    for (std::size_t r = 1; r < sheet.rows.size(); ++r) {
        const CsvSheetRow& row = sheet.rows[r];
        // Empty cells under an unnamed heading do no harm; a value there is reported, and the rest
        // of the row is still read.
        for (std::size_t k = 0; k < row.cells.size(); ++k)
            if (!row.cells[k].empty() && columns.unnamed(k))
                out.problems.push_back(csvPlace(row.line, "column " + std::to_string(k + 1)) +
                                       csvQuoted(row.cells[k]) +
                                       " stands in a column the first row does not name.");
        const std::string hole = lowerAsciiOf(cellOf(row, Column::Hole));
        const std::string par = cellOf(row, Column::Par);
        const std::string si = cellOf(row, Column::StrokeIndex);
        const std::string rating = cellOf(row, Column::Rating);
        const std::string slope = cellOf(row, Column::Slope);
        // Stays -1 for a row that is not one of the two nines, which is then read as a hole.
        int nine = -1;
        if (hole == "front" || hole == "front nine" || hole == "out") nine = 0;
        if (hole == "back" || hole == "back nine" || hole == "in") nine = 1;
        if (nine >= 0) {
            const char* which = nine == 0 ? "front" : "back";
            // The first row given for a nine stands; a second is reported and its values are not
            // looked at.
            if (nineRow[static_cast<std::size_t>(nine)] != 0) {
                out.problems.push_back(csvPlace(row.line, "hole") + "the " + which +
                                       " nine is given twice (first in row " +
                                       std::to_string(nineRow[static_cast<std::size_t>(nine)]) + ").");
                continue;
            }
            // Noted before the values are checked, so a nine with a bad rating is not also
            // reported as having no row.
            nineRow[static_cast<std::size_t>(nine)] = row.line;
            if (!par.empty() || !si.empty())
                out.problems.push_back(csvPlace(row.line, "par") + "the " + which +
                                       " row takes a rating and a slope, not a par or stroke index.");
            std::string box;
            if (!parseRating(rating, box))
                out.problems.push_back(csvPlace(row.line, "rating") + csvQuoted(rating) +
                                       " is not a nine's rating (a number such as 35.6).");
            else
                ratingBoxes[static_cast<std::size_t>(nine * 2)] = box;
            int s = 0;
            // parseWhole comes first, so `s` is compared only once it holds the cell's number. The
            // box takes the text, not `s`, as takeRatingRow works on text.
            if (!parseWhole(slope, s) || s < 55 || s > 155)
                out.problems.push_back(csvPlace(row.line, "slope") + csvQuoted(slope) +
                                       " is not a slope (a whole number from 55 to 155).");
            else
                ratingBoxes[static_cast<std::size_t>(nine * 2 + 1)] = slope;
            continue;
        }
        int h = 0;
        if (!parseWhole(hole, h) || h < 1 || h > 18) {
            // Quotes the cell as it was typed, since `hole` has been lower-cased.
            out.problems.push_back(csvPlace(row.line, "hole") + csvQuoted(cellOf(row, Column::Hole)) +
                                   " is not a hole (1 to 18), \"front\" or \"back\".");
            continue;
        }
        // A reference, so that setting seenAt below marks the hole in holeRow.
        int& seenAt = holeRow[static_cast<std::size_t>(h - 1)];
        if (seenAt != 0) {
            out.problems.push_back(csvPlace(row.line, "hole") + "hole " + std::to_string(h) +
                                   " is given twice (first in row " + std::to_string(seenAt) + ").");
            continue;
        }
        seenAt = row.line;
        if (!rating.empty() || !slope.empty())
            out.problems.push_back(
                csvPlace(row.line, "rating") +
                "a hole's row takes no rating or slope; they go on the front and back rows.");
        int p = 0;
        // A refused par or stroke index leaves its entry untouched and does not stop the other
        // from being checked.
        if (!parseWhole(par, p) || p < 1 || p > 9)
            out.problems.push_back(csvPlace(row.line, "par") + csvQuoted(par) +
                                   " is not a par (a whole number from 1 to 9).");
        else
            out.entries.pars[static_cast<std::size_t>(h - 1)] = static_cast<std::int16_t>(p);
        int i = 0;
        if (!parseWhole(si, i) || i < 1 || i > 18)
            out.problems.push_back(csvPlace(row.line, "stroke index") + csvQuoted(si) +
                                   " is not a stroke index (a whole number from 1 to 18).");
        else
            out.entries.holes[static_cast<std::size_t>(h - 1)] = static_cast<std::int16_t>(i);
    }
    for (int h = 0; h < 18; ++h)
        if (holeRow[static_cast<std::size_t>(h)] == 0)
            out.problems.push_back("Hole " + std::to_string(h + 1) + " has no row.");
    if (nineRow[0] == 0) out.problems.push_back("The front nine's rating and slope have no row (\"front\").");
    if (nineRow[1] == 0) out.problems.push_back("The back nine's rating and slope have no row (\"back\").");

    // Stroke indexes number the holes 1 to 18 over the course, or 1 to 9 within each nine,
    // as score entry reads them; any other numbering gives strokes on the wrong holes.
    bool overEighteen = false;
    // One index above 9 is enough to take the whole sheet as numbered 1 to 18.
    for (std::int16_t i : out.entries.holes) overEighteen = overEighteen || i > 9;
    // Either one pass over all 18 holes or one for each nine. In the second case index 4 may stand
    // on hole 2 and again on hole 11, because holeOf starts empty for each pass.
    for (int first = 0; first < (overEighteen ? 1 : 2); ++first) {
        const int from = first * 9, to = overEighteen ? 18 : from + 9;
        std::map<int, int> holeOf;
        for (int h = from; h < to; ++h) {
            const int i = out.entries.holes[static_cast<std::size_t>(h)];
            // Indexes taken from the sheet start at 1, so 0 is a hole without a usable one. That
            // is already reported, and two such holes would otherwise look like a repeated index.
            if (i == 0) continue;
            // emplace keeps the first hole: index 12 on holes 3 and 14 is stored with 3, then
            // fails at 14, and the message names both. Gaps need no test of their own, as 18
            // different numbers from 1 to 18, or 9 from 1 to 9, leave none out.
            const auto [it, fresh] = holeOf.emplace(i, h + 1);
            if (!fresh)
                out.problems.push_back(csvPlace(holeRow[static_cast<std::size_t>(h)], "stroke index") +
                                       "stroke index " + std::to_string(i) + " is given to hole " +
                                       std::to_string(it->second) + " and hole " + std::to_string(h + 1) +
                                       (overEighteen ? "" : " of one nine") + "; each hole needs its own.");
        }
    }

    // Reached with problems on the list too; the box of a refused or missing value is then still
    // empty.
    const RatingRow taken = takeRatingRow(ratingBoxes);
    out.entries.ratings = taken.ratings;
    out.entries.slopes = taken.slopes;
    return out;
}

CourseImportResult storeCourseImport(Session& s, const CourseImportCheck& check) {
    // A check that may not be stored comes back as WriteFailed before the session is touched.
    if (!check.canStore()) return CourseImportResult::WriteFailed;
    const SaveResult r = appendCourseSetting(s, check.name, check.entries);
    // A full course file is told apart from the other failures, which all end as WriteFailed.
    if (r == SaveResult::TooMany) return CourseImportResult::TooMany;
    return r == SaveResult::Written ? CourseImportResult::Stored : CourseImportResult::WriteFailed;
}

}  // namespace parvane

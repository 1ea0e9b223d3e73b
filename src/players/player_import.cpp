/*
 * Turns the bytes of a CSV sheet into player records in two separate stages. checkPlayerImport
 * only reads: it tests the header and then each row against the players and limits it is given,
 * and collects clean rows, problems and notes. storePlayerImport takes that result, builds a
 * record for each row with importedPlayerRecord and replaces the competition file once, so no
 * sheet goes in by halves. It does not test names or league size again, so the check has to be
 * made against the same file just before.
 */
#include "players/player_import.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>

#include "players/player_rules.h"
#include "report/csv_reader.h"
#include "storage/codepage.h"
#include "storage/record_file.h"
#include "storage/session.h"

namespace parvane {
namespace {

// Counted in code page 1252 bytes, after conversion, so an accented letter counts as one. The note
// about a shortened name in checkPlayerImport spells out 27 in words and must change with it.
constexpr std::size_t kNameLength = 27;  // PlayerName

// The values index the header's position table and come back from its columnAt table. Count is no
// column; the row switch lists it only to be complete.
enum class Column { Name, Index, Group, InPlay, Count };

// The header names the import knows, spreadsheet habits included.
const CsvColumnNames& columnNames() {
    // Built once, on the first call. Several headers may lead to one column; a column headed just
    // "handicap" is read as the index.
    static const CsvColumnNames names{{"name", "handicap index", "group", "in play"},
                                      {
                                          {"name", int(Column::Name)},
                                          {"player", int(Column::Name)},
                                          {"player name", int(Column::Name)},
                                          {"name of player", int(Column::Name)},
                                          {"handicap index", int(Column::Index)},
                                          {"index", int(Column::Index)},
                                          {"hcp index", int(Column::Index)},
                                          {"hc index", int(Column::Index)},
                                          {"hcindex", int(Column::Index)},
                                          {"handicap", int(Column::Index)},
                                          {"group", int(Column::Group)},
                                          {"group number", int(Column::Group)},
                                          {"in play", int(Column::InPlay)},
                                          {"inplay", int(Column::InPlay)},
                                          {"playing", int(Column::InPlay)},
                                      }};
    return names;
}

// An index as people type it in a sheet: 12.4, -1.0, or with a decimal comma, 12,4. A plus
// index is written with a plus, as handicap authorities print it: "+3.6" is stored -3.6.
bool parseIndex(std::string text, float& out) {
    // With commas turned into points first, "12,4" reads as 12.4, while "1,234.5" ends up with two
    // points and is refused.
    for (char& c : text)
        if (c == ',') c = '.';
    std::size_t i = 0;
    // A sign counts only in front; one further on fails in the loop below.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    // Digits are counted on each side of the point: "12.4" gives 2 and 1, ".5" gives 0 and 1, and
    // a lone "+" or "." gives none and is refused.
    std::size_t whole = 0, fraction = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        if (text[i] == '.' && !point) {
            point = true;
        } else if (text[i] >= '0' && text[i] <= '9') {
            ++(point ? fraction : whole);
        } else {
            return false;
        }
    }
    // Three whole digits are more than any index; more is a figure from another column.
    if (whole + fraction == 0 || whole > 3 || fraction > 3) return false;
    // At least one digit was counted, so text[0] exists. The plus is skipped and the value
    // negated; a minus is left for strtof to read.
    const bool plus = text[0] == '+';
    out = std::strtof(text.c_str() + (plus ? 1 : 0), nullptr);
    if (plus) out = -out;
    // "+0.0" and "-0.0" are scratch, stored as 0.
    if (out == 0) out = 0;
    return std::isfinite(out);
}

// Digits only: a sign, space or point is refused. Four digits at most keep std::stoi from
// overflowing, and the result fits the record's 16-bit group number. Zero passes here, so the
// caller tests the lower bound.
bool parseWhole(const std::string& text, int& out) {
    if (text.empty() || text.size() > 4) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    out = std::stoi(text);
    return true;
}

// Changes A to Z only, which is enough for the yes and no words it is compared with.
std::string lowerAsciiOf(std::string t) {
    for (char& c : t)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return t;
}

// Works byte for byte, so the length stays the same. Names from the sheet and from the file both
// pass through it, which makes the duplicate tests ignore case.
std::string upperStored(std::string cp1252) {
    for (char& c : cp1252)
        c = static_cast<char>(
            unicodeToCp1252(upperCp1252Letter(cp1252ToUnicode(static_cast<unsigned char>(c)))));
    return cp1252;
}

// The name as the name box stores it: code page 1252, letters in upper case. False when the
// name holds a character the record cannot, or a tab or line break no box would take.
bool storedName(const std::string& utf8, std::string& cp1252) {
    // A character the code page lacks does not survive the way there and back, so comparing with
    // the original finds it.
    cp1252 = utf8ToCp1252(utf8);
    if (cp1252ToUtf8(cp1252) != utf8) return false;
    // Without the cast, a signed char would make accented letters negative and refuse them as
    // control characters.
    for (char c : cp1252)
        if (static_cast<unsigned char>(c) < 0x20) return false;
    cp1252 = upperStored(cp1252);
    return true;
}

}  // namespace

// Problems in the sheet or its header end the check at once, since rows cannot be read without
// columns. After that each row is checked to its end, so one run reports all its mistakes. The
// players list may hold clean rows even when there are problems; canStore is what decides.
PlayerImportCheck checkPlayerImport(std::string_view bytes, const std::vector<PlayerRecord>& inFile,
                                    const LeagueSettings& league) {
    PlayerImportCheck out;
    const CsvSheet sheet = readCsvSheet(bytes);
    if (sheet.error != CsvSheetError::None) {
        out.problems.push_back(csvSheetMessage(sheet));
        return out;
    }

    // The first row names the columns.
    const CsvSheetRow& header = sheet.rows.front();
    // Header problems go straight into out.problems. Positions count from 1, and 0 means the
    // column is absent.
    const CsvHeader columns = readCsvHeader(header, columnNames(), out.problems);
    if (columns.position[static_cast<std::size_t>(Column::Name)] == 0)
        out.problems.push_back("Row " + std::to_string(header.line) +
                               ": the first row must name the columns, and one of them must be \"name\".");
    if (!out.problems.empty()) return out;

    // File names are trimmed and put in upper case to match the form storedName gives. The sheet's
    // own names are kept in a second set, so the message can say where the duplicate is.
    std::set<std::string> names;
    for (const PlayerRecord& p : inFile) names.insert(upperStored(p.PlayerName.trimmed()));
    std::set<std::string> sheetNames;
    // With a limit of 12 and 10 players in the file, room is 2, so rows 3, 4 and 5 of a five-row
    // sheet are past it. It goes below zero when the file already holds more than the setting, and
    // then each row is past.
    const int room = league.PlayersPerFile - static_cast<int>(inFile.size());
    int rowsWithPlayers = 0;
    // The league's size is said once, before the rest: sixty rows past a limit of twelve would
    // otherwise bury the one duplicate name among forty lines about the limit.
    int pastSize = 0, pastGroups = 0;
    // The other problems, grouped by kind (the order below), each with its row.
    enum Kind { UnnamedColumn, EmptyName, NameCharacter, NameStart, InFile, Twice, Index, Group, InPlay };
    // The enumerators' order is the order of the report, because the sort below compares nothing
    // else.
    std::vector<std::pair<Kind, std::string>> rowProblems;

    for (std::size_t r = 1; r < sheet.rows.size(); ++r) {
        const CsvSheetRow& row = sheet.rows[r];
        ImportedPlayer p;
        p.line = row.line;
        bool ok = true;
        // Notes the problem and bars the row, but does not leave it, so later cells are still
        // checked.
        auto problem = [&](Kind kind, const std::string& column, const std::string& text) {
            rowProblems.emplace_back(kind, csvPlace(row.line, column) + text);
            ok = false;
        };
        for (std::size_t k = 0; k < row.cells.size(); ++k) {
            const std::string& cell = row.cells[k];
            // Empty cells under no header are passed over, so stray commas at a row's end do no
            // harm.
            if (columns.unnamed(k)) {
                if (!cell.empty())
                    problem(UnnamedColumn, "column " + std::to_string(k + 1),
                            csvQuoted(cell) + " stands in a column the first row does not name.");
                continue;
            }
            switch (static_cast<Column>(columns.columnAt[k])) {
                case Column::Name: {
                    if (cell.empty()) {
                        problem(EmptyName, "name", "the name is empty; every player needs one.");
                        break;
                    }
                    std::string stored;
                    if (!storedName(cell, stored)) {
                        problem(NameCharacter, "name",
                                csvQuoted(cell) + " holds a character a player's name cannot hold.");
                        break;
                    }
                    // The cut can leave a space at the end, which is dropped to match the trimmed
                    // names of the file. The duplicate tests use the shortened name, so two long
                    // names alike in their first 27 characters clash.
                    if (stored.size() > kNameLength) {
                        stored.resize(kNameLength);
                        while (!stored.empty() && stored.back() == ' ') stored.pop_back();
                        out.notes.push_back(csvPlace(row.line, "name") + csvQuoted(cell) +
                                            " is longer than 27 characters: it is stored as " +
                                            csvQuoted(cp1252ToUtf8(stored)) + ".");
                    }
                    // The same test addrecord makes before it adds a player.
                    if (sortsBelowOne(stored) || stored == "1") {
                        problem(NameStart, "name",
                                csvQuoted(cell) +
                                    " cannot be stored: a name begins with a letter or a digit from 1 up.");
                        break;
                    }
                    p.name = stored;
                    break;
                }
                case Column::Index:
                    // Tells a blank cell from a zero, which both leave the index at 0.
                    p.indexGiven = !cell.empty();
                    if (!cell.empty() && !parseIndex(cell, p.index))
                        problem(Index, "handicap index",
                                csvQuoted(cell) + " is not a handicap index (a number such as 12.4).");
                    break;
                case Column::Group:
                    // A blank cell keeps the default, group 1.
                    if (cell.empty()) break;
                    if (!parseWhole(cell, p.group) || p.group < 1) {
                        problem(Group, "group",
                                csvQuoted(cell) + " is not a group of this league (1 to " +
                                    std::to_string(league.Groups) + ").");
                    } else if (p.group > league.Groups) {
                        // Only counted here; the one sentence about the league's limits reports
                        // it. The row is still barred.
                        ++pastGroups;
                        ok = false;
                    }
                    break;
                case Column::InPlay: {
                    const std::string v = lowerAsciiOf(cell);
                    if (v.empty() || v == "y" || v == "yes" || v == "true" || v == "1")
                        p.inPlay = true;
                    else if (v == "n" || v == "no" || v == "false" || v == "0")
                        p.inPlay = false;
                    else
                        problem(InPlay, "in play", csvQuoted(cell) + " is neither yes nor no.");
                    break;
                }
                case Column::Count:
                    break;
            }
        }
        // A row that ends before the name column never reaches the Name case above, so its missing
        // name is reported here.
        const std::size_t nameColumn =
            static_cast<std::size_t>(columns.position[static_cast<std::size_t>(Column::Name)] - 1);
        if (nameColumn >= row.cells.size())
            problem(EmptyName, "name", "the name is empty; every player needs one.");
        // Rows with mistakes count too, so the size figures do not change as the mistakes are put
        // right.
        ++rowsWithPlayers;
        if (rowsWithPlayers > room) {
            ++pastSize;
            ok = false;
        }
        // The name is still empty if it was refused above. A name already in the file is reported
        // as that on each row, never as a repeat within the sheet.
        if (!p.name.empty()) {
            if (names.count(p.name) != 0)
                problem(InFile, "name",
                        csvQuoted(cp1252ToUtf8(p.name)) + " is already in the competition file.");
            else if (!sheetNames.insert(p.name).second)
                problem(Twice, "name", csvQuoted(cp1252ToUtf8(p.name)) + " is in the sheet twice.");
        }
        if (ok) out.players.push_back(p);
    }
    if (rowsWithPlayers == 0)
        out.problems.push_back("The sheet names its columns but holds no player below them.");
    if (pastSize > 0 || pastGroups > 0) {
        std::string limit = "The competition file takes " + std::to_string(league.PlayersPerFile) +
                            " players and " + std::to_string(league.Groups) + " groups";
        std::vector<std::string> over;
        if (pastSize > 0)
            over.push_back("the sheet holds " + std::to_string(rowsWithPlayers) + " players" +
                           (inFile.empty() ? std::string()
                                           : " and the file " + std::to_string(inFile.size()) + " already") +
                           ", " + std::to_string(pastSize) + " more than it takes");
        if (pastGroups > 0)
            over.push_back(std::to_string(pastGroups) + (pastGroups == 1 ? " row names" : " rows name") +
                           " a group past " + std::to_string(league.Groups));
        // One or two parts were collected, so front and back differ exactly when there are two.
        limit +=
            ": " + over.front() + (over.size() > 1 ? ", and " + over.back() : std::string()) +
            ". Raise the league size in Setup \u203a Default Settings \u203a League size, then import again.";
        out.problems.push_back(limit);
    }
    // The sort must be stable: within a kind, problems stay in the order of the rows.
    std::stable_sort(rowProblems.begin(), rowProblems.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [kind, text] : rowProblems) out.problems.push_back(std::move(text));
    return out;
}

// Leaves CourseNumber for the caller to set. The course handicap has to be worked out before
// getesc, which takes it as input.
PlayerRecord importedPlayerRecord(const ImportedPlayer& p, const CourseRecord& course,
                                  HandicapMethod method) {
    PlayerRecord rec = blankPlayerRecord();
    rec.HandicapIndex = p.index;
    rec.CourseHandicap = methodRow(method).typedCourseHandicap(rec.HandicapIndex, course);
    rec.GroupNumber = static_cast<std::int16_t>(p.group);
    rec.InPlay.set(p.inPlay ? "Y" : "N");
    // As Add does: an index of 0 leaves the ESC limit alone. A 0.0 the sheet gave is a
    // scratch player's index, not a blank.
    if (rec.HandicapIndex != 0) getesc(rec, rec.CourseHandicap, method);
    // Any zero the sheet gives counts as scratch, a bare "0" included, whereas the player window
    // needs "0.0" typed.
    setScratchIndexMark(rec, p.indexGiven && rec.HandicapIndex == 0);
    rec.PlayerName.set(p.name);
    return rec;
}

PlayerImportResult storePlayerImport(Session& s, const PlayerImportCheck& check) {
    if (!check.canStore() || s.CompetitionPath.empty()) return PlayerImportResult::WriteFailed;
    if (!s.competitionFile.isOpen() && !s.openCompetition(s.CompetitionPath))
        return PlayerImportResult::WriteFailed;
    // The whole file is about to be rewritten from what is read here, so one that was changed or
    // cut short since it was opened is refused first.
    if (s.competitionFile.changedUnderneath() || s.competitionFile.count() < s.PlayerCount)
        return PlayerImportResult::Changed;
    std::vector<PlayerRecord> players;
    if (!s.competitionFile.readAll(players)) return PlayerImportResult::WriteFailed;

    // The course the file is attached to, as Courses.fpl holds it.
    CourseRecord course = CourseRecord{};
    std::vector<CourseRecord> courses;
    // Course numbers count from 1, so course 3 is courses[2]. With no course, a number past the
    // list or an unreadable file, the cleared record stands in.
    if (s.CurrentCourseNumber >= 1 && s.coursesFile.readAll(courses) &&
        s.CurrentCourseNumber <= static_cast<int>(courses.size()))
        course = courses[static_cast<std::size_t>(s.CurrentCourseNumber - 1)];

    const HandicapMethod method = methodOf(s.settings);
    // New players go after those in the file, in sheet order, so existing record numbers do not
    // move.
    for (const ImportedPlayer& p : check.players) {
        PlayerRecord rec = importedPlayerRecord(p, course, method);
        // On the file's course, as a player typed in is.
        rec.CourseNumber = std::max<std::int16_t>(s.CurrentCourseNumber, 0);
        players.push_back(rec);
    }
    // One replacement carries old and new players together. The players are counted again whether
    // it worked or not.
    const bool ok = s.competitionFile.replaceAll(players);
    s.countPlayers();
    return ok ? PlayerImportResult::Stored : PlayerImportResult::WriteFailed;
}

}  // namespace parvane

// The import sheets on any bytes: the reader never fails to answer, a checked roster holds
// only what a record can store, a checked course setting only what the course window would
// take, and the web page's escaping leaves no markup and only UTF-8.

#include "courses/course_import.h"
#include "fuzz_support.h"
#include "players/player_import.h"
#include "report/csv_reader.h"
#include "report/html_writer.h"

using namespace parvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    const CsvSheet sheet = readCsvSheet(bytes);
    FUZZ_CHECK(sheet.error != CsvSheetError::None || !sheet.rows.empty());
    for (std::size_t i = 1; i < sheet.rows.size(); ++i)
        FUZZ_CHECK(sheet.rows[i].line > sheet.rows[i - 1].line);

    LeagueSettings league;
    league.PlayersPerFile = 12 + static_cast<int>(size % 7);
    const PlayerImportCheck players = checkPlayerImport(bytes, {}, league);
    FUZZ_CHECK(players.problems.empty() || !players.canStore());
    if (players.canStore()) {
        FUZZ_CHECK(static_cast<int>(players.players.size()) <= league.PlayersPerFile);
        for (const ImportedPlayer& p : players.players) {
            FUZZ_CHECK(!p.name.empty() && p.name.size() <= 27);
            FUZZ_CHECK(p.group >= 1 && p.group <= league.Groups);
            FUZZ_CHECK(p.index == p.index && p.index > -1000 && p.index < 1000);
        }
    }

    const CourseImportCheck course = checkCourseImport(bytes, "fuzz");
    if (course.canStore()) {
        for (int h = 0; h < 18; ++h) {
            FUZZ_CHECK(course.entries.pars[static_cast<std::size_t>(h)] >= 1 &&
                       course.entries.pars[static_cast<std::size_t>(h)] <= 9);
            FUZZ_CHECK(course.entries.holes[static_cast<std::size_t>(h)] >= 1 &&
                       course.entries.holes[static_cast<std::size_t>(h)] <= 18);
        }
        for (int nine = 0; nine < 2; ++nine)
            FUZZ_CHECK(course.entries.slopes[static_cast<std::size_t>(nine)] >= 55 &&
                       course.entries.slopes[static_cast<std::size_t>(nine)] <= 155);
    }

    const std::string html = htmlEscape(bytes);
    FUZZ_CHECK(html.find_first_of("<>\"'") == std::string::npos);
    const CsvSheet again = readCsvSheet(html);
    FUZZ_CHECK(!again.windows1252);  // escaped text is UTF-8 through and through
    return 0;
}

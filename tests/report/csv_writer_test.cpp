#include "report/csv_writer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "handicap/history_export.h"
#include "storage/codepage.h"
#include "support/core/csv_reader.h"
#include "support/temp_folder.h"

namespace parvane {
namespace {

// The tests' own strict reader, independent of the writer.
bool readCsv(const std::string& text, std::vector<CsvRow>& rows) {
    auto read = test::readCsvText(text);
    // On malformed text rows keeps its old content, so callers assert on the result before they
    // compare.
    if (!read) return false;
    rows.assign(read->begin(), read->end());
    return true;
}

TEST(CsvWriter, CellsReadBackAsTheyWereWritten) {
    // The cells hold each character that could upset the format: comma, quote, line feed, a lone
    // carriage return and outer blanks. The row with one empty cell must come back as such and not
    // vanish.
    const std::vector<CsvRow> table = {
        {"Name", "Score", "Note"},
        {"BROWN, JIM", "90", "said \"fore\" twice"},
        {"O'Neil", "-2.0", "first line\nsecond line"},
        {"Zoë Müller", "", "carriage\rreturn"},
        {" padded ", "\"", ","},
        {""},
        {"Ångström", "€5", "ßäöü"},
    };
    CsvWriter w;
    for (const CsvRow& r : table) w.addRow(r);
    std::vector<CsvRow> back;
    ASSERT_TRUE(readCsv(w.text(), back)) << w.text();
    EXPECT_EQ(back, table);
}

TEST(CsvWriter, QuotesOnlyWhatNeedsIt) {
    struct Case {
        const char* cell;
        const char* field;
    };
    const Case cases[] = {
        {"plain", "plain"},
        {"", ""},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {" lead", "\" lead\""},
        {"Zoë", "Zoë"},
        {"in side", "in side"},
    };
    // A quote inside a cell is doubled and the whole cell is wrapped, so say "hi" gains four more
    // quotes. A leading blank calls for quotes, but a blank between words does not.
    for (const Case& c : cases) EXPECT_EQ(CsvWriter::field(c.cell), c.field) << c.cell;
    CsvWriter w;
    w.addRow({"a", "b,c", ""});
    // The empty last cell still shows as the comma before the line end.
    EXPECT_EQ(w.text(), "a,\"b,c\",\r\n");
}

// A spreadsheet runs a cell that begins with = + - @ (or a tab or CR) as a formula; such text
// gets an apostrophe in front, while figures stay figures.
TEST(CsvWriter, TextThatLooksLikeAFormulaIsGuardedAndNumbersAreNot) {
    struct Case {
        const char* cell;
        const char* field;
    };
    const Case cases[] = {
        {"=HYPERLINK(\"http://x\",\"win\")", "\"'=HYPERLINK(\"\"http://x\"\",\"\"win\"\")\""},
        {"+SUM(A1)", "'+SUM(A1)"},
        {"-ADAMS", "'-ADAMS"},
        {"@cmd", "'@cmd"},
        {"\tTAB", "'\tTAB"},
        {"\rCR", "\"'\rCR\""},
        {"-", "'-"},
        {"-3", "-3"},
        {"+2", "+2"},
        {"-1.5", "-1.5"},
        {"12.", "12."},
        {"A=B", "A=B"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(CsvWriter::field(c.cell), c.field) << c.cell;
}

TEST(CsvWriter, StoredTextBecomesUtf8) {
    CsvWriter w;
    // "Zoë Müller, Jr." as the record files hold it, in code page 1252.
    w.addRow({cp1252ToUtf8("Zo\xEB M\xFCller, Jr."), cp1252ToUtf8("\x80")});
    EXPECT_EQ(w.text(), "\"Zo\xC3\xAB M\xC3\xBCller, Jr.\",\xE2\x82\xAC\r\n");
}

TEST(CsvWriter, WritesTheWholeFile) {
    test::TempFolder folder;
    CsvWriter w;
    w.addRow({"Zoë", "1"});
    ASSERT_TRUE(w.write(folder / "out.csv"));
    const std::vector<unsigned char> bytes = folder.bytes("out.csv");
    // The byte order mark first, so a spreadsheet that guesses the encoding reads Zoë.
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "\xEF\xBB\xBFZoë,1\r\n");
    // A folder that does not exist is a failure, never a file reported written.
    EXPECT_FALSE(w.write(folder / "missing" / "out.csv"));
}

TEST(HistoryExport, RowsOfTheHistoryNewestFirst) {
    PlayerRecord p = blankPlayerRecord();
    p.PlayerName.set("Zo\xEB \"Z\" M\xFCller/Jr");
    const struct {
        const char* date;
        int score, putts, sand, greens, fairways;
        float differ;
    } rounds[] = {{"06-24-26", 92, 31, 2, 8, 7, 18.8f},
                  {"06-17-26", 90, 0, 0, 0, 0, 0.0f},
                  {"06-10-26", 88, 29, 1, 9, 10, 17.0f}};
    for (std::size_t i = 0; i < 3; ++i) {
        p.RoundDates[i].set(rounds[i].date);
        p.RoundScores[i] = static_cast<std::int16_t>(rounds[i].score);
        p.RoundPutts[i] = static_cast<std::int16_t>(rounds[i].putts);
        p.RoundSandSaves[i] = static_cast<std::int16_t>(rounds[i].sand);
        p.RoundGreens[i] = static_cast<std::int16_t>(rounds[i].greens);
        p.RoundFairways[i] = static_cast<std::int16_t>(rounds[i].fairways);
        p.RoundDifferentials[i] = rounds[i].differ;
    }
    // An empty slot between rounds (a damaged file) is left out, not written as a round of 0.
    p.RoundDifferentials[3] = 12.0f;
    p.RoundScores[4] = 95;
    p.RoundDates[4].set("06-03-26");
    p.RoundDifferentials[4] = -1.5f;

    std::vector<CsvRow> back;
    ASSERT_TRUE(readCsv(historyCsv(p, 2026).text(), back));
    const std::vector<CsvRow> expected = {
        {"Date", "Score", "Differential", "Putts", "Sand Saves", "Greens", "Fairways"},
        {"2026-06-24", "92", "18.8", "31", "2", "8", "7"},
        {"2026-06-17", "90", "", "0", "0", "0", "0"},  // no differential could be worked out
        {"2026-06-10", "88", "17.0", "29", "1", "9", "10"},
        {"2026-06-03", "95", "-1.5", "0", "0", "0", "0"},
    };
    EXPECT_EQ(back, expected);
    EXPECT_EQ(historyExportFileName(p), "Zoë _Z_ Müller_Jr history");
    p.PlayerName.set("..");
    EXPECT_EQ(historyExportFileName(p), "player history");
}

// The history keeps mm-dd-yy; the export writes ISO dates, the century placed so the date
// lies no later than next year, and leaves a date it cannot read as it was stored.
TEST(HistoryExport, DatesAreIso) {
    struct Case {
        const char* stored;
        int year;
        const char* exported;
    };
    const Case cases[] = {
        {"06-03-26", 2026, "2026-06-03"}, {"12-31-27", 2026, "2027-12-31"}, {"01-15-28", 2026, "1928-01-15"},
        {"07-04-99", 2026, "1999-07-04"}, {"02-29-00", 2001, "2000-02-29"}, {"13-01-26", 2026, "13-01-26"},
        {"6/3/26", 2026, "6/3/26"},
    };
    for (const Case& c : cases) {
        PlayerRecord p = blankPlayerRecord();
        p.RoundScores[0] = 90;
        p.RoundDates[0].set(c.stored);
        EXPECT_EQ(historyExportRows(p, c.year).at(1).at(0), c.exported) << c.stored;
    }
}

}  // namespace
}  // namespace parvane

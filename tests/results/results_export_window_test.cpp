#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QPaintEvent>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "results/results_window.h"
#include "storage/codepage.h"
#include "support/core/csv_reader.h"
#include "support/core/xlsx_reader.h"
#include "support/ui/grid_view.h"
#include "support/ui/window_fixture.h"

namespace parvane {
namespace {

using Table = std::vector<std::vector<std::string>>;

// The results grid taken elsewhere: Export to a CSV file, Ctrl+C to the clipboard, and the
// figures lined up on the right.
class ResultsExportTest : public ::testing::Test {
protected:
    ResultsExportTest() {
        f.session.PlayerCount = 3;
        w = std::make_unique<ResultsWindow>(f.ctx);
        ResultGrid& g = w->grid();
        g.caption = utf8ToCp1252("Net Results – Thursday, \"A\" flight");
        // A skins run: the rank headings say "Hl"; cells as the engines write them (cp1252,
        // names after a blank); a blank row between two blocks.
        g.set(0, 0, "Hl");
        g.set(0, 1, "Hl");
        const Table rows = {
            {"3", "", " " + utf8ToCp1252("MÜLLER, JOSÉ"), "4", "", ""},
            {"12", "", " O'NEIL \"RED\"", "3", "", ""},
            {"", "", "", "", "", ""},
            {"-1", "", " " + utf8ToCp1252("ÅSA STRÖM"), "5", "", ""},
        };
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (std::size_t c = 0; c < rows[r].size(); ++c)
                if (!rows[r][c].empty()) g.set(static_cast<int>(r) + 1, static_cast<int>(c), rows[r][c]);
        w->refresh();
    }
    void clickExport() { f.child<QPushButton>(w.get(), "cmdExport")->click(); }

    test::WindowFixture f;
    std::unique_ptr<ResultsWindow> w;
};

TEST_F(ResultsExportTest, TheCsvIsADataTableOfWhatTheGridShows) {
    auto* button = f.child<QPushButton>(w.get(), "cmdExport");
    EXPECT_EQ(button->text(), QString::fromUtf8("&Export\u2026"));
    f.session.CompetitionPath = "TUESDAY.REC";
    const auto file = f.folder / "skins.csv";
    f.saveDialog.answer(QString::fromStdString(file.string()));
    clickExport();

    // The file, the date and the result name the file; the dialog opens in the league
    // folder (unless the platform's dialog remembers a later one) and offers both kinds.
    ASSERT_EQ(f.saveDialog.offered().size(), 1);
    EXPECT_EQ(f.saveDialog.offered()[0],
              QString::fromUtf8("TUESDAY 2026-12-20 Net Results – Thursday, _A_ flight.csv"));
    EXPECT_EQ(f.saveDialog.folders()[0], QString::fromStdString(f.folder.path().string()));
    EXPECT_EQ(f.saveDialog.filters(),
              QStringLiteral("CSV files (*.csv);;Web page (*.html);;Excel workbook (*.xlsx)"));
    const auto rows = test::readCsvFile(file);
    ASSERT_TRUE(rows);
    // UTF-8 after a byte order mark, plain column names, the columns this result leaves
    // empty left out, no blank row.
    const Table expected = {
        {"Hole", "Player", "Gross"},
        {"3", "MÜLLER, JOSÉ", "4"},
        {"12", "O'NEIL \"RED\"", "3"},
        {"-1", "ÅSA STRÖM", "5"},
    };
    EXPECT_EQ(*rows, expected);

    // What the grid on screen shows, cell for cell.
    const QTableView* t = w->table();
    const int shown[] = {0, 1, 3};
    for (std::size_t r = 1; r < expected.size(); ++r)
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(test::gridCell(t, shown[r - 1], k == 0 ? 0 : k + 1).trimmed().toStdString(),
                      expected[r][k]);
}

TEST_F(ResultsExportTest, AWebPageShowsTheSameTableEscaped) {
    w->grid().set(4, 2, " <B>&CO");
    w->refresh();
    const auto file = f.folder / "skins.html";
    f.saveDialog.answer(QString::fromStdString(file.string()));
    clickExport();
    const auto bytes = f.folder.bytes("skins.html");
    const std::string page(bytes.begin(), bytes.end());
    EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u);
    EXPECT_NE(page.find("<h1>Net Results – Thursday, &quot;A&quot; flight</h1>"), std::string::npos);
    EXPECT_NE(page.find("<td>&lt;B&gt;&amp;CO</td>"), std::string::npos);
    EXPECT_NE(page.find("<time datetime=\"2026-12-20\">"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(f.folder / "skins.csv"));

    // A name without an ending takes the kind picked in the dialog.
    f.saveDialog.answer(QString::fromStdString((f.folder / "thursday").string()), kPageFilter);
    clickExport();
    EXPECT_TRUE(std::filesystem::exists(f.folder / "thursday.html"));
    EXPECT_EQ(f.folder.bytes("thursday.html"), bytes);
    // So does the offered name ending in .csv when "Web page" is picked.
    f.saveDialog.answer(QString::fromStdString((f.folder / "friday.csv").string()), kPageFilter);
    clickExport();
    EXPECT_EQ(f.folder.bytes("friday.html"), bytes);
    EXPECT_FALSE(std::filesystem::exists(f.folder / "friday.csv"));
}

TEST_F(ResultsExportTest, AWorkbookIsWrittenForItsEndingOrItsFileType) {
    if (!test::canReadXlsx()) GTEST_SKIP() << "unzip is not installed (scripts/deps installs it)";
    f.saveDialog.answer(QString::fromStdString((f.folder / "skins.xlsx").string()));
    clickExport();
    const auto sheets = test::readXlsx(f.folder / "skins.xlsx");
    ASSERT_TRUE(sheets);
    ASSERT_EQ(sheets->size(), 1u);
    const test::Sheet& s = sheets->front();
    EXPECT_EQ(s.name, "Net Results \xE2\x80\x93 Thursday, \"A\" fli");
    EXPECT_EQ(s.frozenRows, 1);
    using C = test::SheetCell;
    const std::vector<std::vector<C>> expected = {
        {{C::Text, "Hole", true}, {C::Text, "Player", true}, {C::Text, "Gross", true}},
        {{C::Number, "3"}, {C::Text, "MÜLLER, JOSÉ"}, {C::Number, "4"}},
        {{C::Number, "12"}, {C::Text, "O'NEIL \"RED\""}, {C::Number, "3"}},
        {{C::Number, "-1"}, {C::Text, "ÅSA STRÖM"}, {C::Number, "5"}},
    };
    EXPECT_EQ(s.cells, expected);

    // Picking "Excel workbook" for a name without an ending, or for the .csv offered.
    for (const char* name : {"thursday", "friday.csv"}) {
        f.saveDialog.answer(QString::fromStdString((f.folder / name).string()), kWorkbookFilter);
        clickExport();
    }
    EXPECT_EQ(f.folder.bytes("thursday.xlsx").empty(), false);
    const auto friday = test::readXlsx(f.folder / "friday.xlsx");
    ASSERT_TRUE(friday);
    EXPECT_EQ(friday->front().cells, expected);
    EXPECT_FALSE(std::filesystem::exists(f.folder / "friday.csv"));
    EXPECT_FALSE(std::filesystem::exists(f.folder / "thursday.csv"));
}

TEST_F(ResultsExportTest, ANameWithoutAnEndingGetsCsvAndACancelWritesNothing) {
    auto files = [this] {
        std::vector<std::filesystem::path> names;
        for (const auto& e : std::filesystem::directory_iterator(f.folder.path())) names.push_back(e.path());
        std::sort(names.begin(), names.end());
        return names;
    };
    const auto before = files();
    f.saveDialog.answer(QString());
    clickExport();
    EXPECT_EQ(files(), before);

    f.saveDialog.answer(QString::fromStdString((f.folder / "thursday").string()));
    clickExport();
    EXPECT_TRUE(std::filesystem::exists(f.folder / "thursday.csv"));
    EXPECT_FALSE(std::filesystem::exists(f.folder / "thursday"));
}

TEST_F(ResultsExportTest, AFileThatCannotBeWrittenIsToldInWords) {
    const auto missing = f.folder / "no such folder" / "r.csv";
    f.saveDialog.answer(QString::fromStdString(missing.string()));
    f.prompter.expectNotice(QStringLiteral("The file %1 could not be written. The folder %2 does not exist.\n"
                                           "Nothing was exported.")
                                .arg(QString::fromStdString(missing.string()),
                                     QString::fromStdString(missing.parent_path().string())),
                            "Export");
    clickExport();
    EXPECT_TRUE(f.prompter.done());

    // A folder where the file should go is never replaced.
    const auto folder = f.folder / "r.csv";
    std::filesystem::create_directory(folder);
    f.saveDialog.answer(QString::fromStdString(folder.string()));
    f.prompter.expectNotice(
        QStringLiteral("The file %1 could not be written. A folder of that name is in the way.\n"
                       "Nothing was exported.")
            .arg(QString::fromStdString(folder.string())),
        "Export");
    clickExport();
    EXPECT_TRUE(f.prompter.done());
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

TEST_F(ResultsExportTest, FigureColumnsAreRightAlignedAndNamesLeft) {
    const QTableView* t = w->table();
    const int right = int(Qt::AlignRight | Qt::AlignVCenter);
    const int left = int(Qt::AlignLeft | Qt::AlignVCenter);
    EXPECT_EQ(test::gridAlignment(t, 0, 0), right);
    EXPECT_EQ(test::gridHeadingAlignment(t, 0), right);
    EXPECT_EQ(test::gridAlignment(t, 3, 3), right);
    EXPECT_EQ(test::gridAlignment(t, 0, 2), left);
    EXPECT_EQ(test::gridHeadingAlignment(t, 2), left);

    // A later run that writes a name into a column of figures puts it back on the left.
    w->grid().set(1, 3, "WD");
    w->refresh();
    EXPECT_EQ(test::gridAlignment(t, 3, 3), left);
}

// What counts as a figure: a whole number or a decimal, perhaps negative, blanks around it
// allowed; anything else in a column puts it on the left.
TEST_F(ResultsExportTest, AColumnIsOfFiguresOnlyWhenEveryCellReadsAsANumber) {
    struct Case {
        const char* text;
        bool right;
    };
    const Case cases[] = {
        {"12", true},
        {"-3", true},
        {"4.5", true},
        {"7.", true},
        {".5", true},
        {"-.5", true},
        {" 18 ", true},
        {"\xA0"
         "9",
         true},
        {"0", true},
        {"-", false},
        {".", false},
        {"-.", false},
        {"1.2.3", false},
        {"12a", false},
        {"--1", false},
        {"1-2", false},
        {"+4", false},
        {"WD", false},
    };
    const QTableView* t = w->table();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        w->grid().set(2, 4, c.text);
        w->refresh();
        const int expected = int((c.right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        EXPECT_EQ(test::gridAlignment(t, 1, 4), expected);
        EXPECT_EQ(test::gridHeadingAlignment(t, 4), expected);
    }
}

// A run the size of the last keeps the block picked on the grid, so Ctrl+C copies the new
// result's cells in the same place; a run of another size has its own number of rows.
TEST_F(ResultsExportTest, ALaterRunKeepsThePickedBlockAndTakesItsOwnRows) {
    QTableView* t = w->table();
    test::pickGridBlock(t, 0, 2, 1, 3);
    w->grid().set(1, 2, " NEW, NAME");
    w->grid().set(2, 3, "77");
    w->refresh();
    EXPECT_EQ(w->selectionText(), QStringLiteral("NEW, NAME\t4\nO'NEIL \"RED\"\t77"));

    w->grid().setgrid(6);  // 26 rows: four a player and two more
    w->grid().set(25, 2, " LAST, ONE");
    w->refresh();
    ASSERT_EQ(test::gridRows(t), 25);
    EXPECT_EQ(test::gridCell(t, 24, 2), " LAST, ONE");
    EXPECT_EQ(test::gridCell(t, 0, 2), "");
    EXPECT_EQ(test::gridHeading(t, 0), "GR");
    w->grid().setgrid(3);
    w->refresh();
    EXPECT_EQ(test::gridRows(t), 12);
    EXPECT_EQ(test::gridCell(t, 24, 2), "");
}

// What the grid's viewport was asked to paint.
class PaintWatch : public QObject {
public:
    QRegion painted;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
        return QObject::eventFilter(watched, event);
    }
};

// After a run the grid on screen is painted again where its cells changed, and draws the new
// text there.
TEST_F(ResultsExportTest, TheScreenShowsTheCellsOfTheLatestRun) {
    w->show();
    QApplication::processEvents();
    QTableView* t = w->table();
    const QRect cell = test::gridCellRect(t, 1, 2);
    const QImage before = t->viewport()->grab(cell).toImage();
    PaintWatch watch;
    t->viewport()->installEventFilter(&watch);
    w->grid().set(2, 2, " WWWWWWWWWWWW");
    w->refresh();
    QApplication::processEvents();
    EXPECT_TRUE(watch.painted.contains(cell)) << "the changed cell was not painted again";
    EXPECT_NE(t->viewport()->grab(cell).toImage(), before);
}

TEST_F(ResultsExportTest, CtrlCCopiesTheSelectedBlockAsTabSeparatedLines) {
    QTableView* t = w->table();
    test::pickGridBlock(t, 0, 0, 1, 3);
    QTest::keyClick(t, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(),
              QString::fromUtf8("3\t\tMÜLLER, JOSÉ\t4\n12\t\tO'NEIL \"RED\"\t3"));
}

// From the keyboard the grid is one stop: Tab goes on to Export and Shift+Tab comes back,
// rather than walking the grid cell by cell.
TEST_F(ResultsExportTest, TabLeavesTheGridForExport) {
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    QTableView* t = w->table();
    t->setFocus();
    t->setCurrentIndex(test::gridIndex(t, 1, 2));
    QTest::keyClick(t, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f.child<QPushButton>(w.get(), "cmdExport"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), t);
    EXPECT_EQ(t->currentIndex().row(), 1);
}

}  // namespace
}  // namespace parvane

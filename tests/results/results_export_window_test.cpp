#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "results/results_window.h"
#include "storage/codepage.h"
#include "support/core/csv_reader.h"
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
    EXPECT_EQ(f.saveDialog.filters(), QStringLiteral("CSV files (*.csv);;Web page (*.html)"));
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
    const QTableWidget* t = w->table();
    const int shown[] = {0, 1, 3};
    for (std::size_t r = 1; r < expected.size(); ++r)
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(t->item(shown[r - 1], k == 0 ? 0 : k + 1)->text().trimmed().toStdString(),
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
    const QTableWidget* t = w->table();
    const int right = int(Qt::AlignRight | Qt::AlignVCenter);
    const int left = int(Qt::AlignLeft | Qt::AlignVCenter);
    EXPECT_EQ(t->item(0, 0)->textAlignment(), right);
    EXPECT_EQ(t->horizontalHeaderItem(0)->textAlignment(), right);
    EXPECT_EQ(t->item(3, 3)->textAlignment(), right);
    EXPECT_EQ(t->item(0, 2)->textAlignment(), left);
    EXPECT_EQ(t->horizontalHeaderItem(2)->textAlignment(), left);

    // A later run that writes a name into a column of figures puts it back on the left.
    w->grid().set(1, 3, "WD");
    w->refresh();
    EXPECT_EQ(t->item(3, 3)->textAlignment(), left);
}

TEST_F(ResultsExportTest, CtrlCCopiesTheSelectedBlockAsTabSeparatedLines) {
    QTableWidget* t = w->table();
    t->setRangeSelected(QTableWidgetSelectionRange(0, 0, 1, 3), true);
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
    QTableWidget* t = w->table();
    t->setFocus();
    t->setCurrentCell(1, 2);
    QTest::keyClick(t, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f.child<QPushButton>(w.get(), "cmdExport"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), t);
    EXPECT_EQ(t->currentRow(), 1);
}

}  // namespace
}  // namespace parvane

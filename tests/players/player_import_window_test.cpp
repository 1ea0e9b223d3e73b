/*
 * Walks the main window's two import commands through their menus and dialogs, with real files in
 * a temporary folder. Answers for the file dialog and the expected prompts are queued before the
 * action that raises them, because the dialogs open and close inside trigger() or click(). The
 * first test checks a refused course sheet. The second builds one evening in steps that lean on
 * each other: course, competition file, refused roster, corrected roster, rounds, sorted result,
 * web page. What is stored is read back through the fixture's session, and what is shown through
 * the window controls.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableView>
#include <filesystem>
#include <fstream>

#include "app/main_window.h"
#include "app/window_factories.h"
#include "storage/codepage.h"
#include "storage/record_file.h"
#include "support/ui/grid_view.h"
#include "support/ui/league_driver.h"
#include "support/ui/window_fixture.h"
#include "ui/import_file.h"
#include "ui/window_ids.h"

#ifndef PARVANE_SOURCE_DIR
// A definition passed in by the build wins; this one just keeps the file compiling without it.
#define PARVANE_SOURCE_DIR ""
#endif

namespace parvane {
namespace {

using test::WindowFixture;

// A league's first evening from its spreadsheets: the course setting from its template, a
// roster of twelve saved as CSV by a spreadsheet on Windows (semicolons, code page 1252, an
// accented name), whose first version has two mistakes; three rounds, a result, and the
// result exported as a web page.
class ImportWalk : public ::testing::Test {
protected:
    // The windows are registered and the settings written before the main window exists, so
    // startUp() runs with both in place.
    void SetUp() override {
        registerWindows(f.windows);
        f.session.settings.UsgaMethod.set("Y");
        EXPECT_TRUE(f.session.writeSettings());
        scor = std::make_unique<MainWindow>(f.ctx);
        f.windows.adopt(scor.get());
        // The unique_ptr owns this window. If Qt also deleted it on close, it would be freed
        // twice.
        scor->setAttribute(Qt::WA_DeleteOnClose, false);
        scor->startUp();
        scor->show();
    }
    // GoogleTest runs this even after a failed ASSERT, so the prompter is still checked when a
    // test stops early.
    void TearDown() override { f.prompter.verify(); }

    // Looks one level deep, at the actions directly inside the menus of the menu bar. The text is
    // compared whole, so callers must pass the ampersand of the shortcut and the ellipsis
    // character exactly as the menu has them.
    QAction* menuItem(const QString& text) {
        for (QAction* top : scor->menuBar()->actions())
            if (top->menu())
                for (QAction* a : top->menu()->actions())
                    if (a->text() == text) return a;
        ADD_FAILURE() << "no menu item " << text.toStdString();
        return nullptr;
    }
    // Binary mode keeps the line ends and code page 1252 bytes as given. The temporary stream
    // closes at the end of its statement, so the sheet is complete before the path is returned.
    // Writing the same name again replaces the earlier sheet.
    std::filesystem::path writeSheet(const std::string& name, const std::string& bytes) {
        const auto path = f.folder / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    static QString q(const std::filesystem::path& p) { return QString::fromStdString(p.string()); }

    // Declaration order matters: members are destroyed in reverse, so the window goes first, while
    // the fixture whose context it was given is still alive.
    WindowFixture f;
    test::LeagueDriver d{f};
    std::unique_ptr<MainWindow> scor;
};

// The <td> texts of each row of the page's table body.
std::vector<QStringList> pageRows(const std::string& html) {
    std::vector<QStringList> rows;
    const QString page = QString::fromStdString(html);
    // Starting at the body leaves the header row out of the result.
    const QString body = page.mid(page.indexOf("<tbody>"));
    // The lazy groups stop at the first closing tag, so neighbouring rows do not merge. A dot does
    // not match a line break here, so a row must stand on one line of the page.
    static const QRegularExpression row(QStringLiteral("<tr[^>]*>(.*?)</tr>"));
    static const QRegularExpression cell(QStringLiteral("<td[^>]*>(.*?)</td>"));
    for (auto r = row.globalMatch(body); r.hasNext();) {
        QStringList cells;
        const QString inner = r.next().captured(1);
        // The captured text is raw markup: entities such as &amp; stay escaped.
        for (auto c = cell.globalMatch(inner); c.hasNext();) cells << c.next().captured(1);
        rows.push_back(cells);
    }
    return rows;
}

// A course sheet whose first row the import cannot read is told in the same words as a
// roster's, with the course import's own columns.
TEST_F(ImportWalk, ACourseSheetWithAFaultImportsNothingAndSaysWhy) {
    // Both faults are in the header: "par" stands in columns 2 and 3, and no column is called
    // stroke index. The notice expected below names those two and nothing from the data row.
    f.saveDialog.answerOpen(q(writeSheet("Bad.csv", "hole,par,par,rating,slope\r\n1,4,5,,\r\n")));
    f.prompter.expectNotice(
        QStringLiteral(
            "Nothing was imported from Bad.csv. Put these right in the sheet and import it again:\n\n"
            "Row 1, column 3: the par column is named twice (first in column 2).\n"
            "Row 1: the first row names no \"stroke index\" column.\n\n"
            "The first row names the columns: hole, par, stroke index, rating, slope. A template is "
            "in %1.")
            .arg(QDir::toNativeSeparators(templatesFolder())),
        "Import Course Setting");
    menuItem(QString::fromUtf8("&Import Course Setting\u2026"))->trigger();
    ASSERT_TRUE(f.prompter.done());
    f.session.countCourses();
    EXPECT_EQ(f.session.CourseCount, 0);
}

TEST_F(ImportWalk, TwelvePlayersFromASpreadsheetToAResultOnAWebPage) {
    const QString title = QStringLiteral("Import Players");
    // The course setting, from the template that ships with the program.
    std::filesystem::copy_file(std::string(PARVANE_SOURCE_DIR) + "/resources/templates/course.csv",
                               f.folder / "Oak Hill.csv");
    f.saveDialog.answerOpen(q(f.folder / "Oak Hill.csv"));
    // The course name is the file's name in capitals without its extension. The totals agree with
    // the nines: 35.6 + 36.1 = 71.7, and the mean of 121 and 124 is 122.5, shown as 123.
    f.prompter.expect(
        QStringLiteral("Add the course setting OAK HILL from Oak Hill.csv?\n\nPar 72; front nine 35.6 / "
                       "121, back nine 36.1 / 124, course 71.7 / 123."),
        "Import Course Setting", Buttons::YesNo, Icon::Question, Answer::Yes);
    menuItem(QString::fromUtf8("&Import Course Setting\u2026"))->trigger();
    ASSERT_TRUE(f.prompter.done());
    EXPECT_EQ(f.saveDialog.folders().back(), q(f.folder.path()));
    f.session.countCourses();
    ASSERT_EQ(f.session.CourseCount, 1);

    // Players need a competition file first.
    f.prompter.expectNotice("Load a Competition File First!", "Attention");
    // No file is queued for this attempt, since the refusal is expected in place of the file
    // dialog.
    menuItem(QString::fromUtf8("&Import Players\u2026"))->trigger();
    ASSERT_TRUE(f.prompter.done());
    scor->runCommand(MainWindow::Command::SelectFile);
    d.typeAndLeave(win::tfil, "Text1", "tuesday");
    d.click(win::tfil, "Cmd3");
    d.settle();
    ASSERT_TRUE(scor->isLoaded());

    // Twelve players; two mistakes in the first version of the sheet.
    std::string sheet = "Name;Handicap Index;Group;In Play\r\n";
    const char* names[] = {
        "Adams", "Brown", "M\xDCller, Jos\xE9", "Davis", "Evans", "Fox", "Green", "Hall", "Irwin", "Jones",
        "King",  "Lee"};
    // Player k stands in sheet row k + 2, with three players to a group. For k = 2 the line ends
    // in ";7,5;1;Yes": the comma is the decimal sign, and the one inside that player's name is
    // plain text because semicolons separate the fields.
    for (int k = 0; k < 12; ++k)
        sheet += std::string(names[k]) + ";" + std::to_string(5 + k) + ",5;" + std::to_string(k / 3 + 1) +
                 ";Yes\r\n";
    const std::string good = sheet;
    // The first "7,5;" belongs to the third player, hence row 4 in the notice. The other edit
    // moves Lee to group 7, past the league's 4, which is reported as a count ahead of the row
    // problems.
    sheet.replace(sheet.find("7,5;"), 4, "7,x;");
    sheet.replace(sheet.find("Lee;16,5;4"), 10, "Lee;16,5;7");
    f.saveDialog.answerOpen(q(writeSheet("roster.csv", sheet)));
    f.prompter.expectNotice(
        QStringLiteral(
            "Nothing was imported from roster.csv. Put these right in the sheet and import it again:\n\n"
            "The competition file takes 12 players and 4 groups: 1 row names a group past 4. Raise the "
            "league "
            "size in Setup \u203a Default Settings \u203a League size, then import again.\n"
            "Row 4, handicap index: \"7,x\" is not a handicap index (a number such as 12.4).\n\n"
            "The first row names the columns: name, handicap index, group, in play. A template is in %1.")
            .arg(QDir::toNativeSeparators(templatesFolder())),
        title);
    menuItem(QString::fromUtf8("&Import Players\u2026"))->trigger();
    ASSERT_TRUE(f.prompter.done());
    // Ten rows had no fault, yet none of them was stored.
    EXPECT_EQ(f.session.countPlayers(), 0);

    f.saveDialog.answerOpen(q(writeSheet("roster.csv", good)));
    QString list;
    for (int k = 0; k < 12; ++k)
        list += QStringLiteral("%1   index %2.5, group %3\n")
                    .arg(k == 2 ? QString::fromUtf8("MÜLLER, JOSÉ") : QString::fromLatin1(names[k]).toUpper())
                    .arg(5 + k)
                    .arg(k / 3 + 1);
    // Drops the line break after the last player, as the prompt ends without one.
    list.chop(1);
    f.prompter.expect(QStringLiteral("Add 12 players from roster.csv to TUESDAY.REC?\n\n") + list, title,
                      Buttons::YesNo, Icon::Question, Answer::Yes);
    menuItem(QString::fromUtf8("&Import Players\u2026"))->trigger();
    ASSERT_TRUE(f.prompter.done());
    ASSERT_EQ(f.session.countPlayers(), 12);
    PlayerRecord muller;
    // Record numbers start at 1, so the third row of the sheet is record 3.
    ASSERT_TRUE(f.session.competitionFile.read(3, muller));
    EXPECT_EQ(muller.PlayerName.trimmed(), utf8ToCp1252("MÜLLER, JOSÉ"));
    EXPECT_EQ(muller.CourseHandicap, 8);  // 7.5 + 0.001 on slope 123: 8.17
    EXPECT_EQ(muller.GroupNumber, 1);
    // The main list shows them at once.
    auto* mainList = d.control<QListWidget>(win::scor, "List1");
    ASSERT_EQ(mainList->count(), 12);

    // Three rounds and the gross result on the grid.
    const char* rounds[] = {"545465435564454645", "444444444444444444", "656576546675565765"};
    // The digits are hole scores in order. The rounds add up to 84, 72 and 102 for the first three
    // players; the other nine have no round and do not appear in the result.
    for (int k = 0; k < 3; ++k) d.typeRound(k, rounds[k]);
    scor->runCommand(MainWindow::Command::SortedScores);
    d.click(win::tsrt, "cmd1");
    d.settle();
    QWidget* disp = d.window(win::disp);
    ASSERT_NE(disp, nullptr);
    const QTableView* grid = d.control<QTableView>(win::disp, "Grid1");

    // Exported as a web page: its table holds the grid's rows, cell for cell.
    const auto page = f.folder / "tuesday.html";
    f.saveDialog.answer(q(page));
    d.click(win::disp, "cmdExport");
    // The name offered ends in .csv, while the answer given ends in .html and a web page is what
    // gets written.
    EXPECT_EQ(f.saveDialog.offered().back(),
              QStringLiteral("TUESDAY 2026-12-20 Gross Standard Individual.csv"));
    const auto bytes = f.folder.bytes("tuesday.html");
    const std::string html(bytes.begin(), bytes.end());
    EXPECT_NE(html.find("<span class=\"course\">OAK HILL</span>"), std::string::npos);
    const std::vector<QStringList> rows = pageRows(html);
    ASSERT_EQ(rows.size(), 3u);
    for (int r = 0; r < 3; ++r) {
        QStringList shown;
        for (int c = 0; c < test::gridColumns(grid); ++c) {
            const QString t = test::gridCell(grid, r, c).trimmed();
            // Escaped to match the page's cells, which pageRows leaves as markup. Blank cells are
            // dropped here and from the page's row below, so the comparison covers the texts and
            // their order, not their column positions.
            if (!t.isEmpty()) shown << t.toHtmlEscaped().replace("&#39;", "'");
        }
        QStringList onPage = rows[static_cast<std::size_t>(r)];
        onPage.removeAll(QString());
        EXPECT_EQ(onPage, shown) << r;
    }
    EXPECT_EQ(rows[0][1], "BROWN");  // 72, the best of the three (the list is in name order)
}

}  // namespace
}  // namespace parvane

/*
 * Publishes a small league's night through the publish window and checks what lands on disk and
 * what the user is told. The fixture stores a course and three rounds; its helpers open the
 * window, tick results by title, set the folder and press the button. Each test queues the notice
 * it expects before pressing, since the notice comes up during the click. The HTML pages, the PDF
 * and the workbook are then read back from the site folder and compared with the notice and with
 * each other.
 */
#include "results/publish_window.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/window_factories.h"
#include "results/publication.h"
#include "storage/publish_list.h"
#include "support/core/league_file.h"
#include "support/core/xlsx_reader.h"
#include "support/ui/pdf_text.h"
#include "support/ui/window_fixture.h"
#include "ui/desktop_state.h"
#include "ui/window_ids.h"

namespace parvane {
namespace {

namespace fs = std::filesystem;
using Holes = std::array<std::int16_t, 18>;
// Par is 73. ADAMS plays exactly these figures, and BAKER does so but for the 1st hole.
const Holes kPars = {4, 5, 4, 3, 5, 4, 4, 3, 5, 4, 4, 5, 3, 4, 4, 5, 3, 4};

// Binary mode keeps the bytes as written, which the byte-for-byte comparison of two publishings
// relies on. A file that cannot be opened reads as an empty text, so a search for expected content
// in it fails.
std::string fileText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream t;
    t << in.rdbuf();
    return t.str();
}

class PublishWindowTest : public ::testing::Test {
protected:
    PublishWindowTest() {
        registerWindows(f.windows);
        Session& s = f.session;
        CourseRecord course;
        course.CourseName.set("OAK HILL");
        course.Pars = kPars;
        EXPECT_TRUE(s.coursesFile.write(1, course));
        s.CurrentCourseNumber = 1;
        s.CompetitionPath = "LEAGUE.REC";
        EXPECT_TRUE(s.openCompetition("LEAGUE.REC"));
        // The rounds are chosen so that handicap changes the order. Gross they are 73, 74 and 86;
        // net they are 73 - 10 = 63, 74 - 5 = 69 and 86 - 18 = 68, which lifts CLARK from last to
        // second. BAKER's name carries markup characters to show how each output treats them, and
        // the two groups give the group results something to total.
        add("ADAMS, JOHN", 1, kPars, 10);
        Holes baker = kPars;
        baker[0] = 5;
        add("BAKER <&> TOM", 2, baker, 5);
        add("CLARK, AL", 1, Holes{5, 5, 5, 4, 5, 5, 5, 4, 5, 5, 5, 5, 4, 5, 5, 5, 4, 5}, 18);
    }
    void add(const std::string& name, int group, const Holes& holes, int handicap) {
        EXPECT_TRUE(f.session.competitionFile.append(
            test::storedRound(name, group, {.holes = holes, .courseHandicap = handicap})));
    }
    PublishWindow* open() {
        auto* w = qobject_cast<PublishWindow*>(f.windows.open(win::pubn));
        EXPECT_NE(w, nullptr);
        return w;
    }
    // Finds a result by its whole title, which must be in the list exactly once. With no match the
    // check fails and the return value is null.
    QListWidgetItem* item(PublishWindow* w, const QString& title) {
        const auto found = f.child<QListWidget>(w, "lstResults")->findItems(title, Qt::MatchExactly);
        EXPECT_EQ(found.size(), 1) << title.toStdString();
        return found.value(0);
    }
    // Sets the check state rather than toggling it, so a result that is already ticked stays
    // ticked.
    void tick(PublishWindow* w, std::initializer_list<const char*> titles) {
        for (const char* t : titles) item(w, QString::fromLatin1(t))->setCheckState(Qt::Checked);
    }
    void setFolder(PublishWindow* w, const fs::path& folder) {
        f.child<QLineEdit>(w, "txtFolder")->setText(QString::fromStdString(folder.string()));
    }
    // The click runs the whole publishing before it returns, so files and notices can be checked
    // on the next line.
    void publish(PublishWindow* w) { f.child<QPushButton>(w, "cmdPublish")->click(); }

    test::WindowFixture f;
    // Only a path: the folder is not created here, so publishing has to make it. It stands after f
    // because its initialiser reads f.folder and members are built in the order they are declared.
    const fs::path site = f.folder / "site";
};

TEST_F(PublishWindowTest, TheResultsTickedAreKeptWithTheLeagueAndTheFolderForTheUser) {
    DesktopState desktop;
    // Set before the first open(), so both windows opened in this test work with the same desktop
    // state.
    f.ctx.desktop = &desktop;
    auto* w = open();
    EXPECT_EQ(w->windowTitle(), "Publish Night");
    EXPECT_TRUE(w->ticked().empty());
    // Space ticks the result picked, and again leaves it.
    auto* list = f.child<QListWidget>(w, "lstResults");
    // No row is picked first, so the tick landing on Standard Gross Individual also shows which
    // row is current when the window opens.
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_EQ(w->ticked(), (std::vector<Selection>{{Format::Standard, Basis::Gross, Grouping::Individual}}));
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_TRUE(w->ticked().empty());
    tick(w, {"Skins Gross Individual", "Standard Net Individual"});
    setFolder(w, site);
    f.prompter.expectNoticeStarting(QStringLiteral("Published "), QStringLiteral("Attention"),
                                    Icon::Information);
    publish(w);
    w->close();
    // Lets whatever closing has posted run before the kept list is read and the window is opened
    // again.
    QApplication::processEvents();

    // In the list's order, whichever was ticked first.
    const std::vector<Selection> kept = {{Format::Standard, Basis::Net, Grouping::Individual},
                                         {Format::Skins, Basis::Gross, Grouping::Individual}};
    EXPECT_EQ(readPublishList(f.session), kept);
    w = open();
    EXPECT_EQ(w->ticked(), kept);
    EXPECT_EQ(f.child<QLineEdit>(w, "txtFolder")->text().toStdString(), site.string());

    // Ticks changed and the window closed without publishing are kept too.
    item(w, "Skins Gross Individual")->setCheckState(Qt::Unchecked);
    w->close();
    QApplication::processEvents();
    EXPECT_EQ(readPublishList(f.session), std::vector<Selection>{kept[0]});
}

// One action writes the night's page, its PDF with each result from a page of its own under
// its heading (the league's name and the night's date), and the season page.
TEST_F(PublishWindowTest, PublishWritesTheNightsPageItsPdfAndTheSeasonPage) {
    auto* w = open();
    // Four are ticked but three can run: the league has no hidden holes set, so the last is named
    // in the notice with its reason and appears in none of the outputs.
    tick(w, {"Standard Net Individual", "Skins Gross Individual", "Best Ball Net Group Totals",
             "Hidden Hole Net Individual"});
    setFolder(w, site);
    f.prompter.expectNoticeStarting(QStringLiteral("Published "), QStringLiteral("Attention"),
                                    Icon::Information);
    publish(w);
    ASSERT_EQ(f.prompter.shown().size(), 1u);
    const QString told = f.prompter.shown()[0].text;
    EXPECT_TRUE(told.startsWith(QStringLiteral("Published 3 results of 2026-12-20 in ") +
                                QString::fromStdString(site.string())))
        << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("2026-12-20.html (the night's page)")));
    EXPECT_TRUE(told.contains(QStringLiteral("index.html (the season page, 1 night)")));
    EXPECT_TRUE(told.contains(QStringLiteral("Left out:\n  Hidden Hole Net Individual: No hidden holes")));
    EXPECT_EQ(f.child<QLabel>(w, "lblDone")->text(), told);

    const std::string page = fileText(site / "2026-12-20.html");
    EXPECT_NE(page.find("BAKER &lt;&amp;&gt; TOM"), std::string::npos);
    // Sections are numbered from r1 without gaps, so three results end at r3 and the one left out
    // takes no number.
    EXPECT_EQ(page.find("<section id=\"r4\""), std::string::npos);
    EXPECT_NE(page.find("<section id=\"r3\""), std::string::npos);
    EXPECT_NE(fileText(site / "index.html").find("<a href=\"2026-12-20.html\">"), std::string::npos);
    EXPECT_NE(fileText(site / "index.html").find("<a href=\"2026-12-20.pdf\">PDF</a>"), std::string::npos);

    // One workbook beside them, a sheet a result in the page's order.
    EXPECT_TRUE(told.contains(QStringLiteral("2026-12-20.xlsx (a sheet a result)"))) << told.toStdString();
    // The workbook's contents are checked only where a reader for it is available; the notice's
    // line about it is checked regardless.
    if (test::canReadXlsx()) {
        const auto sheets = test::readXlsx(site / "2026-12-20.xlsx");
        ASSERT_TRUE(sheets);
        std::vector<std::string> names;
        for (const test::Sheet& sh : *sheets) names.push_back(sh.name);
        EXPECT_EQ(names, (std::vector<std::string>{"Standard Net Individual", "Skins Gross Individual",
                                                   "Best Ball Net Group Totals"}));
        using C = test::SheetCell;
        auto row = [](const char* place, const char* name, const char* gross, const char* hc,
                      const char* net) {
            return std::vector<C>{
                {C::Number, place}, {C::Text, name}, {C::Number, gross}, {C::Number, hc}, {C::Number, net}};
        };
        // Places follow net, 63, 68 and 69. Figures must be number cells, not text, and BAKER's
        // name stands as typed here, while the HTML page has it escaped.
        const std::vector<std::vector<C>> standard = {
            {{C::Text, "Position", true},
             {C::Text, "Player", true},
             {C::Text, "Gross", true},
             {C::Text, "Handicap", true},
             {C::Text, "Net", true}},
            row("1", "ADAMS, JOHN", "73", "10", "63"),
            row("2", "CLARK, AL", "86", "18", "68"),
            row("3", "BAKER <&> TOM", "74", "5", "69"),
        };
        EXPECT_EQ(sheets->front().cells, standard);
        EXPECT_EQ(sheets->front().frozenRows, 1);
    }

    // Every result starts a page: its heading line opens the page, and no page holds two.
    const QString pdf = QString::fromStdString((site / "2026-12-20.pdf").string());
    // The extracted text ends each page with a form feed; skipping empty parts drops the piece
    // after the last one. A result may run over several pages, hence at least three.
    const QStringList pages = test::pdfText(pdf).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_GE(pages.size(), 3);
    EXPECT_TRUE(told.contains(QStringLiteral("2026-12-20.pdf (%1 pages)").arg(test::pdfPageCount(pdf))))
        << told.toStdString();
    const QStringList headings = {QStringLiteral("STANDARD   INDIVIDUAL"), QStringLiteral("SKINS INDIVIDUAL"),
                                  QStringLiteral("BEST BALL")};
    // next is the heading still awaited and moves on by at most one a page, and only when that
    // heading is in the page's first line. Reaching 3 therefore proves that the results open three
    // different pages in the order ticked. Continuation pages leave it alone, and the size check
    // keeps the index in range once all are found.
    int next = 0;
    for (const QString& p : pages) {
        const QString first = p.trimmed().section(QLatin1Char('\n'), 0, 0);
        int here = 0;
        for (const QString& h : headings) here += p.contains(h) ? 1 : 0;
        EXPECT_LE(here, 1) << p.toStdString();
        if (next < headings.size() && first.contains(headings[next])) {
            // The heading writes the date month first, unlike the ISO form used in the file names.
            EXPECT_TRUE(first.contains(QStringLiteral("12-20-2026"))) << first.toStdString();
            ++next;
        }
    }
    EXPECT_EQ(next, 3) << test::pdfText(pdf).toStdString();

    // The same night published again gives the same page, byte for byte; another night
    // is added to the season page after it.
    f.prompter.expectNoticeStarting(QStringLiteral("Published "), QStringLiteral("Attention"),
                                    Icon::Information);
    publish(w);
    EXPECT_EQ(fileText(site / "2026-12-20.html"), page);
    // The window stays open while the clock moves a week, so the night's date has to be taken at
    // publishing and not when the window was opened.
    f.clock.set(Date{2026, 12, 27});
    f.prompter.expectNoticeStarting(QStringLiteral("Published "), QStringLiteral("Attention"),
                                    Icon::Information);
    publish(w);
    const std::string season = fileText(site / "index.html");
    EXPECT_LT(season.find("2026-12-20.html"), season.find("2026-12-27.html"));
    // Three publishings make two nights, because the second one rewrote the files of the 20th.
    EXPECT_TRUE(f.prompter.shown().back().text.contains(QStringLiteral("(the season page, 2 nights)")));
}

TEST_F(PublishWindowTest, AFolderThatCannotBeWrittenIsTold) {
    auto* w = open();
    tick(w, {"Standard Net Individual"});
    // Under a file: the folder cannot be made.
    std::ofstream(f.folder / "plain") << "x";
    setFolder(w, f.folder / "plain" / "site");
    f.prompter.expectNoticeStarting(QStringLiteral("The folder %1 could not be made")
                                        .arg(QString::fromStdString((f.folder / "plain" / "site").string())),
                                    QStringLiteral("Attention"));
    publish(w);

    // The night's page cannot take its name: nothing is published, and nothing is said to be.
    fs::create_directories(site / "2026-12-20.html");
    setFolder(w, site);
    f.prompter.expectNoticeStarting(
        QStringLiteral("Nothing was published: 2026-12-20.html could not be written in ") +
            QString::fromStdString(site.string()),
        QStringLiteral("Attention"));
    publish(w);
    EXPECT_FALSE(fs::exists(site / "2026-12-20.pdf"));
    EXPECT_FALSE(fs::exists(site / "index.html"));
    // The one entry left is that directory, so the failed attempt leaves no partial or temporary
    // file behind either.
    EXPECT_EQ(std::distance(fs::directory_iterator(site), fs::directory_iterator()), 1);
}

TEST_F(PublishWindowTest, NothingTickedOrNoFolderIsAskedFor) {
    auto* w = open();
    // Ticks and folder are both missing at this point and only the ticks are asked for; the
    // folder's turn comes once something is ticked.
    f.prompter.expectNotice(QStringLiteral("Tick the results to publish first."),
                            QStringLiteral("Attention"));
    publish(w);
    tick(w, {"Standard Net Individual"});
    f.prompter.expectNotice(QStringLiteral("Choose the folder to publish into first."),
                            QStringLiteral("Attention"));
    publish(w);
    EXPECT_FALSE(fs::exists(site));
}

}  // namespace
}  // namespace parvane

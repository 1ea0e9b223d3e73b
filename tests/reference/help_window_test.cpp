/*
 * Exercises the help viewer with a small page written on the spot, with a missing file, through
 * the main window's help command, and with the shipped help file. Two helpers walk the browser's
 * document block by block and return its anchor names and its internal link targets in the same
 * form, so the last test can compare the two sets directly. The navigation test depends on order:
 * each button check relies on the history left by the step before it.
 */
#include "reference/help_window.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <fstream>
#include <set>

#include "app/main_window.h"
#include "app/window_factories.h"
#include "support/ui/window_fixture.h"
#include "ui/window_ids.h"

namespace parvane {
namespace {

using test::WindowFixture;

// Looks the browser up by object name; the result is null if the window has no such child.
QTextBrowser* browserOf(QWidget* w) {
    return w->findChild<QTextBrowser*>(QStringLiteral("Browser"));
}

std::set<QString> anchorsOf(const QTextDocument* doc) {
    std::set<QString> names;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        // Names are taken from the block's own format as well as from its fragments, so an anchor
        // is found whichever of the two carries it.
        for (const QString& n : b.charFormat().anchorNames()) names.insert(n);
        for (auto it = b.begin(); !it.atEnd(); ++it)
            for (const QString& n : it.fragment().charFormat().anchorNames()) names.insert(n);
    }
    return names;
}
// Keeps only links within the document and drops the mark, so "#rounds" becomes "rounds" and
// matches the form anchorsOf returns. Links to other places are skipped, and repeated targets
// collapse into one.
std::set<QString> internalLinksOf(const QTextDocument* doc) {
    std::set<QString> links;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QString href = it.fragment().charFormat().anchorHref();
            if (href.startsWith(QLatin1Char('#'))) links.insert(href.mid(1));
        }
    return links;
}

TEST(HelpWindowTest, ShowsTheGivenFileAndWalksItsLinks) {
    WindowFixture f;
    const auto file = f.folder / "Parvane.HLP";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the viewer opens the file.
    std::ofstream(file)
        << "<html><head><title>Test Help</title></head><body><a name=\"contents\"></a>"
           "<h1>Contents</h1><p><a href=\"#rounds\">Rounds</a></p>"
           "<p style=\"margin-top:2000px\"><a name=\"rounds\"></a>About rounds</p></body></html>";
    HelpWindow w(f.ctx, file);
    w.show();
    QTextBrowser* b = browserOf(&w);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Test Help"));
    EXPECT_TRUE(b->toPlainText().contains(QStringLiteral("About rounds")));
    auto* back = f.child<QPushButton>(&w, QStringLiteral("back"));
    EXPECT_FALSE(back->isEnabled());
    // Following a link to a section adds a history step, which is what enables the back button;
    // going back then creates the forward step checked below.
    b->setSource(QUrl(QStringLiteral("#rounds")));
    EXPECT_TRUE(back->isEnabled());
    QTest::mouseClick(back, Qt::LeftButton);
    EXPECT_TRUE(f.child<QPushButton>(&w, QStringLiteral("forward"))->isEnabled());
    QTest::mouseClick(f.child<QPushButton>(&w, QStringLiteral("contents")), Qt::LeftButton);
    EXPECT_TRUE(b->toPlainText().contains(QStringLiteral("Contents")));
}

TEST(HelpWindowTest, MissingHelpFileIsExplainedNotBlank) {
    WindowFixture f;
    // Not even the folder exists, so the load is bound to fail and the text checked below cannot
    // come from a help file.
    HelpWindow w(f.ctx, f.folder / "no-such-folder" / "Parvane.HLP");
    EXPECT_FALSE(browserOf(&w)->toPlainText().isEmpty());
}

// The help menu opens the viewer, and the program's end closes it.
TEST(HelpWindowTest, HelpCommandOpensItAndProgramEndClosesIt) {
    WindowFixture f;
    registerWindows(f.windows);
    MainWindow scor(f.ctx);
    f.ctx.main = &scor;
    f.windows.adopt(&scor);
    scor.setAttribute(Qt::WA_DeleteOnClose, false);
    scor.action(MainWindow::Command::Help)->trigger();
    // A QPointer turns null when its widget is destroyed, so the check after endex() holds whether
    // the window was deleted or just hidden.
    QPointer<QWidget> w = f.windows.find(win::hlpe);
    ASSERT_FALSE(w.isNull());
    EXPECT_TRUE(w->isVisible());
    scor.endex();
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    f.ctx.main = nullptr;
}

// The shipped help file: every subject has its section and no link points nowhere.
TEST(HelpWindowTest, ShippedHelpFileCoversEveryWindowAndFormat) {
    WindowFixture f;
    // The path starts at the source directory set by the build, so the test does not depend on the
    // working directory.
    HelpWindow w(f.ctx, std::filesystem::path(QT_TESTCASE_SOURCEDIR) / ".." / "help" / "Parvane.HLP");
    const QTextDocument* doc = browserOf(&w)->document();
    const std::set<QString> anchors = anchorsOf(doc);
    // The comparison is case-sensitive: "Rule" needs its capital.
    for (const char* id : {"contents", "start",     "scor",       "tfil",     "tcrs",   "jadd",      "entry",
                           "hcpp",     "dflt",      "tsrt",       "disp",     "sav",    "clrs",      "graf",
                           "Rule",     "idn",       "standard",   "callaway", "skins",  "quota",     "hidden",
                           "bestball", "matchplay", "handicaps",  "season",   "backup", "drilldown", "report",
                           "export",   "preview",   "stableford", "modified", "grpe"})
        EXPECT_TRUE(anchors.count(QString::fromLatin1(id))) << "no section " << id;
    for (const QString& link : internalLinksOf(doc))
        EXPECT_TRUE(anchors.count(link)) << "broken link #" << link.toStdString();
    EXPECT_GT(doc->characterCount(), 20000);
}

}  // namespace
}  // namespace parvane

/*
 * Finds open windows and their controls by name through the fixture, sends them keys, focus events
 * and clicks, and reads the results back from the grid or through pdftotext. The lookups open
 * nothing: a window that is not open fails an expectation and comes back as null. Entering a score
 * picks the player first, fills the boxes, leaves each one so its focus-out handling runs, and
 * then presses the button.
 */
#include "support/ui/league_driver.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTableView>
#include <QTest>

#include "results/results_window.h"
#include "support/ui/grid_view.h"
#include "ui/window_ids.h"

namespace parvane::test {

QWidget* LeagueDriver::window(const QString& name) {
    QWidget* w = m_f.windows.find(name);
    EXPECT_NE(w, nullptr) << "window " << name.toStdString() << " is not open";
    return w;
}

// The old text is not selected first, unlike in typeRound() and typeTotal().
void LeagueDriver::typeAndLeave(const QString& win, const QString& box, const QString& keys) {
    auto* b = control(win, box);
    if (!b) return;
    WindowFixture::type(b, keys);
    WindowFixture::leave(b);
}

void LeagueDriver::typeCourseSetting(const QString& name, const int (&pars)[18], const int (&holes)[18],
                                     const QStringList& frontAndBack) {
    typeAndLeave(win::tcrs, "Text4", name);
    for (int i = 0; i < 18; ++i) {
        typeAndLeave(win::tcrs, QStringLiteral("Text1_%1").arg(i), QString::number(pars[i]));
        typeAndLeave(win::tcrs, QStringLiteral("Text2_%1").arg(i), QString::number(holes[i]));
    }
    for (int i = 0; i < frontAndBack.size(); ++i)
        typeAndLeave(win::tcrs, QStringLiteral("Text3_%1").arg(i), frontAndBack[i]);
    click(win::tcrs, "cmd5");
}

void LeagueDriver::click(const QString& win, const QString& button) {
    if (auto* b = control<QAbstractButton>(win, button)) b->click();
}

// processEvents() called outside a running event loop leaves deferred deletions waiting, so those
// are sent separately, for all objects.
void LeagueDriver::settle() {
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Lines count from 0. setCurrentItem() does not emit itemClicked, which normally comes from the
// mouse, so it is emitted by hand for the handlers connected to it.
void LeagueDriver::pickPlayer(int line) {
    auto* list = control<QListWidget>(win::scor, "List1");
    ASSERT_NE(list, nullptr);
    ASSERT_LT(line, list->count());
    QListWidgetItem* item = list->item(line);
    list->setCurrentItem(item);
    emit list->itemClicked(item);
}

void LeagueDriver::typeRound(int line, const std::string& holes) {
    ASSERT_EQ(holes.size(), 18u) << holes;
    pickPlayer(line);
    for (int h = 0; h < 18; ++h) {
        // A blank skips the box untouched, so whatever it showed once the player was picked stays
        // there. With "4 5" at the start, text2_0 gets 4, text2_1 is passed over and text2_2 gets
        // 5.
        if (holes[static_cast<std::size_t>(h)] == ' ') continue;
        auto* box = control(win::scor, QStringLiteral("text2_%1").arg(h));
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, QString(QChar(holes[static_cast<std::size_t>(h)])));
        WindowFixture::leave(box);
    }
    click(win::scor, "cmd3");
}

void LeagueDriver::typeTotal(int line, int total) {
    pickPlayer(line);
    auto* box = control(win::scor, "text3");
    box->setFocus();
    // With the old total selected, the typed digits replace it instead of being added to it.
    box->selectAll();
    QTest::keyClicks(box, QString::number(total));
    WindowFixture::leave(box);
    click(win::scor, "cmd3");
}

std::vector<std::string> LeagueDriver::gridRows() {
    std::vector<std::string> rows;
    auto* disp = m_f.windows.findAs<ResultsWindow>(win::disp);
    EXPECT_NE(disp, nullptr) << "the results grid is not open";
    if (!disp) return rows;
    const QTableView* t = disp->table();
    // Qualified because this member function hides the free function of the same name.
    for (int r = 0; r < test::gridRows(t); ++r) {
        QStringList cells;
        for (int c = 0; c < gridColumns(t); ++c) cells << gridCell(t, r, c).trimmed();
        // Six blank cells join to five bars, the form by which the loop below drops empty rows
        // from the end. Blank rows between written ones stay.
        rows.push_back(cells.join('|').toStdString());
    }
    while (!rows.empty() && rows.back() == "|||||") rows.pop_back();
    return rows;
}

QString LeagueDriver::gridCaption() {
    QWidget* disp = window(win::disp);
    return disp ? disp->windowTitle() : QString();
}

QString LeagueDriver::printedText() const {
    QProcess p;
    // The final "-" sends the text to standard output, where it is read below.
    p.start(QStringLiteral("pdftotext"),
            {QStringLiteral("-fixed"), QStringLiteral("7.2"), m_f.printDialogs.path(), QStringLiteral("-")});
    // False on a timeout and also when the program could not be started.
    EXPECT_TRUE(p.waitForFinished(20000));
    return QString::fromUtf8(p.readAllStandardOutput());
}

QStringList LeagueDriver::printedTexts(const QStringList& pdfs) {
    // One shell starts a reader for each file and waits for them all: the test process, which
    // is large under the sanitizers, is forked once.
    QProcess p;
    // "for f" without a list walks the script's arguments. The first word after the script becomes
    // $0, so "sh" fills that place; without it the first PDF would be skipped.
    QStringList args{QStringLiteral("-c"),
                     QStringLiteral("for f; do pdftotext -fixed 7.2 \"$f\" \"$f.txt\" & done; wait"),
                     QStringLiteral("sh")};
    args << pdfs;
    p.start(QStringLiteral("sh"), args);
    EXPECT_TRUE(p.waitForFinished(60000));
    QStringList texts;
    // Texts are collected in the order of the list, whichever reader finished first. The text of
    // a.pdf is read from a.pdf.txt beside it.
    for (const QString& pdf : pdfs) {
        QFile text(pdf + QStringLiteral(".txt"));
        EXPECT_TRUE(text.open(QIODevice::ReadOnly)) << pdf.toStdString() << " was not read";
        texts << QString::fromUtf8(text.readAll());
    }
    return texts;
}

}  // namespace parvane::test

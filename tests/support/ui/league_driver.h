#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QListWidget>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

#include "support/ui/window_fixture.h"

namespace parvane::test {

// Drives the program's windows as a user does, by their names: typing into boxes, leaving
// them, pressing buttons, entering a round in the main window and reading results back from
// the grid window or from the printed PDF.
class LeagueDriver {
public:
    explicit LeagueDriver(WindowFixture& f) : m_f(f) {}

    QWidget* window(const QString& name);
    template <class W = QLineEdit>
    W* control(const QString& win, const QString& name) {
        QWidget* w = window(win);
        return w ? m_f.child<W>(w, name) : nullptr;
    }
    void typeAndLeave(const QString& win, const QString& box, const QString& keys);
    void click(const QString& win, const QString& button);
    // Lets posted events and deferred deletions run, so closed windows are gone.
    static void settle();

    // Types a course setting into the open course window (name, the 18 pars and handicap
    // holes, then the front and back rating and slope, in that order) and saves it.
    void typeCourseSetting(const QString& name, const int (&pars)[18], const int (&holes)[18],
                           const QStringList& frontAndBack);

    // Picks the player on line `line` of the main window's list.
    void pickPlayer(int line);
    // Types a round into the main window's hole boxes and saves it. `holes` holds 18
    // characters, one digit a hole; a blank is a hole left empty.
    void typeRound(int line, const std::string& holes);
    // Types a total alone and saves it.
    void typeTotal(int line, int total);

    // The rows of the results grid down to its last written row, each as its six cells
    // trimmed and joined with '|'.
    std::vector<std::string> gridRows();
    QString gridCaption();
    // The printed PDF as text, laid out as on paper.
    QString printedText() const;
    // The text of each of several PDFs (as printedText reads one), read side by side: poppler's
    // start-up is most of a small printout's reading, and a walk that prints every result
    // would otherwise wait for it once a printout.
    static QStringList printedTexts(const QStringList& pdfs);

private:
    WindowFixture& m_f;
};

}  // namespace parvane::test

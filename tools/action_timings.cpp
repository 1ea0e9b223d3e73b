// Times the user's actions on a league through the program's real windows, on a display (or
// offscreen):
//   parvane_action_timings LEAGUE_FOLDER [PRINT_FOLDER]
// LEAGUE_FOLDER holds the demo league of any size (it is changed: a round is saved). Prints one
// line per action with its milliseconds, an action that opens a window up to the end of that
// window's first paint; an action over 100 ms is marked SLOW, and the list
// ends by counting those and the actions over one frame (16 ms). With PRINT_FOLDER, the
// printed Standard result and the player report are left there as PDF files. The last actions
// back the league up and roll the day into the season.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <vector>

#include "app/main_window.h"
#include "app/print_chart_linked.h"
#include "app/recent_files.h"
#include "app/window_factories.h"
#include "demo_league_maker.h"
#include "pdf_file_print_dialogs.h"
#include "storage/records.h"
#include "storage/session.h"
#include "ui/app_context.h"
#include "ui/first_paint_watch.h"
#include "ui/print_dialogs.h"
#include "ui/prompter.h"
#include "ui/window_ids.h"
#include "ui/window_registry.h"

namespace parvane {
namespace {

constexpr double kSlowMs = 100;
constexpr double kFrameMs = 16;

// Answers every box with its first button, as an organiser who knows the program would, and
// says which boxes came up, so a figure that includes a message is not misread.
class AnsweringPrompter : public Prompter {
public:
    Answer ask(const QString& text, const QString& title, Buttons buttons, Icon) override {
        ++m_boxes;
        m_lastText = text;
        std::fprintf(stderr, "  (box: \"%s\" %s)\n", qPrintable(text), qPrintable(title));
        // A printout that cannot be made is not tried again: its retry would never end.
        if (title.contains(QStringLiteral("Check Printer"))) return Answer::Cancel;
        return buttons == Buttons::YesNo ? Answer::Yes : Answer::Ok;
    }
    void beep() override {}
    int boxes() const { return m_boxes; }
    const QString& lastText() const { return m_lastText; }

private:
    // Never reset: timeResult() compares the count before and after an action.
    int m_boxes = 0;
    QString m_lastText;
};

struct Figure {
    QString action;
    double ms;
};

class Timings {
public:
    Timings(const QString& league, const QString& printFolder)
        : m_clock(demo::kGameDay),
          m_session(league.toStdString(), m_clock),
          m_pdf(QDir(printFolder.isEmpty() ? QDir::tempPath() : printFolder)
                    .filePath(QStringLiteral("parvane-print.pdf"))),
          m_printFolder(printFolder),
          m_ctx{m_session, m_prompter, m_pdf, m_windows} {
        m_windows.setContext(&m_ctx);
        registerWindows(m_windows);
        if (!printFolder.isEmpty()) QDir().mkpath(printFolder);
    }

    int run() {
        time(
            QStringLiteral("start-up: main window built, files opened, shown"),
            [this] {
                m_scor = std::make_unique<MainWindow>(m_ctx);
                m_windows.adopt(m_scor.get());
                m_scor->setAttribute(Qt::WA_DeleteOnClose, false);
                m_scor->startUp();
                m_scor->show();
            },
            win::scor);
        loadCompetitionFile();
        saveRound();
        reopenFile();
        openWindows();
        runResults();
        printOuts();
        endOfDay();
        m_windows.closeAll(m_scor.get());
        settle();

        double slowest = 0;
        QString slowestAction;
        int slow = 0, overFrame = 0;
        for (const Figure& f : m_figures) {
            if (f.ms > slowest) {
                slowest = f.ms;
                slowestAction = f.action;
            }
            if (f.ms > kSlowMs) ++slow;
            if (f.ms > kFrameMs) ++overFrame;
        }
        std::printf("slowest: %s, %.1f ms\n", qPrintable(slowestAction), slowest);
        std::printf("%d action(s) over %.0f ms, %d over one frame (%.0f ms) of %d timed\n", slow, kSlowMs,
                    overFrame, kFrameMs, static_cast<int>(m_figures.size()));
        return 0;
    }

private:
    void settle() {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Runs the action and what it asked to be painted. An action that opens the window `opens`
    // ends at that window's first paint, however late the window system sends it (a window is
    // put on screen by the window system, not by show()); false when it was not painted within
    // two seconds. Any other action ends once the repaints it queued have run.
    bool runToPaint(const std::function<void()>& f, const QString& opens) {
        if (opens.isEmpty()) {
            f();
            QApplication::processEvents();
            return true;
        }
        QEventLoop loop;
        bool painted = false;
        FirstPaintWatch watch(opens, [&] {
            painted = true;
            loop.quit();
        });
        QCoreApplication::instance()->installEventFilter(&watch);
        f();
        if (!painted && m_windows.find(opens)) {
            QTimer::singleShot(2000, &loop, &QEventLoop::quit);
            loop.exec();
        }
        QCoreApplication::instance()->removeEventFilter(&watch);
        return painted;
    }
    void time(const QString& action, const std::function<void()>& f, const QString& opens = {}) {
        QElapsedTimer t;
        t.start();
        const bool painted = runToPaint(f, opens);
        const double ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
        if (!painted) {
            std::printf("%-58s      (its window was not painted)\n", qPrintable(action));
            std::fflush(stdout);
            return;
        }
        m_figures.push_back({action, ms});
        std::printf("%-58s %8.1f ms%s\n", qPrintable(action), ms, ms > kSlowMs ? "  SLOW" : "");
        std::fflush(stdout);
    }
    // An action answered with a message instead of its window or grid is named, not timed; so
    // is one after which the window `opens` is not there (a result the format does not have).
    void timeResult(const QString& action, const std::function<void()>& f, const QString& opens = {}) {
        const int before = m_prompter.boxes();
        QElapsedTimer t;
        t.start();
        const bool painted = runToPaint(f, opens);
        const double ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
        if (m_prompter.boxes() != before) {
            std::printf("%-58s      (%s)\n", qPrintable(action), qPrintable(m_prompter.lastText()));
        } else if (!opens.isEmpty() && !m_windows.find(opens)) {
            std::printf("%-58s      (no such result: nothing opens)\n", qPrintable(action));
        } else if (!painted) {
            std::printf("%-58s      (its window was not painted)\n", qPrintable(action));
        } else {
            m_figures.push_back({action, ms});
            std::printf("%-58s %8.1f ms%s\n", qPrintable(action), ms, ms > kSlowMs ? "  SLOW" : "");
        }
        std::fflush(stdout);
    }
    template <class W = QWidget>
    W* control(const QString& window, const QString& name) {
        QWidget* w = m_windows.find(window);
        return w ? w->findChild<W*>(name) : nullptr;
    }
    void click(const QString& window, const QString& name) {
        if (auto* b = control<QAbstractButton>(window, name)) b->click();
    }
    // A digit typed as the keyboard sends it, through the box's key filter.
    static void typeKey(QWidget* box, char digit) {
        const auto key = static_cast<Qt::Key>(Qt::Key_0 + (digit - '0'));
        const QString text(QChar::fromLatin1(digit));
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(box, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(box, &release);
    }
    static void leave(QWidget* box) {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(box, &out);
    }

    void loadCompetitionFile() {
        time(
            QStringLiteral("open Select Competition File"),
            [this] { m_scor->runCommand(MainWindow::Command::SelectFile); }, win::tfil);
        auto* files = control<QListWidget>(win::tfil, QStringLiteral("File1"));
        const auto found =
            files ? files->findItems(QString::fromLatin1(demo::kCompetitionFile), Qt::MatchFixedString)
                  : QList<QListWidgetItem*>{};
        if (found.isEmpty()) {
            std::fprintf(stderr, "no %s in the league folder\n", demo::kCompetitionFile);
            return;
        }
        time(QStringLiteral("pick the competition file"), [&] {
            files->setCurrentItem(found.first());
            emit files->itemClicked(found.first());
        });
        time(QStringLiteral("Continue: course attached, %1 players listed").arg(playersOnFile()),
             [this] { click(win::tfil, QStringLiteral("Cmd3")); });
        settle();
    }

    int playersOnFile() const {
        const QFileInfo file(QDir(QString::fromStdString(m_session.folder().string()))
                                 .filePath(QString::fromLatin1(demo::kCompetitionFile)));
        return static_cast<int>(file.size() / static_cast<qint64>(PlayerRecord::Length));
    }

    // The file opened again as a start with "Open the Last File at Start" opens it, and the
    // main window shown with it, its player list read again.
    void reopenFile() {
        m_windows.closeAll(m_scor.get());
        settle();
        time(QStringLiteral("open the file as the start reopens it, %1 players listed").arg(playersOnFile()),
             [this] {
                 if (!openRecentFile(m_ctx, QString::fromLatin1(demo::kCompetitionFile)))
                     std::fprintf(stderr, "%s cannot be opened again\n", demo::kCompetitionFile);
                 m_scor->showMain();
             });
        settle();
        // The last player of the list: the list scrolls to him.
        if (auto* list = control<QListWidget>(win::scor, QStringLiteral("List1"));
            list && list->count() > 0) {
            QListWidgetItem* last = list->item(list->count() - 1);
            time(QStringLiteral("pick the last player in the main window"), [&] {
                list->setCurrentItem(last);
                emit list->itemClicked(last);
            });
        }
    }

    QListWidgetItem* playerItem(const char* name) {
        auto* list = control<QListWidget>(win::scor, QStringLiteral("List1"));
        if (!list) return nullptr;
        // Matches by prefix, so a row may carry more text after the name. The item belongs to the
        // list and is looked up afresh before use, since a refilled list would leave an old
        // pointer dangling.
        const auto found = list->findItems(QString::fromLatin1(name), Qt::MatchStartsWith);
        return found.isEmpty() ? nullptr : found.first();
    }

    void saveRound() {
        // The demo league gives this player no round today, so the scores typed here are her first
        // for the day.
        QListWidgetItem* item = playerItem("MORRIS, KATE");
        if (!item) {
            std::fprintf(stderr, "the player list has no MORRIS, KATE\n");
            return;
        }
        auto* list = item->listWidget();
        time(QStringLiteral("pick a player in the main window"), [&] {
            list->setCurrentItem(item);
            emit list->itemClicked(item);
        });
        // One digit per hole, so no score can go above 9. These add up to 40 and 43, a round of
        // 83.
        const char* holes = "545464435564454645";
        time(QStringLiteral("type 18 hole scores (each box left with Tab)"), [&] {
            for (int h = 0; h < 18; ++h) {
                auto* box = control<QLineEdit>(win::scor, QStringLiteral("text2_%1").arg(h));
                if (!box) return;
                // With the old text selected the digit replaces it; otherwise a 5 typed after a 4
                // could leave 45.
                box->selectAll();
                typeKey(box, holes[h]);
                leave(box);
            }
        });
        time(QStringLiteral("Save the round (handicap update, files reopened)"),
             [this] { click(win::scor, QStringLiteral("cmd3")); });
    }

    void pickPlayer(const char* name) {
        if (QListWidgetItem* item = playerItem(name)) {
            item->listWidget()->setCurrentItem(item);
            emit item->listWidget()->itemClicked(item);
        }
    }

    void openWindows() {
        struct Opening {
            const char* caption;
            QString name;
            MainWindow::Command command;
        };
        const Opening openings[] = {
            {"open Course Settings", win::tcrs, MainWindow::Command::CourseSettings},
            {"open Players (Add/Edit Player)", win::jadd, MainWindow::Command::AddEditPlayers},
            {"open Default Settings", win::dflt, MainWindow::Command::DefaultSettings},
            {"open Scores, Handicaps review", win::hcpp, MainWindow::Command::ScoresHandicaps},
            {"open Statistics Chart", win::graf, MainWindow::Command::StatisticsChart},
            {"open Result selection", win::tsrt, MainWindow::Command::SortedScores},
            {"open Golf Rules", win::Rule, MainWindow::Command::GolfRules},
            {"open About", win::idn, MainWindow::Command::About},
            {"open Help", win::hlpe, MainWindow::Command::Help},
            {"open Backup Files", win::sav, MainWindow::Command::SaveFiles},
            {"open Clear/Update", win::clrs, MainWindow::Command::ClearAllScores},
        };
        for (const Opening& o : openings) {
            if (!m_windows.hasFactory(o.name)) {
                std::printf("%-58s      (not in this build)\n", o.caption);
                continue;
            }
            // Coming back to the main window forgets the picked player; the chart needs one.
            if (o.name == win::graf) pickPlayer("EVANS, TOM");
            timeResult(
                QString::fromLatin1(o.caption), [&] { m_scor->runCommand(o.command); }, o.name);
            if (o.name == win::hcpp) pickReviewPlayer();
            if (QWidget* w = m_windows.find(o.name)) w->close();
            settle();
        }
    }

    void pickReviewPlayer() {
        auto* combo = control<QComboBox>(win::hcpp, QStringLiteral("Combo1"));
        if (!combo) return;
        // findText() gives -1 when no entry starts with the name, and the review steps are then
        // left out.
        const int i = combo->findText(QStringLiteral("EVANS, TOM"), Qt::MatchStartsWith);
        if (i < 0) return;
        // The window reads the player when one is chosen in the box, not when its index moves.
        time(QStringLiteral("review: pick a player with 20 rounds"), [&] {
            combo->setCurrentIndex(i);
            emit combo->activated(i);
        });
        time(QStringLiteral("review: Sort by differential"),
             [this] { click(win::hcpp, QStringLiteral("SSCommand2")); });
    }

    // Steps the selection window's three selectors with their up arrows from where the window
    // opens (on the last choice) to the asked ones.
    void select(int type, int sort, int group, bool print) {
        const Selection& now = m_session.selection;
        auto stepUntil = [this](const char* spin, const std::function<bool()>& there) {
            QWidget* s = control(win::tsrt, QString::fromLatin1(spin));
            auto* up = s ? s->findChild<QAbstractButton*>(QStringLiteral("up")) : nullptr;
            for (int k = 0; up && k < 10 && !there(); ++k) up->click();
        };
        stepUntil("SpinButton1", [&] { return number(now.format) == type; });
        stepUntil("SpinButton2", [&] { return number(now.basis) == sort; });
        stepUntil("SpinButton3", [&] { return number(now.grouping) == group; });
        if (auto* o =
                control<QRadioButton>(win::tsrt, print ? QStringLiteral("opt1_1") : QStringLiteral("opt1_0")))
            o->setChecked(true);
    }
    // The selection as its panels show it; `group` names the group method asked for where the
    // panel shows another (match play has no group totals of its own).
    QString selectionText(const QString& group) {
        QStringList parts;
        for (const char* pan : {"pan1", "pan2", "pan3"})
            if (auto* l = control<QLabel>(win::tsrt, QString::fromLatin1(pan))) parts << l->text().trimmed();
        if (!group.isEmpty() && parts.size() == 3) parts[2] = group;
        return parts.join(QStringLiteral(", "));
    }

    void runResults() {
        const char* groups[] = {"Individual", "Group Totals", "Within Groups", "Multiple Rounds"};
        for (int type = 1; type <= 7; ++type) {
            for (int sort = 1; sort <= 2; ++sort) {
                for (int group = 1; group <= 4; ++group) {
                    // Best ball is always played as group totals: one run per sort.
                    if (type == 6 && group > 1) continue;
                    m_scor->runCommand(MainWindow::Command::SortedScores);
                    select(type, sort, group, false);
                    const QString what =
                        selectionText(type == 6 ? QString() : QString::fromLatin1(groups[group - 1]));
                    timeResult(
                        QStringLiteral("result to the grid: %1").arg(what),
                        [this] { click(win::tsrt, QStringLiteral("cmd1")); }, win::disp);
                    if (QWidget* d = m_windows.find(win::disp)) d->close();
                    settle();
                    if (QWidget* t = m_windows.find(win::tsrt)) t->close();
                    settle();
                }
            }
        }
    }

    void keepPdf(const QString& name) {
        if (m_printFolder.isEmpty() || !QFile::exists(m_pdf.path())) return;
        const QString target = QDir(m_printFolder).filePath(name);
        // QFile::rename() will not overwrite, so a PDF left by an earlier run has to go first.
        QFile::remove(target);
        QFile::rename(m_pdf.path(), target);
    }

    void printOuts() {
        // Each format on paper, gross, by every group method it has: the longest printouts
        // of a league are among them.
        const char* formats[] = {"Standard",    "Callaway",  "Skins",     "Quota Points",
                                 "Hidden Hole", "Best Ball", "Match Play"};
        const char* groups[] = {"Individual", "Group Totals", "Within Groups", "Multiple Rounds"};
        for (int type = 1; type <= 7; ++type) {
            for (int group = 1; group <= 4; ++group) {
                // Best ball is always played as group totals; match play has neither group
                // totals nor a season.
                if (type == 6 && group > 1) continue;
                if (type == 7 && (group == 2 || group == 4)) continue;
                m_scor->runCommand(MainWindow::Command::SortedScores);
                select(type, 1, group, true);
                const QString shown =
                    type == 6 ? QStringLiteral("Group Totals") : QString::fromLatin1(groups[group - 1]);
                timeResult(QStringLiteral("print %1, Gross, %2 to PDF")
                               .arg(QString::fromLatin1(formats[type - 1]), shown),
                           [this] { click(win::tsrt, QStringLiteral("cmd1")); });
                if (type == 1 && group == 1) keepPdf(QStringLiteral("result.pdf"));
                m_windows.closeAll(m_scor.get());
                settle();
            }
        }

        m_scor->runCommand(MainWindow::Command::ScoresHandicaps);
        pickReviewPlayer();
        auto* print = control<QAbstractButton>(win::hcpp, QStringLiteral("SSCommand3"));
        if (print && print->isEnabled()) {
            time(QStringLiteral("print the player report to PDF"), [print] { print->click(); });
            keepPdf(QStringLiteral("report.pdf"));
        } else {
            std::printf("%-58s      (not in this build)\n", "print the player report to PDF");
        }
        m_windows.closeAll(m_scor.get());
        settle();

        // No player shown: "Print all Players?" is answered Yes.
        m_scor->runCommand(MainWindow::Command::ScoresHandicaps);
        if (auto* all = control<QAbstractButton>(win::hcpp, QStringLiteral("SSCommand3")))
            time(QStringLiteral("print everyone's player report to PDF"), [all] { all->click(); });
        m_windows.closeAll(m_scor.get());
        settle();
    }

    // A backup into a folder of its own, then the end of the game day: both change files, so
    // they come last.
    void endOfDay() {
        QTemporaryDir backup;
        m_scor->runCommand(MainWindow::Command::SaveFiles);
        if (auto* other = control<QRadioButton>(win::sav, QStringLiteral("opt3"))) other->click();
        if (auto* box = control<QLineEdit>(win::sav, QStringLiteral("Text1"))) box->setText(backup.path());
        time(QStringLiteral("Backup Files: the three files copied to a folder"),
             [this] { click(win::sav, QStringLiteral("cmd1")); });
        m_windows.closeAll(m_scor.get());
        settle();

        m_scor->runCommand(MainWindow::Command::ClearAllScores);
        if (auto* update = control<QAbstractButton>(win::clrs, QStringLiteral("Chk1")))
            update->setChecked(true);
        time(QStringLiteral("Clear/Update: the day into the season, scores cleared"),
             [this] { click(win::clrs, QStringLiteral("Command3")); });
        m_windows.closeAll(m_scor.get());
        settle();

        // The season now holds the day: its ranking of every player, on screen and on paper.
        for (const bool print : {false, true}) {
            m_scor->runCommand(MainWindow::Command::SortedScores);
            select(1, 1, 4, print);
            timeResult(
                print ? QStringLiteral("print the season with the day in it to PDF")
                      : QStringLiteral("the season with the day in it to the grid"),
                [this] { click(win::tsrt, QStringLiteral("cmd1")); }, print ? QString() : win::disp);
            m_windows.closeAll(m_scor.get());
            settle();
        }
    }

    FixedClock m_clock;
    Session m_session;
    AnsweringPrompter m_prompter;
    PdfFilePrintDialogs m_pdf;
    QString m_printFolder;
    WindowRegistry m_windows;
    AppContext m_ctx;
    std::unique_ptr<MainWindow> m_scor;
    std::vector<Figure> m_figures;
};

}  // namespace
}  // namespace parvane

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    parvane::usePrintChartLinkedIn();  // the chart is timed as linked in, not opened as a module
    const QStringList args = QApplication::arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: %s LEAGUE_FOLDER [PRINT_FOLDER]\n", argv[0]);
        return 2;
    }
    parvane::Timings t(args.at(1), args.size() > 2 ? args.at(2) : QString());
    return t.run();
}

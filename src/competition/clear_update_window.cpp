/*
 * Builds a small window with three check boxes and turns what is ticked into one call of
 * updateSeason on the open session. Continue puts its questions first, then copies the boxes into
 * a SeasonActions, and the outcome and SeasonSummary that come back decide which message is shown.
 * When the outcome says the same rounds are already in the season, the user chooses whether a
 * second call follows. The free functions above the class only build texts, so the files are
 * touched through updateSeason alone. Other windows are told of a change before the result message
 * appears.
 */
#include "competition/clear_update_window.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

#include "competition/read_only_notice.h"
#include "competition/season_update.h"
#include "storage/session.h"
#include "ui/busy_cursor.h"
#include "ui/escape_key.h"
#include "ui/form_look.h"
#include "ui/prompter.h"
#include "ui/qt_text.h"
#include "ui/window_ids.h"
#include "ui/window_registry.h"

namespace parvane {
namespace {

// Shared title of the result messages and of the question about adding the same rounds twice.
const QString kAttention = QStringLiteral("Attention");

// What the user is told when the file walk did not happen; nothing has changed in any of
// these cases but the last.
QString failureText(SeasonOutcome o) {
    // There is no default case, so a compiler that warns about unhandled enumerators points here
    // when SeasonOutcome grows. The cases that break fall through to the empty string at the end;
    // Continue words Done and SeasonFull itself.
    switch (o) {
        case SeasonOutcome::Done:
        case SeasonOutcome::SeasonFull:
        case SeasonOutcome::AlreadyAdded:
            break;
        case SeasonOutcome::NoRounds:
            return QStringLiteral("No rounds to add");
        case SeasonOutcome::BadGameCount:
            return QStringLiteral(
                "The number of games in the season is damaged. Tick Clear Multiple Rounds to start "
                "a new season. Nothing was changed.");
        case SeasonOutcome::NoFile:
            return QStringLiteral("The competition file could not be read. Nothing was changed.");
        case SeasonOutcome::WriteFailed:
            return QStringLiteral(
                "The competition file could not be written (is the disk full or read-only?). "
                "Nothing was changed.");
        case SeasonOutcome::SettingsFailed:
            return QStringLiteral(
                "The number of games could not be stored in Settings.fpl. Nothing was changed.");
        case SeasonOutcome::NightNotKept:
            return QStringLiteral(
                "The night could not be kept in the league folder (is the disk full or read-only?), so "
                "no score was cleared. Nothing was changed.");
        case SeasonOutcome::ReadOnly:
            break;  // said before anything is asked
        case SeasonOutcome::Unfinished:
            return QStringLiteral(
                "The competition file and Settings.fpl could neither both be replaced nor both be put "
                "back. Close the program and start it again: it then completes the season update or "
                "undoes it, and says which. Do not update again before that.");
    }
    return {};
}

// Only exactly 1 takes the singular: 1 gives "1 player", 0 gives "0 players". Both words are read
// as Latin-1.
QString counted(int n, const char* one, const char* many) {
    return QStringLiteral("%1 %2").arg(n).arg(QString::fromLatin1(n == 1 ? one : many));
}

// What a Continue did, in the order it was done: "Game 5 added for 12 players; 12 rounds
// cleared".
QString doneText(const SeasonSummary& d, const SeasonActions& a) {
    QStringList parts;
    // A game number of 0 means no game was added, and the sentence then starts with whatever was
    // cleared.
    if (d.game > 0)
        parts << QStringLiteral("Game %1 added for %2")
                     .arg(d.game)
                     .arg(counted(d.playersAdded, "player", "players"));
    // This part depends on the tick and not on the count, so a clear that found nothing still
    // reports "0 rounds cleared".
    if (a.clearScores) parts << QStringLiteral("%1 cleared").arg(counted(d.roundsCleared, "round", "rounds"));
    if (a.clearSeason)
        parts << QStringLiteral("season cleared for %1").arg(counted(d.seasonsCleared, "player", "players"));
    QString text = parts.join(QStringLiteral("; "));
    // The first part may be any of the three, so the capital is set after joining: "season cleared
    // for 8 players" becomes "Season cleared for 8 players", while a leading digit stays as it is.
    // The test for empty text keeps text[0] within range.
    if (!text.isEmpty()) text[0] = text[0].toUpper();
    if (!d.nightFile.empty())
        text += d.nightKeptBefore ? QStringLiteral(". The night was kept in Past Nights already")
                                  : QStringLiteral(". The night is kept in Past Nights");
    return text;
}

// With 12 players last added as Game 5 and nextGame 6, it says that the rounds of 12 players were
// added as Game 5 and asks whether to add them again as Game 6.
QString addAgainQuestion(const SeasonSummary& d, int nextGame) {
    return QStringLiteral(
               "The rounds of %1 were already added to the season as Game %2 and have not been "
               "cleared. Add them again as Game %3?")
        .arg(counted(d.alreadyAddedPlayers, "player", "players"))
        .arg(d.alreadyAddedGame)
        .arg(nextGame);
}

}  // namespace

QString clearScoresQuestion(const QString& file, int players) {
    // The count fills %1 and the file %2, the reverse of the parameter order. Both go in with a
    // single arg call, so a percent sign in the file name is not taken for a placeholder.
    return QStringLiteral("Clear the scores of %1 in %2? Are you Sure?")
        .arg(counted(players, "player", "players"), file);
}

// Qt::Window makes this a window of its own even when it has a parent, which still owns it. The
// widgets made here are freed through their Qt parents, so the member pointers need no delete.
ClearUpdateWindow::ClearUpdateWindow(AppContext& ctx, QWidget* parent)
    : QWidget(parent, Qt::Window), m_ctx(ctx) {
    setUpWindow(this, win::clrs, QStringLiteral("Clear/Update"),
                {.border = Border::FixedNoMinimise, .grey = true});

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(12, 12, 12, 12);
    root->setSpacing(10);
    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame3D1"));
    auto* boxes = new QVBoxLayout(frame);
    boxes->setSpacing(10);
    // Creates a check box inside the frame and adds it to the layout, so the order of the calls
    // below is the order on screen.
    auto box = [frame, boxes](const char* name, const char* caption) {
        auto* c = new QCheckBox(QString::fromLatin1(caption), frame);
        c->setObjectName(QString::fromLatin1(name));
        boxes->addWidget(c);
        return c;
    };
    m_chk1 = box("Chk1", "Clear All Scores");
    m_chk2 = box("chk2", "Update Multiple Rounds");
    m_chk3 = box("chk3", "Clear Multiple Rounds");
    // The destructive one stands out.
    QPalette red = m_chk3->palette();
    red.setColor(QPalette::WindowText, QColor(128, 0, 0));
    m_chk3->setPalette(red);
    root->addWidget(frame);

    auto* buttons = new QHBoxLayout;
    m_continue = new QPushButton(QStringLiteral("&Continue"), this);
    m_continue->setObjectName(QStringLiteral("Command3"));
    m_exit = new QPushButton(QStringLiteral("E&xit"), this);
    m_exit->setObjectName(QStringLiteral("SSCommand1"));
    for (auto* b : {m_continue, m_exit}) {
        b->setAutoDefault(false);
        b->setMinimumWidth(90);
        buttons->addWidget(b);
    }
    root->addLayout(buttons);
    connect(m_continue, &QPushButton::clicked, this, &ClearUpdateWindow::Continue);
    connect(m_exit, &QPushButton::clicked, this, &ClearUpdateWindow::leave);
    onEscape(this, [this] { leave(); });

    // Load.
    m_chk2->setChecked(true);
    adjustSize();
    // expandedTo takes the larger value of each dimension: a hint of 240 by 180 becomes 280 by
    // 180, and a wider hint is kept.
    setFixedSize(sizeHint().expandedTo(QSize(280, 0)));
    CenterForm(this);
}

void ClearUpdateWindow::Continue() {
    if (!m_chk1->isChecked() && !m_chk2->isChecked()) {
        m_ctx.prompter.beep();
        return;
    }
    // Comes before the questions, so nobody confirms a clear that would then be refused.
    if (refuseWhenReadOnly(m_ctx, "Clearing rounds or updating the season")) return;
    // Clearing throws the day's rounds away: Enter answers No.
    if (m_chk1->isChecked() && !m_ctx.prompter.cautiousQuestion(clearScoresQuestion(
                                   fromCp1252(m_ctx.session.CompetitionPath), m_ctx.session.countPlayers())))
        return;
    // No question about results not yet shown or printed: the night is kept by the clear
    // itself, and every result can be run on it later in Past Nights.
    if (m_chk3->isChecked()) {
        // Clearing the season and adding to it exclude each other. Unticking the box itself lets
        // the user see this and makes updateSeason false below.
        m_chk2->setChecked(false);
        // The whole season goes: Enter answers No.
        if (!m_ctx.prompter.cautiousQuestion(QStringLiteral("This Clears Seasonal Totals. Are you Sure?")))
            return;
    }

    // The boxes are read only now, because the branch above may have unticked one of them.
    SeasonActions actions;
    actions.clearScores = m_chk1->isChecked();
    actions.updateSeason = m_chk2->isChecked();
    actions.clearSeason = m_chk3->isChecked();
    SeasonSummary summary;
    // Captures by reference, so a second call sees the changes made to actions after the first.
    // The busy cursor lasts for the call only and is gone before a question is shown.
    auto run = [&] {
        BusyCursor busy;
        return updateSeason(m_ctx.session, actions, &summary);
    };
    SeasonOutcome outcome = run();
    if (outcome == SeasonOutcome::AlreadyAdded) {
        // Nothing is written until the user says the same rounds are to count twice.
        // A reflex Enter answers No: counting a day twice is the mistake this question is for.
        // No adds nothing and goes on with what else is ticked; Cancel stops everything.
        switch (m_ctx.prompter.ask(addAgainQuestion(summary, m_ctx.session.settings.GamesInSeason + 1),
                                   kAttention, Buttons::YesNoCancel, Icon::Question,
                                   DefaultButton::Negative)) {
            case Answer::Yes:
                actions.addAgain = true;
                break;
            case Answer::No:
                actions.updateSeason = false;
                // With nothing else ticked there is no work left, so neither a second run nor a
                // message follows.
                if (!actions.clearScores && !actions.clearSeason) return;
                break;
            default:
                return;
        }
        // Runs with the changed actions: either addAgain is set, or the update is dropped and the
        // ticked clearing remains.
        outcome = run();
    }
    // Whatever the outcome, the other windows show the files as they are now.
    m_ctx.leagueChanged(this);
    if (outcome == SeasonOutcome::SeasonFull)
        m_ctx.prompter.tell(QStringLiteral("Maximum 26 Games Entered"), kAttention);
    else if (outcome == SeasonOutcome::Done)
        m_ctx.prompter.tell(doneText(summary, actions), kAttention, Icon::Information);
    else
        m_ctx.prompter.tell(failureText(outcome), kAttention);
}

// Without a main window link it simply closes.
void ClearUpdateWindow::leave() {
    close();
    if (m_ctx.main) m_ctx.main->showMain();
}

}  // namespace parvane

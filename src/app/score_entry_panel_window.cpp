#include "app/score_entry_panel_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>
#include <cstring>

#include "competition/read_only_notice.h"
#include "competition/schedule.h"
#include "competition/substitutes.h"
#include "competition/underneath_notice.h"
#include "handicap/handicap.h"
#include "handicap/round_posting.h"
#include "scoring/round_store.h"
#include "scoring/score_entry.h"
#include "storage/numbers.h"
#include "storage/session.h"
#include "ui/filtered_line_edit.h"
#include "ui/focus_out.h"
#include "ui/form_look.h"
#include "ui/hole_heading.h"
#include "ui/prompter.h"
#include "ui/qt_text.h"
#include "ui/save_notices.h"

namespace parvane {
namespace {

QString number(long long v) {
    return QString::fromStdString(plainInteger(v));
}

// The handicap panel's figure back as a number: "+4" is a plus handicap, -4.
double shownHandicap(const QString& text) {
    const QString t = text.trimmed();
    return t.startsWith(QLatin1Char('+')) ? -boxNumber(t.mid(1)) : boxNumber(t);
}

std::int16_t boxValue(const QLineEdit* box) {
    return roundToInt16(boxNumber(box->text()));
}

QDate toQDate(const Date& d) {
    return QDate(d.year, d.month, d.day);
}

// The history keeps two-digit years, read as 1980 to 2079.
const QDate kFirstDay(1980, 1, 1);

}  // namespace

ScoreEntryPanel::ScoreEntryPanel(AppContext& ctx, QListWidget* list, PlayerPanels panels, QWidget* parent)
    : QFrame(parent), m_ctx(ctx), m_list(list), m_panels(panels) {
    setObjectName(QStringLiteral("scoreArea"));
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 4, 6, 6);
    grid->setHorizontalSpacing(2);
    grid->setVerticalSpacing(2);

    const HoleColumns cols{0};
    addHoleHeading(
        grid, this, cols,
        QStringLiteral(" 1    2    3    4    5    6    7    8    9     10  11  12  13  14  15  16  17  18"
                       "    TOT   NET"),
        {QStringLiteral("TOT"), QStringLiteral("NET")});

    for (int i = 0; i < 18; ++i) {
        auto* box = new FilteredLineEdit(KeyMode::Digits, m_ctx.prompter, this);
        box->setObjectName(QStringLiteral("text2_%1").arg(i));
        box->setFixedWidth(34);
        box->setAlignment(Qt::AlignCenter);
        // One or two digits up to the highest hole score, wherever the caret stands: a digit
        // typed after a shown score must not make it 44 or 444.
        box->setMaxLength(2);
        box->setAccepts([](const QString& text) { return boxNumber(text) <= kMaxHoleScore; });
        // Only typing (or pasting) counts; text put in by the program moves no focus.
        connect(box, &QLineEdit::textEdited, this, [this, i] { onHoleEdited(i); });
        onBoxLeft(box, [this, i] { onHoleLeft(i); });
        // A paste or a drop is one hole's value, as typing it would be.
        box->setMovesOn([i](const QString& text) { return holeMovesOn(boxNumber(text), i == 17); });
        m_holes[static_cast<std::size_t>(i)] = box;
        grid->addWidget(box, 1, cols.column(i));
    }
    m_total = new FilteredLineEdit(KeyMode::Digits, m_ctx.prompter, this);
    m_total->setObjectName(QStringLiteral("text3"));
    m_total->setFixedWidth(44);
    m_total->setAlignment(Qt::AlignCenter);
    m_total->setMaxLength(5);
    onBoxLeft(m_total, [this] { onTotalLeft(); });
    connect(m_total, &QLineEdit::textEdited, this, [this] {
        if (!m_loadingPlayer) m_scoreDirty = true;
    });
    grid->addWidget(m_total, 1, cols.after());
    m_net = makePanel(QStringLiteral("Panel3D6_19"), this);
    m_net->setFixedWidth(44);
    m_net->setAlignment(Qt::AlignCenter);
    grid->addWidget(m_net, 1, cols.after() + 1);

    auto* bottom = new QHBoxLayout;
    m_statsPanel = new QFrame(this);
    m_statsPanel->setObjectName(QStringLiteral("SSPanel3"));
    m_statsPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* stats = new QHBoxLayout(m_statsPanel);
    stats->setContentsMargins(6, 3, 6, 3);
    const char* statNames[] = {"FH", "SS", "GR", "PT"};
    for (int k = 0; k < 4; ++k) {
        auto* l = new QLabel(QString::fromLatin1(statNames[k]), m_statsPanel);
        auto* box = new FilteredLineEdit(KeyMode::Digits, m_ctx.prompter, m_statsPanel);
        box->setObjectName(QStringLiteral("text4_%1").arg(k));
        box->setFixedWidth(34);
        box->setAlignment(Qt::AlignCenter);
        box->setMaxLength(3);
        onBoxLeft(box, [this, k] { onStatLeft(k); });
        connect(box, &QLineEdit::textEdited, this, [this] {
            if (!m_loadingPlayer) m_scoreDirty = true;
        });
        l->setBuddy(box);
        stats->addWidget(l);
        stats->addWidget(box);
        m_stats[static_cast<std::size_t>(k)] = box;
    }
    bottom->addWidget(m_statsPanel);
    bottom->addStretch(1);
    // The day the card was played: cards handed in late carry their own day into the history.
    m_date = new QDateEdit(this);
    m_date->setObjectName(QStringLiteral("RoundDate"));
    // As the desktop writes dates, so 01-04-2027 is not read as 1 April.
    m_date->setDisplayFormat(QString::fromStdString(datePattern()));
    m_date->setCalendarPopup(true);
    m_date->setMinimumDate(kFirstDay);
    m_date->setToolTip(QStringLiteral("The day the round was played"));
    connect(m_date, &QDateEdit::dateChanged, this, &ScoreEntryPanel::onDateEdited);
    auto* dateLabel = new QLabel(QStringLiteral("&Date"), this);
    dateLabel->setBuddy(m_date);
    bottom->addWidget(dateLabel);
    bottom->addWidget(m_date);
    // Off, each save brings the box back to today: a late card's day is not given to the
    // cards played today that follow it.
    m_keepDate = new QCheckBox(QStringLiteral("Keep this date"), this);
    m_keepDate->setObjectName(QStringLiteral("KeepDate"));
    m_keepDate->setToolTip(QStringLiteral("Tick for a batch of late cards of one day"));
    bottom->addWidget(m_keepDate);
    m_save = new QPushButton(QStringLiteral("Sa&ve"), this);
    m_save->setObjectName(QStringLiteral("cmd3"));
    m_clear = new QPushButton(QStringLiteral("&Clear"), this);
    m_clear->setObjectName(QStringLiteral("cmd2"));
    // Alt+C belongs to the Competition menu above. A second claim on it makes Qt take turns,
    // so the menu would open only at every other press; the button keeps its caption and is
    // pressed from the keyboard with Tab and Return.
    m_clear->setShortcut(QKeySequence());
    connect(m_save, &QPushButton::clicked, this, [this] { SaveRound(); });
    connect(m_clear, &QPushButton::clicked, this, &ScoreEntryPanel::clearScore);
    bottom->addWidget(m_save);
    bottom->addWidget(m_clear);
    m_group = new QPushButton(QStringLiteral("Enter a &Group\u2026"), this);
    m_group->setObjectName(QStringLiteral("EnterGroup"));
    m_group->setToolTip(QStringLiteral("Type the cards of a whole group in one grid"));
    bottom->addWidget(m_group);
    m_playingForLabel = new QLabel(QStringLiteral("Playing &for"), this);
    m_playingFor = new QComboBox(this);
    m_playingFor->setObjectName(QStringLiteral("PlayingFor"));
    m_playingFor->setToolTip(QStringLiteral("The member this substitute plays for tonight"));
    m_playingForLabel->setBuddy(m_playingFor);
    m_playingForLabel->hide();
    m_playingFor->hide();
    connect(m_playingFor, &QComboBox::activated, this, &ScoreEntryPanel::onPlayingForChosen);
    bottom->addWidget(m_playingForLabel);
    bottom->addWidget(m_playingFor);
    grid->addLayout(bottom, 2, 0, 1, 21);

    // Tab order: the holes, the total, the statistics, then Save.
    QWidget* prev = m_holes[0];
    auto chain = [&prev](QWidget* next) {
        QWidget::setTabOrder(prev, next);
        prev = next;
    };
    for (std::size_t i = 1; i < 18; ++i) chain(m_holes[i]);
    chain(m_total);
    for (auto* s : m_stats) chain(s);
    chain(m_save);
    chain(m_clear);
    chain(m_date);
    chain(m_keepDate);
    chain(m_group);
    chain(m_playingFor);
    showDate(std::nullopt);
}

void ScoreEntryPanel::showPlayingFor() {
    m_playingFor->clear();
    Session& s = m_ctx.session;
    const std::string name = m_player.PlayerName.trimmed();
    const Substitutes subs = m_loadedRecord > 0 && !s.CompetitionPath.empty()
                                 ? readSubstitutes(s.resolve(s.CompetitionPath))
                                 : Substitutes{};
    const bool substitute = m_loadedRecord > 0 && subs.isSubstitute(name);
    m_playingForLabel->setVisible(substitute);
    m_playingFor->setVisible(substitute);
    if (!substitute) return;
    m_playingFor->addItem(QStringLiteral("(no one)"), QString());
    const std::string member = subs.memberFor(name, s.today());
    int current = 0;
    const int count = s.countPlayers();
    for (int n = 1; n <= count; ++n) {
        PlayerRecord p;
        if (!s.competitionFile.read(n, p)) continue;
        const std::string other = p.PlayerName.trimmed();
        if (other.empty() || other == name || subs.isSubstitute(other)) continue;
        if (other == member) current = m_playingFor->count();
        m_playingFor->addItem(fromCp1252(other), fromCp1252(other));
    }
    m_playingFor->setCurrentIndex(current);
}

void ScoreEntryPanel::onPlayingForChosen(int index) {
    Session& s = m_ctx.session;
    if (m_loadedRecord < 1 || s.CompetitionPath.empty()) return;
    if (refuseWhenReadOnly(m_ctx, "Marking whom a substitute plays for")) {
        showPlayingFor();
        return;
    }
    const std::filesystem::path file = s.resolve(s.CompetitionPath);
    Substitutes subs = readSubstitutes(file);
    subs.markPlayingFor(m_player.PlayerName.trimmed(), toCp1252(m_playingFor->itemData(index).toString()),
                        s.today());
    if (!writeSubstitutes(file, subs, s.files()))
        m_ctx.prompter.notice(
            QStringLiteral("The substitutes file could not be written, so the mark was not "
                           "kept. Check that the league folder can be written and try again."));
    showPlayingFor();
}

void ScoreEntryPanel::showDate(const std::optional<QDate>& roundDay) {
    const bool loading = m_loadingPlayer;
    m_loadingPlayer = true;
    const QDate today = toQDate(m_ctx.session.today());
    // No card is played ahead of its day; the limit follows the clock past midnight.
    m_date->setMaximumDate(std::max(today, kFirstDay));
    // Cards typed in the days after a scheduled night are that night's.
    QDate entryDay = today;
    if (!m_entryDay)
        if (const auto night = nightFor(readSchedule(m_ctx.session).schedule, m_ctx.session.today()))
            entryDay = toQDate(night->date);
    m_date->setDate(roundDay ? *roundDay : m_entryDay.value_or(entryDay));
    m_loadingPlayer = loading;
    markDate();
}

void ScoreEntryPanel::markDate() {
    const bool otherDay = m_date->date() != toQDate(m_ctx.session.today());
    QFont f = m_date->font();
    f.setBold(otherDay);
    m_date->setFont(f);
    QPalette pal = m_date->palette();
    pal.setColor(QPalette::Base, otherDay ? QColor(255, 236, 150) : palette().color(QPalette::Base));
    m_date->setPalette(pal);
}

void ScoreEntryPanel::onDateEdited(const QDate& day) {
    markDate();
    if (m_loadingPlayer) return;
    // The next cards are for the same evening, whoever's they are.
    m_entryDay = day;
    // A round on screen takes the new day when it is saved.
    if (m_loadedRecord > 0 && !m_total->text().isEmpty()) m_scoreDirty = true;
}

void ScoreEntryPanel::setQuietly(QWidget* box, const QString& text) {
    const bool loading = m_loadingPlayer;
    m_loadingPlayer = true;
    if (auto* e = qobject_cast<QLineEdit*>(box))
        e->setText(text);
    else if (auto* l = qobject_cast<QLabel*>(box))
        l->setText(text);
    m_loadingPlayer = loading;
}

// ---- The public procedures ----

void ScoreEntryPanel::ranker(int h, std::int16_t& nt) {
    if (h < 0 || h > 17) return;
    Session& s = m_ctx.session;
    // With no file open there is no player and no course to net with: the course setting
    // is not what is missing.
    if (!s.holdsCompetition()) {
        m_ctx.prompter.notice(QStringLiteral("Load a Competition File First!"));
        return;
    }
    const CourseRecord course = s.currentCourse();
    if (!parvane::ranker(course, playingHandicap(m_player, course, s.settings), h, nt,
                         m_netWork[static_cast<std::size_t>(h)]))
        m_ctx.prompter.notice(QStringLiteral("Enter Course Hole Pars/Ratings First!"));
}

void ScoreEntryPanel::clrscore() {
    clearCurrentRound(m_player);
    m_scoreDirty = false;
}

void ScoreEntryPanel::emptyEntries() {
    const bool loading = m_loadingPlayer;
    m_loadingPlayer = true;  // emptying the boxes is not typing
    for (auto* h : m_holes) h->clear();
    m_total->clear();
    for (auto* st : m_stats) st->clear();
    m_net->clear();
    m_loadingPlayer = loading;
    m_netWork.fill(0);
    m_scoreDirty = false;
}

void ScoreEntryPanel::clrfrm() {
    emptyEntries();
    m_panels.name->clear();
    m_panels.group->clear();
    m_panels.handicap->clear();
    showDate(std::nullopt);
    // With the name panel empty no player is loaded any more: a Save now must not land in
    // whatever record was read last.
    m_loadedRecord = 0;
    m_loadedFile.clear();
    m_player = blankPlayerRecord();
    showPlayingFor();
}

bool ScoreEntryPanel::mayLetRoundGo() {
    if (!m_scoreDirty) return true;
    switch (m_ctx.prompter.ask(QStringLiteral("Save Before Clearing?)"), Prompter::attention(),
                               Buttons::YesNoCancel, Icon::Question)) {
        case Answer::Yes:
            // A round that could not be stored stays on screen, and the command waits.
            return SaveRound() != SaveOutcome::Refused;
        case Answer::No:
            clrscore();
            clrfrm();
            return true;
        default:
            return false;
    }
}

bool ScoreEntryPanel::keepTypedRound() {
    if (!m_scoreDirty || m_loadedRecord == 0) return false;
    Session& s = m_ctx.session;
    if (!s.holdsCompetition() || s.CompetitionPath != m_loadedFile) return false;
    const QString name = m_panels.name->text();
    PlayerRecord p;
    if (!s.competitionFile.read(m_loadedRecord, p) || fromCp1252(p.PlayerName.trimmedRight()) != name)
        return false;
    m_player = p;
    m_panels.group->setText(number(p.GroupNumber));
    m_panels.handicap->setText(number(playingHandicap(p, s.currentCourse(), s.settings)));
    return true;
}

bool ScoreEntryPanel::followLeague() {
    if (m_loadedRecord == 0) return false;
    if (keepTypedRound()) return true;
    Session& s = m_ctx.session;
    PlayerRecord p;
    const bool same = s.holdsCompetition() && s.CompetitionPath == m_loadedFile &&
                      s.competitionFile.read(m_loadedRecord, p) && p.PlayerName == m_player.PlayerName;
    if (m_scoreDirty) {
        // A typed round whose player is no longer that record stays on screen, but a Save must
        // not land on whoever holds the number now: the user picks the player again.
        if (!same) m_loadedRecord = 0;
        return same;
    }
    if (!same) {
        clrscore();
        clrfrm();
        return false;
    }
    // Nothing typed: the round shown is the one the file holds now.
    m_player = p;
    m_panels.group->setText(number(p.GroupNumber));
    m_panels.handicap->setText(
        QString::fromStdString(handicapText(playingHandicap(p, s.currentCourse(), s.settings))));
    emptyEntries();
    showRound();
    return true;
}

void ScoreEntryPanel::gettnt() {
    showRound();
    focusFirstHole();
}

void ScoreEntryPanel::focusFirstHole() {
    // Whatever is typed first replaces the shown score, as it does in every box reached by
    // Tab; appending to it would turn a 4 and a typed 5 into 45.
    m_holes[0]->setFocus(Qt::OtherFocusReason);
    m_holes[0]->selectAll();
}

void ScoreEntryPanel::showRound() {
    const PlayerRecord& p = m_player;
    m_loadingPlayer = true;
    for (std::size_t i = 0; i < 18; ++i) {
        if (p.HoleScores[i] > 0) m_holes[i]->setText(number(p.HoleScores[i]));
        if (p.NetHoleScores[i] > 0) m_netWork[i] = p.NetHoleScores[i];
    }
    if (p.GrossTotal > 0) m_total->setText(number(roundHalfEven(p.GrossTotal)));
    if (p.NetTotal > 0) m_net->setText(number(roundHalfEven(p.NetTotal)));
    if (p.Putts > 0) m_stats[3]->setText(number(p.Putts));
    if (p.FairwaysHit > 0) m_stats[0]->setText(number(p.FairwaysHit));
    if (p.SandSaves > 0) m_stats[1]->setText(number(p.SandSaves));
    if (p.GreensInRegulation > 0) m_stats[2]->setText(number(p.GreensInRegulation));
    m_loadingPlayer = false;
    m_scoreDirty = false;
}

bool ScoreEntryPanel::retro() {
    // Nobody loaded: there is no record to write the fraction to.
    if (m_loadedRecord < 1) return false;
    PlayerRecord p = m_player;
    parvane::retro(p);
    // On failure the file keeps the totals without the fraction, and so does the loaded player.
    if (!m_ctx.session.competitionFile.write(m_loadedRecord, p)) return false;
    m_player = p;
    m_ctx.leagueChanged(this);
    return true;
}

// ---- Picking a player ----

void ScoreEntryPanel::pickPlayer(QListWidgetItem* item, PickFocus focus) {
    Session& s = m_ctx.session;
    // Escape or the frame never answer this one: a reflex No would throw the round away.
    if (m_scoreDirty && m_ctx.prompter.ask(QStringLiteral("Save Before Clearing?)"), Prompter::attention(),
                                           Buttons::YesNoMustChoose, Icon::Question) == Answer::Yes) {
        // A round that could not be stored stays on screen with its player, so that the
        // user can finish it instead of losing it to the new selection.
        if (SaveRound() == SaveOutcome::Refused && m_loadedRecord > 0) {
            reselectLoaded();
            return;
        }
    }
    // The question's answer may have moved the focus; a walk goes on in the list.
    const bool stayInList = focus == PickFocus::StayInList;
    clrfrm();
    if (item) {
        const int n = Session::recordNumberOfLine(toCp1252(item->text()));
        if (PlayerRecord p; n >= 1 && s.competitionFile.read(n, p)) {
            m_player = p;
            m_loadedRecord = n;
            m_loadedFile = s.CompetitionPath;
            m_panels.name->setText(fromCp1252(p.PlayerName.trimmedRight()));
            showPlayingFor();
            m_panels.group->setText(number(p.GroupNumber));
            // The handicap the round is netted with: the course handicap times the allowance.
            // A plus handicap shows with its plus, as on the player's card.
            m_panels.handicap->setText(
                QString::fromStdString(handicapText(playingHandicap(p, s.currentCourse(), s.settings))));
            // A round posted before shows the day it was posted with.
            std::optional<QDate> day;
            if (const std::optional<Date> posted = postedDate(p)) day = toQDate(*posted);
            showDate(day);
        }
    }
    if (!stayInList) {
        gettnt();
        return;
    }
    // Walking the list with the keys shows each player's round and leaves the focus in the
    // list; Return or Tab goes on to hole 1.
    showRound();
    m_list->setFocus(Qt::OtherFocusReason);
}

void ScoreEntryPanel::enterRound(QListWidgetItem* item) {
    if (!item) return;
    if (Session::recordNumberOfLine(toCp1252(item->text())) != m_loadedRecord || m_loadedRecord == 0) {
        pickPlayer(item, PickFocus::FirstHole);
        return;
    }
    focusFirstHole();
}

void ScoreEntryPanel::reselectLoaded() {
    for (int r = 0; r < m_list->count(); ++r) {
        QListWidgetItem* it = m_list->item(r);
        if (Session::recordNumberOfLine(toCp1252(it->text())) == m_loadedRecord) {
            m_list->setCurrentItem(it);
            return;
        }
    }
}

// ---- Typing and leaving the boxes ----

void ScoreEntryPanel::onHoleEdited(int i) {
    if (m_loadingPlayer) {
        m_scoreDirty = false;
        return;
    }
    m_scoreDirty = true;
    const double v = boxNumber(m_holes[static_cast<std::size_t>(i)]->text());
    if (!holeMovesOn(v, i == 17)) return;
    if (i <= 16) {
        m_holes[static_cast<std::size_t>(i + 1)]->setFocus(Qt::TabFocusReason);
    } else {
        m_save->setFocus(Qt::TabFocusReason);
        m_ctx.prompter.beep();
    }
}

void ScoreEntryPanel::onHoleLeft(int i) {
    std::int16_t nt = boxValue(m_holes[static_cast<std::size_t>(i)]);
    ranker(i, nt);
    long long gross = 0, net = 0;
    for (std::size_t k = 0; k < 18; ++k) {
        gross += boxValue(m_holes[k]);
        net += m_netWork[k];
    }
    if (gross > 0) setQuietly(m_total, number(gross));
    if (net > 0) m_net->setText(number(net));
}

void ScoreEntryPanel::onTotalLeft() {
    if (settleTotal()) m_save->setFocus(Qt::TabFocusReason);
}

bool ScoreEntryPanel::settleTotal() {
    const double total = boxNumber(m_total->text());
    const bool alone = boxValue(m_holes[0]) == 0 && boxValue(m_holes[9]) == 0 && total > 0;
    if (alone)
        m_net->setText(
            number(roundHalfEven(netOfTotalAlone(total, shownHandicap(m_panels.handicap->text())))));
    if (total > kMaxTotal)
        setQuietly(m_total, number(static_cast<long long>(kMaxTotal)));
    else if (total < 0)
        setQuietly(m_total, QStringLiteral("0"));
    return alone;
}

void ScoreEntryPanel::onStatLeft(int k) {
    FilteredLineEdit* box = m_stats[static_cast<std::size_t>(k)];
    if (boxNumber(box->text()) > kMaxStatistic)
        setQuietly(box, number(static_cast<long long>(kMaxStatistic)));
}

void ScoreEntryPanel::settleBoxes() {
    // Every hole's net from its box, as leaving it gives; a course without handicap numbers
    // is told once, not once a hole.
    Session& s = m_ctx.session;
    const CourseRecord course = s.currentCourse();
    const int handicap = playingHandicap(m_player, course, s.settings);
    bool numbered = true;
    long long gross = 0, net = 0;
    for (std::size_t k = 0; k < 18; ++k) {
        std::int16_t nt = boxValue(m_holes[k]);
        gross += nt;
        if (nt <= 0)
            m_netWork[k] = 0;
        else if (!parvane::ranker(course, handicap, static_cast<int>(k), nt, m_netWork[k]))
            numbered = false;
        net += m_netWork[k];
    }
    if (!numbered) m_ctx.prompter.notice(QStringLiteral("Enter Course Hole Pars/Ratings First!"));
    if (gross > 0) setQuietly(m_total, number(gross));
    if (net > 0) m_net->setText(number(net));
    // Whether the total was typed alone only moves the focus when its box is left by hand.
    static_cast<void>(settleTotal());
    for (int k = 0; k < 4; ++k) onStatLeft(k);
}

// ---- Save and Clear ----

void ScoreEntryPanel::tellNotSaved() {
    m_ctx.prompter.notice(QStringLiteral("Score Not Saved! The Competition File Could Not Be Written"));
}

ScoreEntryPanel::SaveOutcome ScoreEntryPanel::SaveRound() {
    // Save reached from the keyboard (Alt+V, Return, the close question) leaves no box, so
    // the boxes are worked out here, whichever way Save came: a total typed alone and saved
    // at once must not be stored with a net of 0.
    settleBoxes();
    if (m_total->text().isEmpty()) return SaveOutcome::NothingToSave;
    Session& s = m_ctx.session;
    if (m_loadedRecord == 0) {
        // Nobody's round is on screen: storing it would overwrite whichever record the
        // file last read.
        m_ctx.prompter.notice(QStringLiteral("Select a Player"));
        return SaveOutcome::Refused;
    }
    // The round stays typed in the boxes.
    if (refuseWhenReadOnly(m_ctx, "Saving a round")) return SaveOutcome::Refused;

    RoundEntry e;
    for (std::size_t i = 0; i < 18; ++i) e.holes[i] = boxValue(m_holes[i]);
    e.netHoles = m_netWork;
    e.gross = boxNumber(m_total->text());
    e.net = boxNumber(m_net->text());
    e.fairways = boxValue(m_stats[0]);
    e.sandSaves = boxValue(m_stats[1]);
    e.greens = boxValue(m_stats[2]);
    e.putts = boxValue(m_stats[3]);
    const QDate day = m_date->date();
    e.played = Date{day.year(), day.month(), day.day()};
    const RoundSaveOutcome saved = saveRound(s, m_loadedRecord, e);
    switch (saved.result) {
        case RoundSave::MissingHole:
            m_ctx.prompter.beep();
            m_holes[static_cast<std::size_t>(saved.missingHole)]->setFocus(Qt::OtherFocusReason);
            return SaveOutcome::Refused;
        case RoundSave::WriteFailed: {
            // The round stays typed in the boxes for another try; the file is as it was.
            tellNotSaved();
            // A file that is not the one the list was read from needs the list read again
            // before a round goes to a record number.
            if (recordsMayDiffer(tellCompetitionUnderneath(s, m_ctx.prompter)) && m_ctx.main)
                m_ctx.main->showMain();
            return SaveOutcome::Refused;
        }
        case RoundSave::Saved:
            break;
    }

    const bool reopened = s.ReopenDataFiles();
    if (!m_keepDate->isChecked()) m_entryDay.reset();
    clrfrm();
    m_scoreDirty = false;
    clrscore();
    m_list->setFocus();
    m_ctx.leagueChanged(this);
    tellSaveLeftUndone(m_ctx.prompter, false, reopened, saved.folderNotSynced, saved.whsLogNotStored);
    return SaveOutcome::Saved;
}

void ScoreEntryPanel::clearScore() {
    // With nobody loaded Clear only empties the boxes, which writes nothing.
    if (m_loadedRecord > 0 && refuseWhenReadOnly(m_ctx, "Clearing the score of the loaded player")) return;
    // Enter answers No: a cleared round is gone from the file (its history entry stays).
    if (!m_ctx.prompter.cautiousQuestion(QStringLiteral("Clear Score?"))) return;
    // Only the loaded player's current round is removed; with nobody loaded the working
    // record is whatever was read last and is left alone.
    if (m_loadedRecord > 0 && !clearRound(m_ctx.session, m_loadedRecord)) {
        // The file still holds the round, so the boxes show it again rather than pretend.
        m_ctx.prompter.notice(QStringLiteral("Score Not Cleared! The Competition File Could Not Be Written"));
        emptyEntries();
        gettnt();
        return;
    }
    if (m_loadedRecord > 0) m_ctx.leagueChanged(this);
    clrscore();
    emptyEntries();
}

}  // namespace parvane

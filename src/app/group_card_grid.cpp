/*
 * Shows a group's score cards as rows of boxes and labels, and keeps a row's totals in step with
 * what is typed. A row is built by makeRow, kept in m_rows and given its line, names and Tab order
 * by placeRows, which has to run after rows are added or taken out. Text changes go to count,
 * which nets the row with the session's course and settings; the user's own edits also go to
 * onEdited, which moves the focus to the box that next names. A box does not know its row, so
 * locate searches for it each time.
 */
#include "app/group_card_grid.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>

#include "handicap/handicap.h"
#include "scoring/score_entry.h"
#include "storage/numbers.h"
#include "storage/session.h"
#include "ui/filtered_line_edit.h"
#include "ui/form_look.h"
#include "ui/hole_heading.h"
#include "ui/prompter.h"
#include "ui/qt_text.h"

namespace parvane {
namespace {

// Name and handicap before the holes; the round on file after TOT and NET.
constexpr HoleColumns kHoles{2};
const int kOnFileColumn = kHoles.after() + 2;
constexpr int kNameWidth = 190;
constexpr int kHoleWidth = 34;
constexpr int kNumberWidth = 40;

QString number(long long v) {
    return QString::fromStdString(plainInteger(v));
}

std::int16_t boxValue(const QLineEdit* box) {
    return roundToInt16(boxNumber(box->text()));
}

}  // namespace

GroupCardGrid::GroupCardGrid(AppContext& ctx, QWidget* parent) : QWidget(parent), m_ctx(ctx) {
    setObjectName(QStringLiteral("GroupCards"));
    m_grid = new QGridLayout(this);
    m_grid->setContentsMargins(4, 4, 4, 4);
    m_grid->setHorizontalSpacing(2);
    m_grid->setVerticalSpacing(2);
    auto* name = new QLabel(QStringLiteral("Player"), this);
    auto* hc = new QLabel(QStringLiteral("HC"), this);
    hc->setAlignment(Qt::AlignCenter);
    hc->setToolTip(QStringLiteral("The handicap each round is netted with"));
    m_grid->addWidget(name, 0, 0);
    m_grid->addWidget(hc, 0, 1);
    addHoleHeading(m_grid, this, kHoles, QStringLiteral("Holes"),
                   {QStringLiteral("TOT"), QStringLiteral("NET")});
    auto* onFile = new QLabel(QStringLiteral("On file"), this);
    onFile->setToolTip(QStringLiteral("The gross of a round already saved for the player tonight"));
    m_grid->addWidget(onFile, 0, kOnFileColumn);
    m_grid->setColumnStretch(kOnFileColumn + 1, 1);
    // The heading stands over its columns before any row is there to give them their widths.
    m_grid->setColumnMinimumWidth(0, kNameWidth);
    m_grid->setColumnMinimumWidth(1, kNumberWidth);
    for (int h = 0; h < 18; ++h) m_grid->setColumnMinimumWidth(kHoles.column(h), kHoleWidth);
    for (int c = kHoles.after(); c <= kOnFileColumn; ++c) m_grid->setColumnMinimumWidth(c, kNumberWidth + 4);
    placeRows();
}

// The widgets get the grid as parent but no place in the layout yet; the caller stores the row and
// then runs placeRows. Row holds bare pointers, so a copy of it names the same widgets, and taking
// a row out of m_rows deletes nothing by itself.
GroupCardGrid::Row GroupCardGrid::makeRow(const Player& p) {
    Row r;
    r.player = p;
    r.name = makePanel(QString(), this);
    r.name->setMinimumWidth(kNameWidth);
    r.handicap = makePanel(QString(), this);
    r.handicap->setFixedWidth(kNumberWidth);
    r.handicap->setAlignment(Qt::AlignCenter);
    for (int h = 0; h < 18; ++h) {
        auto* box = new FilteredLineEdit(KeyMode::Digits, m_ctx.prompter, this);
        box->setFixedWidth(kHoleWidth);
        box->setAlignment(Qt::AlignCenter);
        // One or two digits up to the highest hole score, as in the score boxes.
        box->setMaxLength(2);
        box->setAccepts([](const QString& text) { return boxNumber(text) <= kMaxHoleScore; });
        box->setMovesOn([h](const QString& text) { return holeMovesOn(boxNumber(text), h == 17); });
        // textEdited comes from the user's input and not from setText or clear, so text the
        // program puts in or takes away does not move the focus.
        connect(box, &QLineEdit::textEdited, this, [this, box] { onEdited(box); });
        // Text the program takes away (a figure cleared) counts as well as typing.
        connect(box, &QLineEdit::textChanged, this, [this, box] {
            if (m_quiet) return;
            int row = 0, hole = 0;
            if (locate(box, row, hole)) count(m_rows[static_cast<std::size_t>(row)]);
        });
        r.holes[static_cast<std::size_t>(h)] = box;
    }
    r.total = makePanel(QString(), this);
    r.net = makePanel(QString(), this);
    r.onFile = makePanel(QString(), this);
    for (QLabel* l : {r.total, r.net, r.onFile}) {
        l->setFixedWidth(kNumberWidth + 4);
        l->setAlignment(Qt::AlignCenter);
    }
    showPlayer(r);
    return r;
}

// Fills the labels that come from the player's record and leaves TOT and NET alone; a caller that
// changes the handicap of a row with figures runs count after it. Record number 0 greys the name
// and explains why in its tool tip.
void GroupCardGrid::showPlayer(Row& r) {
    const Session& s = m_ctx.session;
    const PlayerRecord& p = r.player.rec;
    r.name->setText(fromCp1252(p.PlayerName.trimmedRight()));
    r.name->setEnabled(r.player.record > 0);
    r.name->setToolTip(r.player.record > 0
                           ? QString()
                           : QStringLiteral("No longer in the competition file: remove the row or pick "
                                            "the player again"));
    r.handicap->setText(
        QString::fromStdString(handicapText(playingHandicap(p, s.currentCourse(), s.settings))));
    r.onFile->setText(p.GrossTotal > 0 ? number(roundHalfEven(p.GrossTotal)) : QString());
}

// Figures typed so far go without a question. Deleting a widget also takes it out of the layout,
// so the old lines need no clearing there. A player given twice gets two rows, as the check for
// that is in addPlayer.
void GroupCardGrid::setPlayers(const std::vector<Player>& players) {
    for (Row& r : m_rows) {
        delete r.name;
        delete r.handicap;
        for (auto* b : r.holes) delete b;
        delete r.total;
        delete r.net;
        delete r.onFile;
    }
    m_rows.clear();
    m_rows.reserve(players.size());
    for (const Player& p : players) m_rows.push_back(makeRow(p));
    placeRows();
}

// A row whose record number has become 0 does not match, so its player can be picked again while
// the old figures are still on screen.
bool GroupCardGrid::addPlayer(const Player& p) {
    for (const Row& r : m_rows)
        if (r.player.record == p.record && p.record > 0) return false;
    m_rows.push_back(makeRow(p));
    placeRows();
    return true;
}

void GroupCardGrid::removeRow(int row) {
    if (row < 0 || row >= rowCount()) return;
    Row r = m_rows[static_cast<std::size_t>(row)];
    m_rows.erase(m_rows.begin() + row);
    // The focus leaves the row before its boxes go, to the same place on the row that takes it.
    QWidget* focus = nullptr;
    // With four rows, taking out row 3 gives min(3, 2) = 2, the new last row; taking out row 1
    // gives 1, the row that moved up.
    if (!m_rows.empty()) focus = cell(std::min(row, rowCount() - 1), 0);
    if (focus) focus->setFocus(Qt::OtherFocusReason);
    delete r.name;
    delete r.handicap;
    for (auto* b : r.holes) delete b;
    delete r.total;
    delete r.net;
    delete r.onFile;
    placeRows();
}

// The boxes keep their text. count comes after the record is replaced, because a new handicap
// changes the nets.
void GroupCardGrid::setPlayer(int row, const Player& p) {
    if (row < 0 || row >= rowCount()) return;
    Row& r = m_rows[static_cast<std::size_t>(row)];
    r.player = p;
    showPlayer(r);
    count(r);
}

// Adding a widget the layout already holds moves it, so the same pass serves new rows and rows
// that shift up after a removal.
void GroupCardGrid::placeRows() {
    for (int i = 0; i < rowCount(); ++i) {
        Row& r = m_rows[static_cast<std::size_t>(i)];
        const int line = i + 1;
        r.name->setObjectName(QStringLiteral("player_%1").arg(i));
        r.handicap->setObjectName(QStringLiteral("handicap_%1").arg(i));
        r.total->setObjectName(QStringLiteral("total_%1").arg(i));
        r.net->setObjectName(QStringLiteral("net_%1").arg(i));
        r.onFile->setObjectName(QStringLiteral("onFile_%1").arg(i));
        m_grid->addWidget(r.name, line, 0);
        m_grid->addWidget(r.handicap, line, 1);
        for (int h = 0; h < 18; ++h) {
            FilteredLineEdit* b = r.holes[static_cast<std::size_t>(h)];
            b->setObjectName(QStringLiteral("cell_%1_%2").arg(i).arg(h));
            b->setAccessibleName(QStringLiteral("%1, hole %2").arg(r.name->text()).arg(h + 1));
            m_grid->addWidget(b, line, kHoles.column(h));
        }
        m_grid->addWidget(r.total, line, kHoles.after());
        m_grid->addWidget(r.net, line, kHoles.after() + 1);
        m_grid->addWidget(r.onFile, line, kOnFileColumn);
        for (QWidget* w :
             {static_cast<QWidget*>(r.name), static_cast<QWidget*>(r.handicap),
              static_cast<QWidget*>(r.total), static_cast<QWidget*>(r.net), static_cast<QWidget*>(r.onFile)})
            w->show();
        for (auto* b : r.holes) b->show();
    }
    // The rows stay at the top under their heading; the height left over goes below them.
    m_grid->setRowStretch(m_stretchRow, 0);
    m_stretchRow = rowCount() + 1;
    m_grid->setRowStretch(m_stretchRow, 1);
    chainTabs();
}

void GroupCardGrid::setOrder(Order order) {
    m_order = order;
    chainTabs();
}

void GroupCardGrid::setAfterLast(QWidget* w) {
    m_afterLast = w;
    chainTabs();
}

void GroupCardGrid::chainTabs() {
    // Tab and Shift+Tab walk the boxes in the order they are typed in, so a "1" finished with
    // Tab goes where a digit would have gone.
    if (m_rows.empty()) return;
    QWidget* prev = nullptr;
    auto chain = [&prev](QWidget* w) {
        if (prev) QWidget::setTabOrder(prev, w);
        prev = w;
    };
    // With two rows, down the group runs row 0 hole 0, row 1 hole 0, row 0 hole 1 and so on. next
    // has to follow the same order, or Tab and typing would part ways.
    if (m_order == Order::DownTheGroup) {
        for (std::size_t h = 0; h < 18; ++h)
            for (const Row& r : m_rows) chain(r.holes[h]);
    } else {
        for (const Row& r : m_rows)
            for (auto* b : r.holes) chain(b);
    }
    if (m_afterLast) chain(m_afterLast);
}

FilteredLineEdit* GroupCardGrid::cell(int row, int hole) const {
    if (row < 0 || row >= rowCount() || hole < 0 || hole > 17) return nullptr;
    return m_rows[static_cast<std::size_t>(row)].holes[static_cast<std::size_t>(hole)];
}

bool GroupCardGrid::locate(const QWidget* w, int& row, int& hole) const {
    for (int i = 0; i < rowCount(); ++i)
        for (int h = 0; h < 18; ++h)
            if (m_rows[static_cast<std::size_t>(i)].holes[static_cast<std::size_t>(h)] == w) {
                row = i;
                hole = h;
                return true;
            }
    return false;
}

// Takes labels as well as boxes, and gives -1 for null, which is what a focus change passes when
// no widget of the program has the focus.
int GroupCardGrid::rowOf(const QWidget* w) const {
    int row = -1, hole = 0;
    if (locate(w, row, hole)) return row;
    for (int i = 0; i < rowCount(); ++i) {
        const Row& r = m_rows[static_cast<std::size_t>(i)];
        if (w == r.name || w == r.handicap || w == r.total || w == r.net || w == r.onFile) return i;
    }
    return -1;
}

// In a group of four, down the group goes from row 3 hole 4 to row 0 hole 5, and from row 3 hole
// 17 to cell(0, 18), which is null: the end. Across, row 1 hole 17 goes to row 2 hole 0, and row 3
// hole 17 asks for row 4, null again.
FilteredLineEdit* GroupCardGrid::next(int row, int hole) const {
    if (m_order == Order::DownTheGroup) {
        if (row + 1 < rowCount()) return cell(row + 1, hole);
        return cell(0, hole + 1);
    }
    if (hole < 17) return cell(row, hole + 1);
    return cell(row + 1, 0);
}

void GroupCardGrid::onEdited(const FilteredLineEdit* box) {
    int row = 0, hole = 0;
    if (m_quiet || !locate(box, row, hole)) return;
    emit edited(row);
    if (!holeMovesOn(boxNumber(box->text()), hole == 17)) return;
    if (FilteredLineEdit* n = next(row, hole)) {
        // Tab's reason, so whatever the next box shows is replaced by what is typed there.
        n->setFocus(Qt::TabFocusReason);
    } else if (m_afterLast) {
        // The beep marks the end of the cards. With no widget set by setAfterLast, the focus stays
        // in the last box.
        m_afterLast->setFocus(Qt::TabFocusReason);
        m_ctx.prompter.beep();
    }
}

// Course and settings are read from the session at each call, so a change counts from the next
// keystroke or recount. A hole without a number makes the result false, but the other holes are
// still netted.
bool GroupCardGrid::nets(const Row& r, std::array<std::int16_t, 18>& out) const {
    const Session& s = m_ctx.session;
    const CourseRecord course = s.currentCourse();
    const int handicap = playingHandicap(r.player.rec, course, s.settings);
    bool numbered = true;
    for (std::size_t h = 0; h < 18; ++h) {
        std::int16_t nt = boxValue(r.holes[h]);
        out[h] = 0;
        if (nt > 0 && !parvane::ranker(course, handicap, static_cast<int>(h), nt, out[h])) numbered = false;
    }
    return numbered;
}

void GroupCardGrid::count(Row& r) {
    std::array<std::int16_t, 18> net{};
    const bool numbered = nets(r, net);
    long long gross = 0, netTotal = 0;
    for (std::size_t h = 0; h < 18; ++h) {
        gross += boxValue(r.holes[h]);
        netTotal += net[h];
    }
    r.total->setText(gross > 0 ? number(gross) : QString());
    r.net->setText(netTotal > 0 ? number(netTotal) : QString());
    if (!numbered) emit holesUnnumbered();
}

// Uses the records the rows hold; a newer record from the file comes in through setPlayer.
void GroupCardGrid::recount() {
    for (Row& r : m_rows) {
        showPlayer(r);
        count(r);
    }
}

// Goes by the text and not the value, so a box reading 0 counts as typed.
bool GroupCardGrid::rowTyped(int row) const {
    if (row < 0 || row >= rowCount()) return false;
    for (const auto* b : m_rows[static_cast<std::size_t>(row)].holes)
        if (!b->text().isEmpty()) return true;
    return false;
}

bool GroupCardGrid::typed() const {
    for (int i = 0; i < rowCount(); ++i)
        if (rowTyped(i)) return true;
    return false;
}

// A row outside the grid gives an empty entry. The day played is left for the caller to fill in,
// and blank boxes do not stop the entry from being made, so the caller has to check that the card
// is complete.
RoundEntry GroupCardGrid::entry(int row) const {
    RoundEntry e;
    if (row < 0 || row >= rowCount()) return e;
    const Row& r = m_rows[static_cast<std::size_t>(row)];
    static_cast<void>(nets(r, e.netHoles));
    long long gross = 0, net = 0;
    for (std::size_t h = 0; h < 18; ++h) {
        e.holes[h] = boxValue(r.holes[h]);
        gross += e.holes[h];
        net += e.netHoles[h];
    }
    e.gross = static_cast<double>(gross);
    e.net = static_cast<double>(net);
    return e;
}

// m_quiet holds back a recount for each box, and the totals are blanked here instead. The players
// stay in their rows, and edited is not sent.
void GroupCardGrid::clearFigures() {
    m_quiet = true;
    for (Row& r : m_rows) {
        for (auto* b : r.holes) b->clear();
        r.total->clear();
        r.net->clear();
    }
    m_quiet = false;
}

void GroupCardGrid::focusFirst() {
    if (FilteredLineEdit* first = cell(0, 0)) first->setFocus(Qt::TabFocusReason);
}

}  // namespace parvane

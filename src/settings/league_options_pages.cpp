/*
 * Builds three pages of boxes for the league's options and moves the options between those boxes
 * and a LeagueOptionsForm. load fills the boxes and keeps the options it was given; form starts
 * from that kept copy and overwrites what the boxes show, leaving the typed amounts as text for
 * readOptionsForm to check. Boxes that depend on another choice are enabled or disabled in one
 * place, showChoices, which the change signals, load and recommend all call. Several lists here
 * are matched by position alone, to enum values, to option fields or to tip numbers, so their
 * order must change together.
 */
#include "settings/league_options_pages.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "ui/filtered_line_edit.h"
#include "ui/tip_bar.h"

namespace parvane {
namespace {

// The C locale keeps the digits the same whatever language the system uses. QSpinBox also forces a
// value set from code into lo to hi, so a stored option outside the range shows as the nearest
// limit and form then returns that limit.
QSpinBox* spinBox(const QString& name, int lo, int hi, QWidget* parent) {
    auto* b = new QSpinBox(parent);
    b->setObjectName(name);
    b->setRange(lo, hi);
    b->setLocale(QLocale::c());
    b->setAlignment(Qt::AlignRight);
    b->setFixedWidth(64);
    return b;
}

// An ampersand in the caption makes a keyboard shortcut, and QLabel passes the focus on only when
// it has a buddy. The box must therefore exist before its label is made.
QLabel* labelFor(const QString& caption, QWidget* buddy, QWidget* parent) {
    auto* l = new QLabel(caption, parent);
    l->setBuddy(buddy);
    return l;
}

// The key filter and the length limit help while typing, but they do not decide whether the text
// is an amount. form hands the text on as it stands, and readOptionsForm accepts or refuses it.
FilteredLineEdit* amountBox(const QString& name, Prompter& prompter, QWidget* parent) {
    auto* t = new FilteredLineEdit(KeyMode::Decimal, prompter, parent);
    t->setObjectName(name);
    t->setMaxLength(9);
    t->setFixedWidth(72);
    t->setAlignment(Qt::AlignRight);
    return t;
}

QString fromUtf8(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

std::string toUtf8(const QString& s) {
    return s.toUtf8().toStdString();
}

// The position in this table is the index of the spin box in m_allowance and of its caption in
// buildAllowances. load, form and recommend all go through it, so a field moved here without its
// caption would store one format's allowance under another's name.
int LeagueOptions::*const kAllowanceFields[] = {
    &LeagueOptions::AllowanceStroke,        &LeagueOptions::AllowanceStableford,
    &LeagueOptions::AllowanceFourBall,      &LeagueOptions::AllowanceMatchPlay,
    &LeagueOptions::AllowanceFourBallMatch, &LeagueOptions::AllowanceSkins,
};

}  // namespace

// showChoices reads boxes of all three pages, so it can run only after the last of them is built.
// It is needed here because the boxes start out enabled, whatever the choices they depend on say.
LeagueOptionsPages::LeagueOptionsPages(Prompter& prompter) {
    m_formats = buildFormats(prompter);
    m_skinsPurse = buildSkinsPurse(prompter);
    m_allowances = buildAllowances();
    showChoices();
}

// The boxes belong to the page through their parents, while the page itself starts without a
// parent and gets one from whoever places it. The page is also the context of the connections,
// which end when it is destroyed; the lambdas hold this object, so it has to live as long as the
// boxes can signal.
QWidget* LeagueOptionsPages::buildFormats(Prompter&) {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("FormatsPage"));
    auto* lay = new QVBoxLayout(page);

    auto* points = new QGroupBox(QStringLiteral("Modified Stableford points"), page);
    points->setObjectName(QStringLiteral("ModifiedStablefordFrame"));
    auto* grid = new QGridLayout(points);
    const char* captions[] = {"Al&batross", "Eagle", "Birdie", "Par", "Bogey", "Double bogey or worse"};
    for (std::size_t i = 0; i < m_points.size(); ++i) {
        const int c = static_cast<int>(i);
        m_points[i] = spinBox(QStringLiteral("ModifiedStableford_%1").arg(c), -kModifiedStablefordLimit,
                              kModifiedStablefordLimit, points);
        // Six boxes stand in two bands of three, each caption in the row above its box. Index 4
        // (Bogey) gives band 1 and column 1, so its caption goes to row 2 and its box to row 3.
        grid->addWidget(labelFor(QString::fromLatin1(captions[i]), m_points[i], points), (c / 3) * 2, c % 3);
        grid->addWidget(m_points[i], (c / 3) * 2 + 1, c % 3, Qt::AlignLeft);
    }
    lay->addWidget(points);

    auto* stableford = new QGroupBox(QStringLiteral("Stableford group totals"), page);
    auto* sl = new QHBoxLayout(stableford);
    m_groupBest = spinBox(QStringLiteral("StablefordGroupBest"), 1, 3, stableford);
    sl->addWidget(labelFor(QStringLiteral("Group &totals take the best"), m_groupBest, stableford));
    sl->addWidget(m_groupBest);
    sl->addWidget(new QLabel(QStringLiteral("scores of the group on each hole"), stableford));
    sl->addStretch(1);
    lay->addWidget(stableford);

    auto* flights = new QGroupBox(QStringLiteral("Flights (drawn by handicap index)"), page);
    flights->setObjectName(QStringLiteral("FlightsFrame"));
    auto* fl = new QGridLayout(flights);
    // Radio buttons with the same parent exclude each other, so these two need no button group as
    // long as no other radio button joins this frame.
    m_byFlights = new QRadioButton(QStringLiteral("Number of &flights"), flights);
    m_byFlights->setObjectName(QStringLiteral("ByFlights"));
    m_flights = spinBox(QStringLiteral("Flights"), 1, kMaxFlights, flights);
    m_byPlayers = new QRadioButton(QStringLiteral("Players per fli&ght"), flights);
    m_byPlayers->setObjectName(QStringLiteral("ByPlayersPerFlight"));
    m_playersPerFlight = spinBox(QStringLiteral("PlayersPerFlight"), 1, kMaxPlayersPerFlight, flights);
    fl->addWidget(m_byFlights, 0, 0);
    fl->addWidget(m_flights, 0, 1, Qt::AlignLeft);
    fl->addWidget(m_byPlayers, 1, 0);
    fl->addWidget(m_playersPerFlight, 1, 1, Qt::AlignLeft);
    fl->setColumnStretch(2, 1);
    // One connection serves both buttons: choosing players per flight unchecks this one, which
    // signals as well.
    QObject::connect(m_byFlights, &QRadioButton::toggled, page, [this] { showChoices(); });
    lay->addWidget(flights);

    auto* nines = new QGroupBox(QStringLiteral("Holes the league plays"), page);
    nines->setObjectName(QStringLiteral("NinesFrame"));
    auto* nl = new QHBoxLayout(nines);
    const char* nineCaptions[] = {"Eig&hteen holes", "Front nine", "Back nine", "Either nine"};
    // The index of a button is the value of LeagueOptions::Nines it stands for: load picks the
    // button by the stored value and form casts the index back. The captions must keep the order
    // of that enum.
    for (std::size_t i = 0; i < m_nines.size(); ++i) {
        m_nines[i] = new QRadioButton(QString::fromLatin1(nineCaptions[i]), nines);
        m_nines[i]->setObjectName(QStringLiteral("Nines_%1").arg(i));
        nl->addWidget(m_nines[i]);
    }
    nl->addStretch(1);
    lay->addWidget(nines);

    // In the order of LeagueOptions::AbsentRule.
    auto* absent =
        new QGroupBox(QStringLiteral("Absent players (group totals, best ball, match play)"), page);
    absent->setObjectName(QStringLiteral("AbsentFrame"));
    auto* al = new QGridLayout(absent);
    m_absentRule = new QComboBox(absent);
    m_absentRule->setObjectName(QStringLiteral("AbsentRule"));
    m_absentRule->addItems(
        {QStringLiteral("No rule: groups rank by cards returned"),
         QStringLiteral("The course plays for him: par, plus a penalty"),
         QStringLiteral("His partner's score counts twice (two-player groups)"),
         QStringLiteral("The group's average of the others"),
         QStringLiteral("Each group counts its best cards (the fewest any group returned)")});
    m_absentPenalty = spinBox(QStringLiteral("AbsentPenalty"), 0, kMaxAbsentPenalty, absent);
    // In the order of LeagueOptions::AbsentMatchRule.
    m_absentMatch = new QComboBox(absent);
    m_absentMatch->setObjectName(QStringLiteral("AbsentMatch"));
    m_absentMatch->addItems({QStringLiteral("No rule: no hole is played against him"),
                             QStringLiteral("His matches are lost"), QStringLiteral("His matches are halved"),
                             QStringLiteral("His matches are played against par")});
    al->addWidget(labelFor(QStringLiteral("Group totals and best ball"), m_absentRule, absent), 0, 0);
    al->addWidget(m_absentRule, 0, 1);
    al->addWidget(labelFor(QStringLiteral("Penalty strokes"), m_absentPenalty, absent), 0, 2);
    al->addWidget(m_absentPenalty, 0, 3);
    al->addWidget(labelFor(QStringLiteral("Match play"), m_absentMatch, absent), 1, 0);
    al->addWidget(m_absentMatch, 1, 1);
    al->setColumnStretch(4, 1);
    // Connected only after the items are added. Adding the first items to an empty combo box makes
    // item 0 current and sends this signal, and showChoices would then reach for boxes of the
    // other pages, which are not built yet.
    QObject::connect(m_absentRule, &QComboBox::currentIndexChanged, page, [this] { showChoices(); });
    lay->addWidget(absent);
    lay->addStretch(1);
    return page;
}

QWidget* LeagueOptionsPages::buildSkinsPurse(Prompter& prompter) {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("SkinsPursePage"));
    auto* lay = new QVBoxLayout(page);

    auto* skins = new QGroupBox(QStringLiteral("Skins"), page);
    skins->setObjectName(QStringLiteral("SkinsFrame"));
    auto* sl = new QGridLayout(skins);
    m_carryOver = new QCheckBox(QStringLiteral("Carry a t&ied hole's skin to the next hole"), skins);
    m_carryOver->setObjectName(QStringLiteral("SkinsCarryOver"));
    sl->addWidget(m_carryOver, 0, 0, 1, 3);
    // The two are a choice of their own, apart from the shares and amounts below.
    auto* leftover = new QButtonGroup(skins);
    m_leftoverLost =
        new QRadioButton(QStringLiteral("Skins still carried after the last hole are &lost"), skins);
    m_leftoverLost->setObjectName(QStringLiteral("SkinsLeftoverLost"));
    m_leftoverSplit = new QRadioButton(
        QStringLiteral("Skins still carried after the last hole are split among the hole winners"), skins);
    m_leftoverSplit->setObjectName(QStringLiteral("SkinsLeftoverSplit"));
    leftover->addButton(m_leftoverLost);
    leftover->addButton(m_leftoverSplit);
    sl->addWidget(m_leftoverLost, 1, 0, 1, 3);
    sl->addWidget(m_leftoverSplit, 2, 0, 1, 3);
    m_netOneStroke = new QCheckBox(QStringLiteral("Net skins take at &most one stroke a hole"), skins);
    m_netOneStroke->setObjectName(QStringLiteral("NetSkinsOneStroke"));
    sl->addWidget(m_netOneStroke, 3, 0, 1, 3);
    m_skinsEntry = amountBox(QStringLiteral("SkinsEntry"), prompter, skins);
    sl->addWidget(labelFor(QStringLiteral("S&kins entry per player"), m_skinsEntry, skins), 4, 0);
    sl->addWidget(m_skinsEntry, 4, 1, Qt::AlignLeft);
    sl->setColumnStretch(2, 1);
    QObject::connect(m_carryOver, &QCheckBox::toggled, page, [this] { showChoices(); });
    lay->addWidget(skins);

    auto* purse = new QGroupBox(QStringLiteral("Purse"), page);
    purse->setObjectName(QStringLiteral("PurseFrame"));
    auto* pl = new QGridLayout(purse);
    pl->setHorizontalSpacing(8);
    m_entry = amountBox(QStringLiteral("Entry"), prompter, purse);
    pl->addWidget(labelFor(QStringLiteral("&Entry per player"), m_entry, purse), 0, 0, 1, 2);
    pl->addWidget(m_entry, 0, 2, 1, 2, Qt::AlignLeft);
    // The group ties the exclusive choice to these two buttons, so another pair could be added to
    // the frame without one choice clearing the other.
    auto* way = new QButtonGroup(purse);
    m_shares = new QRadioButton(QStringLiteral("&Shares of the purse, %"), purse);
    m_shares->setObjectName(QStringLiteral("PayoutShares"));
    m_amounts = new QRadioButton(QStringLiteral("Fixed amounts"), purse);
    m_amounts->setObjectName(QStringLiteral("PayoutAmounts"));
    way->addButton(m_shares);
    way->addButton(m_amounts);
    pl->addWidget(m_shares, 1, 0, 1, 3);
    pl->addWidget(m_amounts, 1, 3, 1, 2);
    const char* places[] = {"1st", "2nd", "3rd", "4th", "5th", "6th", "7th", "8th", "9th", "10th"};
    for (std::size_t i = 0; i < m_payouts.size(); ++i) {
        const int c = static_cast<int>(i);
        m_payouts[i] = amountBox(QStringLiteral("Payout_%1").arg(c), prompter, purse);
        m_payouts[i]->setFixedWidth(64);
        // Ten places stand in two bands of five below the entry and the two buttons. Index 7 (8th)
        // gives band 1 and column 2, so its caption goes to row 4 and its box to row 5; the note
        // in row 6 follows directly.
        pl->addWidget(new QLabel(QString::fromLatin1(places[i]), purse), 2 + (c / 5) * 2, c % 5,
                      Qt::AlignHCenter);
        pl->addWidget(m_payouts[i], 3 + (c / 5) * 2, c % 5, Qt::AlignHCenter);
    }
    // The label is left empty here because its wording depends on shares or amounts; showChoices
    // fills it in.
    m_payoutUnit = new QLabel(purse);
    m_payoutUnit->setObjectName(QStringLiteral("PayoutNote"));
    pl->addWidget(m_payoutUnit, 6, 0, 1, 5);
    m_currency = new QLineEdit(purse);
    m_currency->setObjectName(QStringLiteral("Currency"));
    // QLineEdit counts UTF-16 units, so a character outside the basic plane uses up two of the
    // places. readOptionsForm counts again on saving, this time by whole characters.
    m_currency->setMaxLength(static_cast<int>(kCurrencySymbolLength));
    m_currency->setFixedWidth(64);
    pl->addWidget(labelFor(QStringLiteral("Currenc&y symbol"), m_currency, purse), 7, 0, 1, 2);
    pl->addWidget(m_currency, 7, 2, 1, 2, Qt::AlignLeft);
    // Shares and amounts exclude each other, so this button signals whichever of the two is
    // chosen.
    QObject::connect(m_shares, &QRadioButton::toggled, page, [this] { showChoices(); });
    lay->addWidget(purse);
    lay->addStretch(1);
    return page;
}

QWidget* LeagueOptionsPages::buildAllowances() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("AllowancesPage"));
    auto* lay = new QVBoxLayout(page);
    auto* frame = new QGroupBox(QStringLiteral("Playing handicap allowance of each format"), page);
    frame->setObjectName(QStringLiteral("AllowancesFrame"));
    auto* grid = new QGridLayout(frame);
    m_ownAllowances = new QCheckBox(QStringLiteral("Each format takes its own &allowance"), frame);
    m_ownAllowances->setObjectName(QStringLiteral("AllowancesChosen"));
    grid->addWidget(m_ownAllowances, 0, 0, 1, 3);
    auto* note = new QLabel(
        QStringLiteral("Not ticked: every format takes the Allowance % of the General page."), frame);
    note->setWordWrap(true);
    grid->addWidget(note, 1, 0, 1, 3);
    const char* captions[] = {"Stroke play",
                              "Stableford and modified Stableford",
                              "Four-ball (best ball) stroke play",
                              "Match play, of the difference",
                              "Four-ball match play",
                              "Skins"};
    // Rows 0 and 1 hold the tick box and the note, so the six allowances take rows 2 to 7. The
    // button below has the fixed row 8, and a seventh allowance would land on top of it unless the
    // rows after it move down.
    for (std::size_t i = 0; i < m_allowance.size(); ++i) {
        const int r = static_cast<int>(i) + 2;
        m_allowance[i] = spinBox(QStringLiteral("Allowance_%1").arg(i), 1, 100, frame);
        m_allowance[i]->setSuffix(QStringLiteral(" %"));
        m_allowance[i]->setFixedWidth(72);
        grid->addWidget(labelFor(QString::fromLatin1(captions[i]), m_allowance[i], frame), r, 0);
        grid->addWidget(m_allowance[i], r, 1, Qt::AlignLeft);
    }
    m_recommended = new QPushButton(QStringLiteral("Recommen&ded"), frame);
    m_recommended->setObjectName(QStringLiteral("RecommendedAllowances"));
    // In a dialog, Enter presses an auto-default button that has the focus or comes first in line.
    // Here that would overwrite the allowances without the user asking for it.
    m_recommended->setAutoDefault(false);
    m_recommended->setToolTip(QStringLiteral(
        "The allowances of the current handicap rules: stroke play and Stableford 95 %, four-ball "
        "85 %, match play 100 % of the difference, four-ball match 90 %; skins as set"));
    grid->addWidget(m_recommended, 8, 0, Qt::AlignLeft);
    grid->addWidget(
        new QLabel(QStringLiteral("Callaway takes no allowance: its own table makes the deduction."), frame),
        9, 0, 1, 3);
    grid->setColumnStretch(2, 1);
    QObject::connect(m_ownAllowances, &QCheckBox::toggled, page, [this] { showChoices(); });
    QObject::connect(m_recommended, &QPushButton::clicked, page, [this] { recommend(); });
    lay->addWidget(frame);
    lay->addStretch(1);
    return page;
}

// Works out every dependent state afresh from the boxes, so it may be called at any time and as
// often as wanted. It changes no value: a disabled box keeps its number, which comes back into use
// when its choice is made again.
void LeagueOptionsPages::showChoices() {
    m_flights->setEnabled(m_byFlights->isChecked());
    m_playersPerFlight->setEnabled(m_byPlayers->isChecked());
    // What happens to skins left over matters only when skins carry, so both buttons follow the
    // carry-over box. The one that is checked stays checked while disabled, and form still reads
    // it.
    m_leftoverLost->setEnabled(m_carryOver->isChecked());
    m_leftoverSplit->setEnabled(m_carryOver->isChecked());
    m_payoutUnit->setText(
        m_amounts->isChecked()
            ? QStringLiteral("Amounts in the currency, as 25 or 25.00; blank: the place is not paid.")
            : QStringLiteral("Whole percents that add up to 100; blank: the place is not paid."));
    for (QSpinBox* a : m_allowance) a->setEnabled(m_ownAllowances->isChecked());
    m_absentPenalty->setEnabled(m_absentRule->currentIndex() ==
                                static_cast<int>(LeagueOptions::AbsentRule::Course));
}

// The place of a text in the list is its offset from kFirstTip, and attachTips uses the same
// offsets 0 to 9. A text put in the middle would shift those after it onto the wrong boxes, so the
// numbers there have to move with it.
QMap<int, QString> LeagueOptionsPages::tips() {
    const char* texts[] = {
        " Modified Stableford: the points of a hole against par, from albatross to double bogey or worse",
        " Stableford group totals: how many of the group's best scores count on each hole",
        " Flights split the players by handicap index: lowest indexes in the first flight",
        " The holes the league plays; either nine: each nine played on a night is ranked on its own",
        " Skins: a tied hole's skin carries to the next hole until a player wins one alone",
        " Skins entry per player: the pot, divided by the skins won. Typed as 5 or 5.00",
        " The purse: entry per player, and what each place is paid. Shares must add up to 100",
        " Printed with the amounts, up to 4 characters",
        " Each format's allowance; unticked, every format takes the Allowance % of the General page",
        " Recommended: 95 stroke play and Stableford, 85 four-ball, 100 match play, 90 four-ball match",
    };
    QMap<int, QString> m;
    for (int i = 0; i < static_cast<int>(std::size(texts)); ++i)
        m.insert(kFirstTip + i, QString::fromUtf8(texts[i]));
    return m;
}

// Boxes that answer one question share a tip: the entry, the two payout buttons and the ten places
// all show offset 6, while the skins entry has its own at 5.
void LeagueOptionsPages::attachTips(TipBar& tips) const {
    for (QSpinBox* p : m_points) tips.attach(p, kFirstTip);
    tips.attach(m_groupBest, kFirstTip + 1);
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_byFlights, m_byPlayers, m_flights, m_playersPerFlight})
        tips.attach(w, kFirstTip + 2);
    for (QRadioButton* n : m_nines) tips.attach(n, kFirstTip + 3);
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_carryOver, m_leftoverLost, m_leftoverSplit, m_netOneStroke})
        tips.attach(w, kFirstTip + 4);
    tips.attach(m_skinsEntry, kFirstTip + 5);
    tips.attach(m_entry, kFirstTip + 6);
    tips.attach(m_shares, kFirstTip + 6);
    tips.attach(m_amounts, kFirstTip + 6);
    for (FilteredLineEdit* p : m_payouts) tips.attach(p, kFirstTip + 6);
    tips.attach(m_currency, kFirstTip + 7);
    tips.attach(m_ownAllowances, kFirstTip + 8);
    for (QSpinBox* a : m_allowance) tips.attach(a, kFirstTip + 8);
    tips.attach(m_recommended, kFirstTip + 9);
}

// Pages are told apart by pointer, so only the very widgets built by the constructor are
// recognised; for another widget the answer is null and the caller has to allow for it.
QWidget* LeagueOptionsPages::firstBox(const QWidget* page) const {
    if (page == m_formats) return m_points[0];
    if (page == m_skinsPurse) return m_carryOver;
    if (page == m_allowances) return m_ownAllowances;
    return nullptr;
}

void LeagueOptionsPages::load(const LeagueOptions& o) {
    // Kept whole so that form can give back the options that have no box here. Without it, saving
    // the pages would reset those options to their defaults.
    m_loaded = o;
    const LeagueOptionsForm f = loadOptionsForm(o);
    // Setting boxes sends their change signals, so showChoices may run several times while some
    // boxes still hold old values. That does no harm, since it alters no value and the call at the
    // end settles the states.
    for (std::size_t i = 0; i < m_points.size(); ++i) m_points[i]->setValue(o.ModifiedStableford[i]);
    m_groupBest->setValue(o.StablefordGroupBest);
    m_flights->setValue(o.Flights);
    // A league that has never chosen players per flight is offered a usual size.
    m_playersPerFlight->setValue(o.PlayersPerFlight > 0 ? o.PlayersPerFlight : 12);
    (o.PlayersPerFlight > 0 ? m_byPlayers : m_byFlights)->setChecked(true);
    // The stored value is used directly as an index, so it must be one of the values that has a
    // button here.
    m_nines[static_cast<std::size_t>(o.LeagueNines)]->setChecked(true);
    m_absentRule->setCurrentIndex(static_cast<int>(o.Absent));
    m_absentPenalty->setValue(o.AbsentPenalty);
    m_absentMatch->setCurrentIndex(static_cast<int>(o.AbsentMatch));
    m_carryOver->setChecked(o.SkinsCarryOver);
    (o.SkinsSplitLeftover ? m_leftoverSplit : m_leftoverLost)->setChecked(true);
    m_netOneStroke->setChecked(o.NetSkinsOneStroke);
    m_skinsEntry->setText(fromUtf8(f.skinsEntry));
    m_entry->setText(fromUtf8(f.entry));
    (o.PayoutFixedAmounts ? m_amounts : m_shares)->setChecked(true);
    // loadOptionsForm has already written these texts as amounts or as percents, following the
    // same option that sets the button above.
    for (std::size_t i = 0; i < m_payouts.size(); ++i) m_payouts[i]->setText(fromUtf8(f.payouts[i]));
    m_currency->setText(fromUtf8(f.currency));
    m_ownAllowances->setChecked(o.AllowancesChosen);
    for (std::size_t i = 0; i < m_allowance.size(); ++i) m_allowance[i]->setValue(o.*kAllowanceFields[i]);
    // Needed even though the boxes signal: a box set to the state it already had sends nothing.
    showChoices();
}

// Reads the boxes without judging them and changes nothing, so it can be called while the user is
// still typing. The result may hold texts that are no amounts; readOptionsForm turns it into
// options or a message.
LeagueOptionsForm LeagueOptionsPages::form() const {
    LeagueOptionsForm f;
    // An option these pages have no box for is kept as it was loaded.
    f.choices = m_loaded;
    LeagueOptions& o = f.choices;
    for (std::size_t i = 0; i < m_points.size(); ++i) o.ModifiedStableford[i] = m_points[i]->value();
    o.StablefordGroupBest = m_groupBest->value();
    o.Flights = m_flights->value();
    // A size of 0 records that the league goes by number of flights. load shows such a league 12
    // in the disabled box, and that 12 must not be stored as if it had been chosen.
    o.PlayersPerFlight = m_byPlayers->isChecked() ? m_playersPerFlight->value() : 0;
    // With no button checked the loaded value stays as it was.
    for (std::size_t i = 0; i < m_nines.size(); ++i)
        if (m_nines[i]->isChecked()) o.LeagueNines = static_cast<LeagueOptions::Nines>(i);
    o.Absent = static_cast<LeagueOptions::AbsentRule>(m_absentRule->currentIndex());
    // The penalty is the course's rule's alone: kept with no other, it would be written for nothing.
    o.AbsentPenalty = o.Absent == LeagueOptions::AbsentRule::Course ? m_absentPenalty->value() : 0;
    o.AbsentMatch = static_cast<LeagueOptions::AbsentMatchRule>(m_absentMatch->currentIndex());
    o.SkinsCarryOver = m_carryOver->isChecked();
    o.SkinsSplitLeftover = m_leftoverSplit->isChecked();
    o.NetSkinsOneStroke = m_netOneStroke->isChecked();
    // Changing between shares and amounts does not convert the typed places: a 50 entered as a
    // percent is read as an amount of 50.00 once fixed amounts are chosen.
    o.PayoutFixedAmounts = m_amounts->isChecked();
    o.AllowancesChosen = m_ownAllowances->isChecked();
    // Stored even when the box for own allowances is not ticked, so the numbers are still there if
    // it is ticked later.
    for (std::size_t i = 0; i < m_allowance.size(); ++i) o.*kAllowanceFields[i] = m_allowance[i]->value();
    f.skinsEntry = toUtf8(m_skinsEntry->text());
    f.entry = toUtf8(m_entry->text());
    for (std::size_t i = 0; i < m_payouts.size(); ++i) f.payouts[i] = toUtf8(m_payouts[i]->text());
    f.currency = toUtf8(m_currency->text());
    return f;
}

// Starts from the boxes as they stand, not from the loaded options, so an allowance the
// recommendation leaves alone keeps what the user has just set. Only the allowances are copied
// back, and only into the boxes; nothing is stored until the form is read and saved.
void LeagueOptionsPages::recommend() {
    const LeagueOptions recommended = withRecommendedAllowances(form().choices);
    // The recommended values count only while each format takes its own allowance, so the box is
    // ticked along with them.
    m_ownAllowances->setChecked(true);
    for (std::size_t i = 0; i < m_allowance.size(); ++i)
        m_allowance[i]->setValue(recommended.*kAllowanceFields[i]);
    showChoices();
}

// Allowances the league has chosen for itself are left alone. Since recommend ticks the box, a
// second call changes nothing, and numbers altered after the first one stay.
void LeagueOptionsPages::takeUpWhs() {
    if (!m_ownAllowances->isChecked()) recommend();
}

}  // namespace parvane

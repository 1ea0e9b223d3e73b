/*
 * Shows the golf rules one category at a time, the title in a panel and the lines in a list below
 * it. The spin arrows work out a neighbouring category from m_category and pass it to step(),
 * which records it and has spsel() fill both widgets. A tip bar explains the part under the mouse;
 * it is started at the end of the constructor and stopped when the window closes.
 */
#include "reference/rules_window.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "reference/rules_texts.h"
#include "storage/session.h"
#include "ui/escape_key.h"
#include "ui/form_look.h"
#include "ui/qt_text.h"
#include "ui/spin_button.h"
#include "ui/tip_bar.h"
#include "ui/window_ids.h"
#include "ui/window_registry.h"

namespace parvane {

namespace {

// The keys are the numbers given to attach() in the constructor, so the two must be changed
// together.
QMap<int, QString> ruleTips() {
    return {
        {1, QStringLiteral(" Rules by category")},
        {2, QStringLiteral(" Rules/penalties as applied to the selected category")},
    };
}

}  // namespace

RulesWindow::RulesWindow(AppContext& ctx, QWidget* parent) : QWidget(parent), m_ctx(ctx) {
    setUpWindow(this, win::Rule, QStringLiteral("Golf Rules and Penalties"), {.border = Border::Sizable});

    auto* root = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    m_pan1 = new QLabel(this);
    m_pan1->setObjectName(QStringLiteral("pan1"));
    m_pan1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_pan1->setAlignment(Qt::AlignCenter);
    m_pan1->setMinimumHeight(30);
    QFont titleFont = m_pan1->font();
    titleFont.setBold(true);
    titleFont.setPointSize(titleFont.pointSize() + 2);
    m_pan1->setFont(titleFont);
    top->addWidget(m_pan1, 1);
    m_spin = new SpinButton(QStringLiteral("SpinButton1"), this);
    m_spin->setToolTip(QStringLiteral("Next or previous category"));
    top->addWidget(m_spin);
    root->addLayout(top);

    // Fixed pitch keeps the "Stroke Play:" and "Match Play :" details lined up.
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("List1"));
    QFont listFont = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    listFont.setBold(true);
    m_list->setFont(listFont);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    const QFontMetrics fm(listFont);
    // Room for 62 wide characters by 24 lines, measured with the bold font the list really uses.
    // With a line spacing of 16 pixels, for example, the minimum height is 24 * 16 = 384.
    m_list->setMinimumSize(fm.horizontalAdvance(QString(62, QLatin1Char('M'))), fm.lineSpacing() * 24);
    root->addWidget(m_list, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_exit = new QPushButton(QStringLiteral("E&xit"), this);
    m_exit->setObjectName(QStringLiteral("cmd4"));
    buttons->addWidget(m_exit);
    root->addLayout(buttons);

    // The setting is passed as a function, not a value, so each call reads its current state.
    m_tips = new TipBar(
        QStringLiteral("Panel3D3"), ruleTips(),
        [this] { return m_ctx.session.settings.ShowHelpTips.is('Y'); }, this);
    root->addWidget(m_tips);
    m_tips->clearOverBackground(this);
    m_tips->attach(m_pan1, 1);
    m_tips->attach(m_list, 2);
    // The viewport is a separate widget covering the list's lines and gets the mouse moves there,
    // so it needs the tip as well.
    m_tips->attach(m_list->viewport(), 2);
    // A mouse move the panel does not use would travel on to the form, whose tip 0 would
    // wipe the panel's tip at once.
    m_pan1->setAttribute(Qt::WA_NoMousePropagation);
    m_list->viewport()->setAttribute(Qt::WA_NoMousePropagation);
    m_list->setAttribute(Qt::WA_NoMousePropagation);

    // One arrow goes on, the other back, each wrapping round the eight categories.
    connect(m_spin, &SpinButton::up, this, [this] { step(nextRuleCategory(m_category)); });
    connect(m_spin, &SpinButton::down, this, [this] { step(previousRuleCategory(m_category)); });
    connect(m_exit, &QPushButton::clicked, this, [this] {
        // Only Exit hands back to the main window; the program's end closes this window too
        // and must not bring the main window back.
        close();
        // Without a main window, Exit just closes this one.
        if (m_ctx.main) m_ctx.main->showMain();
    });

    // Escape clicks Exit rather than calling close(), so it too brings the main window back.
    onEscape(this, [this] { m_exit->click(); });

    // Load.
    adjustSize();
    CenterForm(this);
    m_category = 1;
    spsel(1);
    m_tips->startIfOn();
}

// Records the category as well as showing it, because spsel() leaves m_category alone and the next
// arrow click counts from there.
void RulesWindow::step(int q) {
    m_category = q;
    spsel(static_cast<std::int16_t>(q));
}

void RulesWindow::spsel(std::int16_t q1) {
    const RuleCategory* c = ruleCategory(q1);
    // Checked before anything is cleared, so an unknown number leaves the old title and lines
    // standing.
    if (!c) return;
    m_pan1->setText(fromCp1252(c->title));
    // addItem appends, so the previous category's lines have to go first.
    m_list->clear();
    for (const std::string& line : c->lines) m_list->addItem(fromCp1252(line));
}

void RulesWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Gives the list the keyboard at each showing, so the arrow and page keys move through the
    // rules at once.
    m_list->setFocus();
}

void RulesWindow::closeEvent(QCloseEvent* event) {
    // Exit and Escape arrive here too, through close(), so the tips are stopped in this one place.
    m_tips->stop();
    event->accept();
}

}  // namespace parvane

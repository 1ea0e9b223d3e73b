#include "ui/prompter.h"

#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

namespace parvane {

Answer MessageBoxPrompter::ask(const QString& text, const QString& title, Buttons buttons, Icon icon) {
    return show(text, title, buttons, icon, DefaultButton::Positive);
}

Answer MessageBoxPrompter::askNegativeDefault(const QString& text, const QString& title, Buttons buttons,
                                              Icon icon) {
    return show(text, title, buttons, icon, DefaultButton::Negative);
}

namespace {

// A short message makes a narrow box whose title the window manager cuts to "A… on": the box
// is made wide enough for its title and the frame's buttons. Called last, as every setter of
// the box lays it out anew.
void widenForTitle(QMessageBox& box) {
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        const int titleWidth = box.fontMetrics().horizontalAdvance(box.windowTitle()) + 140;
        grid->addItem(new QSpacerItem(titleWidth, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
}

}  // namespace

Answer MessageBoxPrompter::show(const QString& text, const QString& title, Buttons buttons, Icon icon,
                                DefaultButton def) {
    const bool negative = def == DefaultButton::Negative;
    QMessageBox box(QApplication::activeWindow());
    // A box without a title of its own is still named by the program, so the desktop's task
    // list and the user can tell whose it is.
    box.setWindowTitle(title.isEmpty() ? QStringLiteral("Parvane") : title);
    box.setText(text);
    // A box shown before any window of the program (at start) would otherwise open behind
    // the focus, where Enter and Escape never reach it.
    QTimer::singleShot(0, &box, [&box] {
        box.raise();
        box.activateWindow();
    });
    switch (icon) {
        case Icon::None:
            box.setIcon(QMessageBox::NoIcon);
            break;
        case Icon::Question:
            box.setIcon(QMessageBox::Question);
            break;
        case Icon::Exclamation:
            box.setIcon(QMessageBox::Warning);
            break;
        case Icon::Critical:
            box.setIcon(QMessageBox::Critical);
            break;
        case Icon::Information:
            box.setIcon(QMessageBox::Information);
            break;
    }
    switch (buttons) {
        case Buttons::Ok:
            box.setStandardButtons(QMessageBox::Ok);
            break;
        case Buttons::OkCancel:
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            box.setDefaultButton(negative ? QMessageBox::Cancel : QMessageBox::Ok);
            break;
        case Buttons::YesNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box.setDefaultButton(negative ? QMessageBox::No : QMessageBox::Yes);
            break;
        case Buttons::YesNoCancel:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            box.setDefaultButton(negative ? QMessageBox::No : QMessageBox::Yes);
            box.setEscapeButton(QMessageBox::Cancel);
            break;
        case Buttons::YesNoMustChoose: {
            // A message box takes a No button as its Escape answer; one without a No or Cancel
            // role has none, and refuses the frame's close as well.
            QPushButton* yes = box.addButton(QMessageBox::Yes);
            QPushButton* no = box.addButton(QMessageBox::tr("&No"), QMessageBox::ActionRole);
            box.setDefaultButton(negative ? no : yes);
            no->setIcon(box.style()->standardIcon(QStyle::SP_DialogNoButton));
            widenForTitle(box);
            box.exec();
            return box.clickedButton() == no ? Answer::No : Answer::Yes;
        }
    }
    widenForTitle(box);
    switch (box.exec()) {
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        case QMessageBox::Ok:
            return Answer::Ok;
        case QMessageBox::Cancel:
            return Answer::Cancel;
        default:
            // A box closed by its frame counts as its negative answer.
            return buttons == Buttons::YesNo ? Answer::No
                   : buttons == Buttons::Ok  ? Answer::Ok
                                             : Answer::Cancel;  // OkCancel, YesNoCancel
    }
}

void MessageBoxPrompter::beep() {
    QApplication::beep();
}

}  // namespace parvane

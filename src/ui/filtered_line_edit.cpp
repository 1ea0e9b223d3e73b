#include "ui/filtered_line_edit.h"

#include <QKeyEvent>

#include "ui/prompter.h"

namespace parvane {

FilteredLineEdit::FilteredLineEdit(KeyMode mode, Prompter& prompter, QWidget* parent)
    : QLineEdit(parent), m_mode(mode), m_prompter(prompter) {}

void FilteredLineEdit::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        event->accept();  // Enter never reaches a box
        return;
    }
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QString text = event->text();
    const bool shortcut = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (shortcut || text.isEmpty() || text.at(0).unicode() < 32 || text.at(0).unicode() == 127) {
        // Editing and navigation keys (Backspace, Delete, arrows, Home, copy and paste)
        // work as in any box.
        QLineEdit::keyPressEvent(event);
        return;
    }
    event->accept();
    for (QChar ch : text) {
        FilteredKey r = FilterKey(ch.unicode(), m_mode, hasSelectedText());
        if (r.beep) m_prompter.beep();
        if (r.code == 0) continue;
        if (r.selectOne && cursorPosition() < QLineEdit::text().size()) setSelection(cursorPosition(), 1);
        insert(QString(QChar(static_cast<char16_t>(r.code))));
    }
}

}  // namespace parvane

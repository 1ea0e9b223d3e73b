#include "ui/filtered_line_edit.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

#include "ui/prompter.h"

namespace parvane {

FilteredLineEdit::FilteredLineEdit(KeyMode mode, Prompter& prompter, QWidget* parent)
    : QLineEdit(parent), m_mode(mode), m_prompter(prompter) {}

void FilteredLineEdit::typeText(const QString& text) {
    if (isReadOnly()) return;
    for (QChar ch : text) {
        // Line breaks and other control characters of a pasted text are not keys of a box.
        if (ch.unicode() < 32 || ch.unicode() == 127) continue;
        FilteredKey r = FilterKey(ch.unicode(), m_mode, hasSelectedText());
        if (r.beep) m_prompter.beep();
        if (r.code == 0) continue;
        if (r.selectOne && cursorPosition() < QLineEdit::text().size()) setSelection(cursorPosition(), 1);
        insert(QString(QChar(static_cast<char16_t>(r.code))));
    }
}

void FilteredLineEdit::pasteFiltered() {
    typeText(QGuiApplication::clipboard()->text());
}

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
    if (event->matches(QKeySequence::Paste)) {
        event->accept();
        pasteFiltered();
        return;
    }
    const QString text = event->text();
    const bool shortcut = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (shortcut || text.isEmpty() || text.at(0).unicode() < 32 || text.at(0).unicode() == 127) {
        // Editing and navigation keys (Backspace, Delete, arrows, Home, copy) work as in any
        // box.
        QLineEdit::keyPressEvent(event);
        return;
    }
    event->accept();
    typeText(text);
}

void FilteredLineEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The menu's own Paste would put the clipboard in unfiltered. Its caption is the line
    // edit's own translated "&Paste", with the shortcut after a tab.
    const QString caption = QLineEdit::tr("&Paste");
    for (QAction* a : menu->actions()) {
        if (a->text() != caption && !a->text().startsWith(caption + QLatin1Char('\t'))) continue;
        disconnect(a, &QAction::triggered, nullptr, nullptr);
        connect(a, &QAction::triggered, this, &FilteredLineEdit::pasteFiltered);
    }
    menu->popup(event->globalPos());
}

void FilteredLineEdit::mouseReleaseEvent(QMouseEvent* event) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (event->button() == Qt::MiddleButton && clipboard->supportsSelection() && !isReadOnly()) {
        // The X11 selection paste, through the filter.
        deselect();
        typeText(clipboard->text(QClipboard::Selection));
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void FilteredLineEdit::dropEvent(QDropEvent* event) {
    if (isReadOnly() || !event->mimeData()->hasText()) {
        event->ignore();
        return;
    }
    deselect();
    setCursorPosition(cursorPositionAt(event->position().toPoint()));
    typeText(event->mimeData()->text());
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void FilteredLineEdit::inputMethodEvent(QInputMethodEvent* event) {
    // Composed characters (accents, other scripts) are committed here instead of as keys.
    const QString commit = event->commitString();
    if (commit.isEmpty() || event->replacementLength() != 0 || isReadOnly()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    // The box still ends any composition it shows; the committed text is typed.
    QInputMethodEvent rest(event->preeditString(), event->attributes());
    QLineEdit::inputMethodEvent(&rest);
    typeText(commit);
    event->accept();
}

}  // namespace parvane

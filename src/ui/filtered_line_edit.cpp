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

namespace {
bool isControl(QChar ch) {
    return ch.unicode() < 32 || ch.unicode() == 127;
}
}  // namespace

void FilteredLineEdit::typeText(const QString& text) {
    if (isReadOnly()) return;
    for (QChar ch : text) {
        // Line breaks and other control characters are not keys of a box.
        if (isControl(ch)) continue;
        FilteredKey r = FilterKey(ch.unicode(), m_mode, hasSelectedText());
        if (r.beep) m_prompter.beep();
        if (r.code == 0) continue;
        const bool overtype = r.selectOne && cursorPosition() < QLineEdit::text().size();
        const QString key(QChar(static_cast<char16_t>(r.code)));
        const int from = hasSelectedText() ? selectionStart() : cursorPosition();
        const int cut = hasSelectedText() ? selectedText().size() : overtype ? 1 : 0;
        const QString after = QLineEdit::text().replace(from, cut, key);
        // A full box, or a character its stored form would drop, is told rather than lost.
        if (after.size() > maxLength() || (m_accepts && !m_accepts(after))) {
            m_prompter.beep();
            continue;
        }
        if (overtype) setSelection(cursorPosition(), 1);
        insert(key);
    }
}

std::optional<FilteredLineEdit::Typed> FilteredLineEdit::typedWhole(const QString& text) const {
    Typed t{QLineEdit::text(), cursorPosition()};
    int selFrom = hasSelectedText() ? selectionStart() : -1;
    int selLen = hasSelectedText() ? static_cast<int>(selectedText().size()) : 0;
    int keys = 0;
    for (QChar ch : text) keys += isControl(ch) ? 0 : 1;
    for (QChar ch : text) {
        if (isControl(ch)) continue;
        --keys;
        const FilteredKey r = FilterKey(ch.unicode(), m_mode, selFrom >= 0);
        if (r.code == 0) return std::nullopt;
        if (selFrom < 0 && r.selectOne && t.caret < t.text.size()) {
            selFrom = t.caret;
            selLen = 1;
        }
        const int at = selFrom >= 0 ? selFrom : t.caret;
        t.text.replace(at, selLen, QChar(static_cast<char16_t>(r.code)));
        t.caret = at + 1;
        selFrom = -1;
        selLen = 0;
        if (t.text.size() > maxLength() || (m_accepts && !m_accepts(t.text))) return std::nullopt;
        // Typed key by key, this box would have handed the rest to the next one.
        if (keys > 0 && m_movesOn && m_movesOn(t.text)) return std::nullopt;
    }
    return t;
}

void FilteredLineEdit::pasteText(const QString& text) {
    if (isReadOnly()) return;
    // Blanks and line ends around a copied cell or number are not part of it.
    const QString pasted = m_mode == KeyMode::UpperCase ? text : text.trimmed();
    const std::optional<Typed> t = typedWhole(pasted);
    if (!t) {
        m_prompter.beep();
        return;
    }
    if (t->text == QLineEdit::text()) return;
    // One edit: one undo step, and the box reacts once, to its whole new value.
    selectAll();
    insert(t->text);
    setCursorPosition(t->caret);
}

void FilteredLineEdit::pasteFiltered() {
    pasteText(QGuiApplication::clipboard()->text());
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
        pasteText(clipboard->text(QClipboard::Selection));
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
    pasteText(event->mimeData()->text());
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

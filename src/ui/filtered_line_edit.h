#pragma once

#include <QLineEdit>

#include "storage/filter_key.h"

namespace parvane {

class Prompter;

// A box whose typed characters pass the program's key filter: upper case for names,
// digits only, or decimal numbers. Typing overwrites the character right of the caret;
// Enter never reaches the box; a rejected key beeps. Tab is left to focus navigation.
// Text pasted (keys, context menu, middle button), dropped or committed by an input method
// goes in as if it were typed, character by character through the same filter.
class FilteredLineEdit : public QLineEdit {
    Q_OBJECT
public:
    FilteredLineEdit(KeyMode mode, Prompter& prompter, QWidget* parent = nullptr);
    KeyMode mode() const { return m_mode; }

    // Pastes the clipboard as typed text.
    void pasteFiltered();
    // `text` as if its characters were typed at the caret.
    void typeText(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    KeyMode m_mode;
    Prompter& m_prompter;
};

}  // namespace parvane

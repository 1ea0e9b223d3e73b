#pragma once

#include <QLineEdit>
#include <functional>
#include <optional>

#include "storage/filter_key.h"

namespace parvane {

class Prompter;

// A box whose typed characters pass the program's key filter: upper case for names,
// digits only, or decimal numbers. Typing overwrites the character right of the caret;
// Enter never reaches the box; a rejected key beeps. Tab is left to focus navigation.
// Text committed by an input method goes in as if it were typed, character by character
// through the same filter. Text pasted (keys, context menu, middle button) or dropped goes in
// whole as if typed, or not at all: a paste with a character the box refuses, or one that
// does not fit, is refused with a beep, so that "1,5" never becomes 15.
class FilteredLineEdit : public QLineEdit {
    Q_OBJECT
public:
    FilteredLineEdit(KeyMode mode, Prompter& prompter, QWidget* parent = nullptr);
    KeyMode mode() const { return m_mode; }

    // Pastes the clipboard as typed text.
    void pasteFiltered();
    // `text` as if its characters were typed at the caret.
    void typeText(const QString& text);
    // `text` pasted or dropped at the caret: all of it as typed, or nothing and a beep.
    void pasteText(const QString& text);

    // The box's whole text after each key must pass `accepts`; a key that would make it fail
    // is refused with a beep. For boxes whose stored form allows less than the key filter.
    void setAccepts(std::function<bool(const QString& text)> accepts) { m_accepts = std::move(accepts); }
    // For a box that hands the focus on as it is typed (a hole box): `movesOn` tells whether
    // the box's text after a key sends the focus on. A paste is taken only when typing it
    // would have stayed in this box up to its last character: one box's value.
    void setMovesOn(std::function<bool(const QString& text)> movesOn) { m_movesOn = std::move(movesOn); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    // The box's text and caret after typing `text` from the current state, or nothing when a
    // character is refused, the text does not fit, or the focus would move on before the
    // last character.
    struct Typed {
        QString text;
        int caret = 0;
    };
    std::optional<Typed> typedWhole(const QString& text) const;

    KeyMode m_mode;
    Prompter& m_prompter;
    std::function<bool(const QString&)> m_accepts;
    std::function<bool(const QString&)> m_movesOn;
};

}  // namespace parvane

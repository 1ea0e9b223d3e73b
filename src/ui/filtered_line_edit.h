#pragma once

#include <QLineEdit>

#include "storage/filter_key.h"

namespace parvane {

class Prompter;

// A box whose typed characters pass the program's key filter: upper case for names,
// digits only, or decimal numbers. Typing overwrites the character right of the caret;
// Enter never reaches the box; a rejected key beeps. Tab is left to focus navigation.
class FilteredLineEdit : public QLineEdit {
    Q_OBJECT
public:
    FilteredLineEdit(KeyMode mode, Prompter& prompter, QWidget* parent = nullptr);
    KeyMode mode() const { return m_mode; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    KeyMode m_mode;
    Prompter& m_prompter;
};

}  // namespace parvane

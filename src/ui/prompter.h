#pragma once

#include <QString>

class QWidget;

namespace parvane {

// YesNoMustChoose: Yes and No with no Escape answer, and the frame cannot close the box, for
// a question where a reflex No would throw away what was typed. YesNoCancel: Escape cancels.
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, YesNoMustChoose };
enum class Icon { None, Question, Exclamation, Critical, Information };
enum class Answer { Ok, Cancel, Yes, No };
// Which button Enter presses. Negative (No, or Cancel) for a question that deletes or
// overwrites, so that a reflex Enter keeps what is there.
enum class DefaultButton { Positive, Negative };

// The one door to message boxes and the beep, so window tests can answer every box.
class Prompter {
public:
    virtual ~Prompter() = default;
    virtual Answer ask(const QString& text, const QString& title, Buttons buttons, Icon icon) = 0;
    virtual void beep() = 0;
    Answer ask(const QString& text, const QString& title, Buttons buttons, Icon icon, DefaultButton def) {
        return def == DefaultButton::Positive ? ask(text, title, buttons, icon)
                                              : askNegativeDefault(text, title, buttons, icon);
    }

    // The standard question: Yes and No, the question icon, the title "Attention". True on Yes.
    bool question(const QString& text) {
        return ask(text, attention(), Buttons::YesNo, Icon::Question) == Answer::Yes;
    }
    // The standard question for one that deletes or overwrites: Enter answers No. True on Yes.
    bool cautiousQuestion(const QString& text) {
        return ask(text, attention(), Buttons::YesNo, Icon::Question, DefaultButton::Negative) == Answer::Yes;
    }
    // The standard notice: OK, the exclamation icon, the title "Attention".
    void notice(const QString& text) { ask(text, attention(), Buttons::Ok, Icon::Exclamation); }
    // A notice that something went as asked: OK, the information icon, the title "Attention".
    // A warning's icon would have the user look for what went wrong.
    void inform(const QString& text) { ask(text, attention(), Buttons::Ok, Icon::Information); }
    // A notice under another title (or none).
    void tell(const QString& text, const QString& title, Icon icon = Icon::Exclamation) {
        ask(text, title, Buttons::Ok, icon);
    }

    // The title of the program's standard boxes, for the few that ask with other buttons.
    static QString attention() { return QStringLiteral("Attention"); }

protected:
    // A box whose Enter answers No (or Cancel). A prompter without one of its own shows the
    // standard box.
    virtual Answer askNegativeDefault(const QString& text, const QString& title, Buttons buttons, Icon icon) {
        return ask(text, title, buttons, icon);
    }
};

// Real message boxes, modal to the window that asks, and the desktop's beep.
class MessageBoxPrompter : public Prompter {
public:
    using Prompter::ask;
    Answer ask(const QString& text, const QString& title, Buttons buttons, Icon icon) override;
    void beep() override;

protected:
    Answer askNegativeDefault(const QString& text, const QString& title, Buttons buttons, Icon icon) override;

private:
    Answer show(const QString& text, const QString& title, Buttons buttons, Icon icon, DefaultButton def);
};

}  // namespace parvane

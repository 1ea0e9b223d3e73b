#pragma once

#include <QString>
#include <deque>
#include <vector>

#include "ui/prompter.h"

namespace parvane::test {

// Stands in for the message boxes: each expected box (text, title, buttons, icon) is
// checked in order and answered as scripted; a box nobody expected fails the test.
class ScriptedPrompter : public Prompter {
public:
    struct Box {
        QString text;
        QString title;
        Buttons buttons;
        Icon icon;
        Answer answer;
        DefaultButton def = DefaultButton::Positive;  // what Enter pressed in the box shown
        bool textStarts = false;                      // the text need only start with `text`
    };
    ~ScriptedPrompter() override;

    ScriptedPrompter& expect(const QString& text, const QString& title, Buttons buttons, Icon icon,
                             Answer answer);
    // A notice with OK only.
    ScriptedPrompter& expectNotice(const QString& text, const QString& title, Icon icon = Icon::Exclamation) {
        return expect(text, title, Buttons::Ok, icon, Answer::Ok);
    }

    // A notice whose text starts with `start`, for texts that name files and counts; the test
    // reads the whole text from shown().
    ScriptedPrompter& expectNoticeStarting(const QString& start, const QString& title,
                                           Icon icon = Icon::Exclamation) {
        expect(start, title, Buttons::Ok, icon, Answer::Ok);
        m_expected.back().textStarts = true;
        return *this;
    }

    using Prompter::ask;
    Answer ask(const QString& text, const QString& title, Buttons buttons, Icon icon) override;
    void beep() override { ++m_beeps; }

    int beeps() const { return m_beeps; }
    void resetBeeps() { m_beeps = 0; }
    const std::vector<Box>& shown() const { return m_shown; }
    // Every expected box has been shown.
    bool done() const { return m_expected.empty(); }
    // Fails the test for boxes expected but never shown, and forgets them.
    void verify();

protected:
    Answer askNegativeDefault(const QString& text, const QString& title, Buttons buttons,
                              Icon icon) override {
        const Answer a = ask(text, title, buttons, icon);
        m_shown.back().def = DefaultButton::Negative;
        return a;
    }

private:
    std::deque<Box> m_expected;
    std::vector<Box> m_shown;
    int m_beeps = 0;
};

}  // namespace parvane::test

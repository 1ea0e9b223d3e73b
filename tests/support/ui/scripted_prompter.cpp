/*
 * Checks message boxes against a queue of expected ones and answers them from it. expect() adds at
 * the back and ask() takes from the front, so boxes have to appear in the order they were
 * scripted. A box that differs fails the test but still uses up its entry and gets its scripted
 * answer, and verify() reports the entries left over.
 */
#include "support/ui/scripted_prompter.h"

#include <gtest/gtest.h>

namespace parvane::test {
namespace {
// ask() compares these names instead of the enum values, so a mismatch is printed in words.
const char* name(Buttons b) {
    switch (b) {
        case Buttons::Ok:
            return "Ok";
        case Buttons::OkCancel:
            return "OkCancel";
        case Buttons::YesNo:
            return "YesNo";
        case Buttons::YesNoCancel:
            return "YesNoCancel";
        case Buttons::YesNoMustChoose:
            return "YesNoMustChoose";
    }
    return "?";
}
const char* name(Icon i) {
    switch (i) {
        case Icon::None:
            return "None";
        case Icon::Question:
            return "Question";
        case Icon::Exclamation:
            return "Exclamation";
        case Icon::Critical:
            return "Critical";
        case Icon::Information:
            return "Information";
    }
    return "?";
}
}  // namespace

ScriptedPrompter::~ScriptedPrompter() {
    // Reports boxes that never appeared even when the test does not call verify() itself.
    verify();
}

ScriptedPrompter& ScriptedPrompter::expect(const QString& text, const QString& title, Buttons buttons,
                                           Icon icon, Answer answer) {
    m_expected.push_back({text, title, buttons, icon, answer});
    return *this;
}

Answer ScriptedPrompter::ask(const QString& text, const QString& title, Buttons buttons, Icon icon) {
    // Logged before any check, so an unexpected box is in shown() too. The Ok is a placeholder
    // until the scripted answer is known.
    m_shown.push_back({text, title, buttons, icon, Answer::Ok});
    if (m_expected.empty()) {
        ADD_FAILURE() << "unexpected message box: text \"" << text.toStdString() << "\" title \""
                      << title.toStdString() << "\" " << name(buttons) << " " << name(icon);
        // The test goes on after an unexpected box, so it gets the declining answer its buttons
        // allow: No, else Cancel, and Ok only for a plain notice.
        return buttons == Buttons::YesNo || buttons == Buttons::YesNoMustChoose  ? Answer::No
               : buttons == Buttons::OkCancel || buttons == Buttons::YesNoCancel ? Answer::Cancel
                                                                                 : Answer::Ok;
    }
    // Copied, since pop_front() destroys the entry that the checks below still need.
    Box want = m_expected.front();
    m_expected.pop_front();
    if (want.textStarts)
        EXPECT_TRUE(text.startsWith(want.text))
            << "message box text \"" << text.toStdString() << "\" should start with \""
            << want.text.toStdString() << "\"";
    else
        EXPECT_EQ(text.toStdString(), want.text.toStdString()) << "message box text";
    // These checks do not stop the function, so one box can report a wrong text, title, buttons
    // and icon together.
    EXPECT_EQ(title.toStdString(), want.title.toStdString())
        << "message box title for \"" << text.toStdString() << "\"";
    EXPECT_STREQ(name(buttons), name(want.buttons)) << "buttons of \"" << text.toStdString() << "\"";
    EXPECT_STREQ(name(icon), name(want.icon)) << "icon of \"" << text.toStdString() << "\"";
    m_shown.back().answer = want.answer;
    return want.answer;
}

void ScriptedPrompter::verify() {
    for (const Box& b : m_expected)
        ADD_FAILURE() << "expected message box never shown: \"" << b.text.toStdString() << "\" title \""
                      << b.title.toStdString() << "\"";
    // Emptied so that a later call, such as the destructor's, does not report the same boxes
    // again.
    m_expected.clear();
}

}  // namespace parvane::test

#include "ui/prompter.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

namespace parvane {
namespace {

// Presses Escape on the box once it is up, then, if it is still open, the button `then`.
struct EscapeThen {
    QString then;
    bool stillOpenAfterEscape = false;
    bool closedByFrame = true;

    void arm() {
        QTimer::singleShot(0, [this] {
            QWidget* box = QApplication::activeModalWidget();
            ASSERT_NE(box, nullptr);
            QTest::keyClick(box, Qt::Key_Escape);
            stillOpenAfterEscape = box->isVisible();
            if (!stillOpenAfterEscape) return;
            box->close();  // the frame's close button
            closedByFrame = !box->isVisible();
            for (auto* b : box->findChildren<QAbstractButton*>())
                if (b->text() == then) b->click();
        });
    }
};

TEST(MessageBoxPrompter, EscapeGivesEachQuestionItsOwnAnswer) {
    MessageBoxPrompter p;
    struct Case {
        Buttons buttons;
        bool escapeAnswers;
        Answer answer;
    };
    // "Save Before Clearing?)" must be answered by a button: a reflex Escape (or the frame)
    // must not throw a typed round away.
    const Case cases[] = {
        {Buttons::YesNo, true, Answer::No},
        {Buttons::YesNoCancel, true, Answer::Cancel},
        {Buttons::OkCancel, true, Answer::Cancel},
        {Buttons::YesNoMustChoose, false, Answer::No},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.buttons));
        EscapeThen script{QMessageBox::tr("&No")};
        script.arm();
        EXPECT_EQ(p.ask("Save Before Clearing?)", "Attention", c.buttons, Icon::Question), c.answer);
        EXPECT_EQ(script.stillOpenAfterEscape, !c.escapeAnswers);
        if (!c.escapeAnswers) {
            EXPECT_FALSE(script.closedByFrame);
        }
    }
}

// A question that deletes or overwrites is answered No (or Cancel) by a reflex Enter; the
// other questions keep Yes (or OK) as Enter's answer.
TEST(MessageBoxPrompter, EnterPressesTheDefaultButtonAsked) {
    MessageBoxPrompter p;
    struct Case {
        Buttons buttons;
        DefaultButton def;
        Answer answer;
    };
    const Case cases[] = {
        {Buttons::YesNo, DefaultButton::Negative, Answer::No},
        {Buttons::OkCancel, DefaultButton::Negative, Answer::Cancel},
        {Buttons::YesNoCancel, DefaultButton::Negative, Answer::No},
        {Buttons::YesNoMustChoose, DefaultButton::Negative, Answer::No},
        {Buttons::YesNo, DefaultButton::Positive, Answer::Yes},
        {Buttons::OkCancel, DefaultButton::Positive, Answer::Ok},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.buttons) * 10 + static_cast<int>(c.def));
        QTimer::singleShot(0, [] {
            QWidget* box = QApplication::activeModalWidget();
            ASSERT_NE(box, nullptr);
            QTest::keyClick(box, Qt::Key_Return);
        });
        EXPECT_EQ(
            p.ask("Delete TUESDAY.REC and its 12 players?", "Attention!", c.buttons, Icon::Critical, c.def),
            c.answer);
    }
}

}  // namespace
}  // namespace parvane

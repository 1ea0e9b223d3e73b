/*
 * Checks how setUpWindow turns a FormLook into a window's name, caption, title-bar buttons,
 * background and icon, and that the windows made by registerWindows can be enlarged or not as
 * intended. The first test applies a table of looks to bare widgets. The second opens windows by
 * id through the fixture and sorts them with a list of the sizable ids.
 */
#include "ui/form_look.h"

#include <gtest/gtest.h>

#include <QPalette>
#include <QWidget>
#include <algorithm>

#include "app/window_factories.h"
#include "support/ui/window_fixture.h"
#include "ui/window_ids.h"

namespace parvane {
namespace {

TEST(SetUpWindow, NameCaptionFrameAndBackground) {
    struct Case {
        const char* name;
        FormLook look;
        bool minimise, maximise;
    } cases[] = {
        {"fixed", {.border = Border::Fixed}, true, false},
        {"fixed, grey, icon", {.border = Border::Fixed, .grey = true, .icon = true}, true, false},
        {"no minimise", {.border = Border::FixedNoMinimise, .grey = true}, false, false},
        {"sizable", {.border = Border::Sizable}, true, true},
    };
    for (const Case& c : cases) {
        // A new widget for each case, so flags or a palette set for one look cannot pass for the
        // work of the next.
        QWidget w;
        setUpWindow(&w, QStringLiteral("form"), QStringLiteral("Caption "), c.look);
        EXPECT_EQ(w.objectName(), "form") << c.name;
        EXPECT_EQ(w.windowTitle(), "Caption ") << c.name;
        w.show();  // the desktop's defaults are filled in when a sizable window is shown
        EXPECT_EQ(bool(w.windowFlags() & Qt::WindowMinimizeButtonHint), c.minimise) << c.name;
        EXPECT_EQ(bool(w.windowFlags() & Qt::WindowMaximizeButtonHint), c.maximise) << c.name;
        EXPECT_TRUE(w.windowFlags() & Qt::WindowCloseButtonHint) << c.name;
        EXPECT_EQ(w.autoFillBackground(), c.look.grey) << c.name;
        if (c.look.grey) {
            EXPECT_EQ(w.palette().color(QPalette::Window), QColor(192, 192, 192)) << c.name;
        }
        // The icon is expected only where the look asks for it: of the four cases, only "fixed,
        // grey, icon" must have one.
        EXPECT_EQ(w.windowIcon().isNull(), !c.look.icon) << c.name;
    }
}

TEST(SetUpWindow, EveryWindowIsFoundByItsWindowName) {
    test::WindowFixture f;
    registerWindows(f.windows);
    // Windows with a list or a grid can be made larger; the forms of fixed boxes cannot.
    const QString sizable[] = {win::tfil, win::jadd, win::hcpp, win::disp, win::graf, win::Rule, win::hlpe};
    for (const QString& name : {win::tfil, win::tcrs, win::jadd, win::dflt, win::hcpp, win::graf, win::tsrt,
                                win::disp, win::Rule, win::idn, win::hlpe}) {
        QWidget* w = f.windows.open(name);
        ASSERT_NE(w, nullptr) << name.toStdString();
        EXPECT_EQ(w->objectName(), name);
        if (std::find(std::begin(sizable), std::end(sizable), name) == std::end(sizable)) {
            EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint) << name.toStdString();
        } else {
            EXPECT_TRUE(w->windowFlags() & Qt::WindowMaximizeButtonHint) << name.toStdString();
            // The button alone does not prove that the window can grow. A fixed width has equal
            // minimum and maximum, so the minimum must be the smaller.
            EXPECT_LT(w->minimumSize().width(), w->maximumSize().width()) << name.toStdString();
        }
        w->close();
    }
}

}  // namespace
}  // namespace parvane

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QMap>
#include <QMenuBar>
#include <QStringList>
#include <QWidget>

#include "app/main_window.h"
#include "app/window_factories.h"
#include "support/ui/window_fixture.h"
#include "ui/window_ids.h"

namespace parvane {
namespace {

// Every Alt+letter a window answers, with what answers it. Two answers to one key make Qt
// take turns between them, so the key does one thing at the first press and another at the
// next: a menu that opens only every other time.
QMap<QString, QStringList> accessKeys(QWidget* w) {
    QMap<QString, QStringList> keys;
    auto add = [&keys](const QKeySequence& k, const QString& who) {
        if (!k.isEmpty()) keys[k.toString()] << who;
    };
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
        if (!b->isHidden()) add(b->shortcut(), b->objectName() + " " + b->text());
    for (QLabel* l : w->findChildren<QLabel*>())
        if (l->buddy()) add(QKeySequence::mnemonic(l->text()), l->objectName() + " " + l->text());
    for (QMenuBar* bar : w->findChildren<QMenuBar*>())
        for (QAction* a : bar->actions()) add(QKeySequence::mnemonic(a->text()), "menu " + a->text());
    return keys;
}

void expectNoSharedKey(QWidget* w) {
    const auto keys = accessKeys(w);
    for (auto it = keys.begin(); it != keys.end(); ++it)
        EXPECT_EQ(it.value().size(), 1) << w->objectName().toStdString() << ": " << it.key().toStdString()
                                        << " is taken by " << it.value().join(", ").toStdString();
}

TEST(AccessKeys, NoTwoControlsOfAWindowShareOne) {
    test::WindowFixture f;
    registerWindows(f.windows);
    MainWindow scor(f.ctx);
    f.ctx.main = &scor;
    expectNoSharedKey(&scor);
    for (const QString& name : {win::tfil, win::tcrs, win::jadd, win::dflt, win::hcpp, win::graf, win::tsrt,
                                win::disp, win::Rule, win::idn, win::hlpe, win::sav, win::clrs}) {
        QWidget* w = f.windows.open(name);
        ASSERT_NE(w, nullptr) << name.toStdString();
        expectNoSharedKey(w);
        w->close();
    }
}

}  // namespace
}  // namespace parvane

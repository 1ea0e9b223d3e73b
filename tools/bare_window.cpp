// The yardstick of the start-up figures: a bare Qt window with the main window's furniture and
// nothing of the program behind it (the same menus, a tool bar of twelve buttons, a list and 120
// fields), so the program's start is weighed against what any window of that size costs to show
// and paint. PARVANE_TIMING=quit ends it once its first paint has run, as it ends the program,
// so the two can be timed as whole processes side by side.
#include <QApplication>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdio>
#include <initializer_list>

#include "ui/first_paint_watch.h"

namespace {

void addMenus(QMenuBar* bar) {
    const struct {
        const char* title;
        std::initializer_list<const char*> items;
    } menus[] = {
        {"&Competition", {"&Select File", "&Clear All Scores", "&Display/Print Sorted Scores"}},
        {"&Players",
         {"&Add/Edit Players", "Display &Statistics Chart", "&Display/Print Scores, Handicaps",
          "&Import Players\u2026"}},
        {"&Setup",
         {"&Default Settings", "&Course Settings", "&Import Course Setting\u2026", "&Golf Rules/Penalties",
          "&About"}},
        {"&Backup", {"&Save Files", "&Restore Files"}},
    };
    for (const auto& m : menus) {
        QMenu* menu = bar->addMenu(QString::fromUtf8(m.title));
        for (const char* item : m.items) menu->addAction(QString::fromUtf8(item));
    }
    bar->addAction(QStringLiteral("&Help"));
    bar->addAction(QStringLiteral("E&xit"));
}
}  // namespace

int main(int argc, char** argv) {
    QElapsedTimer sinceStart;
    sinceStart.start();
    QApplication app(argc, argv);
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("Bare Window"));
    addMenus(w.menuBar());

    auto* central = new QWidget(&w);
    auto* root = new QVBoxLayout(central);
    auto* tools = new QHBoxLayout;
    for (int i = 1; i <= 12; ++i) {
        auto* b = new QToolButton(central);
        b->setText(QStringLiteral("Tool %1").arg(i));
        b->setToolTip(b->text());
        tools->addWidget(b);
    }
    tools->addStretch(1);
    root->addLayout(tools);

    auto* middle = new QHBoxLayout;
    auto* list = new QListWidget(central);
    for (int i = 1; i <= 12; ++i) list->addItem(QStringLiteral("Player %1").arg(i));
    middle->addWidget(list, 1);
    root->addLayout(middle, 1);

    // Six rows of twenty: as many fields as the main window's score boxes and panels.
    auto* fields = new QGridLayout;
    fields->setSpacing(2);
    for (int i = 0; i < 120; ++i) {
        auto* field = new QLineEdit(central);
        field->setFixedWidth(34);
        fields->addWidget(field, i / 20, i % 20);
    }
    root->addLayout(fields);
    w.setCentralWidget(central);

    parvane::FirstPaintWatch quitter(&w, [&sinceStart] {
        std::fprintf(stderr, "PARVANE_TIMING bare window painted after %lld ms\n",
                     static_cast<long long>(sinceStart.elapsed()));
        QCoreApplication::quit();
    });
    if (qgetenv("PARVANE_TIMING") == "quit") app.installEventFilter(&quitter);
    w.show();
    return app.exec();
}

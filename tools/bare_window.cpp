// The yardstick of the start-up figures: a bare Qt window with one line of text (so it loads
// the desktop's fonts, as any window with a caption does), shown and painted once, with
// nothing of the program in it. PARVANE_TIMING=quit ends it after its first paint, as it ends
// the program, so the two can be timed as whole processes side by side.
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget w;
    w.setWindowTitle(QStringLiteral("Bare Window"));
    auto* layout = new QVBoxLayout(&w);
    layout->addWidget(new QLabel(QStringLiteral("A bare Qt window"), &w));
    w.resize(640, 480);
    w.show();
    if (qgetenv("PARVANE_TIMING") == "quit") QTimer::singleShot(0, &app, &QApplication::quit);
    return app.exec();
}

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdio>

#include "app/print_chart_linked.h"

// Window tests run on the offscreen platform with one application object for the process.
// Their text is drawn with the fonts shipped in tests/support/fonts and no other: fontconfig
// reads a configuration that knows those fonts only, so neither the fonts installed on the
// machine nor its font settings can change a glyph, a width or a fallback a test looks at.
// Windows that ask for the system's fixed font, or for any family at all, get the same one.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    // Before the application object: fontconfig reads its configuration once.
    qputenv("FONTCONFIG_FILE", QByteArrayLiteral(PARVANE_TEST_FONTS_CONF));
    // The program's desktop state (window places, recent files) goes to a folder of this run,
    // never to the real configuration of whoever runs the tests.
    QTemporaryDir config;
    for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, config.path());
    QApplication app(argc, argv);
    const QString family = QStringLiteral("DejaVu Sans Mono");
    // A configuration that is missing or not read falls back to the machine's fonts, silently.
    // Besides the tests' family there are only the generic names fontconfig answers for.
    QStringList others = QFontDatabase::families();
    for (const QString& known :
         {family, QStringLiteral("Monospace"), QStringLiteral("Sans Serif"), QStringLiteral("Serif")})
        others.removeAll(known);
    if (!others.isEmpty() || !QFontDatabase::families().contains(family)) {
        std::fprintf(stderr, "The tests see other fonts than their own (%s): %s\n", PARVANE_TEST_FONTS_CONF,
                     qPrintable(QFontDatabase::families().join(QStringLiteral(", "))));
        return 1;
    }
    QApplication::setFont(QFont(family, 9));
    parvane::usePrintChartLinkedIn();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

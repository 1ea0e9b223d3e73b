#include "ui/concrete_fonts.h"

#include <gtest/gtest.h>

#include <QSettings>

#include "ui/desktop_state.h"

namespace parvane {
namespace {

// The family behind a desktop name is kept between runs, stamped with what fontconfig's
// answer depends on; a kept answer is used only while that stamp holds and the family is there.
TEST(ConcreteFonts, AFamilyFoundIsKeptWhileTheFontsAndTheirSettingsStayAsTheyWere) {
    const auto kept = userSettings();
    QSettings& settings = *kept;
    const QString key = QStringLiteral("fonts/") + QString::fromLatin1(QByteArray("monospace").toHex());
    const QFont asked(QStringLiteral("monospace"));
    const QString stamp = fontconfigStamp();
    EXPECT_EQ(stamp, fontconfigStamp()) << "the stamp of unchanged fonts differs between two looks";

    EXPECT_EQ(concreteFamily(asked), "DejaVu Sans Mono");
    settings.sync();
    EXPECT_EQ(settings.value(key).toString(), stamp + " DejaVu Sans Mono");

    // Kept and still true: used without asking fontconfig (shown by a family it would not give).
    struct Case {
        QString entry;
        const char* expected;
        const char* why;
    } cases[] = {
        {stamp + " Sans Serif", "Sans Serif", "a kept answer is not used"},
        {QStringLiteral("0123 Sans Serif"), "DejaVu Sans Mono", "an answer stamped for other fonts is used"},
        {stamp + " Gone Family", "DejaVu Sans Mono", "a kept family no longer installed is used"},
        {QStringLiteral("nonsense"), "DejaVu Sans Mono", "an entry without a stamp is used"},
    };
    for (const Case& c : cases) {
        settings.setValue(key, c.entry);
        settings.sync();
        EXPECT_EQ(concreteFamily(asked), c.expected) << c.why;
    }
    settings.sync();
    EXPECT_EQ(settings.value(key).toString(), stamp + " DejaVu Sans Mono")
        << "the answer asked again is not kept";
}

}  // namespace
}  // namespace parvane

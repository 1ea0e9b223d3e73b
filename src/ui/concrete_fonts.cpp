#include "ui/concrete_fonts.h"

#include <fontconfig/fontconfig.h>

#include <QApplication>
#include <QFontDatabase>

namespace parvane {

QString concreteFamily(const QFont& font) {
    const QString asked = font.family();
    if (asked.isEmpty()) return asked;
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return asked;
    const QByteArray name = asked.toUtf8();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.constData()));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    QString family = asked;
    FcChar8* found = nullptr;
    if (match && FcPatternGetString(match, FC_FAMILY, 0, &found) == FcResultMatch && found)
        family = QString::fromUtf8(reinterpret_cast<const char*>(found));
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    // A family Qt does not list under that name (a localised one, say) is left to Qt to find.
    if (family != asked && !QFontDatabase::hasFamily(family)) return asked;
    return family;
}

QFont withConcreteFamily(QFont font) {
    const QString family = concreteFamily(font);
    if (family != font.family()) font.setFamilies({family});
    return font;
}

void useConcreteApplicationFont() {
    const QFont font = QApplication::font();
    const QFont concrete = withConcreteFamily(font);
    if (concrete.families() != font.families()) QApplication::setFont(concrete);
}

QFont fixedListFont() {
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPointSize(9);
    return withConcreteFamily(fixed);
}

}  // namespace parvane

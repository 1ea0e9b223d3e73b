#include "ui/concrete_fonts.h"

#include <fontconfig/fontconfig.h>
#include <sys/stat.h>

#include <QApplication>
#include <QCryptographicHash>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QListWidget>
#include <QSettings>
#include <algorithm>

#include "ui/desktop_state.h"

namespace parvane {
namespace {

void addFiles(QCryptographicHash& hash, FcStrList* list) {
    if (!list) return;
    while (const FcChar8* name = FcStrListNext(list)) {
        const char* path = reinterpret_cast<const char*>(name);
        hash.addData(QByteArrayView(path, qstrlen(path) + 1));
        struct stat st {};
        if (::stat(path, &st) == 0) {
            const qint64 facts[] = {qint64(st.st_ino), qint64(st.st_size), qint64(st.st_mtim.tv_sec),
                                    qint64(st.st_mtim.tv_nsec)};
            hash.addData(QByteArrayView(reinterpret_cast<const char*>(facts), sizeof facts));
        } else {
            hash.addData("-");
        }
    }
    FcStrListDone(list);
}

QString settingsKey(const QString& asked) {
    return QStringLiteral("fonts/") + QString::fromLatin1(asked.toUtf8().toHex());
}

// What fontconfig answers for a name, kept in the user's settings between runs: finding it
// weighs every installed font (a thirtieth of the program's start), and the answer changes
// only with the configuration files, the fonts in the folders they name, or the languages.
// The entry carries a stamp of those; one that no longer matches is asked again.
QString fromSettings(const QString& asked, const QString& stamp) {
    const QString entry = userSettings()->value(settingsKey(asked)).toString();
    const qsizetype space = entry.indexOf(QLatin1Char(' '));
    if (space <= 0 || QStringView(entry).left(space) != stamp) return {};
    return entry.mid(space + 1);
}

void toSettings(const QString& asked, const QString& stamp, const QString& family) {
    userSettings()->setValue(settingsKey(asked), stamp + QLatin1Char(' ') + family);
}

}  // namespace

QString fontconfigStamp() {
    QCryptographicHash hash(QCryptographicHash::Sha1);
    FcConfig* config = FcConfigGetCurrent();
    addFiles(hash, FcConfigGetConfigFiles(config));
    // The folders named (one not there yet included) and every folder scanned beneath them.
    addFiles(hash, FcConfigGetConfigDirs(config));
    addFiles(hash, FcConfigGetFontDirs(config));
    if (FcStrSet* langs = FcGetDefaultLangs()) {
        if (FcStrList* list = FcStrListCreate(langs)) {
            while (const FcChar8* lang = FcStrListNext(list))
                hash.addData(QByteArrayView(reinterpret_cast<const char*>(lang)));
            FcStrListDone(list);
        }
        FcStrSetDestroy(langs);
    }
    return QString::fromLatin1(hash.result().toHex());
}

QString concreteFamily(const QFont& font) {
    const QString asked = font.family();
    if (asked.isEmpty()) return asked;
    const QString stamp = fontconfigStamp();
    if (const QString kept = fromSettings(asked, stamp); !kept.isEmpty() && QFontDatabase::hasFamily(kept))
        return kept;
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
    toSettings(asked, stamp, family);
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

namespace {
// A list's lines are as high as the font's ascent and descent, and each line clips what it
// draws; the marks over a capital (Ü, É, Å) stand above the ascent of many fixed-pitch
// fonts at this size, so MÜLLER would read MULLER. The pixels they need on top of a line.
int accentRoom(const QFont& f) {
    const QFontMetrics fm(f);
    return std::max(0, -fm.tightBoundingRect(QStringLiteral("\u00C5\u00C9\u00DC")).top() - fm.ascent());
}
}  // namespace

void useFixedListFont(QListWidget* list) {
    const QFont fixed = fixedListFont();
    list->setFont(fixed);
    if (const int room = accentRoom(fixed); room > 0)
        list->setStyleSheet(QStringLiteral("QListWidget::item { padding-top: %1px; }").arg(room));
}

}  // namespace parvane

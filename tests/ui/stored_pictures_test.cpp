#include "ui/stored_pictures.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QIcon>
#include <QImageReader>

#include "ui/form_look.h"

namespace parvane {
namespace {

// The build turns each PNG into numbers; what the windows draw must be the PNG's own pixels
// (a byte order or row stride gone wrong shows as a picture in the wrong colours or sheared).
TEST(StoredPictures, AreThePixelsOfTheirPngs) {
    const QDir icons(QStringLiteral(PARVANE_SOURCE_DIR "/resources/icons"));
    ASSERT_FALSE(storedPictures().empty());
    for (const StoredPicture& p : storedPictures()) {
        QString file = QString::fromLatin1(p.name);
        file = file.startsWith(QLatin1String("hicolor/")) ? file + QStringLiteral("/org.parvane.Parvane.png")
                                                          : file + QStringLiteral(".png");
        QImageReader reader(icons.filePath(file), "png");
        const QImage png = reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        ASSERT_FALSE(png.isNull()) << file.toStdString();
        const QImage stored = storedPicture(QString::fromLatin1(p.name));
        EXPECT_EQ(stored.size(), png.size()) << p.name;
        EXPECT_TRUE(stored == png) << p.name << " differs from " << file.toStdString();
    }
}

TEST(StoredPictures, EveryPictureTheWindowsShowIsThere) {
    EXPECT_TRUE(storedPicture(u"rendered/nothing").isNull());
    for (const char* name :
         {"results", "folder", "course", "settings", "players", "help", "backup", "parvane"}) {
        const QIcon icon = renderedIcon(QString::fromLatin1(name));
        EXPECT_FALSE(icon.isNull()) << name;
        EXPECT_FALSE(storedPicture(QStringLiteral("rendered/%1@2x").arg(QLatin1String(name))).isNull())
            << name;
    }
    const QIcon program = programIcon();
    for (int size : {16, 32, 48, 64})
        EXPECT_EQ(program.pixmap(size, size).width(), size) << "the program's picture at " << size;
}

}  // namespace
}  // namespace parvane

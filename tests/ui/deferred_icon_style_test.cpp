#include "ui/deferred_icon_style.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QStyleFactory>
#include <QTest>

namespace parvane {
namespace {

// Whether this process has loaded an image format plug-in of Qt's.
bool imagePluginLoaded() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) return false;
    return maps.readAll().contains("/imageformats/");
}

// A main window with a menu bar reads no picture at start: the overflow button's picture is
// made when it is first drawn, and is then the style's own.
TEST(DeferredIconStyle, AMenuBarLoadsNoImagePlugInUntilItsOverflowPictureIsDrawn) {
    if (!QFile::exists(QStringLiteral("/proc/self/maps"))) GTEST_SKIP() << "no process map to read";
    ASSERT_FALSE(imagePluginLoaded());
    auto* style = new DeferredIconStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setStyle(style);
    {
        QMainWindow w;
        w.menuBar()->addMenu(QStringLiteral("&Competition"))->addAction(QStringLiteral("&Select File"));
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        EXPECT_FALSE(imagePluginLoaded());
    }
    const QIcon deferred = style->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
    EXPECT_FALSE(deferred.isNull());
    const QImage drawn = deferred.pixmap(QSize(16, 16)).toImage();
    const QImage own = style->baseStyle()
                           ->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton)
                           .pixmap(QSize(16, 16))
                           .toImage();
    EXPECT_FALSE(own.isNull());
    EXPECT_EQ(drawn, own);
}

}  // namespace
}  // namespace parvane

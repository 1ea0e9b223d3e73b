#pragma once

#include <QProxyStyle>

namespace parvane {

// The desktop's style, but the pictures of the overflow buttons of menu bars and tool bars are
// made the first time one is drawn. Every menu bar builds such a button, hidden while its items
// fit; the style reads its picture from files whose format Qt finds by asking every image
// plug-in, which loads all of them and their libraries at start for a button nobody sees.
class DeferredIconStyle : public QProxyStyle {
    Q_OBJECT
public:
    using QProxyStyle::QProxyStyle;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

}  // namespace parvane

#pragma once

#include <QStringList>
#include <QWidget>

#include "ui/app_context.h"

namespace parvane {

// The about box: the program's picture with its frame lines and drop shadow, and the lines
// naming the program and its maker. It has no buttons; the window frame closes it.
class AboutWindow : public QWidget {
    Q_OBJECT
public:
    explicit AboutWindow(AppContext& ctx, QWidget* parent = nullptr);

    // The lines printed into the picture, from the top.
    static QStringList textLines();
    QWidget* picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void paintPicture();

    AppContext& m_ctx;
    QWidget* m_picture = nullptr;
};

}  // namespace parvane

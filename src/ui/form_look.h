#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace parvane {

// A form with a fixed border: a title and a close box, a minimise box when asked for, and
// never a maximise box.
void setFixedBorder(QWidget* w, bool minimiseBox = true);
// The light grey (192, 192, 192) background of the program's main forms.
void setGreyBackground(QWidget* w);
// A sunken three-dimensional panel that shows plain text.
QLabel* makePanel(const QString& name, QWidget* parent, const QString& text = {});

}  // namespace parvane

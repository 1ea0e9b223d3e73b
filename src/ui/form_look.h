#pragma once

#include <QString>

class QIcon;
class QLabel;
class QWidget;

namespace parvane {

// The frame of a window: the desktop's own sizable frame, or a fixed border with a title
// and a close box, a minimise box where the form has one, and never a maximise box.
enum class Border { Sizable, Fixed, FixedNoMinimise };

struct FormLook {
    Border border = Border::Fixed;
    bool grey = false;  // the light grey (192, 192, 192) background of the program's main forms
    bool icon = false;  // the program's picture in the title bar
};

// Every window's first step: its window name as objectName (tests and scripts find it by
// that), its caption and its look.
void setUpWindow(QWidget* w, const QString& name, const QString& title, FormLook look);

// The program's picture for title bars and the task list, at the sizes a desktop asks for,
// from the pixels the build decoded (ui/stored_pictures.h): no SVG, no PNG is read at start.
QIcon programIcon();
// A picture of resources/icons/rendered (scripts/icons makes them), at its size and twice it.
QIcon renderedIcon(const QString& name);

// The word beside a form's Save button that says its save went through ("Saved"), without a
// box to answer after every save; it goes again after a few seconds.
QLabel* makeSavedNote(QWidget* parent);
void showSaved(QLabel* note);

// A sunken three-dimensional panel that shows plain text.
QLabel* makePanel(const QString& name, QWidget* parent, const QString& text = {});

}  // namespace parvane

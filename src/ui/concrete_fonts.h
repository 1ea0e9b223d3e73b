#pragma once

#include <QFont>

class QListWidget;

namespace parvane {

// The desktop names its fonts by kind ("Sans Serif", "monospace"). Qt finds the family behind
// such a name by sorting every installed font, once for each style asked for (a bold report
// heading again), and only then loads it; asked by the family's own name, it loads the font
// at once. These ask fontconfig, as the desktop's other programs do, which family a
// name stands for, so that every window gets the same family by its own name.

// The family fontconfig gives for the font's family; the name itself when fontconfig has
// nothing better to say. The answer is kept in the user's settings with fontconfigStamp().
QString concreteFamily(const QFont& font);

// A fingerprint of what fontconfig's answers depend on: its configuration files, the font
// folders, the languages.
QString fontconfigStamp();

// The font with its family named as the family it stands for; style and size unchanged.
QFont withConcreteFamily(QFont font);

// Before the first window: the application's font by its family's own name, so that the
// bold and italic every window derives from it are found at once.
void useConcreteApplicationFont();

// The desktop's fixed-pitch font at the size the player lists use.
QFont fixedListFont();
// `list` in fixedListFont(), its lines tall enough for the marks over a capital.
void useFixedListFont(QListWidget* list);

}  // namespace parvane

#pragma once

#include <gtest/gtest.h>

#include <QComboBox>
#include <QString>

#include "handicap/review_window.h"
#include "support/ui/window_fixture.h"
#include "ui/window_ids.h"

namespace parvane::test {

// Opens the handicap review window on the players of the current file, as its command does.
inline ReviewWindow* openReview(WindowFixture& f) {
    f.session.countPlayers();
    auto* w = qobject_cast<ReviewWindow*>(f.windows.open(win::hcpp));
    EXPECT_NE(w, nullptr);
    return w;
}

// Picks a player by name in the review window's list, as a user choosing it does.
inline void pickReviewPlayer(WindowFixture& f, ReviewWindow* w, const QString& name) {
    auto* combo = f.child<QComboBox>(w, "Combo1");
    const int i = combo->findText(name);
    ASSERT_GE(i, 0) << name.toStdString();
    combo->setCurrentIndex(i);
    emit combo->activated(i);
}

}  // namespace parvane::test

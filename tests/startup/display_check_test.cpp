/*
 * Runs displayAvailable over a table of environments and compares each answer with the row's
 * expected value; a row passes when a platform it asks for can draw, either on a display that is
 * set or, like offscreen, on none.
 */
#include "startup/display_check.h"

#include <gtest/gtest.h>

namespace parvane {
namespace {

TEST(DisplayCheck, AWindowNeedsADisplayUnlessThePlatformDrawsNowhere) {
    const struct {
        const char* name;
        // Order: platform variable, X display, Wayland display, program arguments. In the row with
        // xcb;wayland and :1, one usable choice is enough, so true is expected.
        DisplayEnvironment env;
        bool available;
    } cases[] = {
        {"nothing set", {"", "", "", {}}, false},
        {"X display", {"", ":0", "", {}}, true},
        {"Wayland", {"", "", "wayland-0", {}}, true},
        {"offscreen, no display", {"offscreen", "", "", {}}, true},
        {"offscreen with options", {"offscreen:size=800x600", "", "", {}}, true},
        {"xcb asked for, Wayland only", {"xcb", "", "wayland-0", {}}, false},
        {"wayland asked for, X only", {"wayland", ":0", "", {}}, false},
        {"list of choices", {"xcb;wayland", ":1", "", {}}, true},
        {"-platform wins over the variable", {"xcb", "", "", {"-platform", "offscreen"}}, true},
        {"-platform needing a display", {"offscreen", "", "", {"-platform", "xcb"}}, false},
        {"-platform without a name", {"", "", "", {"-platform"}}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(displayAvailable(c.env), c.available) << c.name;
}

}  // namespace
}  // namespace parvane

#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace parvane {

// What the environment says about the screen before Qt is asked for one: the platform
// chosen (QT_QPA_PLATFORM, or `-platform NAME` among the arguments, which wins) and the
// display variables. Qt aborts with a core dump when its platform finds no display, so the
// program checks first.
struct DisplayEnvironment {
    std::string platform;  // QT_QPA_PLATFORM, empty when unset
    std::string display;   // DISPLAY
    std::string wayland;   // WAYLAND_DISPLAY
    std::vector<std::string> arguments;
};

// True when a window can be shown: a platform that needs no display server (offscreen,
// minimal, a frame buffer, VNC), or a set DISPLAY or WAYLAND_DISPLAY.
bool displayAvailable(const DisplayEnvironment& env);

// The one line said when there is none.
inline constexpr const char* kNoDisplayMessage =
    "parvane: no display to show its windows on (DISPLAY and WAYLAND_DISPLAY are not set); "
    "start it from a desktop session";

}  // namespace parvane

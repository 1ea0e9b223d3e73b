#include "startup/display_check.h"

#include <array>

namespace parvane {

bool displayAvailable(const DisplayEnvironment& env) {
    std::string_view platform = env.platform;
    for (std::size_t i = 0; i + 1 < env.arguments.size(); ++i)
        if (env.arguments[i] == "-platform" || env.arguments[i] == "--platform")
            platform = env.arguments[i + 1];
    // Options follow the name after a colon ("offscreen:size=800x600"); "xcb;wayland" is a list
    // of choices, and only the first matters for what needs a display.
    platform = platform.substr(0, platform.find_first_of(":;"));
    constexpr std::array<std::string_view, 6> serverless = {"offscreen", "minimal", "vnc",
                                                            "linuxfb",   "eglfs",   "vkkhrdisplay"};
    for (std::string_view p : serverless)
        if (platform == p) return true;
    if (platform == "xcb") return !env.display.empty();
    if (platform.starts_with("wayland")) return !env.wayland.empty();
    return !env.display.empty() || !env.wayland.empty();
}

}  // namespace parvane

#pragma once

namespace parvane {

class Session;
class Prompter;
class PrintDialogs;
class WindowRegistry;
class ScorWindow;

// What every window is built with: the shared state, the message boxes, the print
// dialogs, and the one place that opens windows. `main` is the main window once it exists.
struct AppContext {
    Session& session;
    Prompter& prompter;
    PrintDialogs& printDialogs;
    WindowRegistry& windows;
    ScorWindow* main = nullptr;
};

}  // namespace parvane

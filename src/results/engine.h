#pragma once

#include <functional>
#include <string>

namespace parvane {

class Session;
class Printout;
class ResultGrid;

// Where a result goes: the results grid ("D") or the printer ("P").
enum class Output { Display, Print };

// Everything an engine run needs. The engine computes first (which may write records), then
// asks for the printout or the grid, lays out its body, and returns. Laying out is kept
// apart from computing: each engine has a function that returns its ranked entries.
struct EngineRun {
    Session& session;
    Output output = Output::Display;
    // Display: the grid of the results window, already laid out by setgrid, with the cells
    // of earlier runs kept.
    ResultGrid* grid = nullptr;
    // Print: shows the printer and font dialogs and returns the printout to lay out, or null
    // when the user cancelled (the run then ends quietly with no output).
    std::function<Printout*()> startprint;
    // Display: called once the caption is set, to show the results window.
    std::function<void(const std::string& caption)> showGrid;
    std::function<void()> beep;
    // Set by the engine when it produced a printout that is ready to go to the printer.
    bool printed = false;
};

// Mode letter of the sort: "G" gross, "N" net.
inline char modeLetter(int sortMethod) {
    return sortMethod == 1 ? 'G' : 'N';
}

}  // namespace parvane

// Times the results window showing a run: the cells a run leaves in the window's grid taken to
// the screen (refresh and the paint it asks for), at 12, 240 (the largest league) and 1,000
// players. Each pass shows the other of two results, so every cell changes as between a gross
// and a net run. Offscreen, so it runs without a display:
//   build/bench/parvane_grid_bench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPagedPaintDevice>
#include <QTemporaryDir>
#include <filesystem>
#include <string>

#include "results/result_grid.h"
#include "results/results_window.h"
#include "storage/session.h"
#include "ui/app_context.h"
#include "ui/print_dialogs.h"
#include "ui/prompter.h"
#include "ui/window_registry.h"

namespace {

using namespace parvane;

// Nothing is asked while the grid is shown; a box would stop the bench, so none is shown.
class SilentPrompter : public Prompter {
public:
    using Prompter::ask;
    Answer ask(const QString&, const QString&, Buttons, Icon) override { return Answer::Ok; }
    void beep() override {}
};

class NoPrintDialogs : public PrintDialogs {
public:
    PrintTarget choose(QWidget*) override { return {}; }
    PreviewEnd preview(PrintTarget&, const PaintDocument&, QWidget*) override { return PreviewEnd::Closed; }
};

// The rows an individual result writes: place, player, gross, handicap and net, the order
// turned round on every other pass.
void writeResult(ResultGrid& grid, int players, bool net) {
    grid.caption = net ? "Net Sort -  Standard  Individual" : "Gross Sort -  Standard  Individual";
    for (int k = 0; k < players; ++k) {
        const int who = net ? players - 1 - k : k;
        const int row = k + 1;
        grid.set(row, net ? 1 : 0, std::to_string(k + 1));
        grid.set(row, net ? 0 : 1, "");
        grid.set(row, 2, " PLAYER " + std::to_string(who + 1));
        grid.set(row, 3, std::to_string(70 + who % 30));
        grid.set(row, 4, std::to_string(who % 25));
        grid.set(row, 5, std::to_string(60 + who % 30));
    }
}

// What a window needs to be built, without a screen to ask anything on.
struct Desk {
    Desk() : session(std::filesystem::path(folder.path().toStdString())) { windows.setContext(&ctx); }
    QTemporaryDir folder;
    Session session;
    SilentPrompter prompter;
    NoPrintDialogs printDialogs;
    WindowRegistry windows;
    AppContext ctx{session, prompter, printDialogs, windows};
};

// A run into the open results window.
void BM_GridToScreen(benchmark::State& state) {
    const int players = static_cast<int>(state.range(0));
    Desk desk;
    desk.session.PlayerCount = players;
    ResultsWindow window(desk.ctx);
    window.show();
    QApplication::processEvents();
    bool net = false;
    for (auto _ : state) {
        net = !net;
        writeResult(window.grid(), players, net);
        window.refresh();
        window.repaint();
        QApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * players);
}

// A run that opens the results window, as a run from the selection window does when the grid
// is closed: the window built, laid out for the players, filled, shown and painted.
void BM_GridInANewWindow(benchmark::State& state) {
    const int players = static_cast<int>(state.range(0));
    Desk desk;
    desk.session.PlayerCount = players;
    for (auto _ : state) {
        ResultsWindow window(desk.ctx);
        writeResult(window.grid(), players, true);
        window.refresh();
        window.show();
        window.repaint();
        QApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * players);
}

}  // namespace

BENCHMARK(BM_GridToScreen)->Arg(12)->Arg(240)->Arg(1000)->ArgName("players")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridInANewWindow)
    ->Arg(12)
    ->Arg(240)
    ->Arg(1000)
    ->ArgName("players")
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

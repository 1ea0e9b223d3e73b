// Writes the demo league into a folder: parvane_demo_league FOLDER
#include <cstdio>
#include <string>

#include "demo_league_maker.h"

// Passes its single folder argument to writeDemoLeague() and turns the outcome into an exit code:
// 0 with a summary, 1 with the routine's message, 2 when the argument count is wrong.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argc > 0 ? argv[0] : "parvane_demo_league");
        return 2;
    }
    const parvane::demo::DemoResult r = parvane::demo::writeDemoLeague(argv[1]);
    if (!r.ok()) {
        std::fprintf(stderr, "parvane_demo_league: %s\n", r.message.c_str());
        return 1;
    }
    std::printf("%s: Settings.fpl, Courses.fpl and %s with %d players\n", argv[1],
                parvane::demo::kCompetitionFile, parvane::demo::kDemoPlayers);
    return 0;
}

// Writes the demo league into a folder:
//   parvane_demo_league [--players N] [--groups G] FOLDER
// Without the options, the twelve players of the demo in four groups; with them, a league of
// N players (12 to 240) in G groups (4 to 20), the largest for the timings and the benchmark.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "demo_league_maker.h"

namespace {

int usage(const char* self) {
    std::fprintf(stderr, "usage: %s [--players N] [--groups G] FOLDER\n", self);
    return 2;
}

// A whole number of digits, or -1.
int number(const char* text) {
    if (!text || !*text) return -1;
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    return *end == '\0' && v >= 0 && v <= 100000 ? static_cast<int>(v) : -1;
}

}  // namespace

int main(int argc, char** argv) {
    const char* self = argc > 0 ? argv[0] : "parvane_demo_league";
    int players = parvane::demo::kDemoPlayers;
    int groups = parvane::demo::kDemoGroups;
    const char* folder = nullptr;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--players" || arg == "--groups") && i + 1 < argc) {
            const int v = number(argv[++i]);
            if (v < 0) return usage(self);
            (arg == "--players" ? players : groups) = v;
        } else if (!folder && !arg.empty() && arg[0] != '-') {
            folder = argv[i];
        } else {
            return usage(self);
        }
    }
    if (!folder) return usage(self);
    const parvane::demo::DemoResult r = parvane::demo::writeDemoLeague(folder, players, groups);
    if (!r.ok()) {
        std::fprintf(stderr, "parvane_demo_league: %s\n", r.message.c_str());
        return 1;
    }
    std::printf("%s: Settings.fpl, Courses.fpl and %s with %d players in %d groups, %d games in the season\n",
                folder, parvane::demo::kCompetitionFile, players, groups, parvane::demo::kSeasonGamesPlayed);
    return 0;
}

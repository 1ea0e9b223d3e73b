#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "report/printout.h"
#include "storage/records.h"

namespace parvane::test {

using Holes = std::array<std::int16_t, 18>;
using Lines = std::vector<std::string>;

inline Holes holeList(std::initializer_list<int> values) {
    Holes h{};
    std::size_t i = 0;
    for (int v : values)
        if (i < 18) h[i++] = static_cast<std::int16_t>(v);
    return h;
}
inline Holes everyHole(int v) {
    Holes h{};
    h.fill(static_cast<std::int16_t>(v));
    return h;
}

// The players of a competition file in memory, with totals made as Save makes them: the
// gross is the hole sum less the countback fraction, the net the net-hole sum (or, without
// net holes, the gross less the course handicap) less the same fraction.
struct Roster {
    std::vector<PlayerRecord> players;

    PlayerRecord& add(const std::string& name, int group, const Holes& gross, int handicap = 0,
                      const Holes& net = {}, bool inPlay = true, double countback = 0) {
        PlayerRecord p = blankPlayerRecord();
        p.PlayerName.set(name);
        p.InPlay.set(inPlay ? "Y" : "N");
        p.GroupNumber = static_cast<std::int16_t>(group);
        p.CourseHandicap = static_cast<std::int16_t>(handicap);
        p.HoleScores = gross;
        p.NetHoleScores = net;
        int g = 0, n = 0;
        bool hasNet = false;
        for (std::size_t h = 0; h < 18; ++h) {
            g += gross[h];
            n += net[h];
            hasNet = hasNet || net[h] != 0;
        }
        if (g > 0) {
            p.GrossTotal = g - countback;
            p.NetTotal = (hasNet ? n : g - handicap) - countback;
        }
        players.push_back(p);
        return players.back();
    }

    // A round typed as a total alone: no hole scores.
    PlayerRecord& addTotalOnly(const std::string& name, int group, int gross, int handicap = 0) {
        PlayerRecord& p = add(name, group, Holes{}, handicap);
        p.GrossTotal = gross;
        p.NetTotal = gross - handicap;
        return p;
    }
};

// Every line of a printout with its bold runs marked, pages one after another.
inline Lines markupLines(const Printout& p) {
    Lines out;
    for (const Printout::Page& page : p.pages())
        for (const Printout::Line& l : page.lines) out.push_back(l.markup());
    return out;
}

}  // namespace parvane::test

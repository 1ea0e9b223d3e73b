#pragma once

#include <string>

#include "storage/league_options.h"
#include "storage/league_settings.h"
#include "storage/selection.h"

namespace parvane {

// The playing-handicap allowance a format nets with. A league that has not chosen an
// allowance for each format nets every format with its one allowance, exactly as score entry
// stores the nets; one that has takes each format's own.
enum class AllowancePlay {
    Stroke,         // individual stroke play (Standard, its group totals and groups)
    Stableford,     // Stableford and modified Stableford
    FourBall,       // best ball stroke play
    MatchPlay,      // individual match play
    FourBallMatch,  // four-ball match play
    Skins,          // as the league decides
    Quota,          // quota points keep the one allowance: no per-format figure for them
    OwnDeduction,   // Callaway and Hidden Hole: the format's own table takes the place of a handicap
};
AllowancePlay allowancePlayOf(Format format, Grouping grouping);

struct Allowance {
    bool applies = true;        // false: the format nets with its own deduction
    int percent = 100;          // of the course handicap
    bool ofDifference = false;  // match play: the lower player plays off 0, the other off the difference
    bool perFormat = false;     // the league's allowance of this format, not its one allowance
    bool operator==(const Allowance&) const = default;
};
Allowance allowanceFor(Format format, Grouping grouping, const LeagueOptions& options,
                       const LeagueSettings& league);
Allowance allowanceOfPlay(AllowancePlay play, const LeagueOptions& options, const LeagueSettings& league);

// Whether score entry's stored nets are this allowance's: they are worked at the league's one
// allowance with each player's own handicap.
bool netsAsStored(const Allowance& a, const LeagueSettings& league);

// The note a result carries under its ranking: "Allowance 95%", "Allowance 100% of the
// difference". Empty where nothing needs saying: a format netting with its own deduction,
// and a league on its one allowance at 100 % (every player's whole handicap, as always).
std::string allowanceNote(const Allowance& a);
// Whether a grid title is such a note.
bool isAllowanceNote(const std::string& title);

}  // namespace parvane

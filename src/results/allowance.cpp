#include "results/allowance.h"

#include <algorithm>

#include "storage/numbers.h"

namespace parvane {

namespace {
constexpr const char* kNotePrefix = "Allowance ";
}

AllowancePlay allowancePlayOf(Format format, Grouping grouping) {
    // Every grouping of a format so far plays it as its players do: group totals of Standard
    // add stroke play nets, best ball is four-ball stroke play. The grouping is taken so that
    // a four-ball match play format can be told from single matches by it.
    switch (format) {
        case Format::Callaway:
        case Format::HiddenHole:
            return AllowancePlay::OwnDeduction;
        case Format::Skins:
            return AllowancePlay::Skins;
        case Format::QuotaPoints:
            return AllowancePlay::Quota;
        case Format::BestBall:
            return AllowancePlay::FourBall;
        case Format::MatchPlay:
            // By group totals each group's best ball meets another's: four-ball match play.
            return grouping == Grouping::GroupTotals ? AllowancePlay::FourBallMatch
                                                     : AllowancePlay::MatchPlay;
        case Format::Stableford:
        case Format::ModifiedStableford:
            return AllowancePlay::Stableford;
        case Format::Standard:
            break;
    }
    return AllowancePlay::Stroke;
}

Allowance allowanceOfPlay(AllowancePlay play, const LeagueOptions& o, const LeagueSettings& league) {
    Allowance a;
    if (play == AllowancePlay::OwnDeduction) {
        a.applies = false;
        a.percent = 0;
        return a;
    }
    a.percent = std::clamp(league.AllowancePercent, 1, 100);
    if (!o.AllowancesChosen || play == AllowancePlay::Quota) return a;
    a.perFormat = true;
    switch (play) {
        case AllowancePlay::Stroke:
            a.percent = o.AllowanceStroke;
            break;
        case AllowancePlay::Stableford:
            a.percent = o.AllowanceStableford;
            break;
        case AllowancePlay::FourBall:
            a.percent = o.AllowanceFourBall;
            break;
        case AllowancePlay::MatchPlay:
            a.percent = o.AllowanceMatchPlay;
            a.ofDifference = true;
            break;
        case AllowancePlay::FourBallMatch:
            a.percent = o.AllowanceFourBallMatch;
            break;
        case AllowancePlay::Skins:
            a.percent = o.AllowanceSkins;
            break;
        case AllowancePlay::Quota:
        case AllowancePlay::OwnDeduction:
            break;
    }
    // A figure read from a file some other program wrote stays a percentage the arithmetic
    // handles; 0 would be a gross result called net.
    a.percent = std::clamp(a.percent, 1, 100);
    return a;
}

Allowance allowanceFor(Format format, Grouping grouping, const LeagueOptions& options,
                       const LeagueSettings& league) {
    return allowanceOfPlay(allowancePlayOf(format, grouping), options, league);
}

bool netsAsStored(const Allowance& a, const LeagueSettings& league) {
    return a.applies && !a.ofDifference && a.percent == std::clamp(league.AllowancePercent, 1, 100);
}

std::string allowanceNote(const Allowance& a) {
    if (!a.applies) return {};
    if (!a.perFormat && a.percent == 100) return {};
    return kNotePrefix + plainInteger(a.percent) + "%" + (a.ofDifference ? " of the difference" : "");
}

bool isAllowanceNote(const std::string& title) {
    return title.rfind(kNotePrefix, 0) == 0;
}

}  // namespace parvane

#include "storage/league_options.h"

namespace parvane {

LeagueOptions withRecommendedAllowances(LeagueOptions o) {
    const LeagueOptions recommended;
    o.AllowancesChosen = true;
    o.AllowanceStroke = recommended.AllowanceStroke;
    o.AllowanceStableford = recommended.AllowanceStableford;
    o.AllowanceFourBall = recommended.AllowanceFourBall;
    o.AllowanceMatchPlay = recommended.AllowanceMatchPlay;
    o.AllowanceFourBallMatch = recommended.AllowanceFourBallMatch;
    return o;
}

}  // namespace parvane

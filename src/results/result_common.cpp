/*
 * Holds the rules the results share: stable ordering of work lists, numbering of places with ties,
 * the handicap worked from a round, and the wording of places and unranked cards. A ranking sorts
 * its entries first and then has sharedPlaces number them, since ties are found only between
 * neighbours. The text helpers differ by output, as a tie is marked with T in one and = in the
 * other.
 */
#include "results/result_common.h"

#include <algorithm>
#include <cmath>

#include "handicap/handicap.h"
#include "report/report_text.h"
#include "results/engine.h"
#include "storage/numbers.h"

namespace parvane {

void sortAscending(WorkList& list) {
    std::stable_sort(list.begin(), list.end(), [](const WorkEntry& a, const WorkEntry& b) {
        // A NaN total compares with nothing, which would leave the order undefined; such a
        // record goes after every real score, in file order.
        const bool an = std::isnan(a.value), bn = std::isnan(b.value);
        // A number against a NaN gives true and the reverse false; two NaNs give false both ways,
        // so they count as equal and the stable sort keeps their order.
        if (an || bn) return !an && bn;
        return a.value < b.value;
    });
}

void sortDescending(QuotaWorkList& list) {
    std::stable_sort(list.begin(), list.end(),
                     [](const QuotaEntry& a, const QuotaEntry& b) { return a.value > b.value; });
}

WorkList sortscores(const EngineInput& in, Basis basis) {
    WorkList list;
    const std::vector<PlayerRecord>& all = in.players();
    list.reserve(all.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        const PlayerRecord& p = all[i];
        if (!p.hasRound() || !p.inPlay()) continue;
        // Record numbers start at 1, so index 0 is record 1.
        list.push_back({basis == Basis::Gross ? p.GrossTotal : p.NetTotal, static_cast<int>(i) + 1});
    }
    sortAscending(list);
    return list;
}

const ColumnHeader& pointsColumns() {
    static const ColumnHeader columns{"   GR  NT NAME                              GRS    NET",
                                      "  --- --- ----                              ---    ---"};
    return columns;
}

std::vector<Place> sharedPlaces(std::size_t n, int first,
                                const std::function<bool(std::size_t)>& levelWithPrevious) {
    std::vector<Place> places(n);
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0 && levelWithPrevious(i)) {
            // Copying the previous number carries it through a longer tie, and the entry before is
            // marked too because it was placed before the tie was known.
            places[i] = {places[i - 1].number, true};
            places[i - 1].shared = true;
        } else {
            // The number comes from the position, so three level on 2nd give 1, 2, 2, 2, 5.
            places[i] = {first + static_cast<int>(i), false};
        }
    }
    return places;
}

int workedHandicap(double grossTotal, double netTotal, int courseHandicap) {
    // Written as a negated test so that a NaN gross also falls back to the course handicap.
    if (!(grossTotal > 0) || !std::isfinite(grossTotal) || !std::isfinite(netTotal)) return courseHandicap;
    // Each total is rounded before subtracting: 84.5 and 71.5 become 84 and 72, giving 12 rather
    // than 13.
    return clampInt16(roundHalfEven(grossTotal) - roundHalfEven(netTotal));
}

std::string handicapCell(int worked, int courseHandicap) {
    if (worked == courseHandicap) return handicapText(worked);
    return handicapText(worked) + " (" + handicapText(courseHandicap) + ")";
}

std::string notRankedTitle(const LeftOut& left) {
    const char* why = "total only";
    switch (left.reason) {
        case LeftOutReason::TotalOnly:
            why = "total only";
            break;
        case LeftOutReason::NoPoints:
            why = "no points";
            break;
        case LeftOutReason::NoHolesWon:
            why = "no holes won";
            break;
    }
    // \x97 is the long dash in code page 1252.
    return std::string("Not ranked: ") + why + " \x97 " + plainInteger(left.cards) +
           (left.cards == 1 ? " player" : " players");
}

std::string placeText(int place, bool shared) {
    return (shared ? "T" : "") + plainInteger(place);
}

std::string printedPlace(int place, bool shared, int width) {
    // The mark follows the padded number, so digits stay aligned and a shared place is one
    // character longer than `width`.
    return fmtint(place, width) + (shared ? "=" : "");
}

}  // namespace parvane

#include "handicap/handicap_explain.h"

#include <algorithm>
#include <cmath>

#include "storage/numbers.h"

namespace parvane {
namespace {

constexpr int kFirstIndexAt = 5;

const char* methodName(HandicapMethod m) {
    return m == HandicapMethod::Usga ? "USGA" : "RCGA";
}

}  // namespace

std::string oneDecimal(float v) {
    // A damaged file can hold any float; beyond this no tenth would fit a whole number.
    if (!std::isfinite(v) || std::fabs(v) > 1e9f) return "?";
    // Whole tenths, so the text never depends on the desktop's locale.
    const long long tenths = roundHalfEven(static_cast<double>(v) * 10);
    const long long whole = tenths < 0 ? -tenths : tenths;
    return (tenths < 0 ? "-" : "") + std::to_string(whole / 10) + "." + std::to_string(whole % 10);
}

bool IndexExplanation::counts(int slot) const {
    return std::find(countingSlots.begin(), countingSlots.end(), slot) != countingSlots.end();
}

IndexExplanation explainIndex(const PlayerRecord& p, HandicapMethod method) {
    IndexExplanation e;
    for (std::int16_t s : p.RoundScores)
        if (s != 0) ++e.rounds;
    const IndexSelection sel = selectDifferentials(p, method);
    e.countable = static_cast<int>(sel.countable.size());

    if (sel.used == 0) {
        // An index typed on the player form, or left from before rounds were removed, stands
        // until the rounds give one.
        const bool standing = p.HandicapIndex != 0;
        std::string line = std::string(standing ? "No index from the rounds yet: " : "No index yet: ") +
                           std::to_string(e.countable) + " of " + std::to_string(kFirstIndexAt) + " rounds";
        const int without = e.rounds - e.countable;
        if (without > 0)
            line += " (" + std::to_string(without) + (without == 1 ? " round has" : " rounds have") +
                    " no differential)";
        if (standing) line += "; the stored " + oneDecimal(p.HandicapIndex) + " stands";
        e.line = line;
        return e;
    }

    e.countingSlots = sel.usedSlots();
    e.index = static_cast<float>(static_cast<double>(sel.indexTenths()) / 10);
    std::string line = "Index " + oneDecimal(e.index) + " (" + methodName(method) + "): the lowest " +
                       std::to_string(sel.used) + " of " + std::to_string(e.countable) +
                       " differentials, averaged, \u00d7 0.96";
    if (sel.uncappedIndexTenths > kMaximumIndexTenths) line += ", capped at " + oneDecimal(kMaximumIndex);
    // The player form can set an index by hand after the rounds gave theirs.
    if (p.HandicapIndex != e.index) line += "; stored: " + oneDecimal(p.HandicapIndex);
    e.line = line;
    return e;
}

}  // namespace parvane

/*
 * Turns player records into the flat Roster that results are worked from, and puts a format's
 * computed figures into the run's records. rewritePlayers is the writing side, and scoreNets
 * builds on it to give a sorted list of nets; readRoster is the reading side and sees those
 * figures only when called afterwards. Index i stands for record i + 1, in the players as in the
 * groups kept beside them. GroupTable separately holds a short list of group totals and orders it.
 */
#include "results/roster.h"

#include <algorithm>

#include "results/engine.h"
#include "results/group_buckets.h"
#include "storage/numbers.h"

namespace parvane {

bool hasHoleScores(const std::array<std::int16_t, 18>& holes) {
    return std::any_of(holes.begin(), holes.end(), [](std::int16_t h) { return h > 0; });
}

bool isNineHoleCard(const std::array<std::int16_t, 18>& holes) {
    bool front = false, back = false;
    for (std::size_t h = 0; h < 18; ++h)
        if (holes[h] > 0) (h < 9 ? front : back) = true;
    // Scores on both nines make the flags equal, and so does a card with none, so neither is a
    // nine-hole card; a single score on hole 12 alone is.
    return front != back;
}

bool countsOnHoles(const PlayerRecord& p) {
    return p.hasRound() && p.inPlay() && hasHoleScores(p.HoleScores);
}

const RosterPlayer* Roster::byRecord(int record) const {
    if (record < 1 || record > static_cast<int>(players.size())) return nullptr;
    return &players[static_cast<std::size_t>(record - 1)];
}

int Roster::highestGroup() const {
    // Without the namespace, the member's own name would hide the free function.
    return parvane::highestGroup(groups);
}

int Roster::highestGroupInPlay() const {
    int best = 0;
    for (const RosterPlayer& p : players)
        if (p.inPlay) best = std::max<int>(best, p.group);
    return best;
}

GroupBuckets Roster::countedOnHolesByGroup() const {
    // Uncounted players keep their place with group 0, outside groups 1 and up, so positions still
    // match record numbers.
    std::vector<std::int16_t> counted(groups.size(), 0);
    for (std::size_t i = 0; i < players.size(); ++i)
        if (players[i].countedOnHoles()) counted[i] = groups[i];
    return GroupBuckets(counted, highestGroup());
}

Roster readRoster(const std::vector<PlayerRecord>& all) {
    Roster r;
    const std::size_t n = all.size();
    r.players.resize(n);
    r.groups.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        RosterPlayer& m = r.players[i];
        m.record = static_cast<int>(i) + 1;
        const PlayerRecord& p = all[i];
        m.name = p.PlayerName;
        m.inPlay = p.inPlay();
        m.hasRound = p.hasRound();
        m.holeScores = hasHoleScores(p.HoleScores);
        m.group = p.GroupNumber;
        m.courseHandicap = p.CourseHandicap;
        const RoundPosting posted = roundPosting(p);
        m.roundCourseHandicap =
            posted.state == RoundPosting::State::NotPosted ? p.CourseHandicap : posted.courseHandicap;
        m.holes = p.HoleScores;
        m.netHoles = p.NetHoleScores;
        m.grossTotal = p.GrossTotal;
        m.netTotal = p.NetTotal;
        m.quotaPointsGross = p.QuotaPointsGross;
        m.quotaPointsNet = p.QuotaPointsNet;
        m.callawayDeduction = p.CallawayDeduction;
        m.callawayNet = p.CallawayNet;
        m.hiddenHoleHandicap = p.HiddenHoleHandicap;
        m.hiddenHoleNet = p.HiddenHoleNet;
        m.doubleParReduction = p.DoubleParReduction;
        r.groups[i] = p.GroupNumber;
    }
    return r;
}

Roster readRoster(const EngineInput& in) {
    Roster r = readRoster(in.players());
    // A list of another length cannot be matched to the records by position and is ignored,
    // leaving each record's own group. Both copies of the group change together, or buckets and
    // players would disagree.
    if (in.groupsPlayedFor && in.groupsPlayedFor->size() == r.players.size())
        for (std::size_t i = 0; i < r.players.size(); ++i) {
            r.players[i].group = (*in.groupsPlayedFor)[i];
            r.groups[i] = (*in.groupsPlayedFor)[i];
        }
    return r;
}

bool rewritePlayers(const EngineInput& in, const std::function<bool(PlayerRecord&, int record)>& update,
                    const std::function<void(const PlayerRecord&, int record)>& counted) {
    // Updates work on a copy, so a run whose figures were lost can return with its records
    // untouched even though update has run on each.
    std::vector<PlayerRecord> all = in.players();
    std::vector<char> isCounted(all.size(), 0);
    for (std::size_t i = 0; i < all.size(); ++i)
        isCounted[i] = update(all[i], static_cast<int>(i) + 1) ? 1 : 0;
    // The file kept none of these figures: the run goes on with the records it holds.
    if (in.figuresLost) return false;
    in.figures = std::move(all);
    // Counting waits until the new records are in place, so the callback gets references into
    // in.figures rather than into the moved-from copy.
    if (counted)
        for (std::size_t i = 0; i < in.figures->size(); ++i)
            if (isCounted[i]) counted((*in.figures)[i], static_cast<int>(i) + 1);
    return true;
}

WorkList scoreNets(const EngineInput& in,
                   const std::function<bool(PlayerRecord&, const std::array<std::int16_t, 18>& pars)>& score,
                   double PlayerRecord::*net) {
    WorkList nets;
    const std::size_t n = in.players().size();
    if (n == 0) {
        if (in.beep) in.beep();
        return nets;
    }
    const auto pars = in.league.workingCourse().Pars;
    nets.reserve(n);
    // A run whose figures were lost ranks nobody on them: `counted` is not called then.
    rewritePlayers(
        in, [&](PlayerRecord& p, int) { return score(p, pars); },
        [&](const PlayerRecord& p, int record) {
            // The net is read from the rewritten record through the member pointer, so one pass
            // serves formats that store their net in different fields.
            nets.push_back({p.*net, record});
        });
    sortAscending(nets);
    return nets;
}

void GroupTable::append(long long total, int group) {
    if (m_entries.size() < Capacity) m_entries.push_back({clampInt16(total), clampInt16(group)});
}

void GroupTable::sortDescending() {
    // The comparison is strict and the sort stable: totals 5, 7, 5 appended for groups 1, 2, 3
    // come out as groups 2, 1, 3.
    std::stable_sort(m_entries.begin(), m_entries.end(),
                     [](const GroupTotal& a, const GroupTotal& b) { return a.total > b.total; });
}

void GroupTable::sortAscending() {
    std::stable_sort(m_entries.begin(), m_entries.end(),
                     [](const GroupTotal& a, const GroupTotal& b) { return a.total < b.total; });
}

}  // namespace parvane

#include "results/roster.h"

#include <algorithm>

#include "results/group_buckets.h"
#include "storage/numbers.h"
#include "storage/session.h"

namespace parvane {

bool hasHoleScores(const std::array<std::int16_t, 18>& holes) {
    return std::any_of(holes.begin(), holes.end(), [](std::int16_t h) { return h > 0; });
}

bool isNineHoleCard(const std::array<std::int16_t, 18>& holes) {
    bool front = false, back = false;
    for (std::size_t h = 0; h < 18; ++h)
        if (holes[h] > 0) (h < 9 ? front : back) = true;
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
    return parvane::highestGroup(groups);
}

int Roster::highestGroupInPlay() const {
    int best = 0;
    for (const RosterPlayer& p : players)
        if (p.inPlay) best = std::max<int>(best, p.group);
    return best;
}

GroupBuckets Roster::countedOnHolesByGroup() const {
    std::vector<std::int16_t> counted(groups.size(), 0);
    for (std::size_t i = 0; i < players.size(); ++i)
        if (players[i].countedOnHoles()) counted[i] = groups[i];
    return GroupBuckets(counted, highestGroup());
}

Roster readRoster(Session& s) {
    Roster r;
    const int n = s.countPlayers();
    r.players.resize(static_cast<std::size_t>(n));
    r.groups.resize(static_cast<std::size_t>(n));
    // Decoded once for every pass of the run (see RecordFile::records()).
    const std::vector<PlayerRecord>& all = s.competitionFile.records();
    for (int i = 1; i <= n && static_cast<std::size_t>(i) <= all.size(); ++i) {
        RosterPlayer& m = r.players[static_cast<std::size_t>(i - 1)];
        m.record = i;
        const PlayerRecord& p = all[static_cast<std::size_t>(i - 1)];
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
        r.groups[static_cast<std::size_t>(i - 1)] = p.GroupNumber;
    }
    // The working record is the last one, as after any walk.
    if (n > 0) static_cast<void>(s.readPlayer(n));
    return r;
}

bool rewritePlayers(Session& s, const std::function<bool(PlayerRecord&, int record)>& update,
                    const std::function<void(const PlayerRecord&, int record)>& counted) {
    const int n = s.countPlayers();
    if (n == 0) return s.competitionFile.sync() && !s.competitionFile.inScratch();
    // Each record is decoded once, changed, and encoded once into the one new content of the
    // file, which is committed once: whole or not at all.
    std::vector<PlayerRecord> all = s.competitionFile.takeRecords();
    std::vector<char> isCounted(all.size(), 0);
    for (std::size_t i = 0; i < all.size(); ++i)
        isCounted[i] = update(all[i], static_cast<int>(i) + 1) ? 1 : 0;
    const PlayerRecord lastChanged = all.empty() ? blankPlayerRecord() : all.back();
    if (!s.competitionFile.rewriteAll(std::move(all))) {
        if (s.competitionFile.refusedWith() != 0 && !s.competitionFile.inScratch()) {
            // Refused before anything was written: no figure is stored, none is counted, and
            // the working record is the last one as the file holds it.
            if (!s.competitionFile.sync()) {
                s.player = lastChanged;
                return false;
            }
            static_cast<void>(s.readPlayer(n));
            return false;
        }
        // Only figures the file took are counted: after a failed commit it holds none of them.
        s.player = lastChanged;
        return false;
    }
    if (counted) {
        const std::vector<PlayerRecord>& stored = s.competitionFile.records();
        for (std::size_t i = 0; i < stored.size(); ++i)
            if (isCounted[i]) counted(stored[i], static_cast<int>(i) + 1);
    }
    // The working record is the last one, as after any walk.
    static_cast<void>(s.readPlayer(n));
    // A run that may not store works on what is held (see runEngine): everyone is counted,
    // and nothing reached the file.
    return !s.competitionFile.inScratch();
}

WorkList scoreNets(Session& s, const std::function<void()>& beep,
                   const std::function<bool(PlayerRecord&, const std::array<std::int16_t, 18>& pars)>& score,
                   double PlayerRecord::*net, const std::function<void()>& notStored) {
    WorkList nets;
    const int n = s.countPlayers();
    if (n == 0) {
        if (beep) beep();
        return nets;
    }
    // A course file that cannot be read leaves the working course: the one last loaded for
    // this competition file.
    if (s.CurrentCourseNumber >= 1) static_cast<void>(s.readCourse(s.CurrentCourseNumber));
    const auto pars = s.course.Pars;
    nets.reserve(static_cast<std::size_t>(n));
    // A record that could not be stored is skipped, as bad data is; the rest still rank, and
    // the run says so.
    const bool stored = rewritePlayers(
        s, [&](PlayerRecord& p, int) { return score(p, pars); },
        [&](const PlayerRecord& p, int record) {
            nets.push_back({p.*net, record});
        });
    if (!stored && notStored) notStored();
    sortAscending(nets);
    return nets;
}

void GroupTable::append(long long total, int group) {
    if (m_entries.size() < Capacity) m_entries.push_back({clampInt16(total), clampInt16(group)});
}

void GroupTable::sortDescending() {
    std::stable_sort(m_entries.begin(), m_entries.end(),
                     [](const GroupTotal& a, const GroupTotal& b) { return a.total > b.total; });
}

void GroupTable::sortAscending() {
    std::stable_sort(m_entries.begin(), m_entries.end(),
                     [](const GroupTotal& a, const GroupTotal& b) { return a.total < b.total; });
}

}  // namespace parvane

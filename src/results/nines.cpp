/*
 * Decides which holes of a card count on a league's night and works out its gross, net, handicap
 * and ranking keys on them. cardTerms settles what a format plays on; scoreCard then finds the
 * card's field, takes the handicap the round was played to, turns it into one for the holes that
 * count and gives the strokes hole by hole. On the stored terms the figures saved with the round
 * are passed through instead. scoreRoster writes the results over the roster's players, so it has
 * to run before a format reads their holes and totals.
 */
#include "results/nines.h"

#include <algorithm>

#include "handicap/handicap.h"
#include "handicap/round_scoring.h"
#include "handicap/whs.h"
#include "results/result_common.h"
#include "results/roster.h"
#include "storage/league.h"
#include "storage/league_settings.h"
#include "storage/numbers.h"

namespace parvane {

namespace {
// fieldsOf hands these titles out and isFieldTitle compares against them letter by letter, so a
// new or changed title has to reach both.
constexpr const char* kFrontNine = "Front nine";
constexpr const char* kBackNine = "Back nine";
constexpr const char* kEighteenHoles = "Eighteen holes";
}  // namespace

// One hole score above 0 is enough to mark a nine as played: a card with a score on hole 12 alone
// is a back nine. A total without holes leaves both flags false, and each kind of league places it
// in its own way.
CardField fieldOf(const std::array<std::int16_t, 18>& holes, Nines league) {
    bool front = false, back = false;
    for (std::size_t h = 0; h < 18; ++h)
        if (holes[h] > 0) (h < 9 ? front : back) = true;
    switch (league) {
        case Nines::Eighteen:
            // Both nines, or a total with no holes, fall through to the default field: all
            // eighteen holes, in the night's own ranking.
            if (front != back) return {front ? PlayedOn::Front : PlayedOn::Back, true, false};
            return {};
        case Nines::Front:
            // A card of eighteen counts its front nine; a total alone is the league's nine.
            if (front || !back) return {PlayedOn::Front, false, false};
            return {PlayedOn::Back, true, false};
        case Nines::Back:
            // A card of both nines ranks here on its back nine; scoreCard clears the front holes
            // afterwards through holesOn.
            if (back || !front) return {PlayedOn::Back, false, false};
            return {PlayedOn::Front, true, false};
        case Nines::Either:
            if (front && back) return {PlayedOn::Eighteen, true, false};
            if (front) return {PlayedOn::Front, false, false};
            if (back) return {PlayedOn::Back, false, false};
            // Nothing says which nine a total alone was played on, and each nine has its own
            // rating, slope and field.
            return {PlayedOn::Front, true, true};
    }
    return {};
}

// The order of the entries is a contract with fieldIndex, which returns positions in this list
// without looking at it. Adding or moving a field means changing both.
std::vector<FieldTitle> fieldsOf(Nines league) {
    switch (league) {
        case Nines::Eighteen:
            return {{PlayedOn::Eighteen, false, ""}, {PlayedOn::Front, true, NineHolesTitle}};
        case Nines::Front:
            return {{PlayedOn::Front, false, ""}, {PlayedOn::Back, true, kBackNine}};
        case Nines::Back:
            return {{PlayedOn::Back, false, ""}, {PlayedOn::Front, true, kFrontNine}};
        case Nines::Either:
            return {{PlayedOn::Front, false, kFrontNine},
                    {PlayedOn::Back, false, kBackNine},
                    {PlayedOn::Eighteen, true, kEighteenHoles}};
    }
    return {{PlayedOn::Eighteen, false, ""}};
}

std::size_t fieldIndex(const CardField& f, Nines league) {
    if (league == Nines::Eighteen) return f.apart ? 1 : 0;
    if (league != Nines::Either) return f.apart ? 1 : 0;
    // A total tied to no nine is marked apart as well and so also gives 2, the place of the
    // eighteen-hole cards. unknownNine has to be tested before the index is used.
    if (f.apart) return 2;
    return f.on == PlayedOn::Back ? 1 : 0;
}

bool isFieldTitle(const std::string& title) {
    return title == NineHolesTitle || title == kFrontNine || title == kBackNine || title == kEighteenHoles;
}

std::array<std::int16_t, 18> holesOn(const std::array<std::int16_t, 18>& holes, PlayedOn on) {
    // Eighteen matches neither test below, so the card comes back whole. A cleared hole is 0,
    // which the scoring takes as not played.
    std::array<std::int16_t, 18> out = holes;
    if (on == PlayedOn::Front) std::fill(out.begin() + 9, out.end(), std::int16_t{0});
    if (on == PlayedOn::Back) std::fill(out.begin(), out.begin() + 9, std::int16_t{0});
    return out;
}

CourseRecord nineAsCourse(const CourseRecord& c, PlayedOn nine) {
    CourseRecord n = c;
    if (nine == PlayedOn::Eighteen) return n;
    // Entry 0 of the ratings and slopes is the front nine, 1 the back and 2 the whole course; h /
    // 9 gives the same 0 or 1 for a hole.
    const std::size_t side = nine == PlayedOn::Front ? 0 : 1;
    for (std::size_t h = 0; h < 18; ++h)
        if (h / 9 != side) n.Pars[h] = 0;
    // Rating and slope are used as a pair: a nine with a rating but a slope of 0 takes neither.
    // The course's rating is halved but its slope is not, since a slope is a ratio and not a sum
    // over holes.
    const bool rated = c.Ratings[side] > 0 && c.Slopes[side] > 0;
    n.Ratings[2] = rated ? c.Ratings[side] : c.Ratings[2] / 2;
    n.Slopes[2] = rated ? c.Slopes[side] : c.Slopes[2];
    return n;
}

RoundHandicap roundHandicapOf(const PlayerRecord& p, const HandicapMethodRow& method) {
    RoundHandicap r;
    const RoundPosting posted = roundPosting(p);
    // The course handicap and the index are settled separately. A posting that holds no earlier
    // index still gives the course handicap, while the index then comes from the record.
    r.courseHandicap =
        posted.state == RoundPosting::State::NotPosted ? p.CourseHandicap : posted.courseHandicap;
    // Posting the round may have changed the index since: the round is netted with the one
    // it was played to.
    if (posted.state != RoundPosting::State::NotPosted && posted.indexBeforeTenths) {
        r.indexTenths = *posted.indexBeforeTenths;
        r.hasIndex = posted.hadIndexBefore;
    } else {
        r.indexTenths = tenthsOf(p.HandicapIndex);
        r.hasIndex = hasHandicapIndex(p, method.method);
    }
    return r;
}

namespace {
int atPercent(long long handicap, int percent) {
    // The product is formed before the division, so there is a single rounding: 10 at 85 percent
    // is 850 / 100, which goes from 8.5 up to 9.
    return clampInt16(roundHalfUpRatio(handicap * percent, 100));
}
}  // namespace

CardHandicap cardHandicap(const RoundHandicap& r, const HandicapMethodRow& m, const CourseRecord& c,
                          PlayedOn on, int percent) {
    CardHandicap h;
    if (on == PlayedOn::Eighteen) {
        h.courseHandicap = r.courseHandicap;
        if (percent == 100) {
            h.playingHandicap = h.courseHandicap;
        } else if (!r.hasIndex) {
            h.playingHandicap = atPercent(h.courseHandicap, percent);
        } else {
            // The method reads its figures from a player record, so one is filled with the round's
            // own index and course handicap; the player's record may already hold a later index.
            // 87 tenths go in as 8.7.
            PlayerRecord q;
            q.HandicapIndex = static_cast<float>(static_cast<double>(r.indexTenths) / 10);
            q.CourseHandicap = clampInt16(h.courseHandicap);
            h.playingHandicap = m.playingHandicap(q, c, percent);
        }
        return h;
    }
    if (!r.hasIndex) {
        // A handicap given without an index has no nine of its own to be worked from.
        h.courseHandicap = clampInt16(roundHalfUpRatio(r.courseHandicap, 2));
        // The percentage is taken of the half already rounded: 15 gives 7.5, so 8, and 85 percent
        // of that is 6.8, so 7. Taking both steps at once would give 6.
        h.playingHandicap = atPercent(h.courseHandicap, percent);
        return h;
    }
    // Half the index, to a tenth, on the nine as a course of its own: the method's own
    // course handicap then takes the nine's rating, slope and par.
    const long long half = roundHalfUpRatio(r.indexTenths, 2);
    const CourseRecord nine = nineAsCourse(c, on);
    h.courseHandicap = m.courseHandicap(half, nine);
    if (percent == 100) {
        h.playingHandicap = h.courseHandicap;
    } else {
        PlayerRecord q;
        q.HandicapIndex = static_cast<float>(static_cast<double>(half) / 10);
        q.CourseHandicap = clampInt16(h.courseHandicap);
        h.playingHandicap = m.playingHandicap(q, nine, percent);
    }
    return h;
}

CardTerms cardTerms(const SettingsRecord& settings, const CourseRecord& course, const LeagueOptions& options,
                    const Allowance& allowance) {
    CardTerms t;
    // The terms keep a pointer to the method's row and not a copy, so the row has to outlive them.
    t.method = &methodRowOf(settings);
    t.course = course;
    t.nines = options.LeagueNines;
    t.allowance = allowance;
    // Stored nets can stand only on an eighteen-hole league, and there only if the format has no
    // allowance of its own or one that nets the same.
    t.asStored = t.nines == Nines::Eighteen &&
                 (!allowance.applies || netsAsStored(allowance, readLeagueSettings(settings)));
    return t;
}

ScoredCard scoreCard(const PlayerRecord& p, const CardTerms& t) {
    ScoredCard s;
    s.field = fieldOf(p.HoleScores, t.nines);
    // Terms that were default-built carry no method; they are scored by the USGA row.
    const HandicapMethodRow& m = t.method ? *t.method : methodRow(HandicapMethod::Usga);
    const RoundHandicap round = roundHandicapOf(p, m);
    if (t.asStored) {
        s.holes = p.HoleScores;
        s.netHoles = p.NetHoleScores;
        // The shown totals are rounded to whole strokes, while the keys below keep the stored
        // totals unrounded.
        s.gross = roundToInt16(p.GrossTotal);
        s.net = roundToInt16(p.NetTotal);
        s.handicap = workedHandicap(p.GrossTotal, p.NetTotal, p.CourseHandicap);
        s.courseHandicap = round.courseHandicap;
        s.grossKey = p.GrossTotal;
        s.netKey = p.NetTotal;
        return s;
    }
    s.holes = holesOn(p.HoleScores, s.field.on);
    const int percent = t.allowance.applies ? t.allowance.percent : 100;
    const CardHandicap h = cardHandicap(round, m, t.course, s.field.on, percent);
    s.handicap = h.playingHandicap;
    s.courseHandicap = h.courseHandicap;
    long long gross = 0, net = 0;
    bool anyHole = false;
    for (int k = 0; k < 18; ++k) {
        const auto i = static_cast<std::size_t>(k);
        if (s.holes[i] <= 0) continue;
        anyHole = true;
        // On a nine too, the hole keeps its index from 0 to 17 and the whole course is passed, not
        // the one made by nineAsCourse. A hole for which no strokes can be told gets none.
        const std::optional<int> strokes = s.field.on == PlayedOn::Eighteen
                                               ? strokesOnHole(t.course, k, h.playingHandicap)
                                               : strokesOnNine(t.course, k, h.playingHandicap);
        s.netHoles[i] = netOnHole(s.holes[i], strokes.value_or(0));
        gross += s.holes[i];
        net += s.netHoles[i];
    }
    if (!anyHole) {
        // A total entered alone: its whole total less the handicap, with no countback.
        gross = p.GrossTotal > 0 ? roundHalfEven(p.GrossTotal) : 0;
        // A total of 41 with a playing handicap of 4 nets 37. The keys are whole numbers here, so
        // equal totals tie.
        net = gross - h.playingHandicap;
        s.gross = clampInt16(gross);
        s.net = clampInt16(net);
        s.grossKey = static_cast<double>(gross);
        s.netKey = static_cast<double>(net);
        return s;
    }
    // The countback runs over the holes that count, from the last of them back.
    PlayerRecord counted;
    counted.HoleScores = s.holes;
    counted.NetHoleScores = s.netHoles;
    const Countback cb = countbackOf(counted);
    s.gross = clampInt16(gross);
    s.net = clampInt16(net);
    // The keys are built on the unclamped sums, so limiting the shown totals to 16 bits cannot
    // alter the ranking.
    s.grossKey = static_cast<double>(gross) + cb.gross;
    s.netKey = static_cast<double>(net) + cb.net;
    return s;
}

}  // namespace parvane

namespace parvane {

CardTerms formatTerms(const LeagueSnapshot& league, Format format, Grouping grouping,
                      const LeagueOptions& options) {
    return cardTerms(league.settings, league.workingCourse(), options,
                     allowanceFor(format, grouping, options, readLeagueSettings(league.settings)));
}

void scoreRoster(std::vector<RosterPlayer>& players, const std::vector<PlayerRecord>& records,
                 const CardTerms& terms) {
    if (terms.asStored) return;
    for (RosterPlayer& m : players) {
        // Record numbers start at 1, so record 1 is records[0]. A number outside the file or a
        // player with no round is left as the roster had it.
        if (m.record < 1 || static_cast<std::size_t>(m.record) > records.size() || !m.hasRound) continue;
        const PlayerRecord& p = records[static_cast<std::size_t>(m.record - 1)];
        const ScoredCard card = scoreCard(p, terms);
        // On a league of one nine, a card of the other nine played none of the night's holes:
        // it takes no part in a format played hole by hole.
        if (card.field.apart && terms.nines != Nines::Either && terms.nines != Nines::Eighteen) {
            // Clearing hasRound is what takes the player out; the totals are left in place.
            m.hasRound = false;
            m.holes = {};
            m.netHoles = {};
            m.holeScores = false;
            continue;
        }
        m.holes = card.holes;
        m.netHoles = card.netHoles;
        m.holeScores = hasHoleScores(m.holes);
        // The roster's totals receive the keys, countback included, and not the whole-stroke gross
        // and net.
        m.grossTotal = card.grossKey;
        m.netTotal = card.netKey;
        m.roundCourseHandicap = clampInt16(card.courseHandicap);
    }
}

CardTerms scoreRosterFor(const LeagueSnapshot& league, const std::vector<PlayerRecord>& records,
                         Roster& roster, Format format, Grouping grouping, const LeagueOptions& options) {
    const CardTerms terms = formatTerms(league, format, grouping, options);
    scoreRoster(roster.players, records, terms);
    return terms;
}

}  // namespace parvane

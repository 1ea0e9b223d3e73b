#include "players/player_entry.h"

#include <algorithm>
#include <cfloat>

#include "players/player_rules.h"
#include "settings/league_size.h"
#include "storage/numbers.h"
#include "storage/text.h"

namespace parvane {
namespace {

// A pasted index such as "1e99" must not overflow the single-precision field.
float indexOf(const std::string& text) {
    const double v = leadingNumber(text);
    return static_cast<float>(std::clamp(v, -static_cast<double>(FLT_MAX), static_cast<double>(FLT_MAX)));
}

// "0.0" typed is a scratch player's index; "0" is what the box shows for a player without
// one, so a bare 0 (or nothing) stays "no index".
bool typedScratch(const std::string& text, float index) {
    return index == 0 && text.find('.') != std::string::npos &&
           text.find_first_of("0123456789") != std::string::npos;
}

}  // namespace

StoreOutcome addrecord(Session& s, char de, const PlayerEntry& entry, int& selected) {
    StoreOutcome out;
    PlayerRecord& p = out.built;
    const std::string name = trimSpaces(entry.name);
    int newRecord = 0;
    if (de == 'A' && !name.empty()) {
        newRecord = s.countPlayers() + 1;
        selected = 0;
    }

    std::int16_t oldHandicap = 0;
    if (selected > 0) {
        // Writing over a record whose read failed would store whichever player happened
        // to be in memory under this player's number.
        if (!s.competitionFile.read(selected, p)) {
            out.result = StoreResult::ReadFailed;
            return out;
        }
        oldHandicap = p.CourseHandicap;
    }

    p.HandicapIndex = indexOf(entry.indexText);
    if (p.HandicapIndex == 0) p.HandicapIndex = 0;  // -0.0 is scratch too, stored as 0
    setScratchIndexMark(p, typedScratch(entry.indexText, p.HandicapIndex));
    const HandicapMethod method = methodOf(s.settings);
    const CourseRecord course = s.currentCourse();
    p.CourseHandicap = methodRow(method).typedCourseHandicap(p.HandicapIndex, course);
    p.GroupNumber =
        static_cast<std::int16_t>(std::clamp(entry.groupPosition, 0, LeagueSettings::MaxGroups - 1) + 1);
    p.InPlay.set(entry.inPlayNo ? "N" : "Y");

    if (de == 'A' && !sortsBelowOne(name) && name != "1") {
        if (p.HandicapIndex != 0) getesc(p, p.CourseHandicap, method);
        // A file that holds more than the setting (lowered since) keeps every player; it
        // only takes no new one.
        if (newRecord > playersPerFile(s.settings)) {
            out.result = StoreResult::MaximumReached;
            return out;
        }
        p.PlayerName.set(name);
        // The file's setting, which the blank record would leave at 0.
        p.CourseNumber = std::max<std::int16_t>(s.CurrentCourseNumber, 0);
        out.result = s.competitionFile.write(newRecord, p) ? StoreResult::Added : StoreResult::WriteFailed;
        s.countPlayers();
        return out;
    }
    if (de == 'E') {
        if (selected <= 0) return out;
        if (p.CourseHandicap != oldHandicap) {
            // The -3 floor comes first, so the net scores are those of the course
            // handicap that is stored with them.
            getesc(p, p.CourseHandicap, method);
            // Netted as score entry nets a round: to the league's allowance.
            rerank(p, course, playingHandicap(p, course, s.settings));
            out.reranked = true;
        }
        p.PlayerName.set(name);
        out.result = s.competitionFile.write(selected, p) ? StoreResult::Saved : StoreResult::WriteFailed;
    }
    return out;
}

bool rerankStored(Session& s, int record) {
    PlayerRecord p;
    if (record < 1 || record > s.competitionFile.count() || !s.competitionFile.read(record, p)) return false;
    const CourseRecord course = s.currentCourse();
    rerank(p, course, playingHandicap(p, course, s.settings));
    return s.competitionFile.write(record, p);
}

}  // namespace parvane

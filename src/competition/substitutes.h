#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "storage/clock.h"
#include "storage/file_ops.h"
#include "storage/records.h"

namespace parvane {

// The substitutes of a competition file, kept beside it so the player record keeps its
// layout: JUNE.REC has "JUNE.REC.subs", a text file of lines
//
//     Parvane substitutes of a competition file
//     Substitute MARY JONES
//     Season member
//     Night 2027-01-05
//     For MARY JONES	JOHN SMITH
//
// one Substitute line per player flagged, then the night the marks were made on and one For
// line per substitute playing for a member that night (the two trimmed names apart by a tab),
// code page 1252. "Season member" says a substitute's card counts for the season figures and
// points of the member he plays for; without it the card counts for no one's season. A mark is for its night
// only: on another date it is read as no mark, so a night cleared by any build leaves no stale mark behind.
// Written as the competition file is and carried wherever the file goes.
inline constexpr const char* kSubstitutesSidecarSuffix = ".subs";

struct Substitutes {
    std::set<std::string> flagged;  // trimmed names
    Date night;
    std::map<std::string, std::string> playingFor;  // substitute -> member, on `night`
    bool countsForMember = false;

    bool isSubstitute(const std::string& name) const { return flagged.count(name) > 0; }
    // The member `substitute` plays for on `today`; empty when none (or the mark is of another night).
    std::string memberFor(const std::string& substitute, const Date& today) const;
    // Marks `substitute` as playing for `member` on `today` (an empty member takes the mark
    // off); marks of another night are dropped first.
    void markPlayingFor(const std::string& substitute, const std::string& member, const Date& today);
    bool empty() const { return flagged.empty() && playingFor.empty() && !countsForMember; }
    bool operator==(const Substitutes& o) const {
        return flagged == o.flagged && countsForMember == o.countsForMember && playingFor == o.playingFor &&
               night.year == o.night.year && night.month == o.night.month && night.day == o.night.day;
    }
};

std::filesystem::path substitutesSidecarOf(const std::filesystem::path& competitionFile);
std::vector<std::uint8_t> encodeSubstitutes(const Substitutes& subs);
// nullopt for bytes this program did not write.
std::optional<Substitutes> decodeSubstitutes(const std::vector<std::uint8_t>& bytes);
// No sidecar (or one this program cannot read) is a file without substitutes.
Substitutes readSubstitutes(const std::filesystem::path& competitionFile);
// Writes the sidecar whole; false (errno set) with the old one kept.
[[nodiscard]] bool writeSubstitutes(const std::filesystem::path& competitionFile, const Substitutes& subs,
                                    fileops::FileOps& files);

// The group each record counts for in a group result on `today` (record n at n - 1): a
// substitute playing for a member counts for the member's group, everyone else for his own.
// A mark naming a member the file no longer holds is left alone.
std::vector<std::int16_t> groupsPlayedFor(const std::vector<PlayerRecord>& players, const Substitutes& subs,
                                          const Date& today);

}  // namespace parvane

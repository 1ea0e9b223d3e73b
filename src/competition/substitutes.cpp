/*
 * Holds the marks of one night in memory, turns them to and from lines of text, and works out from
 * them the group each player's card counts for. Reading goes from the sidecar path through
 * decodeSubstitutes, writing through encodeSubstitutes to FileOps, so the two must agree on the
 * line prefixes and on their order. Who plays for whom hangs on `night`: it is compared with the
 * caller's date before playingFor is used for a lookup or changed. The flags and the season choice
 * are tied to no night.
 */
#include "competition/substitutes.h"

#include <cstdio>
#include <sstream>
#include <system_error>

namespace parvane {
namespace {

constexpr std::string_view kHeader = "Parvane substitutes of a competition file";
constexpr std::size_t kMaxBytes = 4 * 1024 * 1024;

bool sameDay(const Date& a, const Date& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

// A line break or a tab inside a name would be read back as the end of a line or of the first name
// in a For line.
bool fitsOnLine(const std::string& name) {
    return !name.empty() && name.find_first_of("\t\r\n") == std::string::npos;
}

}  // namespace

std::string Substitutes::memberFor(const std::string& substitute, const Date& today) const {
    // Old marks stay in the map until the next markPlayingFor, so the date has to be compared on
    // reading too.
    if (!sameDay(night, today)) return {};
    const auto it = playingFor.find(substitute);
    return it == playingFor.end() ? std::string() : it->second;
}

void Substitutes::markPlayingFor(const std::string& substitute, const std::string& member,
                                 const Date& today) {
    // One date covers the whole map: if `night` moved on with the old marks still in place, they
    // would count as marks of the new date. This runs for a removal as well.
    if (!sameDay(night, today)) {
        playingFor.clear();
        night = today;
    }
    // Playing for oneself is stored as no mark.
    if (member.empty() || member == substitute)
        playingFor.erase(substitute);
    else
        playingFor[substitute] = member;
}

std::filesystem::path substitutesSidecarOf(const std::filesystem::path& competitionFile) {
    std::filesystem::path p = competitionFile;
    p += kSubstitutesSidecarSuffix;
    return p;
}

// The set and the map are walked in sorted order, so equal contents give equal bytes.
std::vector<std::uint8_t> encodeSubstitutes(const Substitutes& subs) {
    char date[32];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", subs.night.year, subs.night.month, subs.night.day);
    std::string text = std::string(kHeader) + "\n";
    // A name that would break its line is left out: that player is flagged again by hand.
    for (const std::string& name : subs.flagged)
        if (fitsOnLine(name)) text += "Substitute " + name + "\n";
    if (subs.countsForMember) text += "Season member\n";
    // Has to come before the For lines, since the decoder refuses a For line that no Night line
    // precedes.
    if (subs.night.year > 0) text += std::string("Night ") + date + "\n";
    for (const auto& [sub, member] : subs.playingFor)
        if (fitsOnLine(sub) && fitsOnLine(member)) text += "For " + sub + "\t" + member + "\n";
    return {text.begin(), text.end()};
}

std::optional<Substitutes> decodeSubstitutes(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() > kMaxBytes) return std::nullopt;
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    std::string line;
    // The match is exact: an empty file is refused, and so is one with CR LF line ends, as getline
    // leaves the CR in `line`.
    if (!std::getline(in, line) || line != kHeader) return std::nullopt;
    Substitutes s;
    bool haveNight = false;
    while (std::getline(in, line)) {
        if (line.rfind("Substitute ", 0) == 0) {
            const std::string name = line.substr(11);
            if (!fitsOnLine(name)) return std::nullopt;
            s.flagged.insert(name);
        } else if (line == "Season member") {
            s.countsForMember = true;
        } else if (line.rfind("Night ", 0) == 0) {
            char a = 0, b = 0, rest = 0;
            // Exactly five conversions are wanted. "Night 2027-01-05" gives 5; one more character
            // after the day fills `rest`, gives 6 and is refused. "2027/01/05" also gives 5, but
            // fails on the separators.
            if (std::sscanf(line.c_str(), "Night %4d%c%2d%c%2d%c", &s.night.year, &a, &s.night.month, &b,
                            &s.night.day, &rest) != 5 ||
                a != '-' || b != '-' || s.night.year < 1900 || s.night.year > 2999 || s.night.month < 1 ||
                s.night.month > 12 || s.night.day < 1 || s.night.day > 31)
                return std::nullopt;
            haveNight = true;
        } else if (line.rfind("For ", 0) == 0) {
            const std::string pair = line.substr(4);
            // Splits at the first tab; a second one lands in `member`, where fitsOnLine refuses
            // it.
            const auto tab = pair.find('\t');
            if (tab == std::string::npos || !haveNight) return std::nullopt;
            const std::string sub = pair.substr(0, tab), member = pair.substr(tab + 1);
            if (!fitsOnLine(sub) || !fitsOnLine(member)) return std::nullopt;
            s.playingFor[sub] = member;
        }
        // A line this build does not know is passed over.
    }
    return s;
}

Substitutes readSubstitutes(const std::filesystem::path& competitionFile) {
    const std::filesystem::path side = substitutesSidecarOf(competitionFile);
    std::error_code ec;
    std::vector<std::uint8_t> bytes;
    // With `ec` a missing path gives false instead of an exception.
    if (!std::filesystem::is_regular_file(side, ec) || !fileops::readWholeFile(side, bytes)) return {};
    return decodeSubstitutes(bytes).value_or(Substitutes{});
}

bool writeSubstitutes(const std::filesystem::path& competitionFile, const Substitutes& subs,
                      fileops::FileOps& files) {
    return files.writeWholeFile(substitutesSidecarOf(competitionFile), encodeSubstitutes(subs));
}

std::vector<std::int16_t> groupsPlayedFor(const std::vector<PlayerRecord>& players, const Substitutes& subs,
                                          const Date& today) {
    std::vector<std::int16_t> groups(players.size(), 0);
    std::map<std::string, std::int16_t> groupOf;
    for (std::size_t i = 0; i < players.size(); ++i) {
        groups[i] = players[i].GroupNumber;
        // Filled for all records before any mark is applied, as a member may stand after his
        // substitute. emplace keeps the first record when two share a name.
        groupOf.emplace(players[i].PlayerName.trimmed(), players[i].GroupNumber);
    }
    if (subs.playingFor.empty() || !sameDay(subs.night, today)) return groups;
    for (std::size_t i = 0; i < players.size(); ++i) {
        const std::string name = players[i].PlayerName.trimmed();
        // A mark counts only while its player is still flagged.
        if (!subs.isSubstitute(name)) continue;
        const std::string member = subs.memberFor(name, today);
        if (member.empty()) continue;
        // Looks in groupOf, not in `groups`, so marks do not chain. With MARY JONES in group 3
        // playing for JOHN SMITH in group 5, her entry goes from 3 to 5, even if he is himself
        // marked for someone in group 2.
        if (const auto g = groupOf.find(member); g != groupOf.end()) groups[i] = g->second;
    }
    return groups;
}

}  // namespace parvane

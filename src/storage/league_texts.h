#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "storage/league_options.h"

namespace parvane {

class Session;

// The league's texts that no record has a field for, in one small file beside Settings.fpl:
// a signature line, then "Name " and the league's name (UTF-8), then one line for each of the
// league's options ("Flights 4", "Payouts shares 50 30 20", "Currency $", ...). Written whole
// through a new file renamed over the old one, as Settings.fpl is, and carried with it by
// backup and restore.
//
// Builds that know only the name read this file too: they take the "Name " line, pass over
// the others, and take nothing longer than kLeagueTextsMaxBytes for theirs. So the signature
// and name lines stay first, every option is bounded so that the file stays within that
// size, and lines of a later build's options are written back as they were read.
inline constexpr const char* kLeagueTextsFileName = "League.txt";
inline constexpr std::size_t kLeagueNameLength = 60;
inline constexpr std::size_t kLeagueTextsMaxBytes = 1024;

struct LeagueTexts {
    std::string name;  // UTF-8, trimmed, at most kLeagueNameLength characters; empty: none set
    LeagueOptions options;
    // Lines of options this build does not know, in the order read; carried unchanged while
    // they fit in the file.
    std::vector<std::string> laterLines = {};
    bool operator==(const LeagueTexts&) const = default;
};

// The text as typed made fit to keep: control characters out, spaces trimmed, cut to length.
std::string leagueNameOf(std::string_view typed);

// The same texts always give the same bytes. Options out of bounds are stored as their
// defaults (see boundedOptions).
std::vector<std::uint8_t> encodeLeagueTexts(const LeagueTexts& t);
// Nothing for bytes this program did not write (another file of that name). An option line
// that is missing or does not hold a value in bounds reads as that option's default.
std::optional<LeagueTexts> decodeLeagueTexts(const std::vector<std::uint8_t>& bytes);

// The league's texts as the folder holds them; the defaults when the file is missing or is
// not one of ours.
LeagueTexts readLeagueTexts(const Session& s);
// False when the file could not be written (or the run only reads the folder): it keeps what
// it held.
[[nodiscard]] bool writeLeagueTexts(const Session& s, const LeagueTexts& t);

// The heading of printouts, the web page and the CSV (code page 1252): the league's name when
// one is set, else the program's banner (Session::getbanner, which the main window shows).
std::string leagueHeading(Session& s);

}  // namespace parvane

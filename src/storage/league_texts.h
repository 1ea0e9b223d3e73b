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
// a signature line, then "Name " and the league's name (UTF-8). Written whole through a new
// file renamed over the old one, as Settings.fpl is, and carried with it by backup and restore.
inline constexpr const char* kLeagueTextsFileName = "League.txt";
inline constexpr std::size_t kLeagueNameLength = 60;

struct LeagueTexts {
    std::string name;  // UTF-8, trimmed, at most kLeagueNameLength characters; empty: none set
    LeagueOptions options;
    bool operator==(const LeagueTexts&) const = default;
};

// The text as typed made fit to keep: control characters out, spaces trimmed, cut to length.
std::string leagueNameOf(std::string_view typed);

std::vector<std::uint8_t> encodeLeagueTexts(const LeagueTexts& t);
// Nothing for bytes this program did not write (another file of that name).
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

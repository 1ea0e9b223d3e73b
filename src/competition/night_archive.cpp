/*
 * Stores a finished night as one binary file, finds and lists such files, and uses their cards to
 * check or rebuild the season figures. A fingerprint over the names and cards goes into both the
 * header and the file name, so a night can be looked up without opening files. Listing decodes
 * headers only, while the season work reads whole nights, picks those of the current season and
 * matches their cards to today's records. The encoder and the decoders share one fixed byte layout
 * and have to change together.
 */
#include "competition/night_archive.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <tuple>

#include "competition/season_update.h"
#include "storage/codepage.h"
#include "storage/file_ops.h"
#include "storage/numbers.h"
#include "storage/text.h"

namespace parvane {
namespace fs = std::filesystem;

namespace {

constexpr char kMagic[8] = {'P', 'V', 'N', 'I', 'G', 'H', 'T', '\x1a'};
constexpr std::size_t kNameBytes = 64;
// Magic, version, header length, date, cards, records, fingerprint, course number, the
// file's name, the course setting, the settings.
constexpr std::size_t kFixedBytes = 8 + 2 + 2 + 4 + 4 + 4 + 8 + 2;
// The fixed part is 34 bytes, so the name starts at offset 34 and the course setting at 98. The
// numeric offsets in decodeNightHeader follow the same layout.
constexpr std::size_t kHeaderBytes = kFixedBytes + kNameBytes + CourseRecord::Length + SettingsRecord::Length;
// The fingerprint in a night's name: twelve hex digits, enough that two nights of one file
// and date never share one by chance.
constexpr int kNameDigits = 12;

// Writes the low `bytes` bytes of `v`, lowest first, whatever the byte order of the machine:
// 0x1234 in two bytes becomes 34 12. Higher bytes are dropped.
void put(std::vector<std::uint8_t>& out, std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// The reverse of put. The caller makes sure that `bytes` bytes can be read at `at`, and that there
// are no more than eight.
std::uint64_t get(const std::uint8_t* at, int bytes) {
    std::uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= static_cast<std::uint64_t>(at[i]) << (8 * i);
    return v;
}

// Fills from the right and keeps leading zeros, so the width is constant: 0x2A in four digits is
// "002A". Digits beyond the width are dropped from the top.
std::string hexDigits(std::uint64_t v, int digits) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string s(static_cast<std::size_t>(digits), '0');
    for (int i = 0; i < digits; ++i) s[static_cast<std::size_t>(digits - 1 - i)] = kHex[(v >> (4 * i)) & 0xF];
    return s;
}

std::string iso(const Date& d) {
    char out[16];
    std::snprintf(out, sizeof out, "%04d-%02d-%02d", d.year, d.month, d.day);
    return out;
}

// Changes A to Z only, independent of the locale; accented letters of code page 1252 keep their
// bytes, and so do the bytes of UTF-8 names.
std::string lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// Reads the first `size` bytes of a file (fewer when it is shorter), never through a link.
bool readStart(const fs::path& p, std::uint8_t* into, std::size_t size, std::size_t& got) {
    const int fd = ::open(p.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    got = 0;
    bool ok = true;
    while (got < size) {
        const ssize_t n = ::read(fd, into + got, size - got);
        // An interrupted read is tried again and a short one goes round the loop for the rest. End
        // of file leaves `ok` true with `got` below `size`, so the caller has to look at `got` as
        // well.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return ok;
}

// `round` holding the round of `card` as its current round (none when null), its season as it is.
void clearCurrentRoundOf(PlayerRecord& round, const PlayerRecord* card) {
    round.HoleScores = card ? card->HoleScores : std::array<std::int16_t, 18>{};
    round.NetHoleScores = card ? card->NetHoleScores : std::array<std::int16_t, 18>{};
    round.GrossTotal = card ? card->GrossTotal : 0;
    round.NetTotal = card ? card->NetTotal : 0;
    round.Putts = card ? card->Putts : std::int16_t{0};
}

}  // namespace

// Names, field widths and field order all feed the hash. Changing one of them gives a night
// already kept another fingerprint, and keptNightOf would no longer find its file.
std::uint64_t nightFingerprint(const std::string& competition, int courseNumber,
                               const std::vector<PlayerRecord>& players) {
    // FNV-1a, 64 bits.
    std::uint64_t h = 14695981039346656037ull;
    auto add = [&h](std::uint64_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            h ^= static_cast<std::uint8_t>(v >> (8 * i));
            h *= 1099511628211ull;
        }
    };
    // Case and outer blanks do not count: "June.rec" and "JUNE.REC" give the same fingerprint.
    for (char c : lower(trimSpaces(competition))) add(static_cast<std::uint8_t>(c), 1);
    add(static_cast<std::uint16_t>(courseNumber), 2);
    for (const PlayerRecord& p : players) {
        for (char c : p.PlayerName.trimmed()) add(static_cast<std::uint8_t>(c), 1);
        // A zero byte closes the name, so its last characters cannot run together with the scores
        // that follow.
        add(0, 1);
        for (std::int16_t v : p.HoleScores) add(static_cast<std::uint16_t>(v), 2);
        for (std::int16_t v : p.NetHoleScores) add(static_cast<std::uint16_t>(v), 2);
        // The totals enter by their exact bit pattern, without rounding, so even a tiny difference
        // in a total makes another night.
        add(std::bit_cast<std::uint64_t>(p.GrossTotal), 8);
        add(std::bit_cast<std::uint64_t>(p.NetTotal), 8);
        add(static_cast<std::uint16_t>(p.CourseHandicap), 2);
    }
    return h;
}

std::string nightFileName(const NightHeader& h) {
    std::string stem = trimSpaces(h.competition);
    // The ending goes only when something stands before it: "THURSDAY.REC" becomes "THURSDAY",
    // while a bare ".REC" is kept as it is.
    if (stem.size() > 4 && lower(stem.substr(stem.size() - 4)) == ".rec") stem.resize(stem.size() - 4);
    // Shifting out the low 16 bits leaves 48, exactly the twelve hex digits of the name.
    // keptNightOf shifts by the same amount; the two must agree.
    return cp1252ToUtf8(stem) + " " + iso(h.date) + " " + hexDigits(h.fingerprint >> 16, kNameDigits) +
           kNightEnding;
}

bool isNightFileName(const std::string& name) {
    const std::string end = kNightEnding;
    // The name must be longer than the ending, so ".night" alone does not count. Upper and lower
    // case are equal here.
    return name.size() > end.size() && lower(name.substr(name.size() - end.size())) == end &&
           name.find('/') == std::string::npos;
}

std::vector<std::uint8_t> encodeNight(const NightHeader& h, const std::vector<PlayerRecord>& players) {
    std::vector<std::uint8_t> out;
    out.reserve(kHeaderBytes + players.size() * PlayerRecord::Length);
    out.insert(out.end(), std::begin(kMagic), std::end(kMagic));
    put(out, kNightVersion, 2);
    put(out, kHeaderBytes, 2);
    put(out, static_cast<std::uint16_t>(h.date.year), 2);
    put(out, static_cast<std::uint8_t>(h.date.month), 1);
    put(out, static_cast<std::uint8_t>(h.date.day), 1);
    put(out, h.cards, 4);
    // The count comes from `players`, not from h.records, so it agrees with the records written
    // below; decodeNight checks the file size against it.
    put(out, players.size(), 4);
    put(out, h.fingerprint, 8);
    put(out, static_cast<std::uint16_t>(h.courseNumber), 2);
    // The field is always 64 bytes: a longer name is cut, a shorter one padded with zeros. A name
    // that fills it has no closing zero, which is why the decoder uses strnlen.
    std::string name = h.competition.substr(0, kNameBytes);
    name.resize(kNameBytes, '\0');
    out.insert(out.end(), name.begin(), name.end());
    const auto course = encode(h.course);
    out.insert(out.end(), course.begin(), course.end());
    const auto settings = encode(h.settings);
    out.insert(out.end(), settings.begin(), settings.end());
    const std::size_t start = out.size();
    out.resize(start + players.size() * PlayerRecord::Length);
    for (std::size_t i = 0; i < players.size(); ++i)
        encodeInto(players[i], out.data() + start + i * PlayerRecord::Length);
    return out;
}

std::optional<NightHeader> decodeNightHeader(const std::uint8_t* b, std::size_t size) {
    // The size test comes first, since every fixed offset below relies on kHeaderBytes bytes being
    // there.
    if (size < kHeaderBytes || std::memcmp(b, kMagic, sizeof kMagic) != 0) return std::nullopt;
    NightHeader h;
    h.version = static_cast<std::uint16_t>(get(b + 8, 2));
    const std::size_t length = get(b + 10, 2);
    // A later build may add to the end of the header, never take away from it.
    if (h.version < 1 || length < kHeaderBytes) return std::nullopt;
    h.date.year = static_cast<int>(get(b + 12, 2));
    h.date.month = b[14];
    h.date.day = b[15];
    h.cards = static_cast<std::uint32_t>(get(b + 16, 4));
    h.records = static_cast<std::uint32_t>(get(b + 20, 4));
    h.fingerprint = get(b + 24, 8);
    // Going through int16_t brings back the sign of a negative number, which was stored as its
    // unsigned 16-bit pattern.
    h.courseNumber = static_cast<std::int16_t>(get(b + 32, 2));
    const char* name = reinterpret_cast<const char*>(b + kFixedBytes);
    h.competition.assign(name, strnlen(name, kNameBytes));
    h.course = decodeRecord<CourseRecord>(b + kFixedBytes + kNameBytes, CourseRecord::Length);
    h.settings = decodeRecord<SettingsRecord>(b + kFixedBytes + kNameBytes + CourseRecord::Length,
                                              SettingsRecord::Length);
    return h;
}

std::optional<PastNight> decodeNight(const std::vector<std::uint8_t>& bytes) {
    std::optional<NightHeader> h = decodeNightHeader(bytes.data(), bytes.size());
    if (!h) return std::nullopt;
    // The records start where the file's own header length says, not at kHeaderBytes, so a longer
    // header is stepped over.
    const std::size_t start = get(bytes.data() + 10, 2);
    // The size must match exactly, which refuses both a cut file and one with extra bytes. Testing
    // before the reserve also keeps a damaged count from asking for a huge block of memory.
    if (bytes.size() != start + std::size_t{h->records} * PlayerRecord::Length) return std::nullopt;
    PastNight n;
    n.header = std::move(*h);
    n.players.reserve(n.header.records);
    for (std::size_t i = 0; i < n.header.records; ++i)
        n.players.push_back(decodeRecord<PlayerRecord>(bytes.data() + start + i * PlayerRecord::Length,
                                                       PlayerRecord::Length));
    return n;
}

std::optional<fs::path> keptNightOf(const fs::path& folder, std::uint64_t fingerprint) {
    // Builds the tail that nightFileName gives, such as " 0123456789ab.night", so the file's name
    // and date play no part in the match. Both sides are in lower case.
    const std::string end = lower(" " + hexDigits(fingerprint >> 16, kNameDigits) + kNightEnding);
    std::error_code ec;
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        const std::string name = lower(it->path().filename().string());
        std::error_code fec;
        // Only a night's file is the night kept; anything else of that name is in its way.
        if (name.size() > end.size() && name.compare(name.size() - end.size(), end.size(), end) == 0 &&
            fs::is_regular_file(fs::symlink_status(it->path(), fec)) && !fileops::isTemporaryName(name))
            return it->path();
    }
    return std::nullopt;
}

std::vector<KeptNight> listNights(const fs::path& folder) {
    std::vector<KeptNight> nights;
    std::error_code ec;
    std::uint8_t header[kHeaderBytes];
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        const fs::path& p = it->path();
        if (!isNightFileName(p.filename().string()) || fileops::isTemporaryName(p.filename().string()))
            continue;
        std::size_t got = 0;
        // A file shorter than a header still reads without error; decodeNightHeader then refuses
        // it because `got` is too small.
        if (!readStart(p, header, sizeof header, got)) continue;
        if (std::optional<NightHeader> h = decodeNightHeader(header, got))
            nights.push_back({p, std::move(*h)});
    }
    // Dates compare as year, month, day with the later first; the file name settles nights of one
    // day, so the order does not hang on how the folder is walked.
    std::sort(nights.begin(), nights.end(), [](const KeptNight& a, const KeptNight& b) {
        const auto ka = std::tuple(a.header.date.year, a.header.date.month, a.header.date.day);
        const auto kb = std::tuple(b.header.date.year, b.header.date.month, b.header.date.day);
        if (ka != kb) return ka > kb;
        return a.path.filename() < b.path.filename();
    });
    return nights;
}

std::optional<PastNight> readNight(const fs::path& path) {
    std::vector<std::uint8_t> bytes;
    if (!fileops::readWholeFile(path, bytes)) return std::nullopt;
    return decodeNight(bytes);
}

LeagueSnapshot snapshotOfNight(const PastNight& night, const std::vector<CourseRecord>& courses) {
    LeagueSnapshot l;
    l.settings = night.header.settings;
    l.courses = courses;
    l.workingCourseNumber = night.header.courseNumber;
    if (night.header.courseNumber >= 1) {
        const auto at = static_cast<std::size_t>(night.header.courseNumber);
        // With three settings left and a night played on number 5, the list grows to five: slot 4
        // is blank and slot 5 takes the night's own course below.
        if (l.courses.size() < at) {
            // A setting deleted since: the slots before it are blank, as past the end of the file.
            const std::vector<std::uint8_t> zero(CourseRecord::Length, 0);
            l.courses.resize(at, decodeRecord<CourseRecord>(zero.data(), zero.size()));
        }
        l.courses[at - 1] = night.header.course;
    }
    l.competition = night.header.competition;
    l.players = night.players;
    l.today = night.header.date;
    return l;
}

ReportHeading headingOfNight(const NightHeader& h, std::string banner) {
    ReportHeading r;
    r.banner = std::move(banner);
    // Without a course number the header's course means nothing, so the heading's course name
    // stays at its default.
    if (h.courseNumber >= 1) r.courseName = h.course.CourseName.trimmed();
    r.today = h.date;
    return r;
}

namespace {

// The kept nights of this season of `competition`, newest first, each with the game its cards
// were added as. Newest first, each earlier night of the season is an earlier game: a night
// whose game does not fall is of an earlier season, and the walk ends there.
std::vector<std::pair<int, PastNight>> nightsOfTheSeason(int gamesInSeason, const fs::path& folder,
                                                         const std::string& competition) {
    std::vector<std::pair<int, PastNight>> all;
    for (const KeptNight& k : listNights(folder)) {
        if (lower(trimSpaces(k.header.competition)) != lower(trimSpaces(competition))) continue;
        std::optional<PastNight> night = readNight(k.path);
        if (!night) continue;
        int game = 0;
        // Cards may carry different marks or none, so the highest one stands for the night.
        for (const PlayerRecord& card : night->players) game = std::max(game, rolledInGame(card));
        if (game == 0) continue;  // cleared without being added to the season
        all.emplace_back(game, std::move(*night));
    }
    // Two nights of one day (two rounds cleared in a day) go by their games.
    std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) {
        const Date& da = a.second.header.date;
        const Date& db = b.second.header.date;
        const auto ka = std::tuple(da.year, da.month, da.day, a.first);
        const auto kb = std::tuple(db.year, db.month, db.day, b.first);
        return ka > kb;
    });
    std::vector<std::pair<int, PastNight>> nights;
    // Starts one above the season's count so that the latest game itself can pass. With 5 games
    // and nights marked 5, 4, 2, 7 from the newest back, the walk takes 5, 4 and 2 and stops at 7.
    int below = gamesInSeason + 1;
    for (auto& [game, night] : all) {
        if (game >= below) break;  // a game of an earlier season
        below = game;
        nights.emplace_back(game, std::move(night));
    }
    return nights;
}

// The record a card of the night stands for now: the record of the same number while it is
// the same player (two players of one name are told apart so), else the player of that name
// wherever he is now; -1 when he is gone.
class CardOwners {
public:
    explicit CardOwners(const std::vector<PlayerRecord>& players) : m_players(players) {
        // emplace keeps the first entry, so of several players with one name the lookup by name
        // finds the lowest record.
        for (std::size_t i = 0; i < players.size(); ++i) m_byName.emplace(players[i].PlayerName.trimmed(), i);
    }
    int of(const PlayerRecord& card, std::size_t r) const {
        const std::string name = card.PlayerName.trimmed();
        if (r < m_players.size() && m_players[r].PlayerName.trimmed() == name) return static_cast<int>(r);
        const auto found = m_byName.find(name);
        return found == m_byName.end() ? -1 : static_cast<int>(found->second);
    }

private:
    // Held by reference: the list must outlive this object and keep its order, since the indexes
    // in m_byName point into it.
    const std::vector<PlayerRecord>& m_players;
    std::map<std::string, std::size_t> m_byName;
};

}  // namespace

SeasonCheck checkSeasonAgainstNights(const std::vector<PlayerRecord>& players, int gamesInSeason,
                                     const fs::path& folder, const std::string& competition) {
    SeasonCheck check;
    const CardOwners owners(players);
    for (const auto& [game, night] : nightsOfTheSeason(gamesInSeason, folder, competition)) {
        ++check.nightsCompared;
        const auto g = static_cast<std::size_t>(game - 1);
        for (std::size_t r = 0; r < night.players.size(); ++r) {
            const PlayerRecord& card = night.players[r];
            // Only cards marked with this night's game went into the season as that game; other
            // records of the file have nothing to compare.
            if (rolledInGame(card) != game) continue;
            const std::string name = card.PlayerName.trimmed();
            const int owner = owners.of(card, r);
            const std::string where =
                "Game " + std::to_string(game) + " (" + iso(night.header.date) + "), " + name;
            if (owner < 0) {
                check.differences.push_back(where + ": no longer in the competition file");
                continue;
            }
            const PlayerRecord& p = players[static_cast<std::size_t>(owner)];
            ++check.gamesCompared;
            // Such a game still counts in gamesCompared, but its figures are not held against the
            // card.
            if (playedOtherLength(p, game - 1)) continue;
            // Both sides go through the same rounding, so a difference that vanishes in whole
            // strokes is not reported.
            const long long gross = roundHalfEven(card.GrossTotal), net = roundHalfEven(card.NetTotal);
            if (roundHalfEven(p.SeasonGross[g]) != gross || roundHalfEven(p.SeasonNet[g]) != net)
                check.differences.push_back(where + ": the season holds gross " +
                                            std::to_string(roundHalfEven(p.SeasonGross[g])) + " net " +
                                            std::to_string(roundHalfEven(p.SeasonNet[g])) + ", the card " +
                                            std::to_string(gross) + " net " + std::to_string(net));
        }
    }
    return check;
}

SeasonRebuild rebuildSeasonFromNights(const std::vector<PlayerRecord>& players, int gamesInSeason,
                                      const fs::path& folder, const std::string& competition) {
    SeasonRebuild out;
    std::vector<std::pair<int, PastNight>> nights = nightsOfTheSeason(gamesInSeason, folder, competition);
    // Slot g - 1 points at the night of game g inside `nights`, so that vector must stay unchanged
    // from here on. The std::max keeps a negative count from turning into a huge size.
    std::vector<const PastNight*> byGame(static_cast<std::size_t>(std::max(gamesInSeason, 0)), nullptr);
    for (const auto& [game, night] : nights)
        if (game >= 1 && game <= gamesInSeason) byGame[static_cast<std::size_t>(game - 1)] = &night;
    for (int g = 1; g <= gamesInSeason; ++g)
        if (!byGame[static_cast<std::size_t>(g - 1)]) out.missingGames.push_back(g);
    out.nights = static_cast<int>(nights.size());
    // One gap stops the rebuild: with 4 games and nights for 1, 2 and 4, missingGames holds 3 and
    // players stays empty. Past this line every slot of byGame is filled.
    if (!out.missingGames.empty() || gamesInSeason < 1) return out;

    out.players = players;
    for (PlayerRecord& p : out.players) clearSeason(p);
    // Built on the caller's list, whose indexes fit out.players because that is a copy in the same
    // order.
    const CardOwners owners(players);
    // Games go in ascending order, so each one is added to a season that already holds the games
    // before it.
    for (int g = 1; g <= gamesInSeason; ++g) {
        const PastNight& night = *byGame[static_cast<std::size_t>(g - 1)];
        // Every player gets the game, as the update gave it: the card's, or a game of zeros.
        std::vector<const PlayerRecord*> cardOf(out.players.size(), nullptr);
        for (std::size_t r = 0; r < night.players.size(); ++r) {
            const PlayerRecord& card = night.players[r];
            if (rolledInGame(card) != g) continue;
            const int owner = owners.of(card, r);
            if (owner >= 0) cardOf[static_cast<std::size_t>(owner)] = &card;
        }
        for (std::size_t i = 0; i < out.players.size(); ++i) {
            PlayerRecord& p = out.players[i];
            // The game is added on a copy that wears the night's card as its current round. Only
            // the season is copied back into `p`, so the round the player holds today is not
            // overwritten.
            PlayerRecord round = p;
            clearCurrentRoundOf(round, cardOf[i]);
            addGameToSeason(round, g - 1,
                            cardOf[i]
                                ? roundFigures(*cardOf[i], night.header.course.Pars, night.header.settings)
                                : RoundFigures{});
            copySeason(round, p);
        }
    }
    return out;
}

}  // namespace parvane

#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "phones/phone_journal.h"
#include "storage/file_ops.h"
#include "storage/league_options.h"
#include "storage/records.h"

namespace parvane {

class Session;

// The night as the phones see it: the open file's players by group and what the course gives
// them, read from the files when the window opens and again after each approval.
struct PhonePlayer {
    int record = 0;
    std::string name;  // UTF-8
    int group = 0;
    int handicap = 0;                    // the handicap score entry nets the round with
    std::array<int, 18> strokes{};       // strokes received on each hole
    int postedGross = 0, postedNet = 0;  // the round in the file; 0 when none
    std::array<int, 18> postedHoles{};   // its holes; none for a total typed alone
};
struct PhoneNight {
    std::string competitionFile;
    std::string courseName;
    std::array<int, 18> pars{};
    std::array<int, 18> strokeIndex{};
    std::vector<PhonePlayer> players;  // in play, with a group, in record order
    LeagueOptions options;             // the league's Stableford table and skins rules
    std::vector<int> groups() const;
    const PhonePlayer* player(int record) const;
};
PhoneNight phoneNightOf(Session& s);

// One request as the HTTP server hands it over, and what goes back.
struct PhoneRequest {
    std::string method;  // "GET", "POST", ...
    std::string path;
    std::map<std::string, std::string> form;  // the url-encoded body, decoded
    std::size_t bodySize = 0;
};
struct PhoneAnswer {
    int status = 404;
    std::string contentType = "text/plain; charset=utf-8";
    std::string body;
    std::string location;  // for a redirect
};

// Nothing a phone sends is near this: a larger body is refused before it is read.
inline constexpr std::size_t kMaxPhoneBody = 4096;
// The policy every answer carries: nothing from elsewhere, no inline script, forms only here.
inline constexpr const char* kPhoneContentPolicy =
    "default-src 'none'; script-src 'self'; style-src 'self'; connect-src 'self'; img-src 'self'; "
    "form-action 'self'; frame-ancestors 'none'; base-uri 'none'";

// 128 random bits from the system's source, as 32 hex digits.
std::string newPhoneToken();
// Equal texts, compared in a time that does not tell how much of a guess was right.
bool sameToken(const std::string& a, const std::string& b);

// The phones' side of the night: every request is answered from here, every figure checked,
// and every accepted one is in the journal on disk before the phone is told it arrived.
class PhoneService {
public:
    // The journal is written through `files`: the league's operations (Session::files()).
    PhoneService(std::filesystem::path leagueFolder, PhoneNight night, PhoneJournal journal,
                 fileops::FileOps& files = fileops::realFileOps());

    PhoneAnswer handle(const PhoneRequest& r);

    const std::string& groupToken(int group) const;  // empty for a group the night lacks
    const std::string& boardToken() const { return m_boardToken; }
    const PhoneNight& night() const { return m_night; }
    void setNight(PhoneNight night) { m_night = std::move(night); }

    const PhoneJournal& journal() const { return m_journal; }
    // Changes the journal on disk first: false (errno set) leaves both as they were, unless
    // `keepAnyway` (for what is done already, such as a posted card, and must show as done).
    [[nodiscard]] bool changeJournal(const PhoneJournal& j, bool keepAnyway = false);
    // Called after each entry that reached the journal, for the window to show it.
    void setOnChange(std::function<void()> f) { m_onChange = std::move(f); }

private:
    PhoneAnswer groupPage(int group) const;
    PhoneAnswer boardPage() const;
    PhoneAnswer takeScores(int group, const PhoneRequest& r);
    PhoneAnswer takeSigned(int group, const PhoneRequest& r);
    int groupOfToken(const std::string& token) const;
    PhoneCard& cardOf(PhoneJournal& j, const PhonePlayer& p) const;

    std::filesystem::path m_folder;
    fileops::FileOps* m_files;
    PhoneNight m_night;
    PhoneJournal m_journal;
    std::map<int, std::string> m_tokens;  // by group
    std::string m_boardToken;
    std::function<void()> m_onChange;
};

// The page's script and style, served under each token.
const std::string& phonePageScript();
const std::string& phonePageStyle();

}  // namespace parvane

/*
 * Answers the phones' requests: the group page, the leaderboard, their script and style, and the
 * strokes and signed cards posted back. phoneNightOf gathers players, pars and strokes from the
 * session into a PhoneNight, and the service works from that and from a journal of cards. handle
 * checks size, path, token and method, then passes the request to a page builder, which only
 * reads, or to takeScores or takeSigned. Those two change a copy of the journal, and changeJournal
 * puts it in place of the current one once it is written. An approved card takes no more entries
 * from the phones.
 */
#include "phones/phone_service.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <random>

#include "handicap/handicap.h"
#include "handicap/round_scoring.h"
#include "report/html_writer.h"
#include "results/skins_engine.h"
#include "results/stableford.h"
#include "scoring/score_entry.h"
#include "storage/codepage.h"
#include "storage/session.h"

namespace parvane {

namespace {

// groupToken returns a reference, so its answer for an unknown group has to be a string that
// outlives the call.
const std::string kNone;

// Six characters at most keep the value far inside an int. The whole text must be used up, so
// "12a" and "+5" give nothing, but "-5" gives -5: callers have to check the range themselves.
std::optional<int> wholeNumber(std::string_view s) {
    int v = 0;
    if (s.empty() || s.size() > 6) return std::nullopt;
    const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return v;
}

PhoneAnswer text(int status, std::string body) {
    PhoneAnswer a;
    a.status = status;
    a.body = std::move(body);
    return a;
}

PhoneAnswer html(std::string body) {
    PhoneAnswer a;
    a.status = 200;
    a.contentType = "text/html; charset=utf-8";
    a.body = std::move(body);
    return a;
}

std::string esc(std::string_view s) {
    return htmlEscape(s);
}
std::string num(long long v) {
    return std::to_string(v);
}

// The path split at its slashes: "/g/abc/score" gives "g", "abc", "score".
std::vector<std::string> segments(const std::string& path) {
    // Empty parts are dropped, so leading, doubled and trailing slashes make no difference:
    // "//g/abc/" gives "g" and "abc".
    std::vector<std::string> out;
    std::size_t at = 0;
    while (at < path.size()) {
        if (path[at] == '/') {
            ++at;
            continue;
        }
        const std::size_t end = path.find('/', at);
        out.push_back(path.substr(at, end == std::string::npos ? std::string::npos : end - at));
        if (end == std::string::npos) break;
        at = end;
    }
    return out;
}

// Only the title is escaped. styleUrl and extra go into the markup as they stand, so they must not
// carry text typed by a user.
std::string pageHead(const std::string& title, const std::string& styleUrl, const std::string& extra) {
    return "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">" +
           extra + "<title>" + esc(title) + "</title><link rel=\"stylesheet\" href=\"" + styleUrl +
           "\"></head><body>\n";
}

// Totals over the holes that have a figure. par covers those same holes, so gross - par compares
// like with like: a 4 and a 5 on two par 4s give thru 2, gross 9, par 8, which is one over.
struct CardSums {
    int thru = 0, gross = 0, net = 0, par = 0;
};
CardSums sumsOf(const PhoneFigures& f, const PhonePlayer& p, const PhoneNight& n) {
    CardSums s;
    for (std::size_t h = 0; h < 18; ++h) {
        if (f[h] <= 0) continue;
        ++s.thru;
        s.gross += f[h];
        s.net += netOnHole(f[h], p.strokes[h]);
        s.par += n.pars[h];
    }
    return s;
}

std::string toParText(int v) {
    if (v == 0) return "E";
    return v > 0 ? "+" + num(v) : num(v);
}

}  // namespace

// Each group number once, in ascending order, however many players share it; the constructor makes
// one token for each.
std::vector<int> PhoneNight::groups() const {
    std::vector<int> out;
    for (const PhonePlayer& p : players)
        if (std::find(out.begin(), out.end(), p.group) == out.end()) out.push_back(p.group);
    std::sort(out.begin(), out.end());
    return out;
}

// The pointer leads into players, so it holds only as long as that vector is not changed.
const PhonePlayer* PhoneNight::player(int record) const {
    for (const PhonePlayer& p : players)
        if (p.record == record) return &p;
    return nullptr;
}

PhoneNight phoneNightOf(Session& s) {
    PhoneNight n;
    n.competitionFile = s.CompetitionPath;
    const CourseRecord course = s.currentCourse();
    n.courseName = cp1252ToUtf8(course.CourseName.trimmed());
    for (std::size_t h = 0; h < 18; ++h) {
        n.pars[h] = course.Pars[h];
        n.strokeIndex[h] = course.HandicapHoles[h];
    }
    n.options = s.snapshot().options;
    const int count = s.competitionFile.count();
    // Records are numbered from 1. That number is the player's key from here on: in the journal,
    // in box names such as "p12" and in the table rows.
    for (int r = 1; r <= count; ++r) {
        PlayerRecord rec;
        // Players without a group are left out, so no group is numbered 0 and groupOfToken can use
        // 0 for "not found".
        if (!s.competitionFile.read(r, rec) || !rec.inPlay() || rec.GroupNumber <= 0) continue;
        PhonePlayer p;
        p.record = r;
        p.name = cp1252ToUtf8(rec.PlayerName.trimmed());
        p.group = rec.GroupNumber;
        p.handicap = playingHandicap(rec, course, s.settings);
        for (int h = 0; h < 18; ++h)
            p.strokes[static_cast<std::size_t>(h)] = strokesOnHole(course, h, p.handicap).value_or(0);
        // Without a gross total the posted fields keep their defaults, and the leaderboard takes a
        // postedGross above 0 as the sign of a posted result.
        if (rec.GrossTotal > 0) {
            p.postedGross = static_cast<int>(std::floor(rec.GrossTotal));
            p.postedNet = static_cast<int>(std::floor(rec.NetTotal));
            for (std::size_t h = 0; h < 18; ++h) p.postedHoles[h] = rec.HoleScores[h];
        }
        n.players.push_back(std::move(p));
    }
    return n;
}

// Four draws of 32 bits, eight hex digits from each, make 32 characters. handle turns away a path
// whose second part has any other length, so the two must change together.
std::string newPhoneToken() {
    std::random_device source;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string t;
    for (int i = 0; i < 4; ++i) {
        const std::uint32_t bits = source();
        // The lowest four bits come first: 0x1F is written as "f1000000".
        for (int k = 0; k < 8; ++k) t += kHex[(bits >> (4 * k)) & 0xF];
    }
    return t;
}

// Differences are gathered over the whole length instead of stopping at the first, so the time
// taken does not show how many leading characters were right.
bool sameToken(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    unsigned char diff = 0;
    for (std::size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

// The file operations are kept by address, so that object must outlive the service.
PhoneService::PhoneService(std::filesystem::path leagueFolder, PhoneNight night, PhoneJournal journal,
                           fileops::FileOps& files)
    : m_folder(std::move(leagueFolder)),
      m_files(&files),
      m_night(std::move(night)),
      m_journal(std::move(journal)) {
    // A new journal takes the night's competition file; one that already names a file keeps it.
    if (m_journal.competitionFile.empty()) m_journal.competitionFile = m_night.competitionFile;
    // Tokens are made afresh for each service, so links from an earlier one stop working even when
    // the same journal, with its cards, is passed in again.
    for (int g : m_night.groups()) m_tokens[g] = newPhoneToken();
    m_boardToken = newPhoneToken();
}

const std::string& PhoneService::groupToken(int group) const {
    const auto it = m_tokens.find(group);
    return it == m_tokens.end() ? kNone : it->second;
}

// Gives 0 when no group has this token.
int PhoneService::groupOfToken(const std::string& token) const {
    // Every token is compared, so the time taken does not tell which group came close.
    int found = 0;
    for (const auto& [group, t] : m_tokens)
        if (sameToken(t, token)) found = group;
    return found;
}

// The file is written first and the journal in memory follows, so a failed write leaves the
// service on its former state unless keepAnyway is set. The result tells whether the write worked,
// not whether the journal in memory changed.
bool PhoneService::changeJournal(const PhoneJournal& j, bool keepAnyway) {
    const bool written = writePhoneJournal(m_folder, j, *m_files);
    if (written || keepAnyway) m_journal = j;
    return written;
}

// Finds the player's card in the journal passed in, normally a caller's working copy, and adds one
// if there is none. A card already there is returned as it is; name and group are filled in only
// on a new one.
PhoneCard& PhoneService::cardOf(PhoneJournal& j, const PhonePlayer& p) const {
    auto [it, added] = j.cards.try_emplace(p.record);
    if (added) {
        it->second.record = p.record;
        it->second.name = p.name;
        it->second.group = p.group;
    }
    return it->second;
}

PhoneAnswer PhoneService::handle(const PhoneRequest& r) {
    // This comes first because the server leaves the form empty when the body is over the limit:
    // later checks would blame missing fields instead of the size.
    if (r.bodySize > kMaxPhoneBody) return text(413, "Too much was sent.");
    const std::vector<std::string> seg = segments(r.path);
    // A path is a kind, a token and at most one leaf. A malformed path, an unknown token and an
    // unknown leaf all get the same 404, so the answer does not tell which part was wrong.
    if (seg.size() < 2 || seg.size() > 3 || seg[1].size() != 32) return text(404, "Not found.");
    const std::string leaf = seg.size() == 3 ? seg[2] : std::string();
    // HEAD is answered like GET here; the server leaves out the body when it writes the answer.
    const bool get = r.method == "GET" || r.method == "HEAD";
    const bool post = r.method == "POST";
    if (seg[0] == "b") {
        if (!sameToken(seg[1], m_boardToken)) return text(404, "Not found.");
        if (leaf.empty() || leaf == "page.css") {
            if (!get) return text(405, "Not allowed.");
            if (leaf.empty()) return boardPage();
            PhoneAnswer a = text(200, phonePageStyle());
            a.contentType = "text/css; charset=utf-8";
            return a;
        }
        return text(404, "Not found.");
    }
    if (seg[0] != "g") return text(404, "Not found.");
    const int group = groupOfToken(seg[1]);
    if (group == 0) return text(404, "Not found.");
    if (leaf.empty() || leaf == "page.js" || leaf == "page.css") {
        if (!get) return text(405, "Not allowed.");
        if (leaf.empty()) return groupPage(group);
        PhoneAnswer a = text(200, leaf == "page.js" ? phonePageScript() : phonePageStyle());
        a.contentType = leaf == "page.js" ? "text/javascript; charset=utf-8" : "text/css; charset=utf-8";
        return a;
    }
    if (leaf == "score" || leaf == "sign") {
        if (!post) return text(405, "Not allowed.");
        PhoneAnswer a = leaf == "score" ? takeScores(group, r) : takeSigned(group, r);
        // A page without its script posted the form itself: it goes back to the page.
        if (a.status == 200 && !r.form.contains("js")) {
            // A 303 makes the browser fetch the page with GET, so reloading it does not post the
            // strokes again. Refusals keep their status and text, so the marker can read them. The
            // script sends js=1 and gets the plain 200.
            a.status = 303;
            a.location = "/g/" + seg[1];
        }
        return a;
    }
    return text(404, "Not found.");
}

// Stores one hole's strokes for one or more players of the group, all or none: every refusal
// returns before changeJournal, so a bad figure for the third player also leaves out the first
// two.
PhoneAnswer PhoneService::takeScores(int group, const PhoneRequest& r) {
    const auto h = r.form.contains("h") ? wholeNumber(r.form.at("h")) : std::nullopt;
    if (!h || *h < 1 || *h > 18) return text(400, "The hole must be 1 to 18.");
    PhoneJournal j = m_journal;
    int figures = 0;
    for (const auto& [name, value] : r.form) {
        // Other fields, such as h and js, are passed over. What follows the p is the record
        // number: "p12" is record 12.
        if (name.size() < 2 || name[0] != 'p') continue;
        if (value.empty()) continue;  // a box the marker left empty
        const auto record = wholeNumber(std::string_view(name).substr(1));
        const PhonePlayer* p = record ? m_night.player(*record) : nullptr;
        // A group's token opens only its own players' cards, even if a form names another record.
        if (!p || p->group != group) return text(400, "That player is not in this group.");
        const auto strokes = wholeNumber(value);
        if (!strokes || *strokes < 1 || *strokes > static_cast<int>(kMaxHoleScore))
            return text(400, "A hole's strokes must be 1 to 20.");
        PhoneCard& c = cardOf(j, *p);
        if (c.approved)
            return text(409, "The card of " + p->name + " is approved already: ask the organiser.");
        // Holes are 1 to 18 in the form and 0 to 17 in the card: hole 1 goes to element 0.
        c.marker[static_cast<std::size_t>(*h - 1)] = static_cast<std::int16_t>(*strokes);
        // A new figure withdraws the reason the card was sent back, and with it the notice on the
        // group page.
        c.rejected.clear();
        ++figures;
    }
    if (figures == 0) return text(400, "No strokes were sent.");
    // The status matters to the phone: its script keeps an entry and sends it again on 500 and up,
    // but gives it up on the 400s and 409 used above.
    if (!changeJournal(j))
        return text(503, "Not stored: the organiser's computer could not write it. Send again.");
    // Called only after the new journal is written and in place, so a listener that looks at the
    // service sees the change.
    if (m_onChange) m_onChange();
    return text(200, "Stored.");
}

// Stores a player's own figures beside the marker's without touching those. The form carries the
// whole card, so signing again replaces all 18 figures, whereas takeScores changes a single hole.
PhoneAnswer PhoneService::takeSigned(int group, const PhoneRequest& r) {
    const auto record = r.form.contains("p") ? wholeNumber(r.form.at("p")) : std::nullopt;
    const PhonePlayer* p = record ? m_night.player(*record) : nullptr;
    if (!p || p->group != group) return text(400, "That player is not in this group.");
    PhoneFigures f{};
    for (int h = 0; h < 18; ++h) {
        const auto it = r.form.find("s" + num(h + 1));
        if (it == r.form.end() || it->second.empty()) continue;
        const auto strokes = wholeNumber(it->second);
        if (!strokes || *strokes < 1 || *strokes > static_cast<int>(kMaxHoleScore))
            return text(400, "A hole's strokes must be 1 to 20.");
        f[static_cast<std::size_t>(h)] = static_cast<std::int16_t>(*strokes);
    }
    // Elements 0 and 9 are holes 1 and 10, the starts of the two nines. A card with neither is
    // refused here, before the search for a gap.
    if (f[0] == 0 && f[9] == 0) return text(400, "Enter the strokes of every hole you played.");
    if (const auto missing = firstMissingHole(f))
        return text(400, "Hole " + num(*missing + 1) + " has no strokes: enter every hole you played.");
    PhoneJournal j = m_journal;
    PhoneCard& c = cardOf(j, *p);
    if (c.approved) return text(409, "The card of " + p->name + " is approved already: ask the organiser.");
    c.signedFigures = f;
    c.rejected.clear();
    if (!changeJournal(j))
        return text(503, "Not stored: the organiser's computer could not write it. Send again.");
    if (m_onChange) m_onChange();
    return text(200, "Signed.");
}

PhoneAnswer PhoneService::groupPage(int group) const {
    const std::string base = "/g/" + groupToken(group);
    std::vector<const PhonePlayer*> players;
    for (const PhonePlayer& p : m_night.players)
        if (p.group == group) players.push_back(&p);
    // Gives null for a player without a card. Showing the page must not create one, so this looks
    // the card up instead of going through cardOf.
    auto cardFor = [&](int record) -> const PhoneCard* {
        const auto it = m_journal.cards.find(record);
        return it == m_journal.cards.end() ? nullptr : &it->second;
    };
    std::string b = pageHead("Group " + num(group), base + "/page.css", "");
    b += "<header><h1>Group " + num(group) + "</h1><p>" + esc(m_night.courseName) +
         "</p><p id=\"queue\" role=\"status\"></p><p id=\"note\" role=\"alert\"></p></header>\n";
    for (const PhonePlayer* p : players) {
        const PhoneCard* c = cardFor(p->record);
        if (c && c->approved)
            b += "<p class=\"done\">The card of " + esc(p->name) + " is approved.</p>\n";
        else if (c && !c->rejected.empty())
            b += "<p class=\"refused\">The card of " + esc(p->name) + " was sent back: " + esc(c->rejected) +
                 "</p>\n";
    }
    b += "<main id=\"holes\">\n";
    for (int h = 1; h <= 18; ++h) {
        const auto k = static_cast<std::size_t>(h - 1);
        b += "<section class=\"hole\" id=\"h" + num(h) + "\" data-h=\"" + num(h) + "\" data-par=\"" +
             num(m_night.pars[k]) + "\"><h2>Hole " + num(h) + " <small>Par " + num(m_night.pars[k]) +
             " &middot; Stroke index " + num(m_night.strokeIndex[k]) + "</small></h2>\n";
        b += "<form method=\"post\" action=\"" + base +
             "/score\" class=\"entry\"><input type=\"hidden\" name=\"h\" value=\"" + num(h) + "\">\n";
        for (const PhonePlayer* p : players) {
            const PhoneCard* c = cardFor(p->record);
            const int v = c ? c->marker[k] : 0;
            // The id, such as "h3p12", is how the script finds a box again, and the name "p12" is
            // what takeScores reads. One star stands for each stroke received, so two show as
            // (**). The step buttons start hidden because they do nothing without the script,
            // which uncovers them.
            b += "<div class=\"row\"><label for=\"h" + num(h) + "p" + num(p->record) + "\">" + esc(p->name) +
                 (p->strokes[k] > 0 ? " <small>(" + std::string(p->strokes[k], '*') + ")</small>" : "") +
                 "</label><button type=\"button\" class=\"step\" data-step=\"-1\" hidden>&minus;</button>"
                 "<input id=\"h" +
                 num(h) + "p" + num(p->record) + "\" name=\"p" + num(p->record) +
                 "\" type=\"number\" inputmode=\"numeric\" min=\"1\" max=\"20\" value=\"" +
                 (v > 0 ? num(v) : "") +
                 "\"><button type=\"button\" class=\"step\" data-step=\"1\" hidden>+</button></div>\n";
        }
        // The neighbours wrap round, 18 before 1 and 1 after 18, as showHole does in the script.
        // Without the script this bar stays hidden and all 18 sections are on view.
        b += "<button type=\"submit\" class=\"go\">Enter hole " + num(h) +
             "</button></form>\n"
             "<nav class=\"move\" hidden><button type=\"button\" class=\"prev\">&larr; Hole " +
             num(h == 1 ? 18 : h - 1) + "</button><button type=\"button\" class=\"next\">Hole " +
             num(h == 18 ? 1 : h + 1) + " &rarr;</button></nav></section>\n";
    }
    b += "</main>\n<section id=\"totals\"><h2>Running "
         "totals</h2><table><thead><tr><th>Player</th><th>Thru</th>"
         "<th>Gross</th><th>Net</th></tr></thead><tbody>\n";
    for (const PhonePlayer* p : players) {
        const PhoneCard* c = cardFor(p->record);
        const PhoneFigures f = c ? c->marker : PhoneFigures{};
        const CardSums s = sumsOf(f, *p, m_night);
        std::string strokes, card;
        // The script splits both lists at the commas and works out the totals again after each
        // entry. They need all 18 places, with 0 for a hole not played.
        for (std::size_t h = 0; h < 18; ++h) {
            strokes += (h ? "," : "") + num(p->strokes[h]);
            card += (h ? "," : "") + num(f[h]);
        }
        b += "<tr data-p=\"" + num(p->record) + "\" data-strokes=\"" + strokes + "\" data-card=\"" + card +
             "\"><td>" + esc(p->name) + "</td><td class=\"thru\">" + num(s.thru) +
             "</td><td class=\"gross\">" + num(s.gross) + "</td><td class=\"net\">" + num(s.net) +
             "</td></tr>\n";
    }
    b += "</tbody></table></section>\n";
    b += "<section id=\"sign\"><h2>Sign your own card</h2><p>Each player enters his own strokes for every "
         "hole. "
         "The organiser sees where they differ from the marker's.</p><ul>\n";
    for (const PhonePlayer* p : players) {
        const PhoneCard* c = cardFor(p->record);
        std::string state = "not signed";
        if (c && c->signedFigures) {
            const std::vector<int> d = c->differingHoles();
            if (d.empty()) {
                state = "signed, as the marker has it";
            } else {
                state = "signed, differs from the marker on hole";
                state += d.size() > 1 ? "s " : " ";
                // Holes are counted from 0 in the list, so 2 and 6 read as "on holes 3, 7".
                for (std::size_t i = 0; i < d.size(); ++i) state += (i ? ", " : "") + num(d[i] + 1);
            }
        }
        b += "<li>" + esc(p->name) + ": " + esc(state) + "</li>\n";
    }
    b += "</ul><form method=\"post\" action=\"" + base +
         "/sign\" class=\"signing\"><label for=\"signer\">Player</label>"
         "<select id=\"signer\" name=\"p\">";
    for (const PhonePlayer* p : players)
        b += "<option value=\"" + num(p->record) + "\">" + esc(p->name) + "</option>";
    b += "</select><div class=\"grid\">";
    for (int h = 1; h <= 18; ++h)
        b += "<label>" + num(h) + "<input name=\"s" + num(h) +
             "\" type=\"number\" inputmode=\"numeric\" min=\"1\" max=\"20\"></label>";
    // The script comes last because it looks up the sections, the table and the signing form as
    // soon as it runs, so they must already be in the page.
    b +=
        "</div><button type=\"submit\" class=\"go\">Sign my card</button></form></section>\n"
        "<footer><p>Entries travel over the club's Wi-Fi unencrypted; the organiser checks every card before "
        "it counts.</p></footer>\n<script src=\"" +
        base + "/page.js\"></script>\n</body></html>\n";
    return html(std::move(b));
}

// Builds the leaderboard from two sources: results posted in the competition file and cards still
// waiting in the journal. Each player adds at most one line to a table, and one with neither
// source is left out.
PhoneAnswer PhoneService::boardPage() const {
    struct Line {
        std::string name;
        int thru = 0, total = 0, toPar = 0;
        bool waiting = false;
    };
    std::vector<Line> gross, net, points;
    // Stableford and skins are played hole by hole, so only cards with holes take part: a
    // total typed alone has none.
    struct Holed {
        // Points into m_night.players, which stays unchanged while the page is built.
        const PhonePlayer* player = nullptr;
        PhoneFigures holes{};
        bool waiting = false;
    };
    std::vector<Holed> holed;
    int coursePar = 0;
    for (int v : m_night.pars) coursePar += v;
    for (const PhonePlayer& p : m_night.players) {
        const auto it = m_journal.cards.find(p.record);
        const PhoneCard* c = it == m_journal.cards.end() ? nullptr : &it->second;
        // A waiting card takes precedence over a posted result, so the same player is not listed
        // from both.
        if (p.postedGross > 0 && (!c || !c->waiting())) {
            // A nine is ranked against the par of its nine, a total typed alone against the course's.
            int thru = 0, par = 0;
            PhoneFigures f{};
            for (std::size_t h = 0; h < 18; ++h)
                if (p.postedHoles[h] > 0) {
                    ++thru;
                    par += m_night.pars[h];
                    f[h] = static_cast<std::int16_t>(p.postedHoles[h]);
                }
            // A nine of 40 on holes with par 36 shows as +4. A total without holes counts as a
            // full round against the course par, and stays out of holed.
            if (thru == 0) {
                thru = 18;
                par = coursePar;
            } else {
                holed.push_back({&p, f, false});
            }
            gross.push_back({p.name, thru, p.postedGross, p.postedGross - par, false});
            net.push_back({p.name, thru, p.postedNet, p.postedNet - par, false});
        } else if (c && c->waiting()) {
            const CardSums s = sumsOf(c->marker, p, m_night);
            // These are the marker's figures. A card that has only been signed has none yet and
            // makes no line.
            if (s.thru == 0) continue;
            gross.push_back({p.name, s.thru, s.gross, s.gross - s.par, true});
            net.push_back({p.name, s.thru, s.net, s.net - s.par, true});
            holed.push_back({&p, c->marker, true});
        }
    }

    // Points so far count the holes played only: a hole still to play is not a hole given up.
    CourseRecord course;
    // Only the pars are filled in, because the strokes each player receives are passed to the
    // scoring separately.
    for (std::size_t h = 0; h < 18; ++h) course.Pars[h] = static_cast<std::int16_t>(m_night.pars[h]);
    const StablefordTable stableford = stablefordTable(false, m_night.options);
    for (const Holed& e : holed) {
        const StablefordCard card =
            scoreStablefordWithStrokes(e.holes, course, e.player->strokes, stableford);
        int sum = 0, thru = 0;
        for (std::size_t h = 0; h < 18; ++h)
            if (e.holes[h] > 0) {
                sum += card.points[h];
                ++thru;
            }
        // Ranked on the negated points, so that the table below puts the most points first.
        points.push_back({e.player->name, thru, sum, -sum, e.waiting});
    }

    // Gross skins among every card with holes; the winner is found again by his place here.
    std::vector<SkinsCard> cards;
    std::vector<int> members;
    for (std::size_t i = 0; i < holed.size(); ++i) {
        SkinsCard c;
        c.record = holed[i].player->record;
        // Each card carries its place in holed instead of the player's name, so two players with
        // the same name stay apart when the winner is looked up below.
        c.name.set(num(static_cast<long long>(i)));
        c.scores = holed[i].holes;
        c.played = holed[i].holes;
        cards.push_back(c);
        members.push_back(static_cast<int>(i));
    }
    const SkinsPlay skins = playSkins(cards, members, skinsRulesOf(m_night.options));

    auto table = [](const std::string& title, std::vector<Line>& lines, const char* totalHead, bool showPar) {
        std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) {
            // Lowest to par first; among equals, the one with more holes played. Any still level
            // keep the players' order, as the sort is stable.
            return a.toPar != b.toPar ? a.toPar < b.toPar : a.thru > b.thru;
        });
        std::string t = "<section><h2>" + title + "</h2><table><thead><tr><th>Place</th><th>Player</th>" +
                        (showPar ? "<th>To par</th>" : "") + "<th>" + totalHead +
                        "</th><th>Thru</th></tr></thead><tbody>\n";
        int place = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // Equal scores share a place and the next one skips: -2, -1, -1, +3 are placed 1, 2,
            // 2, 4. Holes played affect the order but not the place.
            if (i == 0 || lines[i].toPar != lines[i - 1].toPar) place = static_cast<int>(i) + 1;
            const Line& l = lines[i];
            t += std::string("<tr") + (l.waiting ? " class=\"waiting\"" : "") + "><td>" + num(place) +
                 "</td><td>" + esc(l.name) + (l.waiting ? " <small>(awaiting approval)</small>" : "") +
                 "</td><td>" + (showPar ? toParText(l.toPar) + "</td><td>" : "") + num(l.total) +
                 "</td><td>" + (l.thru == 18 ? "F" : num(l.thru)) + "</td></tr>\n";
        }
        if (lines.empty())
            t += std::string("<tr><td colspan=\"") + (showPar ? "5" : "4") + "\">No scores yet.</td></tr>\n";
        return t + "</tbody></table></section>\n";
    };
    // The page carries no script, so it asks the browser to load it again every 15 seconds.
    std::string b = pageHead("Leaderboard", "/b/" + m_boardToken + "/page.css",
                             "<meta http-equiv=\"refresh\" content=\"15\">");
    b += "<header><h1>Leaderboard</h1><p>" + esc(m_night.courseName) +
         "</p><p>Cards awaiting the organiser's approval are marked so.</p></header>\n";
    // The points table hides the To par column, because toPar holds the negated points there: 20
    // points would show as -20.
    b += table("Gross", gross, "Total", true) + table("Net", net, "Total", true) +
         table("Stableford", points, "Points", false);

    b += "<section><h2>Skins so far</h2><table><thead><tr><th>Hole</th><th>Player</th><th>Score</th>"
         "<th>Skins</th></tr></thead><tbody>\n";
    for (const Skin& k : skins.skins) {
        const auto at = wholeNumber(k.winner.trimmed());
        // The winner's text must read as a place within holed before it is used as an index; a
        // skin without one is not listed.
        if (!at || *at < 0 || static_cast<std::size_t>(*at) >= holed.size()) continue;
        const Holed& w = holed[static_cast<std::size_t>(*at)];
        b += std::string("<tr") + (w.waiting ? " class=\"waiting\"" : "") + "><td>" + num(k.hole) +
             "</td><td>" + esc(w.player->name) + (w.waiting ? " <small>(awaiting approval)</small>" : "") +
             "</td><td>" + num(k.score) + "</td><td>" + num(k.skins) + "</td></tr>\n";
    }
    if (skins.skins.empty()) b += "<tr><td colspan=\"4\">No skins won yet.</td></tr>\n";
    b += "</tbody></table></section>\n</body></html>\n";
    return html(std::move(b));
}

}  // namespace parvane

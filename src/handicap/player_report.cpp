#include "handicap/player_report.h"

#include <algorithm>
#include <cstddef>

#include "handicap/handicap_explain.h"
#include "handicap/round_posting.h"
#include "handicap/whs_sidecar.h"
#include "report/date_style.h"
#include "report/page_check.h"
#include "report/report_text.h"
#include "storage/league_settings.h"
#include "storage/league_texts.h"
#include "storage/numbers.h"
#include "storage/session.h"

namespace parvane {
namespace {

constexpr int kLinesOfHistory = 5;
constexpr int kSlotsPerLine = 4;

// Cuts blanks only, at both ends; a text of nothing but blanks comes back empty.
std::string trimmed(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && s[b] == ' ') ++b;
    while (e > b && s[e - 1] == ' ') --e;
    return std::string(s.substr(b, e - b));
}

// Bytes below a blank in a date that was never written would print as control characters.
// A date is printed in the shown style, ten characters like every printed date; anything else
// keeps its stored text in the same ten.
std::string printableDate(const FixedText<8>& date) {
    std::string d = date.raw();
    for (char& c : d)
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    d = shownHistoryDate(d);
    d.resize(10, ' ');
    return d;
}

// Headings are not repeated on a new page.
void line(Printout& out, std::string_view text, bool bold = false) {
    setbold(out, bold ? 1 : 0);
    out.print(text);
    out.endLine();
    setbold(out, 0);
    if (out.pastBreak()) out.newPageBeforeNextText();
}

// Explanation lines are wrapped at word breaks to fit the page beside the 5-blank margin.
constexpr std::size_t kExplanationWidth = 70;

void printStatistics(Printout& out, const PlayerRecord& p, bool statistics);

void explanationLines(Printout& out, const std::string& text) {
    std::string_view rest = text;
    while (!rest.empty()) {
        std::size_t cut = rest.size();
        if (cut > kExplanationWidth) {
            cut = rest.rfind(' ', kExplanationWidth);
            if (cut == std::string_view::npos || cut == 0) cut = kExplanationWidth;
        }
        line(out, "     " + std::string(rest.substr(0, cut)));
        rest.remove_prefix(cut);
        while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    }
}

void printPlayer(Printout& out, const PlayerRecord& p, bool statistics, HandicapMethod method, bool official,
                 const WhsLogs* logs, const Date& today) {
    line(out, reportPlayerLine(p, method), true);
    line(out, " ");
    for (int m = 1; m <= kLinesOfHistory; ++m) line(out, reportHistoryLine(p, m));
    if (const std::optional<HeldNine> nine = waitingNine(p)) line(out, reportWaitingNineLine(*nine));
    // Under WHS the index line and its explanation follow, naming the method as the review
    // window does; under USGA and RCGA the report keeps the layout it always had.
    if (official) explanationLines(out, plainLine(officialIndexLine(p)));
    if (!methodRow(method).reportExplainsIndex) {
        printStatistics(out, p, statistics);
        return;
    }
    const WhsPlayerLog* log = nullptr;
    if (logs)
        if (auto it = logs->find(p.PlayerName.trimmed()); it != logs->end()) log = &it->second;
    static const WhsPlayerLog kNoLog;
    const IndexExplanation e = explainIndex(p, method, logs && !log ? &kNoLog : log, today);
    explanationLines(out, plainLine(e.line));
    for (const std::string& d : e.details) explanationLines(out, plainLine(d));
    printStatistics(out, p, statistics);
}

void printStatistics(Printout& out, const PlayerRecord& p, bool statistics) {
    if (statistics) {
        const struct {
            const char* heading;
            const std::array<std::int16_t, 20>& values;
        } blocks[] = {{"     FAIRWAYS HIT", p.RoundFairways},
                      {"     SAND SAVES", p.RoundSandSaves},
                      {"     GREENS IN REGULATION", p.RoundGreens},
                      {"     PUTTS", p.RoundPutts}};
        // A statistic nobody entered for this player prints no heading over a row of zeros:
        // for a league without statistics that was a page a player.
        auto entered = [](const std::array<std::int16_t, 20>& v) {
            return std::any_of(v.begin(), v.end(), [](std::int16_t x) { return x != 0; });
        };
        bool first = true;
        for (const auto& b : blocks) {
            if (!entered(b.values)) continue;
            if (first) line(out, "");
            first = false;
            line(out, b.heading, true);
            line(out, reportStatisticsLine(b.values));
        }
    }
    line(out, "");
}

}  // namespace

ReportStart playerReportStart(int playerCount, std::string_view shownPlayer) {
    if (playerCount <= 0) return ReportStart::NoPlayers;
    // A box holding only blanks counts as no player shown.
    return trimmed(shownPlayer).empty() ? ReportStart::AskPrintAll : ReportStart::OnePlayer;
}

std::string reportTitleLine(Session& s) {
    return join({"     ", trimmed(leagueHeading(s)), "    ", "        ", shownDate(s.today())});
}

std::string reportPlayerLine(const PlayerRecord& p, HandicapMethod method) {
    std::string cap = std::string("ESC:") + (p.EscLimit < 0 ? "" : " ") + std::to_string(p.EscLimit);
    // The columns after it stay where they are.
    if (methodRow(method).holeCap == HoleCap::NetDoubleBogey) cap = "NDB" + std::string(cap.size() - 3, ' ');
    return join({"     ", p.PlayerName.padded(), cap, "  GAMES:", fmtint(p.GamesPlayed, 3),
                 " HCINDEX: ", printedIndex(p, 4), "   HCAP: ", printedHandicap(p.CourseHandicap, 2)});
}

std::string reportHistoryLine(const PlayerRecord& p, int m) {
    std::string s = "     ";
    // Outside 1 to 5 the index below would leave the twenty slots, so only the margin comes back.
    if (m < 1 || m > kLinesOfHistory) return s;
    for (int g = 0; g < kSlotsPerLine; ++g) {
        const std::size_t i = static_cast<std::size_t>(kSlotsPerLine * (m - 1) + g);
        if (g > 0) s += "  ";
        // The mark after each differential is always a blank.
        s += join({printableDate(p.RoundDates[i]), "  ", fmtreal(p.RoundDifferentials[i], 4), " "});
    }
    return s;
}

std::string reportStatisticsLine(const std::array<std::int16_t, 20>& values) {
    std::string s = "     ";
    for (std::int16_t v : values) s += fmtint(v, 3);
    return s + " ";
}

std::string reportWaitingNineLine(const HeldNine& n) {
    return join({"     WAITING NINE: ", n.side == 1 ? "FRONT " : "BACK  ", fmtint(n.score, 3), "  ",
                 shownHistoryDate(n.date())});
}

bool hasReportedRounds(const PlayerRecord& p) {
    // A player whose only round is a nine still waiting for its partner is reported too.
    return leadingNumber(p.RoundDates[0].padded()) != 0 || waitingNine(p).has_value();
}

int printPlayerReport(Printout& out, Session& s, int record) {
    // The banner re-reads the settings record, so the statistics setting is read after it.
    line(out, reportTitleLine(s), true);
    const bool statistics = s.settings.AllowStatistics.is('Y');
    const HandicapMethod method = methodOf(s.settings);
    std::optional<WhsLogs> logs;
    if (methodRow(method).keepsPlayerLog) logs = readWhsSidecar(s.resolve(s.CompetitionPath));
    const int first = record > 0 ? record : 1;
    const int last = record > 0 ? record : s.countPlayers();
    int printed = 0;
    for (int n = first; n <= last; ++n) {
        PlayerRecord p;
        if (!s.competitionFile.read(n, p) || !hasReportedRounds(p)) continue;
        printPlayer(out, p, statistics, method, readLeagueSettings(s.settings).OfficialIndex,
                    logs ? &*logs : nullptr, s.today());
        ++printed;
    }
    return printed;
}

}  // namespace parvane

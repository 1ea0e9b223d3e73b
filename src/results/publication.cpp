/*
 * Works out the chosen results of a night and turns them into HTML, and builds the season page
 * that indexes the folder they are published in. workOutNight runs the engines on the session and
 * collects a page, sheets and printouts that stay in step; nightPageText then renders that page
 * from plain values. The season page is not added to night by night: publishedNights reads the
 * folder back and seasonPageText lists what it found, so a night must be on disk before it can be
 * listed. The ISO date in the file name ties the two halves together.
 */
#include "results/publication.h"

#include <algorithm>
#include <cerrno>
#include <set>
#include <system_error>
#include <tuple>

#include "competition/schedule.h"
#include "report/page_heading.h"
#include "results/engine_table.h"
#include "results/grid_export.h"
#include "results/hidden_hole.h"
#include "results/result_grid.h"
#include "storage/codepage.h"
#include "storage/session.h"

namespace fs = std::filesystem;

namespace parvane {
namespace {

// The night page's own parts on top of the style every page has: the list of results, one
// section a result, and each result starting a sheet of its own on paper.
constexpr std::string_view kNightStyle = R"(nav{margin:0 0 16px}
nav ul{margin:4px 0 0;padding-left:1.2em}
nav li{margin:2px 0}
section{margin:0 0 28px}
h2{margin:0 0 6px;font-size:18px;line-height:1.25}
ol.nights{padding-left:1.6em}
ol.nights li{margin:4px 0}
@media print{
nav,.season{display:none}
section+section{break-before:page;page-break-before:always}
}
)";

// Empty text is refused explicitly, since all_of would accept it. Comparing with '0' and '9' takes
// ASCII digits alone, so the std::stoi calls on these short pieces cannot throw.
bool digits(std::string_view t) {
    return !t.empty() && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "2027-01-05" of a real date, as nightFileStem writes it.
bool isNightStem(std::string_view stem) {
    // The length comes first so that stem[4] and stem[7] are in range.
    if (stem.size() != 10 || stem[4] != '-' || stem[7] != '-') return false;
    if (!digits(stem.substr(0, 4)) || !digits(stem.substr(5, 2)) || !digits(stem.substr(8, 2))) return false;
    const int year = std::stoi(std::string(stem.substr(0, 4)));
    const int month = std::stoi(std::string(stem.substr(5, 2)));
    const int day = std::stoi(std::string(stem.substr(8, 2)));
    static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must pass before kDays[month - 1] is read. February stands at 29 in the table, and
    // the leap test below takes that day back: 2027-02-29 passes here but is refused, as 2027 % 4
    // is 3, while 2028-02-29 is accepted.
    if (month < 1 || month > 12 || day < 1 || day > kDays[month - 1]) return false;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return !(month == 2 && day == 29 && !leap);
}

// Escaped once and used both as the attribute and as the visible text.
std::string timeText(const std::string& iso) {
    const std::string e = htmlEscape(iso);
    return "<time datetime=\"" + e + "\">" + e + "</time>";
}

}  // namespace

std::vector<Selection> publishableResults() {
    std::vector<Selection> list;
    std::set<std::tuple<int, int, std::string>> offered;
    for (const Selection& s : everySelection()) {
        if (engineFor(s) == EngineId::None) continue;
        // The key holds the words groupingShown gives, not the selection's own grouping, so
        // selections that would carry the same title give one entry. The first one met stays, in
        // everySelection's order.
        if (offered.insert({number(s.format), number(s.basis), groupingShown(s)}).second) list.push_back(s);
    }
    return list;
}

// Made of the same three parts publishableResults tells results apart by, so no two results it
// offers differ only in something the title hides.
std::string resultTitle(const Selection& selection) {
    return competitionName(selection.format) + " " + sortMethodName(selection.basis) + " " +
           groupingShown(selection);
}

std::string whyResultCannotRun(const Selection& selection, const SettingsRecord& settings) {
    const EngineId id = engineFor(selection);
    if (id == EngineId::None) return nothingRunsText(selection);
    // The season's results read the stored totals; today's are worked out on the hidden holes.
    const bool computesHiddenHoles =
        selection.format == Format::HiddenHole &&
        (id == EngineId::Individual || id == EngineId::CallawayHiddenHoleGroupTotals);
    if (computesHiddenHoles && !anyHiddenHole(settings.HiddenHoles))
        return "No hidden holes are set, so every player's Hidden Hole handicap would be 0. Choose the "
               "hidden "
               "holes in Setup \xE2\x80\xBA Default Settings, on the Hidden Hole page.";
    return {};
}

// isNightStem must accept what this returns, or publishedNights would pass over the night's own
// files.
std::string nightFileStem(const Date& night) {
    return isoDate(night);
}

std::string nightPageText(const NightPage& page) {
    std::string title = page.banner.empty() ? std::string("Results") : page.banner;
    // The bytes E2 80 93 are an en dash in UTF-8. Without a banner the title reads "Results –
    // 2027-01-05", while the h1 below is dropped altogether.
    if (!page.isoDate.empty()) title += " \xE2\x80\x93 " + page.isoDate;
    std::string h = htmlDocumentStart(title, kNightStyle);
    h += "<header>\n";
    if (!page.banner.empty()) h += "<h1>" + htmlEscape(page.banner) + "</h1>\n";
    h += "<p class=\"meta\">";
    if (!page.course.empty()) h += "<span class=\"course\">" + htmlEscape(page.course) + "</span>";
    if (!page.isoDate.empty()) h += "<span>" + timeText(page.isoDate) + "</span>";
    // The link is relative, so the folder can be moved as a whole. Its class "season" is what
    // kNightStyle hides on paper.
    h += "</p>\n<p class=\"meta season\"><a href=\"" + std::string(kSeasonPageName) +
         "\">Every night of the season</a></p>\n</header>\n<main>\n";
    if (!page.sections.empty()) {
        h += "<nav>\n<ul>\n";
        // The anchors must match the ids of the sections below: both count from i + 1, so the
        // first result is #r1.
        for (std::size_t i = 0; i < page.sections.size(); ++i)
            h += "<li><a href=\"#r" + std::to_string(i + 1) + "\">" + htmlEscape(page.sections[i].caption) +
                 "</a></li>\n";
        h += "</ul>\n</nav>\n";
    }
    for (std::size_t i = 0; i < page.sections.size(); ++i) {
        const NightSection& s = page.sections[i];
        h += "<section id=\"r" + std::to_string(i + 1) + "\">\n<h2>" + htmlEscape(s.caption) + "</h2>\n";
        // The table is already markup here, so unlike the caption it must not pass through
        // htmlEscape.
        h += htmlTableText(s.table);
        h += "</section>\n";
    }
    h += "</main>\n</body>\n</html>\n";
    return h;
}

// Each result goes through its engine twice, first into a grid and then, if that showed something,
// into a printout. It joins the sheets, the page and the printouts together or not at all, so one
// index means the same result in all three; a new early exit belongs before the first of those
// push_backs.
NightResults workOutNight(Session& s, const std::vector<Selection>& results, double lineHeight,
                          const std::function<void()>& beep) {
    NightResults night;
    const ReportHeading heading = reportHeadingOf(s);
    night.page.banner = pageBanner(heading);
    night.page.course = pageCourse(heading);
    night.page.isoDate = isoDate(heading.today);
    for (const Selection& selection : results) {
        const std::string title = resultTitle(selection);
        if (const std::string why = whyResultCannotRun(selection, s.settings); !why.empty()) {
            night.leftOut.push_back(title + ": " + why);
            continue;
        }
        const Engine& engine = engineOf(engineFor(selection));
        ResultGrid grid;
        EngineRun shown{.session = s, .selection = selection, .grid = &grid, .beep = beep};
        const RunReport report = runEngine(engine, shown);
        if (report.end != RunEnd::Shown) {
            night.leftOut.push_back(title + (report.end == RunEnd::NoRecords
                                                 ? ": the competition file holds no player."
                                                 : ": nothing to show tonight."));
            continue;
        }
        // The engine asks for its printout through startprint, which builds it here on demand; it
        // stays empty when the engine never asks. Declared outside the callback so that the
        // pointer handed out outlives the run.
        std::optional<Printout> printout;
        EngineRun printed{.session = s,
                          .selection = selection,
                          .output = Output::Print,
                          .startprint = [&]() -> Printout* { return &printout.emplace(lineHeight); },
                          .beep = beep};
        const RunReport print = runEngine(engine, printed);
        // Either run may fail to store figures, and the print run's reason is preferred. This
        // comes before the printed test, so a result can be named both here and among those left
        // out.
        if (print.figuresNotStored() || report.figuresNotStored()) {
            const RunReport& r = print.figuresNotStored() ? print : report;
            night.notStored.push_back(
                title + ": " +
                (r.figures == FiguresNotStored::OnlyRead
                     ? "every player is in it, but its figures are not stored (" +
                           cp1252ToUtf8(r.whyOnlyRead) + ")"
                     : std::string("the figures of some players could not be stored (is the disk full or "
                                   "read-only?): those players are left out of it")));
        }
        if (!print.printed() || !printout) {
            night.leftOut.push_back(title + ": nothing to print tonight.");
            continue;
        }
        night.sheets.push_back(gridSheet(grid));
        // Named as the organiser ticked it; the grid's caption is cut short on a tab.
        night.sheets.back().name = title;
        // Only the caption and the table are taken from this page; the banner, course and date
        // stand once on the night's page.
        HtmlPage page = gridPage(grid, {}, {}, heading.today);
        night.page.sections.push_back({std::move(page.caption), std::move(page.table)});
        night.printouts.push_back(std::move(*printout));
    }
    return night;
}

bool writePublishedPage(const fs::path& folder, const std::string& name, const std::string& text) {
    return writeHtmlPage(folder / name, text);
}

std::optional<std::vector<PublishedNight>> publishedNights(const fs::path& folder, int& error) {
    error = 0;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) {
        error = ec.value() != 0 ? ec.value() : EIO;
        return std::nullopt;
    }
    // Pages and PDFs are gathered apart because the folder comes in no set order. Only a page
    // makes a night: a PDF without one is not listed.
    std::set<std::string> pages, pdfs;
    // Advanced with an error code because a range-for would throw. A failed increment also ends
    // the loop, so ec is looked at again afterwards to tell a broken listing from a finished one.
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) break;
        const fs::path name = it->path().filename();
        const std::string ext = name.extension().string();
        if (ext != ".html" && ext != ".pdf") continue;
        const std::string stem = name.stem().string();
        if (!isNightStem(stem)) continue;
        std::error_code sec;
        // symlink_status does not follow links, so a link named like a night is not counted. Its
        // own error code keeps one unreadable entry from failing the whole listing.
        if (!fs::is_regular_file(fs::symlink_status(it->path(), sec))) continue;
        (ext == ".html" ? pages : pdfs).insert(stem);
    }
    if (ec) {
        error = ec.value();
        return std::nullopt;
    }
    std::vector<PublishedNight> nights;
    nights.reserve(pages.size());
    // The set keeps the ISO dates sorted, which is date order.
    for (const std::string& stem : pages) nights.push_back({stem, pdfs.count(stem) != 0});
    return nights;
}

std::string seasonPageText(std::string_view bannerUtf8, const std::vector<PublishedNight>& nights,
                           const Schedule* schedule) {
    const std::string banner(bannerUtf8);
    std::string h = htmlDocumentStart(banner.empty() ? std::string("Results of the season")
                                                     : banner + " \xE2\x80\x93 Results of the season",
                                      kNightStyle);
    h += "<header>\n";
    if (!banner.empty()) h += "<h1>" + htmlEscape(banner) + "</h1>\n";
    h += "<p class=\"meta\">Results of the season, night by night</p>\n</header>\n<main>\n";
    if (nights.empty()) {
        h += "<p>No night is published yet.</p>\n";
    } else {
        h += "<ol class=\"nights\">\n";
        for (const PublishedNight& n : nights) {
            const std::string stem = htmlEscape(n.isoDate);
            h += "<li><a href=\"" + stem + ".html\">" + timeText(n.isoDate) + "</a>";
            if (n.pdf) h += " \xC2\xB7 <a href=\"" + stem + ".pdf\">PDF</a>";
            h += "</li>\n";
        }
        h += "</ol>\n";
    }
    if (schedule && !schedule->nights.empty()) {
        const std::vector<std::vector<Pairing>> pairings = nightPairings(*schedule);
        h += "<h2>Schedule</h2>\n<table>\n<thead><tr><th>Night</th><th>Pairings</th><th>Notes</th></tr></"
             "thead>\n"
             "<tbody>\n";
        for (std::size_t i = 0; i < schedule->nights.size(); ++i) {
            const ScheduleNight& n = schedule->nights[i];
            // A skipped date wins over its pairings. The bound check is needed when there are
            // fewer pairings than nights: with 10 nights and 8 sets of pairings, the ninth night
            // (i = 8) gets an empty cell.
            const std::string played = schedule->isSkipped(n.date) ? std::string("No play")
                                       : i < pairings.size()       ? pairingsText(pairings[i])
                                                                   : std::string();
            h += "<tr><td>" + timeText(scheduleDate(n.date)) + "</td><td>" + htmlEscape(played) +
                 "</td><td>" + htmlEscape(n.notes) + "</td></tr>\n";
        }
        h += "</tbody>\n</table>\n";
    }
    h += "</main>\n</body>\n</html>\n";
    return h;
}

}  // namespace parvane

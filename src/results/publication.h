#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "report/html_writer.h"
#include "report/printout.h"
#include "report/xlsx_writer.h"
#include "storage/clock.h"
#include "storage/records.h"
#include "storage/selection.h"

namespace parvane {

class Session;
struct Schedule;

// Every result a night's publication may hold, format by format, gross before net, in the
// order of the groupings: each selection the engine table runs, less those that run the same
// result as one before them (Skins asked by group totals is Skins individual, Best Ball is
// always by group), so no result is offered twice under two names.
std::vector<Selection> publishableResults();
// The result as the selection window names it: "Standard Net Individual".
std::string resultTitle(const Selection& selection);
// Why the result cannot be worked out on this league, in words; empty when it can. The
// selection window refuses the same selections with the same words.
std::string whyResultCannotRun(const Selection& selection, const SettingsRecord& settings);

// A night's files are named by its date, "2027-01-05.html" and "2027-01-05.pdf", so the
// folder lists the season in order; the season page beside them is the folder's index.
std::string nightFileStem(const Date& night);
inline constexpr const char* kSeasonPageName = "index.html";

// One result of the night: its caption and its table, all UTF-8.
struct NightSection {
    std::string caption;
    HtmlTable table;
};
// The night's page: the league's name (or the program's banner), the course setting (may be
// empty), the night's date in ISO form, then every result in the order chosen.
struct NightPage {
    std::string banner;
    std::string course;
    std::string isoDate;
    std::vector<NightSection> sections;
};
// Self-contained as every exported page is (htmlPageText): one table a result under its
// caption, a list of them at the top, a link to the season page, and on paper each result on
// a page of its own. The same bytes for the same night.
std::string nightPageText(const NightPage& page);

// What the night's results came to, ready to be written: the page, one printout a result on
// it (in the same order, each with its own heading: the league's name and the night's date),
// one workbook sheet a result (again in that order), and in words the results left out and
// those whose figures the file could not take.
struct NightResults {
    NightPage page;
    std::vector<Printout> printouts;
    std::vector<XlsxSheet> sheets;
    std::vector<std::string> leftOut;
    std::vector<std::string> notStored;
};
// Runs every result of `results` for the grid and for the printer, as the selection window
// would one after the other (each stores its figures as it does there), on the league as it
// stands; `lineHeight` is the printer's. The night is today's.
NightResults workOutNight(Session& s, const std::vector<Selection>& results, double lineHeight,
                          const std::function<void()>& beep = {});

// Writes `text` as the whole new content of `folder`/`name`; false with errno set when it
// could not be written (the old file, if any, is as it was).
[[nodiscard]] bool writePublishedPage(const std::filesystem::path& folder, const std::string& name,
                                      const std::string& text);

// A night the folder holds a page of, and whether its PDF is beside it.
struct PublishedNight {
    std::string isoDate;
    bool pdf = false;
};
// Every night page of `folder` (a regular file named by a real date), in date order; nullopt
// with `error` set when the folder could not be listed.
std::optional<std::vector<PublishedNight>> publishedNights(const std::filesystem::path& folder, int& error);
// The season page: the league's name and a link to every night's page (and its PDF), then,
// given a schedule with nights, every night of it with its pairings and notes.
std::string seasonPageText(std::string_view bannerUtf8, const std::vector<PublishedNight>& nights,
                           const Schedule* schedule = nullptr);

}  // namespace parvane

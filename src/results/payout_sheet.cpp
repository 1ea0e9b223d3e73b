/*
 * Works out what each player is paid on a night, from the purse and from skins, and lays that out
 * for print, HTML and CSV. nightPayoutSheet runs the engine that fits the selection, cuts its
 * lines into separate rankings and hands them with the skins to payoutSheet, which pays each
 * ranking and sorts the lines. The layouts walk the sorted lines and open a new block wherever the
 * ranking number changes, so they depend on that order. Amounts stay in whole cents until
 * withCurrency turns them into text.
 */
#include "results/payout_sheet.h"

#include <algorithm>
#include <map>

#include "report/printout.h"
#include "report/report_text.h"
#include "results/engine_dispatch.h"
#include "results/grid_export.h"
#include "results/night_flights.h"
#include "results/purse.h"
#include "results/quota_engine.h"
#include "results/stableford_engine.h"
#include "results/standard_engine.h"
#include "storage/codepage.h"
#include "storage/league_texts.h"
#include "storage/numbers.h"
#include "storage/session.h"

namespace parvane {

namespace {

// The printed columns, by the last character of each: the place, the name, the money. The
// widest line stays within 75 characters, which a 12-point fixed font fits across a letter page.
constexpr int PlaceEnd = 7;
constexpr int NameColumn = 10;
constexpr int PurseEnd = 47;
constexpr int SkinsEnd = 54;
constexpr int SkinsMoneyEnd = 65;
constexpr int TotalEnd = 75;

void printRight(Printout& p, int lastColumn, const std::string& text) {
    // Columns count from 1: a text of 6 characters that ends at column 47 starts at 47 - 6 + 1 =
    // 42. A text too wide for that starts at column 1 and runs past its last column.
    p.printAt(std::max(1, lastColumn - static_cast<int>(text.size()) + 1), text);
}

std::string rightTo(std::string line, int lastColumn, const std::string& text) {
    // Works from offsets counted from 0, so the same 6 characters go in at offset 41, which is
    // column 42 as in printRight. A line already longer than that is cut there before the text is
    // added.
    const std::size_t start =
        static_cast<std::size_t>(std::max(0, lastColumn - static_cast<int>(text.size())));
    if (line.size() < start) line.resize(start, ' ');
    return line.substr(0, start) + text;
}

std::string withCurrency(const PayoutSheet& sheet, std::int64_t cents) {
    return moneyText(cents, sheet.currency);
}

std::string titleOf(const PayoutSheet& sheet, int ranking) {
    const auto k = static_cast<std::size_t>(ranking);
    // Gives no title for -1, the value the layouts start from, or for a number past the last
    // title.
    return ranking >= 0 && k < sheet.titles.size() ? sheet.titles[k] : std::string();
}

}  // namespace

PayoutSheet payoutSheet(const std::vector<RosterPlayer>& players, const PurseRankings& rankings,
                        const SkinsResult* skins, const LeagueOptions& o, const RankingTitles& titles) {
    PayoutSheet sheet;
    sheet.currency = currencySymbolOf(o);
    // One past the last ranking's number marks a player with no place. Every line starts with it,
    // and since it is the highest number those left with it sort to the end.
    const int none = static_cast<int>(rankings.size());
    std::map<int, std::size_t> lineOf;
    for (const RosterPlayer& p : players) {
        if (!p.inPlay) continue;
        // Maps a record to its line's position. The positions hold only until the lines are
        // sorted, so all money has to be credited before that.
        lineOf[p.record] = sheet.lines.size();
        sheet.lines.push_back({.record = p.record, .name = p.name.trimmedRight(), .ranking = none});
    }
    for (std::size_t k = 0; k < rankings.size(); ++k) {
        const std::vector<PurseEntry>& ranking = rankings[k];
        // Within groups the result numbers its places on from one group to the next; each
        // group's purse is paid from its own 1st place.
        std::vector<Place> places;
        // The first entry has to hold the lowest place for this to work. A group numbered 5, 6, 6,
        // 8 becomes 1, 2, 2, 4.
        const int first = ranking.empty() ? 1 : ranking.front().place.number;
        for (const PurseEntry& e : ranking) places.push_back({e.place.number - first + 1, e.place.shared});
        // placeMoney gets one entry for each ranking, empty ones included, so that paidPlacesLine
        // can look it up by ranking number.
        sheet.placeMoney.push_back(placeAmounts(o, static_cast<int>(ranking.size())));
        const std::vector<std::int64_t> paid = payPlaces(places, sheet.placeMoney.back());
        sheet.purseEntries += static_cast<int>(ranking.size());
        // The purse is the entry money of the ranked players, not of everyone in play: 12 ranked
        // at 500 cents make 6000. A negative entry counts as 0.
        sheet.purse += std::max<std::int64_t>(o.EntryCents, 0) * static_cast<std::int64_t>(ranking.size());
        for (std::size_t i = 0; i < ranking.size(); ++i) {
            const auto at = lineOf.find(ranking[i].record);
            // A ranked record without a line has already been counted in the entries and the
            // purse, but its money is not added to what was paid.
            if (at == lineOf.end()) continue;
            PayoutLine& l = sheet.lines[at->second];
            l.ranking = static_cast<int>(k);
            l.place = places[i].number;
            l.shared = ranking[i].place.shared;
            // paid runs parallel to the ranking, one amount for each entry and not for each place,
            // so players who share a place each have their own.
            l.purse += paid[i];
            sheet.pursePaid += paid[i];
        }
    }
    if (skins) {
        // These words also serve as a flag: payoutNotes writes no skins note while they are empty.
        sheet.skinsWords = std::string(skins->gross ? "Gross" : "Net") + " Skins";
        for (const SkinsGame& g : skins->games) {
            sheet.skinsPot += g.pot;
            for (const SkinsWinner& w : g.winners) {
                const auto at = lineOf.find(w.record);
                if (at == lineOf.end()) continue;
                PayoutLine& l = sheet.lines[at->second];
                // Skins and money add up, since one player can win in several games.
                l.skins += w.skins;
                l.skinsMoney += w.money;
                sheet.skinsPaid += w.money;
            }
        }
    }
    // Players with no place all have the same place value and so come out by name. Equal names
    // keep the roster's order, as the sort is stable.
    std::stable_sort(sheet.lines.begin(), sheet.lines.end(), [](const PayoutLine& a, const PayoutLine& b) {
        if (a.ranking != b.ranking) return a.ranking < b.ranking;
        if (a.place != b.place) return a.place < b.place;
        return a.name < b.name;
    });
    // One title more than there are rankings: the extra slot belongs to the players with no place.
    // Titles missing from the caller's list stay empty.
    sheet.titles.assign(rankings.size() + 1, std::string());
    for (std::size_t k = 0; k < titles.size() && k < rankings.size(); ++k) sheet.titles[k] = titles[k];
    // The sort has put the highest ranking number last, so a look at the last line is enough.
    const bool anyNone = !sheet.lines.empty() && sheet.lines.back().ranking == none;
    // Players with no place are set apart only where there are places to be set apart from.
    if (anyNone && none > 0) sheet.titles[static_cast<std::size_t>(none)] = NoPlaceTitle;
    return sheet;
}

// Chooses the ranking the purse is paid on when the format on screen may not be one of individual
// places. The six formats listed keep their own ranking; any other, skins among them, is paid on
// the Standard one. The basis is left as shown.
Selection purseSelection(const Selection& shown) {
    Selection sel = shown;
    switch (shown.format) {
        case Format::Standard:
        case Format::Callaway:
        case Format::HiddenHole:
        case Format::QuotaPoints:
        case Format::Stableford:
        case Format::ModifiedStableford:
            break;
        default:
            sel.format = Format::Standard;
    }
    // Within groups or flights each field is paid its own purse from its own 1st place.
    const bool fields = shown.grouping == Grouping::WithinGroups || shown.grouping == Grouping::WithinFlights;
    sel.grouping = fields ? shown.grouping : Grouping::Individual;
    return sel;
}

PayoutSheet nightPayoutSheet(Session& s, const Selection& shown) {
    const Selection sel = purseSelection(shown);
    // The night's flights, as the result on screen was ranked within them.
    std::optional<NightFlights> night;
    if (sel.withinFlights()) night = fixNightFlights(s, readLeagueTexts(s).options);
    const std::vector<int>* flights = night ? &night->flightOfRecord : nullptr;
    // The figures the rankings work out are the result's own, stored by its run: the sheet
    // only reads them.
    const LeagueSnapshot league = s.snapshot();
    const LeagueOptions& o = league.options;
    const EngineInput in{.league = league, .selection = sel, .beep = [] {}, .flights = flights};

    const Roster before = readRoster(league.players);
    // Starts with one empty ranking so that back() can be used at once. Rankings and titles grow
    // and shrink together, which keeps their numbers matched.
    PurseRankings rankings(1);
    RankingTitles titles(1);
    // A gap (between groups) or a title (the nine-hole cards, the cards not ranked) starts a
    // ranking of its own; within groups each is headed by its group.
    auto next = [&](const std::string& title) {
        // An empty ranking is used again and not followed by another, so a gap with a title right
        // after it opens one ranking, not two. A title over nothing but unranked cards is
        // overwritten by the next title in the same way.
        if (!rankings.back().empty()) {
            rankings.emplace_back();
            titles.emplace_back();
        }
        if (!title.empty()) titles.back() = title;
    };
    auto add = [&](int record, Place place) {
        // Only the first entry of an untitled ranking sets the group heading, so a title that came
        // with the result is kept.
        if (rankings.back().empty() && titles.back().empty() && sel.grouping == Grouping::WithinGroups)
            if (const RosterPlayer* p = before.byRecord(record))
                titles.back() = "Group " + plainInteger(p->group);
        rankings.back().push_back({record, place});
    };
    if (sel.format == Format::QuotaPoints) {
        const QuotaIndividualResult r = rankQuotaIndividuals(in);
        // Quota lines name their player; the roster gives each name its record, the same
        // name twice in file order.
        std::multimap<std::string, int> records;
        for (const RosterPlayer& p : before.players)
            if (p.inPlay) records.emplace(p.name.trimmedRight(), p.record);
        for (const QuotaLine& l : r.lines) {
            if (l.gap || !l.title.empty()) {
                next(l.title);
                continue;
            }
            // Unranked players are not added to a ranking; payoutSheet still gives them a line,
            // among those with no place.
            if (l.unranked || l.rank <= 0) continue;
            const auto at = records.find(l.name.trimmedRight());
            if (at == records.end()) continue;
            add(at->second, {l.rank, l.shared});
            // Each record is used up once matched, so a second line of the same name takes another
            // player and no one is paid twice.
            records.erase(at);
        }
    } else if (sel.format == Format::Stableford || sel.format == Format::ModifiedStableford) {
        const StablefordResult r = computeStableford(in);
        for (const StablefordLine& l : r.lines) {
            if (l.gap || !l.title.empty()) {
                next(l.title);
                continue;
            }
            if (l.unranked || l.rank <= 0) continue;
            add(l.record, {l.rank, l.shared});
        }
    } else {
        // Standard, Callaway and HiddenHole arrive here, the formats purseSelection lets through
        // that have no branch above.
        const IndividualResult r = rankIndividuals(in);
        for (const IndividualLine& l : r.lines) {
            if (l.gap || !l.title.empty()) {
                next(l.title);
                continue;
            }
            if (l.unranked || l.rank <= 0) continue;
            add(l.record, {l.rank, l.shared});
        }
    }
    // The last ranking is empty when the result had no ranked line or ended in a gap or a title.
    // Left in, it would count as a ranking, and on a night without places the players would be
    // headed as having none.
    if (rankings.back().empty()) {
        rankings.pop_back();
        titles.pop_back();
    }

    // Skins are worked out on the same basis, grouping and flights as the purse, whichever format
    // is on screen.
    const EngineInput skinsIn{.league = league,
                              .selection = {Format::Skins, sel.basis, sel.grouping},
                              .beep = [] {},
                              .flights = flights};
    const std::optional<SkinsResult> skins = findSkins(skinsIn);
    const Roster& roster = before;
    PayoutSheet sheet = payoutSheet(roster.players, rankings, skins ? &*skins : nullptr, o, titles);
    // Only payoutNotes uses these words, to name the ranking the purse was paid on.
    sheet.rankingWords = modeWord(sel.basis) + " " + competitionName(sel.format) +
                         (sel.grouping == Grouping::WithinGroups    ? " Within Groups"
                          : sel.grouping == Grouping::WithinFlights ? " Within Flights"
                                                                    : " Individual");
    return sheet;
}

const ColumnHeader& payoutColumns() {
    // Built on the first call and shared from then on. The right-hand headings use the same end
    // columns as the amounts, but PLACE and NAME are spaced by hand to end at column 7 and start
    // at column 10, so a change to PlaceEnd or NameColumn has to be made in these texts too.
    static const ColumnHeader columns = [] {
        std::string head = "  PLACE  NAME";
        head = rightTo(head, PurseEnd, "PURSE");
        head = rightTo(head, SkinsEnd, "SKINS");
        head = rightTo(head, SkinsMoneyEnd, "SKINS WON");
        head = rightTo(head, TotalEnd, "TOTAL");
        std::string rule = "  -----  ----";
        rule = rightTo(rule, PurseEnd, "-----");
        rule = rightTo(rule, SkinsEnd, "-----");
        rule = rightTo(rule, SkinsMoneyEnd, "---------");
        rule = rightTo(rule, TotalEnd, "-----");
        return ColumnHeader{head, rule};
    }();
    return columns;
}

std::string payoutHeading() {
    return " PAYOUT SHEET";
}

std::string paidPlacesLine(const PayoutSheet& sheet, std::size_t ranking) {
    // The players with no place carry a number one past the last ranking, so their block ends here
    // with no line of paid places.
    if (ranking >= sheet.placeMoney.size()) return {};
    std::string line;
    const std::vector<std::int64_t>& money = sheet.placeMoney[ranking];
    for (std::size_t k = 0; k < money.size(); ++k) {
        if (money[k] <= 0) continue;
        const int place = static_cast<int>(k) + 1;
        // The last two digits settle 11 to 13 before the last digit is looked at: 12 and 112 take
        // "th", while 21 takes "st" and 22 "nd".
        const int tens = place % 100;
        const char* suffix = tens >= 11 && tens <= 13 ? "th"
                             : place % 10 == 1        ? "st"
                             : place % 10 == 2        ? "nd"
                             : place % 10 == 3        ? "rd"
                                                      : "th";
        line += (line.empty() ? "Paid places: " : ", ") + plainInteger(place) + suffix + " " +
                withCurrency(sheet, money[k]);
    }
    return line;
}

std::vector<std::string> payoutNotes(const PayoutSheet& sheet) {
    // Short lines: a printed note is not cut at the edge of the page.
    std::vector<std::string> notes;
    // Both have to be 0 before the purse is called none: with no entry money the purse is 0, yet
    // fixed amounts may still have been paid.
    if (sheet.purse == 0 && sheet.pursePaid == 0) {
        notes.push_back("Purse: none (set its entry or fixed amounts in the league's settings)");
    } else {
        notes.push_back(
            "Purse on the " + sheet.rankingWords + " ranking: " + plainInteger(sheet.purseEntries) +
            (sheet.purseEntries == 1 ? " entry, " : " entries, ") + withCurrency(sheet, sheet.purse));
        std::string paid = "Purse paid " + withCurrency(sheet, sheet.pursePaid);
        // With 5000 cents taken in and 4500 paid the note adds 500 not paid. Paying out as much as
        // came in, or more, adds nothing.
        if (sheet.pursePaid < sheet.purse)
            paid += ", not paid " + withCurrency(sheet, sheet.purse - sheet.pursePaid);
        notes.push_back(paid);
    }
    if (!sheet.skinsWords.empty() && sheet.skinsPot > 0) {
        std::string skins = "Skins on the " + sheet.skinsWords + ": pot " +
                            withCurrency(sheet, sheet.skinsPot) + ", paid " +
                            withCurrency(sheet, sheet.skinsPaid);
        if (sheet.skinsPaid < sheet.skinsPot)
            skins += ", not paid " + withCurrency(sheet, sheet.skinsPot - sheet.skinsPaid);
        notes.push_back(skins);
    }
    return notes;
}

void printPayoutSheet(const PayoutSheet& sheet, Printout& p) {
    const ColumnHeader& columns = payoutColumns();
    std::int64_t purse = 0, skinsMoney = 0;
    int skins = 0;
    // No line has a ranking of -1, so the first line always opens a block, and paidPlaces has
    // nothing to close before it.
    int ranking = -1;
    auto paidPlaces = [&] {
        if (ranking < 0) return;
        const std::string paid = paidPlacesLine(sheet, static_cast<std::size_t>(ranking));
        if (paid.empty()) return;
        p.printAt(NameColumn, paid);
        p.endLine();
        pagecheck(p, columns);
    };
    for (const PayoutLine& l : sheet.lines) {
        if (l.ranking != ranking) {
            // Has to come before ranking is changed, because it prints the places of the block
            // just finished.
            paidPlaces();
            ranking = l.ranking;
            const std::string title = titleOf(sheet, ranking);
            if (!title.empty()) {
                // The two lines are the title and the first player below it, so that a title does
                // not end a page alone.
                keepTogether(p, columns, 2);
                p.printAt(NameColumn, title);
                p.endLine();
            }
        }
        // A player without a place leaves the column blank. An unshared place gets a blank after
        // it, which moves it one column to the left of a shared one.
        if (l.place > 0) printRight(p, PlaceEnd, printedPlace(l.place, l.shared, 4) + (l.shared ? "" : " "));
        p.printAt(NameColumn, l.name);
        printRight(p, PurseEnd, withCurrency(sheet, l.purse));
        printRight(p, SkinsEnd, plainInteger(l.skins));
        printRight(p, SkinsMoneyEnd, withCurrency(sheet, l.skinsMoney));
        printRight(p, TotalEnd, withCurrency(sheet, l.total()));
        p.endLine();
        pagecheck(p, columns);
        // The totals are summed from the lines printed, and payoutSheet adds each credited amount
        // to both a line and the sheet, so they agree with the amounts paid in the notes.
        purse += l.purse;
        skins += l.skins;
        skinsMoney += l.skinsMoney;
    }
    // The loop closes a block only when the next one begins, so the last is closed here.
    paidPlaces();
    // Room for the blank line, the total and all the notes, to keep the closing lines on one page.
    keepTogether(p, columns, 2 + static_cast<int>(payoutNotes(sheet).size()));
    p.endLine();
    setbold(p, 1);
    p.printAt(NameColumn, "TOTAL PAID");
    printRight(p, PurseEnd, withCurrency(sheet, purse));
    printRight(p, SkinsEnd, plainInteger(skins));
    printRight(p, SkinsMoneyEnd, withCurrency(sheet, skinsMoney));
    printRight(p, TotalEnd, withCurrency(sheet, purse + skinsMoney));
    setbold(p, 0);
    p.endLine();
    for (const std::string& note : payoutNotes(sheet)) {
        p.printAt(3, note);
        p.endLine();
        pagecheck(p, columns);
    }
}

// Builds the same blocks as the printed sheet as rows of six cells. The rows, totals and titles
// lists run side by side, so every row added needs one flag in each of the other two.
HtmlTable payoutTable(const PayoutSheet& sheet) {
    HtmlTable t;
    t.headings = {"Place", "Player", "Purse", "Skins", "Skins Money", "Total"};
    std::int64_t purse = 0, skinsMoney = 0;
    int skins = 0;
    // The sheet's names, titles and currency sign are in code page 1252 and the table is UTF-8, so
    // such text is converted as it enters a row.
    auto money = [&sheet](std::int64_t cents) { return cp1252ToUtf8(withCurrency(sheet, cents)); };
    int ranking = -1;
    auto titleRow = [&t](const std::string& text) {
        t.rows.push_back({cp1252ToUtf8(text), "", "", "", "", ""});
        t.totals.push_back(false);
        t.titles.push_back(true);
    };
    // The paid places stand under their ranking's players, as a title row of their own.
    auto paidPlaces = [&] {
        if (ranking < 0) return;
        const std::string paid = paidPlacesLine(sheet, static_cast<std::size_t>(ranking));
        if (!paid.empty()) titleRow(paid);
    };
    for (const PayoutLine& l : sheet.lines) {
        if (l.ranking != ranking) {
            paidPlaces();
            ranking = l.ranking;
            const std::string title = titleOf(sheet, ranking);
            if (!title.empty()) titleRow(title);
        }
        t.rows.push_back({l.place > 0 ? placeText(l.place, l.shared) : "", cp1252ToUtf8(l.name),
                          money(l.purse), plainInteger(l.skins), money(l.skinsMoney), money(l.total())});
        t.totals.push_back(false);
        t.titles.push_back(false);
        purse += l.purse;
        skins += l.skins;
        skinsMoney += l.skinsMoney;
    }
    paidPlaces();
    t.rows.push_back(
        {"", "Total paid", money(purse), plainInteger(skins), money(skinsMoney), money(purse + skinsMoney)});
    t.totals.push_back(true);
    t.titles.push_back(false);
    // The notes follow the total as title rows, with their text in the first cell.
    for (const std::string& note : payoutNotes(sheet)) titleRow(note);
    return t;
}

// Takes its rows from payoutTable, so titles, paid places and notes appear in the file as ordinary
// rows. The league's name has to be UTF-8 already, like the table; an empty one adds no row.
CsvWriter payoutCsv(const PayoutSheet& sheet, std::string_view leagueNameUtf8) {
    const HtmlTable t = payoutTable(sheet);
    CsvWriter w;
    if (!leagueNameUtf8.empty()) w.addRow({std::string(leagueNameUtf8)});
    w.addRow(t.headings);
    for (const auto& row : t.rows) w.addRow(row);
    return w;
}

// The banner and course go in unconverted and have to be UTF-8 already, to match the table.
HtmlPage payoutPage(const PayoutSheet& sheet, std::string_view bannerUtf8, std::string_view courseUtf8,
                    const Date& date) {
    HtmlPage page;
    page.banner = std::string(bannerUtf8);
    page.course = std::string(courseUtf8);
    page.isoDate = isoDate(date);
    page.caption = "Payout Sheet";
    page.table = payoutTable(sheet);
    return page;
}

}  // namespace parvane

/*
 * Keeps the season's schedule as text and works out what follows from it: weekly dates, round
 * robin pairings and the night that scores belong to. Decoding, encoding and weekly generation all
 * end or begin in tidySchedule, which puts dates in order, removes doubles and bounds the values;
 * nightFor relies on that order. Date arithmetic goes through civilDay and dateOfCivilDay, so a
 * week is simply seven added to a number. Pairings are not stored but derived from the group count
 * and the nights each time.
 */
#include "competition/schedule.h"

#include <algorithm>

#include "storage/file_ops.h"
#include "storage/session.h"
#include "storage/utf8.h"

namespace parvane {
namespace {

// The line end belongs to the signature, so a longer first line that merely begins this way is not
// accepted.
constexpr std::string_view kSignature = "Parvane schedule\n";

// Splits at single spaces into at most `most` pieces, the last taking the rest with its spaces.
// With 5, "Night 2027-05-04 1 1.2.1 Shotgun start" ends in the piece "Shotgun start". Two spaces
// together give an empty piece, which the number and date readers refuse.
std::vector<std::string_view> wordsOf(std::string_view text, std::size_t most) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < text.size() && words.size() + 1 < most) {
        const std::size_t end = std::min(text.find(' ', at), text.size());
        words.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    if (at <= text.size()) words.push_back(text.substr(std::min(at, text.size())));
    return words;
}

// Digits only, without sign or spaces. Four digits at most keep v far from overflow before it is
// compared with `highest`. Zero passes, so callers that count from 1 test for it themselves.
std::optional<int> numberOf(std::string_view w, int highest) {
    if (w.empty() || w.size() > 4) return std::nullopt;
    int v = 0;
    for (const char c : w) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    if (v > highest) return std::nullopt;
    return v;
}

// Holds for 0 to 99 only; 7 gives "07".
std::string two(int v) {
    return std::string(1, static_cast<char>('0' + v / 10)) + static_cast<char>('0' + v % 10);
}

std::string formatsText(const std::vector<Selection>& formats) {
    if (formats.empty()) return "-";
    std::string t;
    for (const Selection& f : formats) {
        if (!t.empty()) t += ',';
        t += std::to_string(number(f.format)) + '.' + std::to_string(number(f.basis)) + '.' +
             std::to_string(number(f.grouping));
    }
    return t;
}

// All or nothing: one bad entry refuses the whole text. "1.2.1,6.2.2" gives two selections, and
// "-" an empty list, which differs from no value. The loop also runs at the very end of the text,
// so a trailing comma leaves an empty entry and is refused.
std::optional<std::vector<Selection>> formatsOf(std::string_view text) {
    std::vector<Selection> out;
    if (text == "-") return out;
    std::size_t at = 0;
    while (at <= text.size()) {
        const std::size_t end = std::min(text.find(',', at), text.size());
        const std::string_view one = text.substr(at, end - at);
        const auto p1 = one.find('.');
        const auto p2 = p1 == std::string_view::npos ? p1 : one.find('.', p1 + 1);
        if (p2 == std::string_view::npos) return std::nullopt;
        const auto f = numberOf(one.substr(0, p1), FormatCount);
        const auto b = numberOf(one.substr(p1 + 1, p2 - p1 - 1), BasisCount);
        const auto g = numberOf(one.substr(p2 + 1), GroupingCount);
        if (!f || !b || !g || *f < 1 || *b < 1 || *g < 1) return std::nullopt;
        out.push_back({static_cast<Format>(*f), static_cast<Basis>(*b), static_cast<Grouping>(*g)});
        if (out.size() > kMaxNightFormats) return std::nullopt;
        at = end + 1;
    }
    return out;
}

bool validFormats(const std::vector<Selection>& formats) {
    if (formats.size() > kMaxNightFormats) return false;
    for (const Selection& f : formats)
        if (number(f.format) < 1 || number(f.format) > FormatCount || number(f.basis) < 1 ||
            number(f.basis) > BasisCount || number(f.grouping) < 1 || number(f.grouping) > GroupingCount)
            return false;
    return true;
}

// "18:30" gives 18 * 60 + 30 = 1110; "24:00" is refused by the limit of 23.
std::optional<int> minutesOf(std::string_view w) {
    if (w.size() != 5 || w[2] != ':') return std::nullopt;
    const auto h = numberOf(w.substr(0, 2), 23);
    const auto m = numberOf(w.substr(3, 2), 59);
    if (!h || !m) return std::nullopt;
    return *h * 60 + *m;
}

bool lessDay(const Date& a, const Date& b) {
    return civilDay(a) < civilDay(b);
}

}  // namespace

// Days from 1970-01-01 in the proleptic Gregorian calendar (the civil-from-days inverse).
std::int64_t civilDay(const Date& d) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day comes last, where it shifts no other month.
    const std::int64_t y = d.year - (d.month <= 2 ? 1 : 0);
    // Rounds down for negative years too, which plain division would round towards zero.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t mp = (d.month + 9) % 12;
    // mp is 0 for March and 11 for February; (153 * mp + 2) / 5 is the number of days before that
    // month, for April 155 / 5 = 31.
    const std::int64_t doy = (153 * mp + 2) / 5 + d.day - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 400 years have 146097 days. For 1970-01-01, era is 4 and doe 135080, so 584388 + 135080 -
    // 719468 = 0.
    return era * 146097 + doe - 719468;
}

// Undoes civilDay step by step: the 400-year era, the year in it, the day of the March year, then
// month and day. The two must use the same offset and era length.
Date dateOfCivilDay(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // Takes out the leap days before dividing by 365, so the last day of a leap year does not
    // count as the next year.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return Date{static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0)), month, day};
}

bool sameDay(const Date& a, const Date& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

bool validDay(const Date& d) {
    if (d.year < 1980 || d.year > 2099 || d.month < 1 || d.month > 12 || d.day < 1 || d.day > 31)
        return false;
    // The range test lets 2027-02-30 pass; the round trip turns it into 2027-03-02, which is not
    // the same day, so it is refused.
    return sameDay(dateOfCivilDay(civilDay(d)), d);
}

// Searches the whole list and so does not need it sorted.
bool Schedule::isSkipped(const Date& d) const {
    return std::any_of(skipped.begin(), skipped.end(), [&d](const Date& s) { return sameDay(s, d); });
}

std::string scheduleDate(const Date& d) {
    return std::to_string(d.year) + '-' + two(d.month) + '-' + two(d.day);
}

std::optional<Date> scheduleDateOf(std::string_view t) {
    if (t.size() != 10 || t[4] != '-' || t[7] != '-') return std::nullopt;
    // Month and day are only read as numbers here; validDay decides whether they make a real date.
    const auto y = numberOf(t.substr(0, 4), 9999);
    const auto m = numberOf(t.substr(5, 2), 99);
    const auto d = numberOf(t.substr(8, 2), 99);
    if (!y || !m || !d) return std::nullopt;
    const Date date{*y, *m, *d};
    if (!validDay(date)) return std::nullopt;
    return date;
}

// The limit counts characters, not bytes, and is applied before trimming, so leading spaces use up
// part of it. Line breaks become spaces, which keeps a night on one line of the file.
std::string nightNotesOf(std::string_view typed) {
    // Bytes that are not UTF-8 cannot be shown or exported as typed: they become "?".
    const bool utf8 = isUtf8(typed);
    std::string out;
    std::size_t chars = 0;
    for (std::size_t i = 0; i < typed.size() && chars < kMaxNightNotes;) {
        const auto c = static_cast<unsigned char>(typed[i]);
        std::size_t len = 1;
        // The lead byte gives the length: 0xC3 starts two bytes, 0xE2 three, and the rest four.
        // Since the whole text was checked as UTF-8, a character is never cut in the middle.
        if (utf8 && c >= 0x80) len = (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : 4;
        if (c < 0x20 || c == 0x7f)
            out += ' ';
        else if (!utf8 && c >= 0x80)
            out += '?';
        else
            out.append(typed.substr(i, len));
        i += len;
        ++chars;
    }
    const auto first = out.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return out.substr(first, out.find_last_not_of(' ') - first + 1);
}

// Out-of-range values fall back to a default, while nights and skipped dates without a valid day
// are dropped. One bad selection clears all formats of its night.
Schedule tidySchedule(Schedule s) {
    if (s.groups < 0 || s.groups > kMaxScheduleGroups) s.groups = 0;
    if (s.startMinutes < 0 || s.startMinutes >= 24 * 60) s.startMinutes = Schedule{}.startMinutes;
    std::erase_if(s.skipped, [](const Date& d) { return !validDay(d); });
    std::stable_sort(s.skipped.begin(), s.skipped.end(), lessDay);
    // unique removes only neighbours that are equal, so the sort has to come first.
    s.skipped.erase(std::unique(s.skipped.begin(), s.skipped.end(), sameDay), s.skipped.end());
    std::erase_if(s.nights, [](const ScheduleNight& n) { return !validDay(n.date); });
    for (ScheduleNight& n : s.nights) {
        if (n.course < 0 || n.course > kMaxCourseNumber) n.course = 0;
        if (!validFormats(n.formats)) n.formats.clear();
        n.notes = nightNotesOf(n.notes);
    }
    // The sort must be stable: nights on one date keep the order given, and the loop below lets
    // the last of them win.
    std::stable_sort(s.nights.begin(), s.nights.end(),
                     [](const ScheduleNight& a, const ScheduleNight& b) { return lessDay(a.date, b.date); });
    // Of two nights on one date the later given is the one meant (an edit appended).
    std::vector<ScheduleNight> once;
    for (ScheduleNight& n : s.nights) {
        if (!once.empty() && sameDay(once.back().date, n.date))
            once.back() = std::move(n);
        else
            once.push_back(std::move(n));
    }
    // Cut only after doubles are gone, so they take no places; the earliest dates are the ones
    // kept.
    if (once.size() > kMaxScheduleNights) once.resize(kMaxScheduleNights);
    if (s.skipped.size() > kMaxScheduleNights) s.skipped.resize(kMaxScheduleNights);
    s.nights = std::move(once);
    return s;
}

// Tidies first, so the lines written stay within what decodeSchedule accepts. Notes come last
// because they may hold spaces; a night without formats writes "-" to keep its word positions.
std::vector<std::uint8_t> encodeSchedule(const Schedule& given) {
    const Schedule s = tidySchedule(given);
    std::string t(kSignature);
    t += "Groups " + std::to_string(s.groups) + '\n';
    t += "Start " + two(s.startMinutes / 60) + ':' + two(s.startMinutes % 60) + '\n';
    for (const Date& d : s.skipped) t += "Skip " + scheduleDate(d) + '\n';
    for (const ScheduleNight& n : s.nights) {
        t += "Night " + scheduleDate(n.date) + ' ' + std::to_string(n.course) + ' ' + formatsText(n.formats);
        if (!n.notes.empty()) t += ' ' + n.notes;
        t += '\n';
    }
    return {t.begin(), t.end()};
}

// Only a wrong signature or too many bytes refuse the file. Settings that have no readable line
// keep the defaults of Schedule.
std::optional<Schedule> decodeSchedule(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() > kMaxScheduleBytes) return std::nullopt;
    const std::string_view all(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // A file passed through an editor may have come back with CR LF line ends.
    const std::string_view bare = kSignature.substr(0, kSignature.size() - 1);
    std::size_t at = 0;
    if (all.starts_with(kSignature))
        at = kSignature.size();
    else if (all.starts_with(bare) && all.substr(bare.size()).starts_with("\r\n"))
        at = bare.size() + 2;
    else
        return std::nullopt;
    Schedule s;
    while (at < all.size()) {
        // A last line without a line end is read as well.
        const std::size_t end = std::min(all.find('\n', at), all.size());
        std::string_view line = all.substr(at, end - at);
        at = end + 1;
        if (line.ends_with('\r')) line.remove_suffix(1);
        // Five pieces keep the notes whole. The short lines need exactly two, so "Groups 6 x" is
        // passed over.
        const auto w = wordsOf(line, 5);
        if (w.size() == 2 && w[0] == "Groups") {
            if (const auto g = numberOf(w[1], kMaxScheduleGroups)) s.groups = *g;
        } else if (w.size() == 2 && w[0] == "Start") {
            if (const auto m = minutesOf(w[1])) s.startMinutes = *m;
        } else if (w.size() == 2 && w[0] == "Skip") {
            if (const auto d = scheduleDateOf(w[1])) s.skipped.push_back(*d);
        } else if (w.size() >= 4 && w[0] == "Night" && s.nights.size() < kMaxScheduleNights) {
            const auto d = scheduleDateOf(w[1]);
            const auto c = numberOf(w[2], kMaxCourseNumber);
            const auto f = formatsOf(w[3]);
            if (!d || !c || !f) continue;
            ScheduleNight n{*d, *c, *f, w.size() == 5 ? nightNotesOf(w[4]) : std::string()};
            s.nights.push_back(std::move(n));
        }
    }
    return tidySchedule(std::move(s));
}

// Returning {} gives the outcome Missing with a default schedule; NotOurs is for a file that was
// read but refused by decodeSchedule.
ScheduleFile readSchedule(const Session& s) {
    std::vector<std::uint8_t> bytes;
    if (!fileops::readWholeFile(s.resolve(kScheduleFileName), bytes)) return {};
    std::optional<Schedule> read = decodeSchedule(bytes);
    if (!read) return {ScheduleRead::NotOurs, {}};
    return {ScheduleRead::Read, std::move(*read)};
}

// The file receives the tidied schedule, which can differ from the one passed in.
bool writeSchedule(const Session& s, const Schedule& schedule) {
    if (s.readOnly()) return false;
    return s.files().writeWholeFile(s.resolve(kScheduleFileName), encodeSchedule(schedule));
}

// Goes through the weeks from `first`, reusing a night already on the date. An invalid first day
// or no weeks leaves the schedule without nights.
Schedule generateWeekly(Schedule s, const Date& first, int weeks, int course,
                        const std::vector<Selection>& formats) {
    std::vector<ScheduleNight> made;
    if (validDay(first) && weeks > 0) {
        const std::int64_t start = civilDay(first);
        for (int w = 0; w < weeks && made.size() < kMaxScheduleNights; ++w) {
            const Date d = dateOfCivilDay(start + 7 * static_cast<std::int64_t>(w));
            if (!validDay(d)) break;
            // A skipped date still uses up its week: ten weeks with one date skipped make nine
            // nights.
            if (s.isSkipped(d)) continue;
            const auto kept = std::find_if(s.nights.begin(), s.nights.end(),
                                           [&d](const ScheduleNight& n) { return sameDay(n.date, d); });
            made.push_back(kept != s.nights.end() ? *kept : ScheduleNight{d, course, formats, {}});
        }
    }
    // Replaced only after the loop, which looks up the old nights.
    s.nights = std::move(made);
    return tidySchedule(std::move(s));
}

// Each round sets the groups in a circle and pairs the places across it. For 4 groups the first
// round has the places 4, 1, 2, 3 and gives 1 v 2 and 3 v 4; for 5 groups they are 0 to 5, giving
// 1 v 4, 2 v 3 and 5 bye.
std::vector<std::vector<Pairing>> roundRobin(int groups) {
    std::vector<std::vector<Pairing>> rounds;
    if (groups < 2 || groups > kMaxScheduleGroups) return rounds;
    // The circle method: one place stays while the others turn one step a round. With an odd
    // number the place that stays is the bye, so the group facing it has the bye, each in turn.
    const int m = groups % 2 == 0 ? groups : groups + 1;
    const int fixed = groups % 2 == 0 ? groups : 0;
    const int turning = m - 1;
    for (int r = 0; r < turning; ++r) {
        std::vector<int> at(static_cast<std::size_t>(m));
        at[0] = fixed;
        // Place 0 stays and the others move on by one: with 4 groups, places 1 to 3 hold 1, 2, 3
        // in the first round and 2, 3, 1 in the second.
        for (int p = 1; p < m; ++p) at[static_cast<std::size_t>(p)] = (p - 1 + r) % turning + 1;
        std::vector<Pairing> round;
        for (int k = 0; k < m / 2; ++k) {
            int a = at[static_cast<std::size_t>(k == 0 ? 0 : k)];
            int b = at[static_cast<std::size_t>(k == 0 ? m - 1 : m - 1 - k)];
            // Puts the lower group first, and the bye's 0 always second, where Pairing expects it.
            if (a == 0 || (b != 0 && b < a)) std::swap(a, b);
            round.push_back({a, b});
        }
        // The bye last, the meetings by their first group: the order a sheet is read in.
        std::stable_sort(round.begin(), round.end(), [](const Pairing& x, const Pairing& y) {
            if ((x.b == 0) != (y.b == 0)) return y.b == 0;
            return x.a < y.a;
        });
        rounds.push_back(std::move(round));
    }
    return rounds;
}

// Gives one entry per night, at the same index as in s.nights, empty when there is nothing to
// pair.
std::vector<std::vector<Pairing>> nightPairings(const Schedule& s) {
    const auto rounds = roundRobin(s.groups);
    std::vector<std::vector<Pairing>> out;
    out.reserve(s.nights.size());
    std::size_t played = 0;
    for (const ScheduleNight& n : s.nights) {
        // Also keeps the remainder below from dividing by zero.
        if (rounds.empty() || s.isSkipped(n.date)) {
            out.emplace_back();
            continue;
        }
        // Counts only nights that take a round, so a skipped night does not lose its meetings.
        // With 4 groups there are 3 rounds, and the fourth such night starts again at the first.
        out.push_back(rounds[played++ % rounds.size()]);
    }
    return out;
}

std::string pairingsText(const std::vector<Pairing>& round) {
    std::string t;
    for (const Pairing& p : round) {
        if (!t.empty()) t += ", ";
        t += p.b == 0 ? std::to_string(p.a) + " bye" : std::to_string(p.a) + " v " + std::to_string(p.b);
    }
    return t;
}

std::optional<ScheduleNight> nightFor(const Schedule& s, const Date& today) {
    if (!validDay(today)) return std::nullopt;
    const std::int64_t t = civilDay(today);
    const ScheduleNight* best = nullptr;
    for (const ScheduleNight& n : s.nights) {
        const std::int64_t d = civilDay(n.date);
        // Covers today and six days back: the night of 2027-05-04 still serves on 05-10, but not
        // on 05-11. Nights are in date order, so the last match is the latest.
        if (d <= t && d > t - 7) best = &n;
    }
    // Tested after the choice, so a skipped night gives nothing instead of falling back to an
    // earlier one.
    if (!best || s.isSkipped(best->date)) return std::nullopt;
    return *best;
}

}  // namespace parvane

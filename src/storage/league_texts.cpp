/*
 * Turns a league's name and options into a small text file and back. Writing goes through
 * encodeLeagueTexts, which cleans the name and bounds the options before they become lines;
 * reading goes through decodeLeagueTexts, which hands the lines after the signature to the name,
 * to readOption or to laterLines. readOption and optionLines are two halves of one format, so a
 * key, a word or an order of numbers changed in one has to change in the other. laterLine also
 * asks readOption which keys are this build's own.
 */
#include "storage/league_texts.h"

#include <algorithm>

#include "storage/codepage.h"
#include "storage/file_ops.h"
#include "storage/session.h"
#include "storage/utf8.h"

namespace parvane {
namespace {
constexpr std::string_view kSignature = "Parvane league texts\n";
constexpr std::string_view kNameKey = "Name ";

using Words = std::vector<std::string_view>;

// Splits at every single space, so two spaces in a row or one at the end give an empty word, and
// an empty text gives one empty word, not none. The words are views into text and last only as
// long as it does.
Words wordsOf(std::string_view text) {
    Words words;
    std::size_t at = 0;
    while (at <= text.size()) {
        const std::size_t end = std::min(text.find(' ', at), text.size());
        words.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return words;
}

// A whole number of a few digits, with an optional minus: anything longer is out of every
// option's bounds anyway, and is kept from overflowing.
std::optional<int> numberOf(std::string_view w) {
    const bool minus = !w.empty() && w.front() == '-';
    if (minus) w.remove_prefix(1);
    if (w.empty() || w.size() > 6) return std::nullopt;
    int v = 0;
    for (const char c : w) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return minus ? -v : v;
}

std::optional<bool> yesNoOf(std::string_view w) {
    if (w == "Yes") return true;
    if (w == "No") return false;
    return std::nullopt;
}

const char* yesNo(bool b) {
    return b ? "Yes" : "No";
}

// The place of a word in each table is the number of its enumerator: readOption casts the index to
// the enum and optionLines indexes with the enum. A word moved here would change the meaning of
// files already saved.
constexpr const char* kNinesWords[] = {"Eighteen", "Front", "Back", "Either"};
constexpr const char* kAbsentWords[] = {"None", "Course", "Partner", "Average", "BestCards"};
constexpr const char* kAbsentMatchWords[] = {"None", "Lost", "Halved", "Par"};

// One line's value into the options; false when the line is not one of this build's keys.
// A known key whose value does not read gives that option's default, as a value out of
// bounds does.
bool readOption(std::string_view key, std::string_view value, LeagueOptions& o) {
    const LeagueOptions d;
    const Words w = wordsOf(value);
    // Gives n numbers or an empty vector, never a part: "Flights 4 5" asks for one number, finds
    // two words and so falls back to the default.
    auto numbers = [&w](std::size_t n) {
        std::vector<int> v;
        if (w.size() != n) return v;
        for (std::string_view x : w) {
            const auto k = numberOf(x);
            if (!k) return std::vector<int>{};
            v.push_back(*k);
        }
        return v;
    };
    auto one = [&](int& field, int fallback) {
        const std::vector<int> v = numbers(1);
        field = v.empty() ? fallback : v[0];
    };
    auto flag = [&](bool& field, bool fallback) { field = yesNoOf(value).value_or(fallback); };
    auto money = [&](std::int64_t& field, std::int64_t fallback) {
        field = amountOf(value).value_or(fallback);
    };
    if (key == "ModifiedStableford") {
        // The default goes in first and is overwritten only when all six numbers read, so a
        // damaged line never leaves a mix.
        const std::vector<int> v = numbers(6);
        o.ModifiedStableford = d.ModifiedStableford;
        if (!v.empty()) std::copy(v.begin(), v.end(), o.ModifiedStableford.begin());
    } else if (key == "StablefordGroupBest") {
        one(o.StablefordGroupBest, d.StablefordGroupBest);
    } else if (key == "Flights") {
        one(o.Flights, d.Flights);
    } else if (key == "PlayersPerFlight") {
        one(o.PlayersPerFlight, d.PlayersPerFlight);
    } else if (key == "SkinsCarryOver") {
        flag(o.SkinsCarryOver, d.SkinsCarryOver);
    } else if (key == "SkinsLeftover") {
        o.SkinsSplitLeftover = value == "Split" || (value != "Lost" && d.SkinsSplitLeftover);
    } else if (key == "NetSkinsOneStroke") {
        flag(o.NetSkinsOneStroke, d.NetSkinsOneStroke);
    } else if (key == "SkinsEntry") {
        money(o.SkinsEntryCents, d.SkinsEntryCents);
    } else if (key == "Nines") {
        o.LeagueNines = d.LeagueNines;
        for (int i = 0; i < 4; ++i)
            if (value == kNinesWords[i]) o.LeagueNines = static_cast<LeagueOptions::Nines>(i);
    } else if (key == "AllowancesChosen") {
        flag(o.AllowancesChosen, d.AllowancesChosen);
    } else if (key == "Allowances") {
        std::vector<int> v = numbers(6);
        // The six places here, in the assignments below and in the array of optionLines share one
        // order; only the place tells which allowance a number is.
        if (v.empty())
            v = {d.AllowanceStroke,    d.AllowanceStableford,    d.AllowanceFourBall,
                 d.AllowanceMatchPlay, d.AllowanceFourBallMatch, d.AllowanceSkins};
        o.AllowanceStroke = v[0];
        o.AllowanceStableford = v[1];
        o.AllowanceFourBall = v[2];
        o.AllowanceMatchPlay = v[3];
        o.AllowanceFourBallMatch = v[4];
        o.AllowanceSkins = v[5];
    } else if (key == "Entry") {
        money(o.EntryCents, d.EntryCents);
    } else if (key == "Payouts") {
        o.PayoutFixedAmounts = d.PayoutFixedAmounts;
        o.Payouts = d.Payouts;
        // The first word says how to read the rest, and one to kMaxPaidPlaces values must follow:
        // "shares 50 30 20" is four words and gives three places. The early returns are true
        // because the key is known even when its value is unusable; the defaults set above then
        // stand.
        if (w.size() < 2 || w.size() > kMaxPaidPlaces + 1 || (w[0] != "shares" && w[0] != "amounts"))
            return true;
        const bool fixed = w[0] == "amounts";
        std::vector<std::int64_t> places;
        for (std::size_t i = 1; i < w.size(); ++i) {
            std::optional<std::int64_t> p = amountOf(w[i]);
            if (!fixed) {
                const std::optional<int> share = numberOf(w[i]);
                p = share ? std::optional<std::int64_t>(*share) : std::nullopt;
            }
            if (!p) return true;
            places.push_back(*p);
        }
        o.PayoutFixedAmounts = fixed;
        o.Payouts = std::move(places);
    } else if (key == "Currency") {
        o.CurrencySymbol = std::string(value);
    } else if (key == "Absent") {
        // The rule of the group formats, its penalty, and the rule of match play.
        o.Absent = d.Absent;
        o.AbsentPenalty = d.AbsentPenalty;
        o.AbsentMatch = d.AbsentMatch;
        // All three words must read, or all three fields keep their defaults. "Average 5 Halved"
        // gives the rule at index 3, a penalty of 5 and the match rule at index 2.
        if (w.size() != 3) return true;
        const std::optional<int> penalty = numberOf(w[1]);
        const auto rule = std::find(std::begin(kAbsentWords), std::end(kAbsentWords), w[0]);
        const auto match = std::find(std::begin(kAbsentMatchWords), std::end(kAbsentMatchWords), w[2]);
        if (!penalty || rule == std::end(kAbsentWords) || match == std::end(kAbsentMatchWords)) return true;
        o.Absent = static_cast<LeagueOptions::AbsentRule>(rule - std::begin(kAbsentWords));
        o.AbsentPenalty = *penalty;
        o.AbsentMatch = static_cast<LeagueOptions::AbsentMatchRule>(match - std::begin(kAbsentMatchWords));
    } else {
        // This speaks of the key, not the value: decodeLeagueTexts then offers the line to
        // laterLine.
        return false;
    }
    return true;
}

std::string optionLines(const LeagueOptions& given) {
    const LeagueOptions o = boundedOptions(given);
    std::string t;
    auto line = [&t](const char* key, const std::string& value) {
        t += std::string(key) + " " + value + "\n";
    };
    auto list = [](auto begin, auto end, auto text) {
        std::string s;
        for (auto i = begin; i != end; ++i) s += (s.empty() ? "" : " ") + text(*i);
        return s;
    };
    auto number = [](auto v) { return std::to_string(v); };
    line("ModifiedStableford", list(o.ModifiedStableford.begin(), o.ModifiedStableford.end(), number));
    line("StablefordGroupBest", number(o.StablefordGroupBest));
    line("Flights", number(o.Flights));
    line("PlayersPerFlight", number(o.PlayersPerFlight));
    line("SkinsCarryOver", yesNo(o.SkinsCarryOver));
    line("SkinsLeftover", o.SkinsSplitLeftover ? "Split" : "Lost");
    line("NetSkinsOneStroke", yesNo(o.NetSkinsOneStroke));
    line("SkinsEntry", amountText(o.SkinsEntryCents));
    line("Nines", kNinesWords[static_cast<int>(o.LeagueNines)]);
    line("AllowancesChosen", yesNo(o.AllowancesChosen));
    const int allowances[] = {o.AllowanceStroke,    o.AllowanceStableford,    o.AllowanceFourBall,
                              o.AllowanceMatchPlay, o.AllowanceFourBallMatch, o.AllowanceSkins};
    line("Allowances", list(std::begin(allowances), std::end(allowances), number));
    line("Entry", amountText(o.EntryCents));
    line("Payouts", std::string(o.PayoutFixedAmounts ? "amounts " : "shares ") +
                        (o.PayoutFixedAmounts ? list(o.Payouts.begin(), o.Payouts.end(), amountText)
                                              : list(o.Payouts.begin(), o.Payouts.end(), number)));
    line("Currency", o.CurrencySymbol);
    // Written only once chosen, so that the file of a league that never chose one stays as
    // it was.
    if (o.Absent != LeagueOptions::AbsentRule::None || o.AbsentPenalty != 0 ||
        o.AbsentMatch != LeagueOptions::AbsentMatchRule::None)
        line("Absent", std::string(kAbsentWords[static_cast<int>(o.Absent)]) + " " + number(o.AbsentPenalty) +
                           " " + kAbsentMatchWords[static_cast<int>(o.AbsentMatch)]);
    return t;
}

// A line a later build may have written: a key of letters and digits, then plain text. The
// name's key and this build's own are not among them: a second line of either would be read
// in place of the first.
bool laterLine(std::string_view line) {
    if (line.empty() || !isUtf8(line)) return false;
    const std::string_view key = line.substr(0, line.find(' '));
    LeagueOptions scratch;
    // The empty value and the scratch options serve only to ask whether the key is known; what
    // readOption stores there is thrown away. A key added to readOption is thus refused here
    // without further change.
    if (key == "Name" || readOption(key, {}, scratch)) return false;
    const char first = line.front();
    if (!((first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z'))) return false;
    // Bytes below 0x20 take in tab, carriage return and line feed; a line feed let through would
    // split one line into two when written.
    for (const char c : line)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    return true;
}

}  // namespace

std::string leagueNameOf(std::string_view typed) {
    // Whole characters only: a UTF-8 sequence is kept or dropped together.
    std::string out;
    std::size_t chars = 0;
    for (std::size_t i = 0; i < typed.size() && chars < kLeagueNameLength;) {
        const auto c = static_cast<unsigned char>(typed[i]);
        // The lead byte gives the length of the sequence: 0xC3 shifted by 5 is 0x6, so two bytes;
        // 0xE2 shifted by 4 is 0xE, so three; 0xF0 shifted by 3 is 0x1E, so four. Other bytes from
        // 0x80 up count as one character each.
        const std::size_t len = c < 0x80           ? 1
                                : (c >> 5) == 0x6  ? 2
                                : (c >> 4) == 0xE  ? 3
                                : (c >> 3) == 0x1E ? 4
                                                   : 1;
        if (c < 0x20 || c == 0x7f) {
            out += ' ';
        } else {
            out.append(typed.substr(i, len));
        }
        i += len;
        ++chars;
    }
    const auto first = out.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return out.substr(first, out.find_last_not_of(' ') - first + 1);
}

std::vector<std::uint8_t> encodeLeagueTexts(const LeagueTexts& t) {
    std::string text(kSignature);
    text += std::string(kNameKey) + leagueNameOf(t.name) + "\n";
    text += optionLines(t.options);
    // What a later build wrote goes back as far as the file has room; the name and options
    // alone always fit.
    for (const std::string& line : t.laterLines) {
        // The extra 1 is the line feed. A line that does not fit is passed over without ending the
        // loop, so a shorter one may still go in: at 1000 bytes a line of 30 would make 1031 and
        // is left out, while one of 20 makes 1021 and is kept.
        if (!laterLine(line) || text.size() + line.size() + 1 > kLeagueTextsMaxBytes) continue;
        text += line + "\n";
    }
    return {text.begin(), text.end()};
}

std::optional<LeagueTexts> decodeLeagueTexts(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() > kLeagueTextsMaxBytes) return std::nullopt;
    const std::string text(bytes.begin(), bytes.end());
    if (text.rfind(kSignature, 0) != 0) return std::nullopt;
    LeagueTexts t;
    std::size_t at = kSignature.size();
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string_view line(text.data() + at, end - at);
        at = end + 1;
        if (line.rfind(kNameKey, 0) == 0) {
            t.name = leagueNameOf(line.substr(kNameKey.size()));
            continue;
        }
        // A file saved by an editor on Windows ends its lines with a carriage return.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::size_t space = line.find(' ');
        const std::string_view key = line.substr(0, space);
        const std::string_view value =
            space == std::string_view::npos ? std::string_view{} : line.substr(space + 1);
        // readOption comes first because it both stores the value and tells whether the key is
        // known, so a known key with a bad value never lands in laterLines. For a key given twice
        // the later line decides, even when it only brings back the default.
        if (!readOption(key, value, t.options) && laterLine(line)) t.laterLines.emplace_back(line);
    }
    // numberOf lets numbers of up to six digits through whatever the option, so the ranges are
    // settled here, once the lines are in.
    t.options = boundedOptions(t.options);
    return t;
}

// A file that cannot be read and one that is not accepted give the same defaults, so a caller
// cannot tell the two apart.
LeagueTexts readLeagueTexts(const Session& s) {
    std::vector<std::uint8_t> bytes;
    if (!fileops::readWholeFile(s.resolve(kLeagueTextsFileName), bytes)) return {};
    return decodeLeagueTexts(bytes).value_or(LeagueTexts{});
}

// Replaces the whole file, so t must hold everything to be kept. Start from what readLeagueTexts
// gives and change that, or the laterLines in the file are lost.
bool writeLeagueTexts(const Session& s, const LeagueTexts& t) {
    if (s.readOnly()) return false;
    return s.files().writeWholeFile(s.resolve(kLeagueTextsFileName), encodeLeagueTexts(t));
}

// Reads the file anew on each call, so a changed name shows at the next heading. Only the name is
// converted; the banner is returned as getbanner gives it.
std::string leagueHeading(Session& s) {
    std::string banner = s.getbanner();
    const LeagueTexts t = readLeagueTexts(s);
    return t.name.empty() ? banner : utf8ToCp1252(t.name);
}

}  // namespace parvane

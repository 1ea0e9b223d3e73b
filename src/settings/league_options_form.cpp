/*
 * Turns stored league options into the texts of the settings boxes and back again. loadOptionsForm
 * copies the options whole and writes the amounts, payouts and symbol as text. readOptionsForm
 * starts from the copied choices and replaces just the values that come from text, checking the
 * entries, then the places, then the symbol. The first thing found wrong gives the message, and
 * the options it returns are complete only when problem is empty.
 */
#include "settings/league_options_form.h"

#include "storage/utf8.h"

namespace parvane {
namespace {

constexpr const char* kPlaces[] = {"1st", "2nd", "3rd", "4th", "5th", "6th", "7th", "8th", "9th", "10th"};

std::string trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

std::string notAnAmount(const std::string& what, const std::string& typed) {
    return what + ", \"" + typed + "\", is not an amount. Type it as 25 or 25.00, at most " +
           amountText(kMaxAmountCents) + ".";
}

std::size_t charactersIn(const std::string& s) {
    std::size_t n = 0;
    // The step is at least one byte, so the loop ends even when a length of 0 comes back.
    for (std::size_t i = 0; i < s.size(); ++n) i += std::max<std::size_t>(1, utf8CharAt(s, i).length);
    return n;
}

}  // namespace

LeagueOptionsForm loadOptionsForm(const LeagueOptions& o) {
    LeagueOptionsForm f;
    f.choices = o;
    f.skinsEntry = amountText(o.SkinsEntryCents);
    f.entry = amountText(o.EntryCents);
    // Places beyond the stored ones keep their empty text, which readOptionsForm takes as not
    // paid.
    for (std::size_t i = 0; i < o.Payouts.size() && i < f.payouts.size(); ++i)
        f.payouts[i] = o.PayoutFixedAmounts ? amountText(o.Payouts[i]) : std::to_string(o.Payouts[i]);
    f.currency = o.CurrencySymbol;
    return f;
}

OptionsReading readOptionsForm(const LeagueOptionsForm& f) {
    OptionsReading r;
    LeagueOptions& o = r.options;
    o = f.choices;
    auto amount = [&r](const std::string& typed, const std::string& what, std::int64_t& into) {
        const std::string t = trimmed(typed);
        // A blank entry box takes no entry.
        const std::optional<std::int64_t> cents = t.empty() ? std::optional<std::int64_t>(0) : amountOf(t);
        // A second bad amount does not replace the message about the first, so the entries are
        // reported in the order they are read.
        if (!cents && r.problem.empty()) r.problem = notAnAmount(what, t);
        into = cents.value_or(0);
    };
    amount(f.skinsEntry, "The skins entry per player", o.SkinsEntryCents);
    amount(f.entry, "The entry per player", o.EntryCents);
    if (!r.problem.empty()) return r;

    const bool fixed = o.PayoutFixedAmounts;
    o.Payouts.clear();
    // This ends as the number of the last place typed, blanks before it included: with 1st and 3rd
    // typed it is 3, and the loop below then stops at the blank 2nd.
    std::size_t paid = 0;
    for (std::size_t i = 0; i < f.payouts.size(); ++i)
        if (!trimmed(f.payouts[i]).empty()) paid = i + 1;
    if (paid == 0) {
        r.problem = fixed ? "No place is paid. Type the amount of 1st place at least."
                          : "No place is paid. Type the share of 1st place at least (100 for one winner).";
        return r;
    }
    std::int64_t sum = 0;
    for (std::size_t i = 0; i < paid; ++i) {
        const std::string t = trimmed(f.payouts[i]);
        const std::string place = kPlaces[i];
        if (t.empty()) {
            r.problem = place + " place is blank, but a later place is paid. Type " +
                        (fixed ? "an amount" : "a share") +
                        " for every place from 1st on (0 pays nothing), or clear the later places.";
            return r;
        }
        std::int64_t v = 0;
        if (fixed) {
            const auto cents = amountOf(t);
            if (!cents) {
                r.problem = notAnAmount("The amount for " + place + " place", t);
                return r;
            }
            v = *cents;
        } else {
            // The amount comes in hundredths, so a share typed as 25 arrives as 2500 and is stored
            // as 25. A remainder, as in 12.50 (1250), is not a whole percent, and 10000 stands for
            // the limit of 100.
            const auto cents = amountOf(t);
            if (!cents || *cents % 100 != 0 || *cents > 10000) {
                r.problem = "The share of " + place + " place, \"" + t +
                            "\", is not a percent. Type a whole number from 0 to 100.";
                return r;
            }
            v = *cents / 100;
        }
        sum += v;
        o.Payouts.push_back(v);
    }
    // Only shares have to add up: 50, 30 and 20 pass, while 50, 30 and 10 are refused at 90.
    if (!fixed && sum != 100) {
        r.problem = "The shares by place add up to " + std::to_string(sum) +
                    " %, not 100 %. Correct them so that the whole purse is paid out, then save again.";
        return r;
    }

    const std::string symbol = trimmed(f.currency);
    if (!isUtf8(symbol) || charactersIn(symbol) > kCurrencySymbolLength) {
        r.problem = "The currency symbol \"" + symbol + "\" is too long. Type at most " +
                    std::to_string(kCurrencySymbolLength) + " characters, such as $, € or kr.";
        return r;
    }
    o.CurrencySymbol = symbol;
    return r;
}

}  // namespace parvane

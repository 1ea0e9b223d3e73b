/*
 * Checks the step between stored league options and the text boxes they are edited in.
 * loadOptionsForm turns options into text, and readOptionsForm turns the text back into options
 * together with a problem message, which is empty when the form can be saved. The tests cover the
 * round trip first, then typed text that must be accepted, then text that must be refused with an
 * exact message. The last two are tables of small edits, each applied to a fresh default form.
 */
#include "settings/league_options_form.h"

#include <gtest/gtest.h>

#include <functional>

namespace parvane {
namespace {

// Starting from the default options, which read back without a problem, means that whatever a case
// gets comes from its own edit.
LeagueOptionsForm typed(std::function<void(LeagueOptionsForm&)> change) {
    LeagueOptionsForm f = loadOptionsForm(LeagueOptions{});
    change(f);
    return f;
}

// Money is held in cents and shown with two decimals, so 2550 shows as 25.50 and 5 as 0.05, while
// a default share shows as a bare 50. Three stored payouts leave the 4th box blank, and reading
// must drop the trailing blanks or the options would not compare equal.
TEST(LeagueOptionsForm, StoredOptionsShowAsTheyAreTypedBack) {
    LeagueOptions o;
    o.EntryCents = 2550;
    o.SkinsEntryCents = 500;
    o.PayoutFixedAmounts = true;
    o.Payouts = {12000, 6000, 5};
    o.CurrencySymbol = "€";
    const LeagueOptionsForm f = loadOptionsForm(o);
    EXPECT_EQ(f.entry, "25.50");
    EXPECT_EQ(f.skinsEntry, "5.00");
    EXPECT_EQ(f.payouts[0], "120.00");
    EXPECT_EQ(f.payouts[2], "0.05");
    EXPECT_EQ(f.payouts[3], "");
    const OptionsReading r = readOptionsForm(f);
    EXPECT_EQ(r.problem, "");
    EXPECT_EQ(r.options, o);
    EXPECT_EQ(loadOptionsForm(LeagueOptions{}).payouts[0], "50");
}

TEST(LeagueOptionsForm, AmountsAndSharesAreReadAsTyped) {
    const struct {
        const char* what;
        std::function<void(LeagueOptionsForm&)> change;
        std::function<bool(const LeagueOptions&)> holds;
    } cases[] = {
        {"25 is 25.00", [](auto& f) { f.entry = "25"; }, [](auto& o) { return o.EntryCents == 2500; }},
        {"spaces around", [](auto& f) { f.entry = " 7.5 "; }, [](auto& o) { return o.EntryCents == 750; }},
        {"a blank entry takes none", [](auto& f) { f.skinsEntry = ""; },
         [](auto& o) { return o.SkinsEntryCents == 0; }},
        {"one winner takes all",
         [](auto& f) {
             // The default shares have to be blanked first: the 30 left in 2nd place would take
             // the sum past 100.
             f.payouts = {};
             f.payouts[0] = "100";
         },
         [](auto& o) { return o.Payouts == std::vector<std::int64_t>{100}; }},
        {"a place paying nothing between paid ones",
         [](auto& f) {
             // A typed 0 keeps its position, so 40 still belongs to 3rd place.
             f.payouts = {"60", "0", "40"};
         },
         [](auto& o) {
             return o.Payouts == std::vector<std::int64_t>{60, 0, 40};
         }},
        {"ten places of amounts",
         [](auto& f) {
             // With amounts chosen, 10 means 1000 cents and no sum of 100 is required.
             f.choices.PayoutFixedAmounts = true;
             for (auto& p : f.payouts) p = "10";
         },
         [](auto& o) { return o.Payouts == std::vector<std::int64_t>(10, 1000); }},
        {"currency trimmed", [](auto& f) { f.currency = " kr "; },
         [](auto& o) { return o.CurrencySymbol == "kr"; }},
    };
    for (const auto& c : cases) {
        const OptionsReading r = readOptionsForm(typed(c.change));
        EXPECT_EQ(r.problem, "") << c.what;
        EXPECT_TRUE(c.holds(r.options)) << c.what;
    }
}

TEST(LeagueOptionsForm, WhatCannotBeSavedIsSaidPlainly) {
    const struct {
        std::function<void(LeagueOptionsForm&)> change;
        const char* problem;
    } cases[] = {
        {[](auto& f) {
             f.payouts = {"50", "30"};
         },
         "The shares by place add up to 80 %, not 100 %. Correct them so that the whole purse is paid out, "
         "then "
         "save again."},
        {[](auto& f) {
             f.payouts = {"60", "30", "20"};
         },
         "The shares by place add up to 110 %, not 100 %. Correct them so that the whole purse is paid out, "
         "then "
         "save again."},
        {[](auto& f) {
             // The shares do add up to 100, so the gap alone causes the refusal.
             f.payouts = {"50", "", "50"};
         },
         "2nd place is blank, but a later place is paid. Type a share for every place from 1st on (0 pays "
         "nothing), or clear the later places."},
        {[](auto& f) { f.payouts = {}; },
         "No place is paid. Type the share of 1st place at least (100 for one winner)."},
        {[](auto& f) {
             // These also make 100; the fraction is what is refused, and the first bad place is
             // the one named.
             f.payouts = {"50.5", "49.5"};
         },
         "The share of 1st place, \"50.5\", is not a percent. Type a whole number from 0 to 100."},
        {[](auto& f) {
             // The sum is 100 again, so only the range check on each share can catch this.
             f.payouts = {"150", "-50"};
         },
         "The share of 1st place, \"150\", is not a percent. Type a whole number from 0 to 100."},
        {[](auto& f) { f.entry = "25.505"; },
         "The entry per player, \"25.505\", is not an amount. Type it as 25 or 25.00, at most 99999.99."},
        {[](auto& f) { f.skinsEntry = "-5"; },
         "The skins entry per player, \"-5\", is not an amount. Type it as 25 or 25.00, at most 99999.99."},
        {[](auto& f) {
             f.choices.PayoutFixedAmounts = true;
             f.payouts = {"100", "1.2.3"};
         },
         "The amount for 2nd place, \"1.2.3\", is not an amount. Type it as 25 or 25.00, at most 99999.99."},
        {[](auto& f) {
             f.choices.PayoutFixedAmounts = true;
             f.payouts = {};
         },
         "No place is paid. Type the amount of 1st place at least."},
        {[](auto& f) { f.currency = "EURO€"; },
         "The currency symbol \"EURO€\" is too long. Type at most 4 characters, such as $, € or kr."},
    };
    // Messages are compared whole, so rewording one in the form means changing it here too.
    for (const auto& c : cases) EXPECT_EQ(readOptionsForm(typed(c.change)).problem, c.problem);
}

}  // namespace
}  // namespace parvane

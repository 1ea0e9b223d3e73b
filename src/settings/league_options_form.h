#pragma once

#include <array>
#include <string>

#include "storage/league_options.h"

namespace parvane {

// What the Default Settings boxes of the league's options hold: the choices their spin boxes,
// check boxes and buttons make, and the amounts and shares as typed (UTF-8), which are read
// only when the form is saved.
struct LeagueOptionsForm {
    // Every option but the entries, the payouts and the currency symbol, which the texts give.
    LeagueOptions choices;
    std::string skinsEntry;
    std::string entry;
    std::array<std::string, kMaxPaidPlaces> payouts;  // 1st to 10th; blank: the place is not paid
    std::string currency;

    bool operator==(const LeagueOptionsForm&) const = default;
};

// The boxes for stored options: amounts with two decimals, the unpaid places blank.
LeagueOptionsForm loadOptionsForm(const LeagueOptions& o);

struct OptionsReading {
    LeagueOptions options;
    // Empty when the form may be saved; otherwise what is wrong and what to do, in words.
    std::string problem;
};
// The options the form stands for, or why it cannot be saved: an amount that is not one, a
// paid place after an unpaid one, shares that do not add up to 100 %, a symbol too long.
OptionsReading readOptionsForm(const LeagueOptionsForm& f);

}  // namespace parvane

#pragma once

#include <map>
#include <string>
#include <vector>

#include "phones/phone_journal.h"

namespace parvane {

class Session;
class PhoneService;

struct PhoneApproval {
    enum What {
        Posted,       // every card is the player's current round in the file, and marked approved
        Refused,      // nothing posted: `problem` says why (a card incomplete, a player gone, ...)
        WriteFailed,  // the file could not be written at `failedName`: the cards posted before it
                      // were taken back, and every card still waits (unless `notTakenBack`)
    };
    What what = Refused;
    std::string problem;
    std::string failedName;
    std::vector<std::string> posted;
    // WriteFailed, and the cards posted before the failure could not be taken back: they stay
    // posted (`posted`), marked approved.
    bool notTakenBack = false;
    bool journalNotStored = false;  // posted, but the journal still lists them as waiting
    bool whsLogNotStored = false;
    int folderNotSynced = 0;
};

// Posts the cards of `records` as score entry's Save posts a typed round (the same nets, the
// same round, history and WHS steps), each once: `edited` holds the figures the organiser
// corrected, by record. Every card is checked before the first is posted, and a group is
// posted whole or not at all.
PhoneApproval approvePhoneCards(Session& s, PhoneService& service, const std::vector<int>& records,
                                const std::map<int, PhoneFigures>& edited = {});

// Sends a card back with the organiser's reason, which the group's page shows; false (errno
// set) when the journal could not be written.
[[nodiscard]] bool rejectPhoneCard(PhoneService& service, int record, const std::string& reason);

}  // namespace parvane

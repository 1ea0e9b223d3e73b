#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "storage/clock.h"
#include "storage/file_ops.h"

namespace parvane {

// The cards the phones sent that the organiser has not yet approved, kept in the league
// folder so that a crash or a closed window loses none of them. It is no file of the league:
// no backup carries it, and its name is neither a competition file nor a temporary one.
inline constexpr const char* kPhoneJournalName = "Phones.journal";

using PhoneFigures = std::array<std::int16_t, 18>;

struct PhoneCard {
    int record = 0;    // the player's record in the competition file
    std::string name;  // as the record held it when the first figure came (UTF-8)
    int group = 0;
    PhoneFigures marker{};                      // the group's marker's figures, hole by hole (0: not yet)
    std::optional<PhoneFigures> signedFigures;  // the player's own, when he signed his card
    std::string rejected;                       // the organiser's reason, shown on the phone; empty when none
    bool approved = false;                      // posted to the competition file: nothing more comes in

    bool hasFigures() const;
    // Sent and neither approved nor rejected: what the organiser still has to look at.
    bool waiting() const { return !approved && rejected.empty() && hasFigures(); }
    // The holes (0..17) where the signed figures differ from the marker's; none when unsigned.
    std::vector<int> differingHoles() const;
};

struct PhoneJournal {
    std::string competitionFile;  // the file the cards are for
    Date night;
    std::map<int, PhoneCard> cards;  // by record

    int waitingCount() const;
};

std::vector<std::uint8_t> encodePhoneJournal(const PhoneJournal& j);
// nullopt for bytes this program did not write.
std::optional<PhoneJournal> decodePhoneJournal(const std::vector<std::uint8_t>& bytes);

std::filesystem::path phoneJournalPath(const std::filesystem::path& leagueFolder);
// The journal of the folder: an empty one when there is none; nullopt when it cannot be read
// or is not one this program wrote (it is then left alone, never overwritten).
std::optional<PhoneJournal> readPhoneJournal(const std::filesystem::path& leagueFolder);
// Whole, through a new file renamed over the old; false (errno set) with the old one kept.
[[nodiscard]] bool writePhoneJournal(const std::filesystem::path& leagueFolder, const PhoneJournal& j,
                                     fileops::FileOps& files);

// How many cards wait for approval in the folder's journal (0 without one), for a backup to
// say what it leaves out.
int waitingPhoneCards(const std::filesystem::path& leagueFolder);

}  // namespace parvane

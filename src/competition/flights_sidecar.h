#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "storage/clock.h"
#include "storage/file_ops.h"

namespace parvane {

// The flights of one night, fixed when its first result was shown, kept beside the
// competition file: JUNE.REC has "JUNE.REC.flights", a text file of lines
//
//     Parvane flights of a competition file
//     Date 2027-01-05
//     Asked 4 0
//     Player 1 132 JOHN SMITH
//
// the night's date, the league's flight settings the draw was made with (flights, players
// per flight), then one Player line per player drawn: the flight (1 for Flight A), the index
// he was drawn with in tenths ("-" for none) and the trimmed name, code page 1252. Written as the competition
// file is (a new file synced and renamed over the old) and carried wherever the file goes; Clear All Scores
// removes it, which closes the night.
inline constexpr const char* kFlightsSidecarSuffix = ".flights";

struct FixedFlights {
    Date date;
    int flightsAsked = 0;
    int playersPerFlight = 0;
    std::map<std::string, int> flightOf;  // by trimmed name
    // The index each player was drawn with, in tenths; a player without one is not here.
    std::map<std::string, int> indexOf;

    bool operator==(const FixedFlights& o) const {
        return date.year == o.date.year && date.month == o.date.month && date.day == o.date.day &&
               flightsAsked == o.flightsAsked && playersPerFlight == o.playersPerFlight &&
               indexOf == o.indexOf && flightOf == o.flightOf;
    }
};

std::filesystem::path flightsSidecarOf(const std::filesystem::path& competitionFile);
std::vector<std::uint8_t> encodeFlightsSidecar(const FixedFlights& flights);
// nullopt for bytes this program did not write.
std::optional<FixedFlights> decodeFlightsSidecar(const std::vector<std::uint8_t>& bytes);

// The flights fixed beside the competition file at `path`: nullopt when there is no sidecar,
// or one this program cannot read (the night then draws afresh).
std::optional<FixedFlights> readFlightsSidecar(const std::filesystem::path& competitionFile);
// Writes the sidecar whole; false (errno set) with the old one kept.
[[nodiscard]] bool writeFlightsSidecar(const std::filesystem::path& competitionFile,
                                       const FixedFlights& flights, fileops::FileOps& files);

}  // namespace parvane

/*
 * Turns the flights fixed for one night into a short text file and back. Encoding writes a title
 * line, the date, the settings of the draw and a line per player; decoding wants the title and the
 * date first, in that order, then takes the other lines as they come. Reading and writing join
 * these two to the path beside the competition file. A refusal while decoding gives up the whole
 * file, so no half-read set of flights comes out.
 */
#include "competition/flights_sidecar.h"

#include <cstdio>
#include <sstream>
#include <system_error>

#include "storage/file_ops.h"

namespace parvane {
namespace {

constexpr std::string_view kHeader = "Parvane flights of a competition file";
// Far above any field a league plays; a larger file is not one this program wrote.
constexpr std::size_t kMaxBytes = 4 * 1024 * 1024;
constexpr int kMaxFlight = 10;

}  // namespace

std::filesystem::path flightsSidecarOf(const std::filesystem::path& competitionFile) {
    std::filesystem::path p = competitionFile;
    // The suffix joins the full name, extension included: JUNE.REC gives JUNE.REC.flights.
    p += kFlightsSidecarSuffix;
    return p;
}

std::vector<std::uint8_t> encodeFlightsSidecar(const FixedFlights& flights) {
    char date[32];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", flights.date.year, flights.date.month,
                  flights.date.day);
    std::string text = std::string(kHeader) + "\nDate " + date + "\nAsked " +
                       std::to_string(flights.flightsAsked) + " " + std::to_string(flights.playersPerFlight) +
                       "\n";
    for (const auto& [name, flight] : flights.flightOf)
        // A name that would break its line is left out: that player is placed again next time.
        if (!name.empty() && name.find_first_of("\r\n") == std::string::npos) {
            // A player drawn without an index gets "-", so the name is still the third field when
            // the line is read back.
            const auto index = flights.indexOf.find(name);
            text += "Player " + std::to_string(flight) + " " +
                    (index == flights.indexOf.end() ? std::string("-") : std::to_string(index->second)) +
                    " " + name + "\n";
        }
    return {text.begin(), text.end()};
}

std::optional<FixedFlights> decodeFlightsSidecar(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() > kMaxBytes) return std::nullopt;
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    std::string line;
    if (!std::getline(in, line) || line != kHeader) return std::nullopt;
    if (!std::getline(in, line)) return std::nullopt;
    FixedFlights f;
    char a = 0, b = 0, rest = 0;
    // The last %c catches extra text: a bare date fills five fields, while anything after the day
    // fills a sixth and is refused.
    if (std::sscanf(line.c_str(), "Date %4d%c%2d%c%2d%c", &f.date.year, &a, &f.date.month, &b, &f.date.day,
                    &rest) != 5 ||
        a != '-' || b != '-' || f.date.year < 1900 || f.date.year > 2999 || f.date.month < 1 ||
        f.date.month > 12 || f.date.day < 1 || f.date.day > 31)
        return std::nullopt;
    while (std::getline(in, line)) {
        // A line this build does not know is passed over; a player line that does not parse
        // is the sign of a damaged file.
        if (line.rfind("Asked ", 0) == 0) {
            int a = 0, p = 0;
            if (std::sscanf(line.c_str(), "Asked %d %d", &a, &p) != 2 || a < 0 || a > 1000 || p < 0 ||
                p > 100000)
                return std::nullopt;
            f.flightsAsked = a;
            f.playersPerFlight = p;
            continue;
        }
        if (line.rfind("Player ", 0) != 0) continue;
        std::istringstream fields(line.substr(7));
        std::string number, index;
        // Two digits at most keep std::stoi from throwing; "11" gets through here and is refused
        // by the range check below.
        if (!(fields >> number >> index) || number.size() > 2 ||
            number.find_first_not_of("0123456789") != std::string::npos)
            return std::nullopt;
        const int flight = std::stoi(number);
        if (flight < 1 || flight > kMaxFlight) return std::nullopt;
        fields.get();  // the one blank before the name
        std::string name;
        // Reads to the end of the line, so a name with blanks inside, such as JOHN SMITH, stays
        // whole.
        std::getline(fields, name);
        if (name.empty()) return std::nullopt;
        if (index != "-") {
            // A minus sign may stand only in first place, and a lone "-" was dealt with above, so
            // std::stoi finds a digit; six characters cannot overflow an int. "-12" gives minus
            // 1.2.
            if (index.size() > 6 || index.find_first_not_of("-0123456789", 0) != std::string::npos ||
                index.find('-', 1) != std::string::npos)
                return std::nullopt;
            f.indexOf[name] = std::stoi(index);
        }
        f.flightOf[name] = flight;
    }
    return f;
}

std::optional<FixedFlights> readFlightsSidecar(const std::filesystem::path& competitionFile) {
    const std::filesystem::path side = flightsSidecarOf(competitionFile);
    std::error_code ec;
    std::vector<std::uint8_t> bytes;
    // The error_code form reports failure without throwing, so an absent sidecar ends as nullopt.
    if (!std::filesystem::is_regular_file(side, ec) || !fileops::readWholeFile(side, bytes))
        return std::nullopt;
    return decodeFlightsSidecar(bytes);
}

bool writeFlightsSidecar(const std::filesystem::path& competitionFile, const FixedFlights& flights,
                         fileops::FileOps& files) {
    return files.writeWholeFile(flightsSidecarOf(competitionFile), encodeFlightsSidecar(flights));
}

}  // namespace parvane

/*
 * Stores the phones' score cards as a text file of keyword lines in the league folder and reads
 * them back. Saving encodes the whole journal and hands the bytes to the file layer; loading
 * checks the heading, then rebuilds the cards line by line. A missing file counts as an empty
 * journal, but an unreadable or malformed one gives nullopt, and callers must keep the two apart
 * or they could overwrite cards that are still there.
 */
#include "phones/phone_journal.h"

#include <cerrno>
#include <charconv>
#include <sstream>

#include "storage/file_ops.h"

namespace parvane {

namespace {

// The decoder wants exactly this first line, so changing the text makes existing journals
// unreadable.
constexpr std::string_view kHeading = "Parvane phone cards awaiting approval";

// A reason is one line of free text: newlines and backslashes are escaped so that it cannot
// start a line of its own.
std::string escapeLine(const std::string& s) {
    std::string out;
    for (char c : s) {
        // Doubling the backslash keeps a typed backslash followed by an n from coming back as a
        // newline.
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

// Undoes escapeLine. A backslash before a character other than n or r yields that character, and
// one at the very end of the text is kept.
std::string unescapeLine(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            ++i;
            out += s[i] == 'n' ? '\n' : s[i] == 'r' ? '\r' : s[i];
        } else {
            out += s[i];
        }
    }
    return out;
}

std::string figuresText(const PhoneFigures& f) {
    std::string out;
    for (std::size_t i = 0; i < f.size(); ++i) out += (i ? " " : "") + std::to_string(f[i]);
    return out;
}

// The whole word must be a number: "4x" is refused, where reading straight into an int would take
// the 4 and leave the x for the next read. A value too large for an int fails as well.
bool readInt(std::istringstream& in, int& v) {
    std::string word;
    if (!(in >> word)) return false;
    const auto [p, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
    return ec == std::errc() && p == word.data() + word.size();
}

// Needs eighteen numbers from 0 to 20. One outside that range makes the decoder refuse the whole
// journal, so whatever is stored in a card must keep to it.
bool readFigures(std::istringstream& in, PhoneFigures& f) {
    for (auto& v : f) {
        int n = 0;
        if (!readInt(in, n) || n < 0 || n > 20) return false;
        v = static_cast<std::int16_t>(n);
    }
    return true;
}

// Takes off just the one space that separates the fields: after 7 and 2 are read from "Card 7 2
// JOHN SMITH", " JOHN SMITH" is left and becomes "JOHN SMITH".
std::string restOf(std::istringstream& in) {
    std::string rest;
    std::getline(in, rest);
    if (!rest.empty() && rest.front() == ' ') rest.erase(0, 1);
    return rest;
}

}  // namespace

bool PhoneCard::hasFigures() const {
    for (auto v : marker)
        if (v > 0) return true;
    // A signed card counts even when the marker has entered nothing yet.
    return signedFigures.has_value();
}

std::vector<int> PhoneCard::differingHoles() const {
    std::vector<int> out;
    if (!signedFigures) return out;
    // A hole the marker has not filled differs from any signed stroke count. Marker 4 0 against
    // signed 4 5 on the first two holes gives index 1, which is hole 2.
    for (std::size_t i = 0; i < 18; ++i)
        if ((*signedFigures)[i] != marker[i]) out.push_back(static_cast<int>(i));
    return out;
}

int PhoneJournal::waitingCount() const {
    int n = 0;
    for (const auto& [record, card] : cards) n += card.waiting() ? 1 : 0;
    return n;
}

std::vector<std::uint8_t> encodePhoneJournal(const PhoneJournal& j) {
    std::string t(kHeading);
    t += "\nFile " + escapeLine(j.competitionFile) + "\n";
    t += "Night " + std::to_string(j.night.year) + " " + std::to_string(j.night.month) + " " +
         std::to_string(j.night.day) + "\n";
    for (const auto& [record, c] : j.cards) {
        // The Card line must come before the card's other lines, since the decoder adds those to
        // the latest Card. The name goes last because it may contain spaces.
        t += "Card " + std::to_string(record) + " " + std::to_string(c.group) + " " + escapeLine(c.name) +
             "\n";
        t += "Marker " + figuresText(c.marker) + "\n";
        if (c.signedFigures) t += "Signed " + figuresText(*c.signedFigures) + "\n";
        if (!c.rejected.empty()) t += "Rejected " + escapeLine(c.rejected) + "\n";
        if (c.approved) t += "Approved\n";
    }
    return {t.begin(), t.end()};
}

// One bad or unknown line rejects the whole journal, so a partly read one is never returned and
// cards cannot drop out unnoticed. A new keyword in the encoder therefore needs its branch here.
std::optional<PhoneJournal> decodePhoneJournal(const std::vector<std::uint8_t>& bytes) {
    std::istringstream all(std::string(bytes.begin(), bytes.end()));
    std::string line;
    if (!std::getline(all, line) || line != kHeading) return std::nullopt;
    PhoneJournal j;
    PhoneCard* card = nullptr;
    while (std::getline(all, line)) {
        if (line.empty()) continue;
        std::istringstream in(line);
        std::string word;
        in >> word;
        if (word == "File") {
            j.competitionFile = unescapeLine(restOf(in));
        } else if (word == "Night") {
            if (!readInt(in, j.night.year) || !readInt(in, j.night.month) || !readInt(in, j.night.day))
                return std::nullopt;
        } else if (word == "Card") {
            PhoneCard c;
            if (!readInt(in, c.record) || !readInt(in, c.group) || c.record < 1) return std::nullopt;
            c.name = unescapeLine(restOf(in));
            // The pointer stays valid while further cards are added, because std::map does not
            // move its elements. A second Card line for the same record starts that card afresh.
            card = &(j.cards[c.record] = c);
        } else if (!card) {
            // Standing before the card keywords, this test spares each of them a null check.
            return std::nullopt;
        } else if (word == "Marker") {
            if (!readFigures(in, card->marker)) return std::nullopt;
        } else if (word == "Signed") {
            PhoneFigures f{};
            if (!readFigures(in, f)) return std::nullopt;
            card->signedFigures = f;
        } else if (word == "Rejected") {
            card->rejected = unescapeLine(restOf(in));
        } else if (word == "Approved") {
            card->approved = true;
        } else {
            return std::nullopt;
        }
    }
    return j;
}

std::filesystem::path phoneJournalPath(const std::filesystem::path& leagueFolder) {
    return leagueFolder / kPhoneJournalName;
}

std::optional<PhoneJournal> readPhoneJournal(const std::filesystem::path& leagueFolder) {
    const auto path = phoneJournalPath(leagueFolder);
    std::error_code ec;
    // A file that is simply absent leaves `ec` clear. If `ec` is set, nobody knows whether a
    // journal exists, so this must not pass for an empty one.
    if (!std::filesystem::exists(path, ec))
        return ec ? std::nullopt : std::optional<PhoneJournal>(PhoneJournal{});
    std::vector<std::uint8_t> bytes;
    if (!fileops::readWholeFile(path, bytes)) return std::nullopt;
    return decodePhoneJournal(bytes);
}

bool writePhoneJournal(const std::filesystem::path& leagueFolder, const PhoneJournal& j,
                       fileops::FileOps& files) {
    return files.writeWholeFile(phoneJournalPath(leagueFolder), encodePhoneJournal(j));
}

int waitingPhoneCards(const std::filesystem::path& leagueFolder) {
    const std::optional<PhoneJournal> j = readPhoneJournal(leagueFolder);
    // A journal that cannot be read also counts as 0 here; a caller that has to tell the
    // difference needs readPhoneJournal.
    return j ? j->waitingCount() : 0;
}

}  // namespace parvane

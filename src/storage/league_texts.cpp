#include "storage/league_texts.h"

#include "storage/codepage.h"
#include "storage/file_ops.h"
#include "storage/session.h"

namespace parvane {
namespace {
constexpr std::string_view kSignature = "Parvane league texts\n";
constexpr std::string_view kNameKey = "Name ";
// A file of two short lines; anything much longer is not one of ours.
constexpr std::size_t kMaxBytes = 1024;
}  // namespace

std::string leagueNameOf(std::string_view typed) {
    // Whole characters only: a UTF-8 sequence is kept or dropped together.
    std::string out;
    std::size_t chars = 0;
    for (std::size_t i = 0; i < typed.size() && chars < kLeagueNameLength;) {
        const auto c = static_cast<unsigned char>(typed[i]);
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
    return {text.begin(), text.end()};
}

std::optional<LeagueTexts> decodeLeagueTexts(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() > kMaxBytes) return std::nullopt;
    const std::string text(bytes.begin(), bytes.end());
    if (text.rfind(kSignature, 0) != 0) return std::nullopt;
    LeagueTexts t;
    std::size_t at = kSignature.size();
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        const std::string_view line(text.data() + at, end - at);
        if (line.rfind(kNameKey, 0) == 0) t.name = leagueNameOf(line.substr(kNameKey.size()));
        at = end + 1;
    }
    return t;
}

LeagueTexts readLeagueTexts(const Session& s) {
    std::vector<std::uint8_t> bytes;
    if (!fileops::readWholeFile(s.resolve(kLeagueTextsFileName), bytes)) return {};
    return decodeLeagueTexts(bytes).value_or(LeagueTexts{});
}

bool writeLeagueTexts(const Session& s, const LeagueTexts& t) {
    if (s.readOnly()) return false;
    return s.files().writeWholeFile(s.resolve(kLeagueTextsFileName), encodeLeagueTexts(t));
}

std::string leagueHeading(Session& s) {
    std::string banner = s.getbanner();
    const LeagueTexts t = readLeagueTexts(s);
    return t.name.empty() ? banner : utf8ToCp1252(t.name);
}

}  // namespace parvane

/*
 * Keeps a list of selections as text, one line of three numbers for each, and reads it back.
 * encodePublishList and decodePublishList convert between the list and the bytes, while
 * readPublishList and writePublishList tie them to the file in the session's folder. The order of
 * the list is kept both ways, and a line that does not read is skipped without losing the others.
 */
#include "storage/publish_list.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

#include "storage/file_ops.h"
#include "storage/session.h"

namespace parvane {
namespace {
constexpr std::string_view kSignature = "Parvane publish list\n";
constexpr std::string_view kResultKey = "Result ";
// Every result the program has fits many times over; a larger file is not one of ours.
constexpr std::size_t kMaxBytes = 16384;

std::optional<Selection> selectionOf(std::string_view numbers) {
    const std::string text(numbers);
    int f = 0, b = 0, g = 0;
    char rest = 0;
    // The trailing %c catches anything but blanks after the third number: "1 2 3" converts three
    // fields and passes, while "1 2 3 4" converts four and "1 2" two, and both are refused.
    if (std::sscanf(text.c_str(), "%d %d %d %c", &f, &b, &g, &rest) != 3) return std::nullopt;
    // The ranges are checked before the casts, so that a number outside them never becomes a
    // Selection.
    if (f < 1 || f > FormatCount || b < 1 || b > BasisCount || g < 1 || g > GroupingCount)
        return std::nullopt;
    return Selection{static_cast<Format>(f), static_cast<Basis>(b), static_cast<Grouping>(g)};
}
}  // namespace

std::vector<std::uint8_t> encodePublishList(const std::vector<Selection>& list) {
    std::string text(kSignature);
    for (const Selection& s : list)
        text += std::string(kResultKey) + std::to_string(number(s.format)) + " " +
                std::to_string(number(s.basis)) + " " + std::to_string(number(s.grouping)) + "\n";
    return {text.begin(), text.end()};
}

std::optional<std::vector<Selection>> decodePublishList(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() > kMaxBytes) return std::nullopt;
    const std::string text(bytes.begin(), bytes.end());
    if (text.rfind(kSignature, 0) != 0) return std::nullopt;
    std::vector<Selection> list;
    std::size_t at = kSignature.size();
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        const std::string_view line(text.data() + at, end - at);
        at = end + 1;
        if (line.rfind(kResultKey, 0) != 0) continue;
        const std::optional<Selection> s = selectionOf(line.substr(kResultKey.size()));
        // A repeat is dropped and the first one keeps its place.
        if (s && std::find(list.begin(), list.end(), *s) == list.end()) list.push_back(*s);
    }
    return list;
}

std::vector<Selection> readPublishList(const Session& s) {
    std::vector<std::uint8_t> bytes;
    if (!fileops::readWholeFile(s.resolve(kPublishListFileName), bytes)) return {};
    return decodePublishList(bytes).value_or(std::vector<Selection>{});
}

// The list replaces the whole file, so an empty one leaves just the signature line.
bool writePublishList(const Session& s, const std::vector<Selection>& list) {
    if (s.readOnly()) return false;
    return s.files().writeWholeFile(s.resolve(kPublishListFileName), encodePublishList(list));
}

}  // namespace parvane

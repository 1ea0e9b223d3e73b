#include "competition/file_name.h"

#include <algorithm>

#include "storage/codepage.h"

namespace parvane {

bool isPresentName(std::string_view name) {
    const std::string t = trimSpaces(name);
    // Byte order: characters above 127 sort after the digits, as they do by code.
    return !t.empty() && static_cast<unsigned char>(t[0]) >= static_cast<unsigned char>('1');
}

bool isPlainName(std::string_view name) {
    // Without separators the name is one component; only "." and ".." name another folder.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\\') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

std::filesystem::path fileOnDisk(const std::filesystem::path& folder, std::string_view storedName) {
    return folder / std::filesystem::path(cp1252ToUtf8(storedName));
}

std::optional<std::string> storedNameOf(const std::filesystem::path& file) {
    const std::string onDisk = file.filename().string();
    std::string stored = utf8ToCp1252(onDisk);
    if (cp1252ToUtf8(stored) != onDisk) return std::nullopt;
    return stored;
}

namespace {
// The names the completion rule leaves without a usable result: the part before the last
// "." keeps at most 8 characters and gets ".REC".
std::string baseWithRec(std::string_view name) {
    std::string_view base = name.substr(0, name.rfind('.'));
    return std::string(base.substr(0, 8)) + ".REC";
}

// A cut name keeps no blanks in front of its extension: "TUESDAY LEAGUE" is TUESDAY.REC.
std::string withoutBlanksBeforeExtension(std::string name) {
    const std::size_t dot = name.rfind(".REC");
    if (dot == std::string::npos) return name;
    std::size_t end = dot;
    while (end > 1 && name[end - 1] == ' ') --end;
    return name.erase(end, dot - end);
}

// The completion as the rule states it, blanks left where the cut falls.
std::string completedAsTyped(std::string_view name) {
    const std::size_t dot = name.find('.');
    if (dot == std::string_view::npos) return std::string(name.substr(0, 8)) + ".REC";

    const std::size_t rec = name.find(".REC");
    if (rec != std::string_view::npos) {
        // Whatever follows ".REC" would hide the file from the list of competition files.
        return std::string(name.substr(0, rec + 4));
    }

    std::string n(name);
    if (n.size() > 11) {
        n.resize(8);
        if (n.back() != '.') return baseWithRec(name);
    }
    if (n.back() == '.') return n + "REC";
    if (n.size() < 4) return baseWithRec(n);
    std::string done = n.substr(0, n.size() - 4) + ".REC";
    // "AB.C" would leave nothing in front of the extension.
    return done.size() > 4 ? done : baseWithRec(n);
}
}  // namespace

std::string completeFileName(std::string_view name) {
    return withoutBlanksBeforeExtension(completedAsTyped(name));
}

bool keepsEveryCharacter(std::string_view typed) {
    if (typed.empty()) return true;
    if (static_cast<unsigned char>(typed[0]) < static_cast<unsigned char>('1')) return false;
    for (char c : typed) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 32 || u == 127 || c == '/' || c == '\\') return false;
    }
    const std::size_t dot = typed.find('.');
    const std::string_view base = typed.substr(0, dot);
    if (base.size() > 8) return false;
    if (dot == std::string_view::npos) return true;
    if (base.back() == ' ') return false;
    const std::string_view ext = typed.substr(dot + 1);
    return std::string_view("REC").substr(0, ext.size()) == ext;
}

bool hasRecEnding(std::string_view name) {
    if (name.size() < 3) return false;
    return upperCp1252(name.substr(name.size() - 3)) == "REC";
}

}  // namespace parvane

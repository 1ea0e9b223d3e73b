#include "storage/intent.h"

#include <cerrno>
#include <sstream>
#include <system_error>

#include "storage/file_ops.h"

namespace parvane {
namespace fs = std::filesystem;

namespace {

bool present(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

// Names inside the league folder are kept bare, so a folder moved or mounted elsewhere after
// a crash is still recovered; a file a link leads to outside it is kept in full.
std::string stored(const fs::path& folder, const fs::path& p) {
    if (p.parent_path() == folder) return p.filename().string();
    return p.string();
}

fs::path restored(const fs::path& folder, const std::string& s) {
    const fs::path p(s);
    return p.is_absolute() ? p : folder / p;
}

struct Entry {
    fs::path target, staged, kept;  // kept empty: the file did not exist before
};

bool parse(const fs::path& folder, const std::string& text, std::string& action,
           std::vector<Entry>& entries) {
    std::istringstream in(text);
    std::string line;
    bool ended = false;
    while (std::getline(in, line)) {
        if (line.rfind("action=", 0) == 0) {
            action = line.substr(7);
        } else if (line.rfind("file=", 0) == 0) {
            std::vector<std::string> parts;
            std::stringstream fields(line.substr(5));
            std::string f;
            while (std::getline(fields, f, '\t')) parts.push_back(f);
            if (parts.size() == 2) parts.emplace_back();
            if (parts.size() != 3 || parts[0].empty() || parts[1].empty()) return false;
            entries.push_back({restored(folder, parts[0]), restored(folder, parts[1]),
                               parts[2].empty() ? fs::path() : restored(folder, parts[2])});
        } else if (line == "end") {
            ended = true;
        }
    }
    return ended && !entries.empty();
}

std::string names(const std::vector<Entry>& entries) {
    std::string list;
    for (const Entry& e : entries) list += (list.empty() ? "" : ", ") + e.target.filename().string();
    return list;
}

}  // namespace

void FileSetChange::replace(const fs::path& target, std::vector<std::uint8_t> bytes) {
    m_steps.push_back({target, fileops::finalTarget(target), {}, {}, std::move(bytes)});
}

void FileSetChange::discardAll() {
    for (Step& s : m_steps) {
        if (!s.staged.empty()) fileops::discardFile(s.staged);
        if (!s.kept.empty()) fileops::discardFile(s.kept);
        s.staged.clear();
        s.kept.clear();
    }
}

FileSetChange::Result FileSetChange::commit() {
    m_failed.clear();
    const fs::path intent = m_folder / IntentFileName;
    // Names with a line break or a tab could not be read back from the intent.
    for (const Step& s : m_steps)
        for (const fs::path* p : {&s.target, &s.finalTarget})
            if (p->string().find_first_of("\n\t") != std::string::npos) {
                m_failed = s.target;
                errno = EINVAL;
                return Result::NotDone;
            }
    for (Step& s : m_steps) {
        if (!fileops::stageWholeFile(s.finalTarget, s.bytes, s.staged)) {
            const int err = errno;
            m_failed = s.target;
            discardAll();
            errno = err;
            return Result::NotDone;
        }
    }
    for (Step& s : m_steps) {
        if (!present(s.finalTarget)) continue;
        s.kept = fileops::tempBeside(s.finalTarget);
        if (fileops::linkFile(s.finalTarget, s.kept)) continue;
        const int err = errno;
        if ((err != EPERM && err != EOPNOTSUPP && err != EMLINK) ||
            !fileops::copyFile(s.finalTarget, s.kept)) {
            s.kept.clear();
            m_failed = s.target;
            discardAll();
            errno = err;
            return Result::NotDone;
        }
    }
    std::string text = "action=" + m_action + "\n";
    for (const Step& s : m_steps)
        text += "file=" + stored(m_folder, s.finalTarget) + "\t" + stored(m_folder, s.staged) + "\t" +
                (s.kept.empty() ? std::string() : stored(m_folder, s.kept)) + "\n";
    text += "end\n";
    if (!fileops::writeWholeFile(intent, std::vector<std::uint8_t>(text.begin(), text.end()))) {
        const int err = errno;
        discardAll();
        errno = err;
        return Result::NotDone;
    }
    for (std::size_t i = 0; i < m_steps.size(); ++i) {
        if (fileops::renameFile(m_steps[i].staged, m_steps[i].finalTarget)) {
            m_steps[i].staged.clear();
            continue;
        }
        const int err = errno;
        // Put back what was already renamed, newest first; the old copies make that a rename.
        bool back = true;
        for (std::size_t j = i; j-- > 0;) {
            Step& d = m_steps[j];
            back = (d.kept.empty() ? fileops::removeFile(d.finalTarget)
                                   : fileops::renameFile(d.kept, d.finalTarget)) &&
                   back;
            if (back) d.kept.clear();
        }
        if (!back) {
            errno = err;
            return Result::Unfinished;  // the intent and its files stay for the next start
        }
        if (!fileops::removeFile(intent)) {
            errno = err;
            return Result::Unfinished;
        }
        discardAll();
        errno = err;
        return Result::NotDone;
    }
    // The new contents are in place; the intent goes before the old copies it names. One that
    // cannot be removed is tried once more; left behind, the next start only finds the change
    // already made.
    if (!fileops::removeFile(intent)) fileops::discardFile(intent);
    discardAll();
    return Result::Done;
}

std::vector<std::string> recoverIntents(const fs::path& folder) {
    std::vector<std::string> said;
    const fs::path intent = folder / FileSetChange::IntentFileName;
    if (!present(intent)) return said;
    std::vector<std::uint8_t> bytes;
    std::string action;
    std::vector<Entry> entries;
    if (!fileops::readWholeFile(intent, bytes) ||
        !parse(folder, std::string(bytes.begin(), bytes.end()), action, entries)) {
        said.push_back(std::string("The record of an interrupted change, ") + FileSetChange::IntentFileName +
                       ", could not be read. It is left in the league folder; the data files are as "
                       "the interrupted run left them.");
        return said;
    }
    bool forward = true;
    for (const Entry& e : entries)
        if (present(e.staged) && !fileops::renameFile(e.staged, e.target)) forward = false;
    if (forward) {
        if (fileops::removeFile(intent))
            for (const Entry& e : entries)
                if (!e.kept.empty()) fileops::discardFile(e.kept);
        said.push_back("The program was stopped during " + action +
                       ". The change has now been completed: " + names(entries) + " hold the new content.");
        return said;
    }
    // A new content could not be put in place: every file goes back to its old copy.
    bool back = true;
    for (const Entry& e : entries) {
        if (present(e.staged)) continue;  // never renamed: the file is still the old one
        back =
            (e.kept.empty() ? fileops::removeFile(e.target) : fileops::renameFile(e.kept, e.target)) && back;
    }
    if (back && fileops::removeFile(intent)) {
        for (const Entry& e : entries) fileops::discardFile(e.staged);
        said.push_back("The program was stopped during " + action +
                       ". The change could not be completed and has been undone: " + names(entries) +
                       " hold what they held before.");
        return said;
    }
    said.push_back("The program was stopped during " + action +
                   ", and the change could neither be completed nor undone (" + names(entries) +
                   "). It is tried again at the next start; make sure the league folder can be written.");
    return said;
}

std::vector<std::string> removeLeftoverTemporaryFiles(const fs::path& folder) {
    std::vector<std::string> removed;
    std::error_code ec;
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code fec;
        if (!fileops::isTemporaryName(name) || !it->is_regular_file(fec)) continue;
        if (fileops::removeFile(it->path())) removed.push_back(name);
    }
    return removed;
}

}  // namespace parvane

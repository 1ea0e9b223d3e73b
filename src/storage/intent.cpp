#include "storage/intent.h"

#include <cerrno>
#include <sstream>
#include <system_error>

#include "storage/file_ops.h"

namespace parvane {
namespace fs = std::filesystem;

namespace {

// Marks a removal in the intent, where a step's new content is named: no temporary file of
// the program has that name.
constexpr const char* kRemoval = "-";

bool present(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

// Names inside the league folder are kept bare, so a folder moved or mounted elsewhere after
// a crash is still recovered; a file elsewhere (a link's target, a backup folder) in full.
std::string stored(const fs::path& folder, const fs::path& p) {
    if (p.parent_path() == folder) return p.filename().string();
    return p.string();
}

fs::path restored(const fs::path& folder, const std::string& s) {
    const fs::path p(s);
    return p.is_absolute() ? p : folder / p;
}

struct Entry {
    fs::path target, staged, kept;  // staged empty: a removal; kept empty: no old file
};

bool parse(const fs::path& folder, const std::string& text, std::string& action, bool& prepared,
           std::vector<Entry>& entries) {
    std::istringstream in(text);
    std::string line;
    bool ended = false;
    prepared = false;
    while (std::getline(in, line)) {
        if (line.rfind("action=", 0) == 0) {
            action = line.substr(7);
        } else if (line == "state=prepared") {
            prepared = true;
        } else if (line.rfind("file=", 0) == 0) {
            std::vector<std::string> parts;
            std::stringstream fields(line.substr(5));
            std::string f;
            while (std::getline(fields, f, '\t')) parts.push_back(f);
            if (parts.size() == 2) parts.emplace_back();
            if (parts.size() != 3 || parts[0].empty() || parts[1].empty()) return false;
            entries.push_back({restored(folder, parts[0]),
                               parts[1] == kRemoval ? fs::path() : restored(folder, parts[1]),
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

void FileSetChange::replace(const fs::path& target, std::vector<std::uint8_t> bytes, int group) {
    Step s;
    s.target = target;
    s.finalTarget = fileops::finalTarget(target);
    s.bytes = std::move(bytes);
    s.group = group;
    m_steps.push_back(std::move(s));
}

void FileSetChange::replaceFrom(const fs::path& target, const fs::path& from, int group) {
    replace(target, {}, group);
    m_steps.back().from = from;
}

void FileSetChange::replaceBorrowed(const fs::path& target, const std::vector<std::uint8_t>& bytes,
                                    int group) {
    replace(target, {}, group);
    m_steps.back().borrowed = &bytes;
}

void FileSetChange::remove(const fs::path& target, int group) {
    replace(target, {}, group);
    m_steps.back().removal = true;
}

void FileSetChange::discardAll() {
    for (Step& s : m_steps) {
        if (!s.staged.empty()) fileops::discardFile(s.staged);
        if (!s.kept.empty()) fileops::discardFile(s.kept);
        s.staged.clear();
        s.kept.clear();
    }
}

bool FileSetChange::writeIntent(bool committed) {
    std::string text = "action=" + m_action + "\n";
    if (!committed) text += "state=prepared\n";
    for (const Step& s : m_steps) {
        if (s.out) continue;
        text += "file=" + stored(m_folder, s.finalTarget) + "\t" +
                (s.removal ? std::string(kRemoval) : stored(m_folder, s.staged)) + "\t" +
                (s.hasOld ? stored(m_folder, s.kept) : std::string()) + "\n";
    }
    text += "end\n";
    return fileops::writeWholeFile(m_folder / IntentFileName,
                                   std::vector<std::uint8_t>(text.begin(), text.end()));
}

FileSetChange::Result FileSetChange::commit(const OnStageFailure& onFailure) {
    m_failed.clear();
    m_failedStaging = false;
    const fs::path intent = m_folder / IntentFileName;
    // Names with a line break or a tab could not be read back from the intent.
    for (const Step& s : m_steps)
        for (const fs::path* p : {&s.target, &s.finalTarget})
            if (p->string().find_first_of("\n\t") != std::string::npos) {
                m_failed = s.target;
                errno = EINVAL;
                return Result::NotDone;
            }
    // Every temporary name is chosen, and recorded, before anything is written under it.
    for (Step& s : m_steps) {
        s.hasOld = present(s.finalTarget);
        s.out = s.removal && !s.hasOld;  // nothing to remove
        if (s.out) continue;
        if (!s.removal) s.staged = fileops::tempBeside(s.finalTarget);
        if (s.hasOld) do
                s.kept = fileops::tempBeside(s.finalTarget);
            while (s.kept == s.staged);
    }
    auto abandon = [&](int err) {
        discardAll();
        for (Step& s : m_steps) s.out = true;
        if (!fileops::removeFile(intent)) fileops::discardFile(intent);
        errno = err;
        return Result::NotDone;
    };
    if (!writeIntent(false)) {
        const int err = errno;
        for (Step& s : m_steps) {
            s.staged.clear();
            s.kept.clear();
            s.out = true;
        }
        errno = err;
        return Result::NotDone;
    }
    auto leaveOut = [&](int group) {
        for (Step& d : m_steps) {
            if (d.group != group) continue;
            d.out = true;
            if (!d.staged.empty()) fileops::discardFile(d.staged);
            d.staged.clear();
            d.kept.clear();  // not made yet: second names come after every new content
        }
    };
    for (std::size_t i = 0; i < m_steps.size(); ++i) {
        Step& s = m_steps[i];
        if (s.out || s.removal) continue;
        std::vector<std::uint8_t> read;
        const std::vector<std::uint8_t>& content = s.borrowed ? *s.borrowed : s.from.empty() ? s.bytes : read;
        const bool ok = (s.from.empty() || fileops::readWholeFile(s.from, read)) &&
                        fileops::stageWholeFileAs(s.finalTarget, content, s.staged);
        std::vector<std::uint8_t>().swap(s.bytes);  // on disk now, or not needed
        if (ok) continue;
        const int err = errno;
        s.staged.clear();
        if (onFailure && onFailure(i, err)) {
            leaveOut(s.group);
            continue;
        }
        m_failed = s.target;
        m_failedStaging = true;
        return abandon(err);
    }
    bool any = false;
    for (Step& s : m_steps) {
        if (s.out) continue;
        any = true;
        if (!s.hasOld) continue;
        if (fileops::linkFile(s.finalTarget, s.kept)) continue;
        const int err = errno;
        if ((err != EPERM && err != EOPNOTSUPP && err != EMLINK) ||
            !fileops::copyFile(s.finalTarget, s.kept)) {
            m_failed = s.target;
            return abandon(err);
        }
    }
    if (!any) {
        abandon(0);
        errno = 0;
        return Result::Done;
    }
    if (!writeIntent(true)) return abandon(errno);
    for (std::size_t i = 0; i < m_steps.size(); ++i) {
        Step& s = m_steps[i];
        if (s.out) continue;
        if (s.removal ? fileops::removeFile(s.finalTarget) : fileops::renameFile(s.staged, s.finalTarget)) {
            s.staged.clear();
            continue;
        }
        const int err = errno;
        // Put back what was already changed, newest first; the old copies make that a rename.
        bool back = true;
        for (std::size_t j = i; j-- > 0;) {
            Step& d = m_steps[j];
            if (d.out) continue;
            back = (d.hasOld ? fileops::renameFile(d.kept, d.finalTarget)
                             : fileops::removeFile(d.finalTarget)) &&
                   back;
            if (back) d.kept.clear();
        }
        if (!back || !fileops::removeFile(intent)) {
            errno = err;
            return Result::Unfinished;  // the intent and its files stay for the next start
        }
        discardAll();
        for (Step& d : m_steps) d.out = true;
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
    bool prepared = false;
    std::vector<Entry> entries;
    if (!fileops::readWholeFile(intent, bytes) ||
        !parse(folder, std::string(bytes.begin(), bytes.end()), action, prepared, entries)) {
        said.push_back(std::string("The record of an interrupted change, ") + FileSetChange::IntentFileName +
                       ", could not be read. It is left in the league folder, and so are the temporary "
                       "files beside the data files; the data files are as the interrupted run left them.");
        return said;
    }
    if (prepared) {
        // Stopped before the point of no return: no data file was touched, only what was
        // written beside them goes.
        bool clean = true;
        for (const Entry& e : entries) {
            if (!e.staged.empty()) clean = fileops::removeFile(e.staged) && clean;
            if (!e.kept.empty()) clean = fileops::removeFile(e.kept) && clean;
        }
        if (clean) clean = fileops::removeFile(intent);
        said.push_back("The program was stopped during " + action +
                       ", before any file was changed: " + names(entries) + " hold what they held before." +
                       (clean ? std::string()
                              : std::string(" Its temporary files could not all be removed; this is tried "
                                            "again at the next start.")));
        return said;
    }
    bool forward = true;
    for (const Entry& e : entries) {
        const bool done = e.staged.empty() ? fileops::removeFile(e.target)
                                           : !present(e.staged) || fileops::renameFile(e.staged, e.target);
        forward = done && forward;
    }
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
        if (!e.staged.empty() && present(e.staged)) continue;  // never renamed: still the old file
        if (e.kept.empty())
            back = (e.staged.empty() || fileops::removeFile(e.target)) && back;
        else if (present(e.kept))
            back = fileops::renameFile(e.kept, e.target) && back;
    }
    if (back && fileops::removeFile(intent)) {
        for (const Entry& e : entries)
            if (!e.staged.empty()) fileops::discardFile(e.staged);
        said.push_back("The program was stopped during " + action +
                       ". The change could not be completed and has been undone: " + names(entries) +
                       " hold what they held before.");
        return said;
    }
    said.push_back("The program was stopped during " + action +
                   ", and the change could neither be completed nor undone (" + names(entries) +
                   "). It is tried again at the next start; make sure the league folder (and any backup "
                   "folder named) can be written.");
    return said;
}

std::vector<std::string> removeLeftoverTemporaryFiles(const fs::path& folder) {
    std::vector<std::string> removed;
    // An intent still there names temporary files that may hold the only copy of a content.
    if (present(folder / FileSetChange::IntentFileName)) return removed;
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

#include "storage/intent.h"

#include <cerrno>
#include <map>
#include <optional>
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

struct Entry {
    fs::path target, staged, kept;  // staged empty: a removal; kept empty: no old file
};

// The three names of one step as the intent holds them.
struct Stored {
    std::string target, staged, kept;
};

bool parse(const std::string& text, std::string& action, bool& prepared, std::vector<Stored>& entries) {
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
            entries.push_back({parts[0], parts[1] == kRemoval ? std::string() : parts[1], parts[2]});
        } else if (line == "end") {
            ended = true;
        }
    }
    return ended && !entries.empty();
}

std::string lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

bool endsWith(const std::string& s, const std::string& end) {
    return s.size() > end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// A plain name: one component, neither "." nor "..", no zero byte.
bool plain(const std::string& s) {
    return !s.empty() && s != "." && s != ".." && s.find_first_of(std::string("/\0", 2)) == std::string::npos;
}

std::string refusal(const std::string& name, const std::string& why) {
    const std::string intent = FileSetChange::IntentFileName;
    return "The record of an interrupted change, " + intent + ", names \"" + name + "\", which is " + why +
           ". Nothing it names has been touched: it is left in the league folder for you to look at, and "
           "the data files are as they were. If the folder came from elsewhere (a copy, a stick, a shared "
           "drive), remove " +
           intent + " from it.";
}

bool isLink(const fs::path& p) {
    std::error_code ec;
    return fs::symlink_status(p, ec).type() == fs::file_type::symlink;
}

// Checks every name of an intent before anything is done: only files of the program's own
// kinds, by plain names in the league folder, never through a link. A crafted intent arriving
// with a copied folder could otherwise remove or replace any file the user may write. Two kinds
// of full names are taken, as the program writes them, and only for files of a league's kinds:
// the file a link of the league folder leads to (a data file kept elsewhere on purpose), and, for
// a backup, a file directly inside the one backup folder its names lie in. Returns why the
// intent is refused, empty when it is taken.
std::string checkIntent(const fs::path& folder, const std::string& action, const std::vector<Stored>& stored,
                        std::vector<Entry>& entries) {
    fs::path other;
    if (action == "a backup")
        for (const Stored& s : stored)
            if (fs::path(s.target).is_absolute()) {
                other = fs::path(s.target).parent_path();
                break;
            }
    if (!other.empty()) {
        std::error_code ec;
        if (fs::symlink_status(other, ec).type() != fs::file_type::directory) other.clear();
    }
    // Where the league's own links lead, looked for only when a full name needs it.
    std::optional<std::map<std::string, std::string>> linked;
    auto linkedFrom = [&](const std::string& full) -> std::string {
        if (!linked) {
            linked.emplace();
            std::error_code ec;
            for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator();
                 it.increment(ec)) {
                const std::string name = it->path().filename().string();
                if (isLink(it->path()) && isLeagueFileName(name))
                    linked->emplace(fileops::finalTarget(it->path()).string(), name);
            }
        }
        auto f = linked->find(full);
        return f == linked->end() ? std::string() : f->second;
    };
    for (const Stored& s : stored) {
        Entry e;
        if (plain(s.target)) {
            e.target = folder / s.target;
            if (!isLeagueFileName(s.target)) return refusal(s.target, "not a file of a league");
        } else {
            const fs::path p(s.target);
            const bool inOther = !other.empty() && p.is_absolute() && p.lexically_normal() == p &&
                                 p.parent_path() == other && plain(p.filename().string());
            const std::string link = p.is_absolute() && !inOther ? linkedFrom(s.target) : std::string();
            if (!inOther && link.empty()) return refusal(s.target, "outside the league folder");
            if (!isLeagueFileName(p.filename().string())) return refusal(s.target, "not a file of a league");
            e.target = p;
        }
        const fs::path where = e.target.parent_path();
        const std::string own = e.target.filename().string() + fileops::kTempMark;
        for (auto [text, path] : {std::pair{&s.staged, &e.staged}, std::pair{&s.kept, &e.kept}}) {
            if (text->empty()) continue;
            const fs::path p = plain(*text) ? folder / *text : fs::path(*text);
            if (p.parent_path() != where || !plain(p.filename().string()))
                return refusal(*text, "outside the folder of the file it stands for");
            const std::string name = p.filename().string();
            if (name.size() <= own.size() || name.rfind(own, 0) != 0 ||
                name.find_first_not_of("0123456789", own.size()) != std::string::npos)
                return refusal(*text, "not a temporary name of " + e.target.filename().string());
            *path = p;
        }
        for (const fs::path* p : {&e.target, &e.staged, &e.kept})
            if (!p->empty() && isLink(*p)) return refusal(p->string(), "a link to another file");
        entries.push_back(std::move(e));
    }
    return {};
}

std::string names(const std::vector<Entry>& entries) {
    std::string list;
    for (const Entry& e : entries) list += (list.empty() ? "" : ", ") + e.target.filename().string();
    return list;
}

}  // namespace

bool isLeagueFileName(const std::string& name) {
    // The files of a league, and of a backup of one, that a change of several files may name.
    // A feature that adds a file to such a change adds its kind here, or its intent is refused
    // at the next start.
    static constexpr const char* kNames[] = {"settings.fpl", "league.txt", "publish.txt", "courses.fpl",
                                             "courses.bak",  "scores.bak", "schedule.txt"};
    static constexpr const char* kEndings[] = {".rec",         ".rec.course", ".rec.whs",
                                               ".rec.flights", ".rec.subs",   ".night"};
    const std::string l = lower(name);
    if (!plain(name)) return false;
    for (const char* n : kNames)
        if (l == n) return true;
    for (const char* e : kEndings)
        if (endsWith(l, e)) return true;
    return false;
}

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
        if (!s.staged.empty()) m_ops.discardFile(s.staged);
        if (!s.kept.empty()) m_ops.discardFile(s.kept);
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
    return m_ops.writeWholeFile(m_folder / IntentFileName,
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
        if (!m_ops.removeFile(intent)) m_ops.discardFile(intent);
        errno = err;
        return Result::NotDone;
    };
    // One folder sync per point the recovery relies on, not one per name: before the mark,
    // so that a mark on disk never names a new content or an old copy the disk lost; after
    // the mark, so that no file is replaced while the disk may still hold the change as not
    // begun; and after the renames, so that the intent never goes before what it finishes.
    fileops::FolderSyncsHeld held(m_ops);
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
            if (!d.staged.empty()) m_ops.discardFile(d.staged);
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
                        m_ops.stageWholeFileAs(s.finalTarget, content, s.staged);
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
        if (m_ops.linkFile(s.finalTarget, s.kept)) continue;
        const int err = errno;
        if ((err != EPERM && err != EOPNOTSUPP && err != EMLINK) || !m_ops.copyFile(s.finalTarget, s.kept)) {
            m_failed = s.target;
            return abandon(err);
        }
    }
    if (!any) {
        abandon(0);
        errno = 0;
        return Result::Done;
    }
    // A new content is a new name in its folder, which its own sync does not put on disk.
    for (const Step& s : m_steps)
        if (!s.out && !s.removal) held.hold(s.staged.parent_path());
    held.flush();
    if (!writeIntent(true)) return abandon(errno);
    held.flush();
    for (std::size_t i = 0; i < m_steps.size(); ++i) {
        Step& s = m_steps[i];
        if (s.out) continue;
        if (s.removal ? m_ops.removeFile(s.finalTarget) : m_ops.renameFile(s.staged, s.finalTarget)) {
            s.staged.clear();
            continue;
        }
        const int err = errno;
        m_failed = s.target;  // the message names the file that could not take its new content
        // Put back what was already changed, newest first; the old copies make that a rename.
        bool back = true;
        for (std::size_t j = i; j-- > 0;) {
            Step& d = m_steps[j];
            if (d.out) continue;
            back = (d.hasOld ? m_ops.renameFile(d.kept, d.finalTarget) : m_ops.removeFile(d.finalTarget)) &&
                   back;
            if (back) d.kept.clear();
        }
        held.flush();  // the files put back before the intent that would undo them goes
        if (!back || !m_ops.removeFile(intent)) {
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
    // already made. So the removal needs no sync of its own: the change is on disk already,
    // and an intent a power cut brings back is finished again without a file changing.
    held.flush();
    if (!m_ops.removeFile(intent)) m_ops.discardFile(intent);
    discardAll();
    held.forget();
    return Result::Done;
}

std::vector<std::string> recoverIntents(const fs::path& folder, fileops::FileOps& ops) {
    std::vector<std::string> said;
    const fs::path intent = folder / FileSetChange::IntentFileName;
    if (!present(intent)) return said;
    std::vector<std::uint8_t> bytes;
    std::string action;
    bool prepared = false;
    std::vector<Stored> stored;
    std::vector<Entry> entries;
    if (!fileops::readWholeFile(intent, bytes) ||
        !parse(std::string(bytes.begin(), bytes.end()), action, prepared, stored)) {
        said.push_back(std::string("The record of an interrupted change, ") + FileSetChange::IntentFileName +
                       ", could not be read. It is left in the league folder, and so are the temporary "
                       "files beside the data files; the data files are as the interrupted run left them.");
        return said;
    }
    if (std::string why = checkIntent(folder, action, stored, entries); !why.empty()) {
        said.push_back(std::move(why));
        return said;
    }
    if (prepared) {
        // Stopped before the point of no return: no data file was touched, only what was
        // written beside them goes.
        bool clean = true;
        for (const Entry& e : entries) {
            if (!e.staged.empty()) clean = ops.removeFile(e.staged) && clean;
            if (!e.kept.empty()) clean = ops.removeFile(e.kept) && clean;
        }
        if (clean) clean = ops.removeFile(intent);
        said.push_back("The program was stopped during " + action +
                       ", before any file was changed: " + names(entries) + " hold what they held before." +
                       (clean ? std::string()
                              : std::string(" Its temporary files could not all be removed; this is tried "
                                            "again at the next start.")));
        return said;
    }
    bool forward = true;
    for (const Entry& e : entries) {
        const bool done = e.staged.empty() ? ops.removeFile(e.target)
                                           : !present(e.staged) || ops.renameFile(e.staged, e.target);
        forward = done && forward;
    }
    if (forward) {
        if (ops.removeFile(intent))
            for (const Entry& e : entries)
                if (!e.kept.empty()) ops.discardFile(e.kept);
        said.push_back("The program was stopped during " + action +
                       ". The change has now been completed: " + names(entries) + " hold the new content.");
        return said;
    }
    // A new content could not be put in place: every file goes back to its old copy.
    bool back = true;
    for (const Entry& e : entries) {
        if (!e.staged.empty() && present(e.staged)) continue;  // never renamed: still the old file
        if (e.kept.empty())
            back = (e.staged.empty() || ops.removeFile(e.target)) && back;
        else if (present(e.kept))
            back = ops.renameFile(e.kept, e.target) && back;
    }
    if (back && ops.removeFile(intent)) {
        for (const Entry& e : entries)
            if (!e.staged.empty()) ops.discardFile(e.staged);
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

std::vector<std::string> removeLeftoverTemporaryFiles(const fs::path& folder, fileops::FileOps& ops) {
    std::vector<std::string> removed;
    // An intent still there names temporary files that may hold the only copy of a content.
    if (present(folder / FileSetChange::IntentFileName)) return removed;
    std::error_code ec;
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code fec;
        if (!fileops::isTemporaryName(name) || !it->is_regular_file(fec)) continue;
        if (ops.removeFile(it->path())) removed.push_back(name);
    }
    return removed;
}

}  // namespace parvane

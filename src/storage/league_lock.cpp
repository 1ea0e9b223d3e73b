#include "storage/league_lock.h"

#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>

#include "storage/file_ops.h"

namespace parvane {
namespace {

// Lock files held by this process, so a lock naming this very process is known to be live
// only while one of its objects holds it (a test's second session; after a simulated crash
// the name is left with no holder, as after a real one).
std::set<std::string>& heldHere() {
    static std::set<std::string> held;
    return held;
}

std::string key(const std::filesystem::path& p) {
    std::error_code ec;
    std::filesystem::path c = std::filesystem::weakly_canonical(p, ec);
    return (ec ? p : c).string();
}

bool readText(const std::filesystem::path& p, std::string& text) {
    std::vector<std::uint8_t> bytes;
    if (!fileops::readWholeFile(p, bytes)) return false;
    text.assign(bytes.begin(), bytes.end());
    return true;
}

// A process that has ended but not yet been reaped by its parent still answers kill(); its
// state in /proc says it is gone, so a copy killed a moment ago leaves no lock that holds.
bool zombie(long pid) {
    // Read as a stream: /proc files have no size for the whole-file reader to go by.
    std::ifstream in(std::filesystem::path("/proc") / std::to_string(pid) / "stat");
    std::string stat;
    if (!in || !std::getline(in, stat)) return false;
    // "pid (name) S ...": the state follows the last ')' since the name may hold one itself.
    const auto close = stat.rfind(')');
    return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] == 'Z';
}

bool runs(long pid) {
    if (pid <= 0) return false;
    if (::kill(static_cast<pid_t>(pid), 0) == 0) return !zombie(pid);
    return errno == EPERM;  // it runs, under another account
}

std::string firstLine(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::string line;
    if (in) std::getline(in, line);
    return line;
}

// The program a process runs: its executable, without the mark an upgrade leaves on a copy
// still running from a replaced file; empty when it cannot be told.
std::string programOf(const std::string& proc) {
    std::error_code ec;
    std::string exe = std::filesystem::read_symlink(std::filesystem::path(proc) / "exe", ec).string();
    if (ec) return {};
    const std::string deleted = " (deleted)";
    if (exe.size() > deleted.size() && exe.compare(exe.size() - deleted.size(), deleted.size(), deleted) == 0)
        exe.resize(exe.size() - deleted.size());
    return exe;
}

// Whether the running process `pid` is this program, not another that was given the pid of a
// copy that has gone. Told by its executable, or, where that cannot be read (another account)
// or differs (another installation), by its process name; a process that cannot be looked at
// at all is taken to be this program, as a lock is not taken from a copy that may be running.
bool isThisProgram(long pid) {
    const std::string proc = "/proc/" + std::to_string(pid);
    const std::string mine = programOf("/proc/self"), theirs = programOf(proc);
    if (!mine.empty() && !theirs.empty() && mine == theirs) return true;
    const std::string myName = firstLine("/proc/self/comm"), theirName = firstLine(proc + "/comm");
    if (myName.empty() || theirName.empty()) return mine.empty() || theirs.empty();
    return myName == theirName;
}

// A lock this program wrote names a host and a process.
bool readable(const LockHolder& h) {
    return !h.host.empty() && h.pid > 0;
}

}  // namespace

std::string lockText(const LockHolder& h) {
    return "host=" + h.host + "\nuser=" + h.user + "\npid=" + std::to_string(h.pid) + "\n";
}

LockHolder parseLockText(const std::string& text) {
    LockHolder h;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        const auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string k = line.substr(0, eq), v = line.substr(eq + 1);
        if (k == "host") h.host = v;
        if (k == "user") h.user = v;
        if (k == "pid") h.pid = std::strtol(v.c_str(), nullptr, 10);
    }
    return h;
}

LockHolder LeagueLock::self() {
    LockHolder h;
    char host[256] = {};
    if (::gethostname(host, sizeof host - 1) == 0) h.host = host;
    if (const passwd* pw = ::getpwuid(::geteuid())) h.user = pw->pw_name;
    if (h.user.empty()) h.user = std::to_string(::geteuid());
    h.pid = static_cast<long>(::getpid());
    return h;
}

LeagueLock::State LeagueLock::take(const std::filesystem::path& folder) {
    if (m_state == State::Held) return m_state;
    m_path = folder / FileName;
    m_tookOver = false;
    m_error = 0;
    const LockHolder me = self();
    m_content = lockText(me);
    const std::vector<std::uint8_t> bytes(m_content.begin(), m_content.end());
    // Two tries: the second after a stale lock was moved out of the way.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Staged under a name of its own: beside the lock itself, a lock another account
        // holds (and may not be written by this one) would refuse the staging.
        std::filesystem::path staged;
        if (!m_ops.stageWholeFile(folder / (std::string(FileName) + ".take"), bytes, staged)) {
            m_error = errno;
            return m_state = State::Unavailable;
        }
        const bool linked = m_ops.linkFile(staged, m_path);
        const int err = errno;
        m_ops.discardFile(staged);
        if (linked) {
            heldHere().insert(key(m_path));
            m_holder = me;
            return m_state = State::Held;
        }
        if (err != EEXIST) {
            m_error = err;
            return m_state = State::Unavailable;
        }
        std::string theirs;
        if (!readText(m_path, theirs)) {
            if (errno == ENOENT) continue;  // released meanwhile: try again
            // Something is there that cannot be read (a folder of that name, a file of
            // another account's that this one may not read): said as such.
            m_error = errno;
            m_holder = {};
            return m_state = State::Unreadable;
        }
        m_holder = parseLockText(theirs);
        // A lock naming no host or no process (empty, cut short, written by hand) was not
        // made by this program: nobody can say whether a copy holds the folder.
        if (!readable(m_holder)) {
            m_error = 0;
            return m_state = State::Unreadable;
        }
        const bool sameHost = m_holder.host == me.host;
        // On this machine the lock holds only while the process it names runs and is this
        // program: a pid given to another program after the copy went frees the folder.
        const bool live =
            !sameHost || (m_holder.pid == me.pid ? heldHere().count(key(m_path)) > 0
                                                 : runs(m_holder.pid) && isThisProgram(m_holder.pid));
        if (live || attempt > 0) return m_state = State::HeldElsewhere;
        // Moved aside first and checked: if another copy took the stale lock over in between,
        // its lock goes back under the name.
        const std::filesystem::path aside = fileops::tempBeside(m_path);
        if (!m_ops.renameFile(m_path, aside)) continue;
        std::string moved;
        if (readText(aside, moved) && moved != theirs) {
            static_cast<void>(m_ops.linkFile(aside, m_path));
            m_ops.discardFile(aside);
            m_holder = parseLockText(moved);
            return m_state = State::HeldElsewhere;
        }
        m_ops.discardFile(aside);
        m_stale = parseLockText(theirs);
        m_tookOver = true;
    }
    return m_state = State::HeldElsewhere;
}

bool LeagueLock::holderGone() const {
    if (m_state != State::HeldElsewhere && m_state != State::Unreadable) return false;
    std::string theirs;
    if (!readText(m_path, theirs)) return errno == ENOENT;
    const LockHolder h = parseLockText(theirs);
    if (!readable(h) || h.host != self().host) return false;
    return !runs(h.pid) || !isThisProgram(h.pid);
}

void LeagueLock::release() {
    if (m_state != State::Held) return;
    m_state = State::Free;
    heldHere().erase(key(m_path));
    if (m_ops.crashed()) return;  // a process that died leaves its lock behind
    std::string now;
    // Only a lock that is still this one's goes; another copy's is left alone.
    if (readText(m_path, now) && now == m_content) m_ops.discardFile(m_path);
}

std::string readOnlyReason(const LeagueLock& lock, const std::filesystem::path& folder) {
    switch (lock.state()) {
        case LeagueLock::State::Free:
        case LeagueLock::State::Held:
            return {};
        case LeagueLock::State::HeldElsewhere: {
            const LockHolder& h = lock.holder();
            return "The league folder " + folder.string() + " is open in another copy of Parvane (user " +
                   (h.user.empty() ? "unknown" : h.user) + " on " +
                   (h.host.empty() ? "an unknown computer" : h.host) + ", process " + std::to_string(h.pid) +
                   "). This copy shows the files read-only: you can view, print and export, but "
                   "nothing can be changed until that copy is closed. If it is not running any "
                   "more, delete " +
                   LeagueLock::FileName + " in the league folder.";
        }
        case LeagueLock::State::Unreadable:
            return "The lock file " + std::string(LeagueLock::FileName) + " in the league folder " +
                   folder.string() + " is not one this program wrote" +
                   (lock.errorCode() != 0
                        ? std::string(" and cannot be read (") + std::strerror(lock.errorCode()) + ")"
                        : std::string(" (it is empty or damaged)")) +
                   ", so it cannot be told whether another copy of Parvane has the folder open. The files "
                   "are "
                   "shown read-only: you can view, print and export. If no other copy has the folder open, "
                   "delete " +
                   LeagueLock::FileName + " and start the program again.";
        case LeagueLock::State::Unavailable:
            return "The league folder " + folder.string() + " cannot be written (" +
                   std::strerror(lock.errorCode()) +
                   "). The files are shown read-only: you can view, print and export, but nothing "
                   "can be changed.";
    }
    return {};
}

}  // namespace parvane

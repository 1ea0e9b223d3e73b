#pragma once

#include <filesystem>
#include <string>

#include "storage/file_ops.h"

namespace parvane {

// Who holds a league folder's lock.
struct LockHolder {
    std::string host, user;
    long pid = 0;
};

// The lock that lets one copy of the program at a time write a league folder: a small file in
// the folder itself, so two accounts, or two machines on a shared or synced folder, see it.
// It is made whole beside its name and linked to it (link fails when the name exists), so
// two copies starting together cannot both take it. A lock naming this machine and a process
// that no longer runs this program (a crash; its pid since given to another program) is stale
// and taken over; one from another machine is respected, as whether its process runs cannot be
// known from here; one this program did not write is said to be unreadable.
class LeagueLock {
public:
    static constexpr const char* FileName = "Parvane.lock";

    enum class State {
        Free,           // not taken (yet)
        Held,           // this object holds it: the folder may be written
        HeldElsewhere,  // another copy holds it: holder() says who
        Unavailable,    // it could not be made (a read-only folder): errorCode() says why
        Unreadable,     // a lock is there that this program did not write (empty, damaged, a
                        // folder of that name): nobody can tell who holds it
    };

    // The lock file is written and removed through `ops`.
    explicit LeagueLock(fileops::FileOps& ops = fileops::realFileOps()) : m_ops(ops) {}
    ~LeagueLock() { release(); }
    LeagueLock(const LeagueLock&) = delete;
    LeagueLock& operator=(const LeagueLock&) = delete;

    State take(const std::filesystem::path& folder);
    // Removes the lock file when it is still this one's.
    void release();

    State state() const { return m_state; }
    const LockHolder& holder() const { return m_holder; }
    int errorCode() const { return m_error; }
    // Set when a stale lock was taken over: who had left it.
    bool tookOverStale() const { return m_tookOver; }
    const LockHolder& staleHolder() const { return m_stale; }

    // For a copy that only reads: true when the copy that held the lock has gone (its lock
    // removed, or naming a process of this machine that no longer runs this program), so the
    // folder could be taken over by calling take() again.
    bool holderGone() const;

    // This process as a holder.
    static LockHolder self();

private:
    fileops::FileOps& m_ops;
    State m_state = State::Free;
    std::filesystem::path m_path;
    std::string m_content;
    LockHolder m_holder, m_stale;
    bool m_tookOver = false;
    int m_error = 0;
};

// The lock's text for `h`, and the holder read back from such a text (pid 0 when it is not one).
std::string lockText(const LockHolder& h);
LockHolder parseLockText(const std::string& text);

// Why a copy may not write the folder, in words, for the notice at start and for each refused
// command.
std::string readOnlyReason(const LeagueLock& lock, const std::filesystem::path& folder);

}  // namespace parvane

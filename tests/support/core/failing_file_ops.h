#pragma once

// File operations that fail where a test says, without touching the disk's real state: every
// step counts itself by kind, and an armed fault makes one of them (or every write from one on)
// fail the way a real disk would. Given to a session (or to a routine, a record file, a lock),
// they stand for the disk under it alone. Typical use:
//
//     FailingFileOps files;
//     Session s(folder, clock, files);
//     fileops::OperationCounts n = fileops::countOperations(files, [&] { runTheAction(s); });
//     for (const fileops::Fault& f : fileops::faultsFor(n)) {
//         restoreTheFiles();
//         fileops::FaultScope armed(files, f);
//         runTheAction(s);                 // fails somewhere inside
//         // ... assert what the user was told and what the files hold
//     }
//
// With nothing armed every operation runs normally and costs one counter increment.

#include <filesystem>
#include <vector>

#include "storage/file_ops.h"

namespace parvane::fileops {

enum class FaultMode {
    Fail,             // the nth operation of the kind fails having done nothing (errno EIO)
    Torn,             // the nth write stores only the first half of its bytes, then fails (EIO)
    DiskFull,         // from the nth write on every write stores nothing and fails (ENOSPC), as does
                      // every copy: a disk that stays full. Renames, removes and syncs still work.
    Crash,            // the process dies at the nth operation of any kind: it does not happen, and
                      // nothing the program does afterwards reaches the disk (every operation fails,
                      // temporary files stay, a lock is not released). `op` is not looked at.
    CrashMidWrite,    // the process dies inside the nth write, after half of its bytes
    Denied,           // `path` may not be changed (a read-only file, or a folder in which
                      // nothing may be created, renamed or removed): EACCES, as for a user
                      // without the permission, and so even when the tests run as root
    FolderSyncFails,  // from the nth folder sync after a change on, each fails (EIO): the
                      // change is made, but may not survive the computer stopping
};

struct Fault {
    Op op = Op::Write;
    int nth = 1;  // counted from 1 since the fault was armed
    FaultMode mode = FaultMode::Fail;
    std::filesystem::path path;  // Denied only

    static Fault failNth(Op op, int nth) { return {op, nth, FaultMode::Fail, {}}; }
    static Fault tornWrite(int nth) { return {Op::Write, nth, FaultMode::Torn, {}}; }
    static Fault diskFullFrom(int nth) { return {Op::Write, nth, FaultMode::DiskFull, {}}; }
    static Fault crashAt(int nth) { return {Op::Write, nth, FaultMode::Crash, {}}; }
    static Fault crashInWrite(int nth) { return {Op::Write, nth, FaultMode::CrashMidWrite, {}}; }
    static Fault denied(std::filesystem::path p) { return {Op::Write, 0, FaultMode::Denied, std::move(p)}; }
    static Fault folderSyncFailsFrom(int nth) { return {Op::Sync, nth, FaultMode::FolderSyncFails, {}}; }
};

// How many operations of each kind ran since the last reset (or arming).
struct OperationCounts {
    int of[sizeof kAllOps / sizeof kAllOps[0]] = {};
    // Folder syncs after a change already visible by its name: done, but not faults these
    // operations make, as their failure leaves the change made and reported as made.
    int folderSyncs = 0;
    int operator[](Op op) const { return of[static_cast<int>(op)]; }
    int total() const;
};

class FailingFileOps : public FileOps {
public:
    // Arms `fault` and resets the counts; only one fault is armed at a time.
    void arm(const Fault& fault);
    // Disarms any fault; the counts run on.
    void disarm();
    // True once the armed fault has made an operation fail (a fault never reached did nothing).
    bool fired() const { return m_fired; }
    // True once an armed crash has happened: the "process" is dead until the fault is disarmed.
    bool crashed() const override { return m_armed && m_dead; }
    OperationCounts counts() const { return m_counts; }
    void resetCounts() { m_counts = {}; }

protected:
    Gate pass(Op op, const std::filesystem::path& changes, const std::filesystem::path& inFolder) override;
    bool denied(const std::filesystem::path& path) const override;
    int folderSyncAfterChange() override;

private:
    bool m_armed = false;
    bool m_fired = false;
    bool m_dead = false;  // an armed crash happened
    int m_total = 0;      // operations of every kind since arming, for a crash
    Fault m_fault;
    OperationCounts m_counts;
};

// Arms a fault of `ops` for one scope.
class FaultScope {
public:
    FaultScope(FailingFileOps& ops, const Fault& fault) : m_ops(ops) { m_ops.arm(fault); }
    ~FaultScope() { m_ops.disarm(); }
    FaultScope(const FaultScope&) = delete;
    FaultScope& operator=(const FaultScope&) = delete;

private:
    FailingFileOps& m_ops;
};

// Runs `action` with nothing armed and returns the operations it performed through `ops`.
template <class F>
OperationCounts countOperations(FailingFileOps& ops, F&& action) {
    ops.disarm();
    ops.resetCounts();
    action();
    return ops.counts();
}

// Every fault an action of these counts can meet: each operation failing in turn, each
// write torn in turn, and the disk filling up at each write.
std::vector<Fault> faultsFor(const OperationCounts& counts);

// Every place an action of these counts can die: before each of its operations, and inside
// each of its writes.
std::vector<Fault> crashesFor(const OperationCounts& counts);

}  // namespace parvane::fileops

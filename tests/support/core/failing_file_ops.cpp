/*
 * Answers for each file operation whether it goes ahead, fails or is torn, and works out which
 * faults are worth arming for a measured action. Arming clears the counts, so a fault's number is
 * counted from that moment. The counts of one undisturbed run feed the two list builders at the
 * end, and their numbers fit only if the action makes the same operations when repeated.
 */
#include "support/core/failing_file_ops.h"

#include <cerrno>
#include <system_error>

namespace parvane::fileops {

namespace fs = std::filesystem;

namespace {
// Compares paths by their text, so "a/../b" and "b" match, but symbolic links are not followed. If
// no absolute path can be made, the path is used as given.
fs::path normalised(const fs::path& p) {
    std::error_code ec;
    fs::path a = fs::absolute(p, ec);
    return (ec ? p : a).lexically_normal();
}
}  // namespace

int OperationCounts::total() const {
    int t = 0;
    for (int n : of) t += n;
    return t;
}

void FailingFileOps::arm(const Fault& fault) {
    m_armed = true;
    m_fired = false;
    m_dead = false;
    m_total = 0;
    m_fault = fault;
    m_counts = {};
}

void FailingFileOps::disarm() {
    m_armed = false;
    m_dead = false;
}

bool FailingFileOps::denied(const fs::path& path) const {
    if (!m_armed || m_fault.mode != FaultMode::Denied || path.empty()) return false;
    return normalised(path) == normalised(m_fault.path);
}

FileOps::Gate FailingFileOps::pass(Op op, const fs::path& changes, const fs::path& inFolder) {
    // Counted by kind even when nothing is armed, which is what lets a plain run be measured;
    // m_total runs only while a fault is armed.
    const int n = ++m_counts.of[static_cast<int>(op)];
    if (!m_armed) return Gate::Go;
    const Fault& f = m_fault;
    ++m_total;
    // Must come before the switch: after a crash no later operation may get through, whatever its
    // kind.
    if (m_dead) {
        errno = EIO;
        return Gate::Fail;
    }
    switch (f.mode) {
        case FaultMode::Crash:
            if (m_total < f.nth) return Gate::Go;
            m_fired = m_dead = true;
            errno = EIO;
            return Gate::Fail;
        case FaultMode::CrashMidWrite:
            if (op != Op::Write || n != f.nth) return Gate::Go;
            m_fired = m_dead = true;
            errno = EIO;
            return Gate::Torn;
        case FaultMode::Denied:
            // Only the exact path matches, so denying a folder reaches its entries through
            // inFolder.
            if (!denied(changes) && !denied(inFolder)) return Gate::Go;
            m_fired = true;
            errno = EACCES;
            return Gate::Fail;
        case FaultMode::Fail:
            if (op != f.op || n != f.nth) return Gate::Go;
            m_fired = true;
            errno = EIO;
            return Gate::Fail;
        case FaultMode::Torn:
            if (op != Op::Write || n != f.nth) return Gate::Go;
            m_fired = true;
            errno = EIO;
            return Gate::Torn;
        case FaultMode::DiskFull:
            if (op != Op::Write || n < f.nth) return Gate::Go;
            m_fired = true;
            errno = ENOSPC;
            return Gate::Fail;
        case FaultMode::FolderSyncFails:
            return Gate::Go;
    }
    return Gate::Go;
}

int FailingFileOps::folderSyncAfterChange() {
    ++m_counts.folderSyncs;
    // Unlike most faults this one lasts: with nth 2 the first sync succeeds and all later ones
    // fail.
    if (m_armed && m_fault.mode == FaultMode::FolderSyncFails && m_counts.folderSyncs >= m_fault.nth) {
        m_fired = true;
        return EIO;
    }
    return 0;
}

std::vector<Fault> faultsFor(const OperationCounts& counts) {
    std::vector<Fault> faults;
    // Two writes and nothing else give six faults: two failing, two torn, two disk-full.
    for (Op op : kAllOps)
        for (int k = 1; k <= counts[op]; ++k) faults.push_back(Fault::failNth(op, k));
    for (int k = 1; k <= counts[Op::Write]; ++k) {
        faults.push_back(Fault::tornWrite(k));
        faults.push_back(Fault::diskFullFrom(k));
    }
    return faults;
}

std::vector<Fault> crashesFor(const OperationCounts& counts) {
    std::vector<Fault> faults;
    // total() leaves out folder syncs, just as m_total does, so each number is reachable.
    for (int k = 1; k <= counts.total(); ++k) faults.push_back(Fault::crashAt(k));
    for (int k = 1; k <= counts[Op::Write]; ++k) faults.push_back(Fault::crashInWrite(k));
    return faults;
}

}  // namespace parvane::fileops

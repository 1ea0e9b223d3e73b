#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace parvane {

// The file operations every routine that changes a data file goes through, so that each one
// can be made to fail in tests and so that each leaves either the old content or the new.
// Every function returns false (or -1) on failure, sets errno to the reason and never throws.
namespace fileops {

// ---- The operations ----

// A name beside `target`, in the same folder (so a rename over the target stays on one file
// system), that no file has yet.
std::filesystem::path tempBeside(const std::filesystem::path& target);

// Renames `from` over `to` (replacing it) and syncs the folder so the new name is on disk.
[[nodiscard]] bool renameFile(const std::filesystem::path& from, const std::filesystem::path& to);

// Removes a file and syncs its folder; a file that is already gone counts as removed.
[[nodiscard]] bool removeFile(const std::filesystem::path& path);

// Writes `bytes` as the whole new content of `target`: into a new file beside it, flushed
// and synced, then renamed over it. On failure `target` keeps its old content and the
// temporary file is gone. A target the user made read-only is refused, as writing it in
// place would be; a replaced target keeps its permissions.
[[nodiscard]] bool writeWholeFile(const std::filesystem::path& target,
                                  const std::vector<std::uint8_t>& bytes);

// The first half of writeWholeFile, for routines that replace several files together:
// `bytes` written into a new file beside `target`, flushed, synced and closed, its name put
// in `staged`. The caller renames it over the target or discards it.
[[nodiscard]] bool stageWholeFile(const std::filesystem::path& target, const std::vector<std::uint8_t>& bytes,
                                  std::filesystem::path& staged);
// The same into the name `staged` chosen beforehand (one tempBeside gave, not yet made), for a
// change that records its temporary names before it writes them.
[[nodiscard]] bool stageWholeFileAs(const std::filesystem::path& target,
                                    const std::vector<std::uint8_t>& bytes,
                                    const std::filesystem::path& staged);

// A second name for an existing file (a hard link), so the old content of a file about to be
// replaced can be put back by a rename, which needs no space. Counts as a create.
[[nodiscard]] bool linkFile(const std::filesystem::path& existing, const std::filesystem::path& newName);

// Removes a temporary file of the program's own that holds nothing the user keeps; not an
// operation the seam counts or fails, as leaving it would only litter the folder.
void discardFile(const std::filesystem::path& path);

// Copies `from` to `to` the same way: a copy beside `to`, synced, then renamed over it.
[[nodiscard]] bool copyFile(const std::filesystem::path& from, const std::filesystem::path& to);

// Reads a whole file.
[[nodiscard]] bool readWholeFile(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes);
// Reads what is left of an open file from its current position.
[[nodiscard]] bool readDescriptor(int fd, std::vector<std::uint8_t>& bytes);

// True when `path` could be replaced (by a new file renamed over it, or created): the file,
// when it exists, and its folder may be written. False with errno set otherwise.
[[nodiscard]] bool mayReplace(const std::filesystem::path& path);

// What a rename over `path` must name so that a symbolic link keeps pointing where it did:
// the file the link leads to (links followed to the end); `path` itself otherwise. A link
// in the league folder is a file kept elsewhere on purpose, and replacing the link by a
// regular file would silently stop that copy being updated.
std::filesystem::path finalTarget(const std::filesystem::path& path);

// The prefix of the program's own temporary files, recognised and removed at start-up.
inline constexpr const char* kTempMark = ".new";
// True when `name` is a temporary file this program makes beside a data file.
[[nodiscard]] bool isTemporaryName(const std::string& name);

// Every entry of `folder` (a full path each), for an action that acts on every file of it: false
// (errno set) when the folder cannot be listed to the end, which such an action must not take
// for a folder without files.
[[nodiscard]] bool listFolder(const std::filesystem::path& folder,
                              std::vector<std::filesystem::path>& entries);

// Creates `path` empty (it must not exist yet) and syncs its folder.
[[nodiscard]] bool createEmptyFile(const std::filesystem::path& path);

// Flushes a file's data to disk, and a folder's entries (after a rename or a new file).
[[nodiscard]] bool syncFile(const std::filesystem::path& path);
[[nodiscard]] bool syncFolder(const std::filesystem::path& folder);

// While one is alive, the folder sync each change above makes once it is visible (a rename, a
// removal, a new name) is held back, and flush() makes one sync per folder for all of them:
// for a change of several files, whose entries must reach the disk together at one point
// rather than one by one. What it still holds when it ends is synced then; forget() lets go
// of what it holds unsynced, for a change whose loss in a power cut the next start repairs.
// Only the first alive holds anything: one made while it is alive leaves the holding to it.
class FolderSyncsHeld {
public:
    FolderSyncsHeld();
    ~FolderSyncsHeld();
    FolderSyncsHeld(const FolderSyncsHeld&) = delete;
    FolderSyncsHeld& operator=(const FolderSyncsHeld&) = delete;
    void flush();
    void forget();
    // Holds the sync of `folder` too, for a change there no operation above made (a new file).
    void hold(const std::filesystem::path& folder);

private:
    std::vector<std::filesystem::path> m_folders;
    bool m_holding = false;
};

// The descriptor-level operations the record files use.
// Opens `path` for reading and writing; a missing file is created empty when `create` is
// true (its folder then synced). -1 on failure.
[[nodiscard]] int openReadWrite(const std::filesystem::path& path, bool create);
// Writes all `size` bytes at `offset`.
[[nodiscard]] bool writeAt(int fd, std::uint64_t offset, const std::uint8_t* data, std::size_t size);
// Cuts the file to `size` bytes.
[[nodiscard]] bool truncateTo(int fd, std::uint64_t size);
[[nodiscard]] bool syncDescriptor(int fd);
// A failed close counts as a failed write: data may not have reached the disk.
[[nodiscard]] bool closeDescriptor(int fd);

// ---- The fault seam ----
//
// Tests make the program's file operations fail without touching the disk's real state:
// every operation above counts itself by kind, and an armed fault makes one of them (or every
// write from one on) fail the way a real disk would. Typical use:
//
//     fileops::OperationCounts n = fileops::countOperations([&] { runTheAction(); });
//     for (const fileops::Fault& f : fileops::faultsFor(n)) {
//         restoreTheFiles();
//         fileops::FaultScope armed(f);
//         runTheAction();                  // fails somewhere inside
//         // ... assert what the user was told and what the files hold
//     }
//
// The seam is process-wide and meant for single-threaded tests; with nothing armed every
// operation runs normally and costs one counter increment.

enum class Op {
    Create,    // a new file made (a record file opened on a missing name, a temporary file)
    Write,     // bytes written to a file
    Truncate,  // a file cut shorter
    Sync,      // a file or folder flushed to disk
    Close,     // a written file closed
    Rename,    // a name moved over another
    Remove,    // a file removed
    Copy,      // a whole file copied (its inner create, write, sync, close and rename count too)
    List,      // a folder's entries listed, for an action that must see every file of it
};
inline constexpr Op kAllOps[] = {Op::Create, Op::Write,  Op::Truncate, Op::Sync, Op::Close,
                                 Op::Rename, Op::Remove, Op::Copy,     Op::List};
const char* opName(Op op);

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

// Folder syncs after a change (a rename, a removal, a new file) that failed since the program
// started, and why the last one did: the change is visible by its name, but may not survive
// the computer stopping. A caller that tells the user a change is saved compares the count
// before and after making it.
int failedFolderSyncs();
int lastFolderSyncError();

// How many operations of each kind ran since the last reset (or arming).
struct OperationCounts {
    int of[sizeof kAllOps / sizeof kAllOps[0]] = {};
    // Folder syncs after a change already visible by its name: done, but not faults the seam
    // makes, as their failure leaves the change made and reported as made.
    int folderSyncs = 0;
    int operator[](Op op) const { return of[static_cast<int>(op)]; }
    int total() const;
};

// Arms `fault` and resets the counts; only one fault is armed at a time.
void armFault(const Fault& fault);
// Disarms any fault; the counts run on.
void disarmFault();
// True once the armed fault has made an operation fail (a fault never reached did nothing).
bool faultFired();
// True once an armed crash has happened: the "process" is dead until the fault is disarmed.
bool crashed();
OperationCounts operationCounts();
void resetOperationCounts();

// Arms a fault for one scope.
class FaultScope {
public:
    explicit FaultScope(const Fault& fault) { armFault(fault); }
    ~FaultScope() { disarmFault(); }
    FaultScope(const FaultScope&) = delete;
    FaultScope& operator=(const FaultScope&) = delete;
};

// Runs `action` with nothing armed and returns the operations it performed.
template <class F>
OperationCounts countOperations(F&& action) {
    disarmFault();
    resetOperationCounts();
    action();
    return operationCounts();
}

// Every fault an action of these counts can meet: each operation failing in turn, each
// write torn in turn, and the disk filling up at each write.
std::vector<Fault> faultsFor(const OperationCounts& counts);

// Every place an action of these counts can die: before each of its operations, and inside
// each of its writes.
std::vector<Fault> crashesFor(const OperationCounts& counts);

}  // namespace fileops
}  // namespace parvane

#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace parvane {

// The file operations every routine that changes a data file goes through, so that each
// leaves either the old content or the new, and so that a test can hand the routine operations
// that fail where it chooses (as a failing print device is handed to the report printer).
// Every function returns false (or -1) on failure, sets errno to the reason and never throws.
namespace fileops {

// ---- What needs no disk change: names, reads ----

// A name beside `target`, in the same folder (so a rename over the target stays on one file
// system), that no file has yet.
std::filesystem::path tempBeside(const std::filesystem::path& target);

// Reads a whole file.
[[nodiscard]] bool readWholeFile(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes);
// Reads what is left of an open file from its current position.
[[nodiscard]] bool readDescriptor(int fd, std::vector<std::uint8_t>& bytes);

// What a rename over `path` must name so that a symbolic link keeps pointing where it did:
// the file the link leads to (links followed to the end); `path` itself otherwise. A link
// in the league folder is a file kept elsewhere on purpose, and replacing the link by a
// regular file would silently stop that copy being updated.
std::filesystem::path finalTarget(const std::filesystem::path& path);

// The prefix of the program's own temporary files, recognised and removed at start-up.
inline constexpr const char* kTempMark = ".new";
// True when `name` is a temporary file this program makes beside a data file.
[[nodiscard]] bool isTemporaryName(const std::string& name);

// The kinds of step a change of the disk is made of, as a test that fails one of them names it.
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

// ---- The operations that change the disk ----
//
// Each step passes the gate below first. The real operations (realFileOps(), or a plain
// FileOps) let every step through; a test derives operations that make a chosen step fail the
// way a real disk would, and hands them to the session or the routine it runs.
class FileOps {
public:
    FileOps() = default;
    virtual ~FileOps() = default;
    FileOps& operator=(const FileOps&) = delete;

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
    [[nodiscard]] bool stageWholeFile(const std::filesystem::path& target,
                                      const std::vector<std::uint8_t>& bytes, std::filesystem::path& staged);
    // The same into the name `staged` chosen beforehand (one tempBeside gave, not yet made), for a
    // change that records its temporary names before it writes them.
    [[nodiscard]] bool stageWholeFileAs(const std::filesystem::path& target,
                                        const std::vector<std::uint8_t>& bytes,
                                        const std::filesystem::path& staged);

    // A second name for an existing file (a hard link), so the old content of a file about to be
    // replaced can be put back by a rename, which needs no space. Counts as a create.
    [[nodiscard]] bool linkFile(const std::filesystem::path& existing, const std::filesystem::path& newName);

    // Removes a temporary file of the program's own that holds nothing the user keeps; not a
    // step the gate is asked about, as leaving it would only litter the folder.
    void discardFile(const std::filesystem::path& path);

    // Copies `from` to `to` the same way: a copy beside `to`, synced, then renamed over it.
    [[nodiscard]] bool copyFile(const std::filesystem::path& from, const std::filesystem::path& to);

    // True when `path` could be replaced (by a new file renamed over it, or created): the file,
    // when it exists, and its folder may be written. False with errno set otherwise.
    [[nodiscard]] bool mayReplace(const std::filesystem::path& path);

    // Every entry of `folder` (a full path each), for an action that acts on every file of it:
    // false (errno set) when the folder cannot be listed to the end, which such an action must
    // not take for a folder without files.
    [[nodiscard]] bool listFolder(const std::filesystem::path& folder,
                                  std::vector<std::filesystem::path>& entries);

    // Creates `path` empty (it must not exist yet) and syncs its folder.
    [[nodiscard]] bool createEmptyFile(const std::filesystem::path& path);

    // Flushes a file's data to disk, and a folder's entries (after a rename or a new file).
    [[nodiscard]] bool syncFile(const std::filesystem::path& path);
    [[nodiscard]] bool syncFolder(const std::filesystem::path& folder);

    // The descriptor-level operations.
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

    // Folder syncs after a change (a rename, a removal, a new file) that failed through these
    // operations, and why the last one did: the change is visible by its name, but may not
    // survive the computer stopping. A caller that tells the user a change is saved compares
    // the count before and after making it.
    int failedFolderSyncs() const { return m_failedFolderSyncs; }
    int lastFolderSyncError() const { return m_lastFolderSyncError; }

    // True when the operations stand for a process that has died (a test's crash): nothing
    // done through them reaches the disk any more, and nothing is cleaned up.
    virtual bool crashed() const { return false; }

protected:
    // Copied only as part of a test's operations, before they are used.
    FileOps(const FileOps&) = default;

    enum class Gate { Go, Fail, Torn };  // Torn: a write stores the first half of its bytes, then fails
    // Asked before each step of kind `op`; `changes` is the file the step changes and
    // `inFolder` the folder whose entries it changes (either may be empty). errno is set for
    // Fail and Torn.
    virtual Gate pass(Op op, const std::filesystem::path& changes, const std::filesystem::path& inFolder);
    // True when `path` itself may not be changed (a read-only file or folder).
    virtual bool denied(const std::filesystem::path& path) const;
    // Asked before each folder sync after a change: 0 to sync, or the errno the sync fails with.
    virtual int folderSyncAfterChange();

private:
    friend class FolderSyncsHeld;
    int createExclusive(const std::filesystem::path& path, unsigned mode);
    void syncFolderNow(const std::filesystem::path& folder);
    void syncFolderAfterChange(const std::filesystem::path& folder);

    int m_failedFolderSyncs = 0;
    int m_lastFolderSyncError = 0;
    std::vector<std::filesystem::path>* m_held = nullptr;  // folders whose sync a FolderSyncsHeld holds back
};

// The real operations, for a routine given no others.
FileOps& realFileOps();

// While one is alive, the folder sync each change through `ops` makes once it is visible (a
// rename, a removal, a new name) is held back, and flush() makes one sync per folder for all of
// them: for a change of several files, whose entries must reach the disk together at one point
// rather than one by one. What it still holds when it ends is synced then; forget() lets go
// of what it holds unsynced, for a change whose loss in a power cut the next start repairs.
// Only the first alive holds anything: one made while it is alive leaves the holding to it.
class FolderSyncsHeld {
public:
    explicit FolderSyncsHeld(FileOps& ops);
    ~FolderSyncsHeld();
    FolderSyncsHeld(const FolderSyncsHeld&) = delete;
    FolderSyncsHeld& operator=(const FolderSyncsHeld&) = delete;
    void flush();
    void forget();
    // Holds the sync of `folder` too, for a change there no operation above made (a new file).
    void hold(const std::filesystem::path& folder);

private:
    FileOps& m_ops;
    std::vector<std::filesystem::path> m_folders;
    bool m_holding = false;
};

}  // namespace fileops
}  // namespace parvane

#pragma once

// Walks one writing action through every fault failing file operations can make, and checks
// what is left on disk. Use:
//
//     FaultWalk walk;
//     walk.setUp = [](const std::filesystem::path& folder) { ... build the files ... };
//     walk.action = [&](const std::filesystem::path& folder) -> bool {
//         ... open a Session on folder with walk.files, run the action, return whether it
//         reported success ...
//     };
//     walk.primary = {"LEAGUE.REC"};   // files that hold the new data exactly when it succeeded
//     walk.run();
//
// For each fault the folder is built afresh, the action runs with the fault armed, and:
//   - every file of the folder is as it was before or as the fault-free run left it;
//   - each primary file is as the fault-free run left it when the action reported success,
//     and as it was before when it reported failure (the user is told exactly then);
//   - no file that was there before is gone unless the fault-free run removed it too, and
//     no file appears that neither run has (no temporary file is left behind);
//   - `check`, when given, sees the outcome and the folder for checks of its own.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "storage/league_lock.h"
#include "storage/session.h"
#include "support/core/failing_file_ops.h"
#include "support/temp_folder.h"

namespace parvane::test {

using FolderState = std::map<std::string, std::vector<unsigned char>>;

// Every file of the folder and of its subfolders (a backup location inside it), by its
// path relative to the folder.
inline FolderState snapshot(const std::filesystem::path& folder) {
    FolderState s;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder)) {
        if (!e.is_regular_file()) continue;
        std::ifstream f(e.path(), std::ios::binary);
        s[std::filesystem::relative(e.path(), folder).generic_string()] =
            std::vector<unsigned char>((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    }
    return s;
}

inline std::string describe(const fileops::Fault& f) {
    if (f.mode == fileops::FaultMode::Crash)
        return "the program dies at operation no. " + std::to_string(f.nth);
    if (f.mode == fileops::FaultMode::CrashMidWrite)
        return "the program dies inside write no. " + std::to_string(f.nth);
    if (f.mode == fileops::FaultMode::Denied) return f.path.filename().string() + " may not be written";
    static const char* modes[] = {"fails", "is torn", "fills the disk"};
    return std::string(fileops::opName(f.op)) + " no. " + std::to_string(f.nth) + " " +
           modes[static_cast<int>(f.mode)];
}

struct FaultWalk {
    std::function<void(const std::filesystem::path&)> setUp;
    std::function<bool(const std::filesystem::path&)> action;
    std::set<std::string> primary;
    std::function<void(bool ok, const std::filesystem::path&)> check;
    // The operations the action's session (and whatever else it writes with) must be given.
    fileops::FailingFileOps files;

    // Returns the number of faults walked, so a caller can see the walk reached something.
    int run() {
        FolderState before, after;
        fileops::OperationCounts counts;
        {
            TempFolder folder;
            setUp(folder.path());
            before = snapshot(folder.path());
            bool ok = false;
            counts = fileops::countOperations(files, [&] { ok = action(folder.path()); });
            EXPECT_TRUE(ok) << "the action fails without any fault";
            after = snapshot(folder.path());
            if (check) check(true, folder.path());
        }
        const std::vector<fileops::Fault> faults = fileops::faultsFor(counts);
        for (const fileops::Fault& f : faults) {
            SCOPED_TRACE("when " + describe(f));
            TempFolder folder;
            setUp(folder.path());
            bool ok;
            {
                fileops::FaultScope armed(files, f);
                ok = action(folder.path());
            }
            const FolderState now = snapshot(folder.path());
            for (const auto& [name, bytes] : now) {
                const auto b = before.find(name), a = after.find(name);
                const bool old = b != before.end() && b->second == bytes;
                const bool fresh = a != after.end() && a->second == bytes;
                EXPECT_TRUE(old || fresh) << name << " holds neither its old nor its new content";
                if (primary.count(name)) {
                    if (ok)
                        EXPECT_TRUE(fresh) << name << ": success was reported but the file is not new";
                    else
                        EXPECT_TRUE(old) << name << ": failure was reported but the file changed";
                }
            }
            for (const auto& [name, bytes] : before)
                if (!now.count(name) && after.count(name)) ADD_FAILURE() << name << " is gone";
            for (const std::string& name : primary) {
                const bool present = now.count(name) > 0;
                const bool expected = ok ? after.count(name) > 0 : before.count(name) > 0;
                EXPECT_EQ(present, expected) << name;
            }
            if (check) check(ok, folder.path());
        }
        return static_cast<int>(faults.size());
    }
};

// Walks one writing action through a crash at every operation it makes, and inside each of
// its writes: the program stops there as if the process died (nothing after reaches the
// disk, temporary files and the folder lock stay). Then the folder is opened afresh, as the
// next start would, and:
//   - every file holds the content it had before the action or the one the fault-free run left,
//     and no temporary file or unfinished change is left;
//   - the files of `together` hold their old contents all, or their new contents all;
//   - when the start-up had an unfinished change to finish or undo, the user was told.
// The action must end everything it opened inside its own call (the process is gone).
// Opens the folder as the next start of the program does (the session made on it by the
// caller); returns what it says it found of a change a stopped run left.
inline std::vector<std::string> toldAtNextStart(Session& next) {
    EXPECT_EQ(next.lockFolder(), LeagueLock::State::Held) << "the lock of the dead run is stale";
    const OpenOutcome out = next.OpenDataFiles();
    EXPECT_TRUE(out.ok());
    std::vector<std::string> told;
    for (const std::string& m : out.recovered)
        if (m.find("stopped during") != std::string::npos) told.push_back(m);
    return told;
}

struct CrashWalk {
    std::function<void(const std::filesystem::path&)> setUp;
    std::function<void(const std::filesystem::path&)> action;
    // Opens the folder as the next start does; returns what the user is told.
    std::function<std::vector<std::string>(const std::filesystem::path&)> restart;
    std::set<std::string> together;
    // The operations the action's session must be given; `restart` opens the folder with the
    // real ones, as the next start of the program does.
    fileops::FailingFileOps files;

    static FolderState withoutLock(FolderState s) {
        s.erase("Parvane.lock");  // held or not by whichever session is alive at the snapshot
        return s;
    }

    int run() {
        FolderState before, after;
        fileops::OperationCounts counts;
        {
            TempFolder folder;
            setUp(folder.path());
            before = withoutLock(snapshot(folder.path()));
            counts = fileops::countOperations(files, [&] { action(folder.path()); });
            after = withoutLock(snapshot(folder.path()));
        }
        const std::vector<fileops::Fault> crashes = fileops::crashesFor(counts);
        for (const fileops::Fault& f : crashes) {
            SCOPED_TRACE("when " + describe(f));
            TempFolder folder;
            setUp(folder.path());
            {
                fileops::FaultScope armed(files, f);
                action(folder.path());
            }
            const bool unfinished = std::filesystem::exists(folder / "Parvane.intent");
            const std::vector<std::string> told = restart(folder.path());
            const FolderState now = withoutLock(snapshot(folder.path()));
            bool allOld = true, allNew = true;
            for (const auto& [name, bytes] : now) {
                const auto b = before.find(name), a = after.find(name);
                const bool old = b != before.end() && b->second == bytes;
                const bool fresh = a != after.end() && a->second == bytes;
                EXPECT_TRUE(old || fresh) << name << " holds neither its old nor its new content";
                if (together.count(name)) {
                    allOld = allOld && old;
                    allNew = allNew && fresh;
                }
            }
            for (const std::string& name : together) {
                if (!now.count(name)) {
                    allOld = allOld && !before.count(name);
                    allNew = allNew && !after.count(name);
                }
            }
            EXPECT_TRUE(allOld || allNew) << "the files changed together are neither all old nor all new";
            if (unfinished) {
                EXPECT_FALSE(told.empty()) << "an unfinished change was recovered without a word";
            }
        }
        return static_cast<int>(crashes.size());
    }
};

}  // namespace parvane::test

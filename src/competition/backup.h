#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "storage/file_ops.h"

namespace parvane {

class Session;

enum class BackupMode { Save, Restore };

// The locations the backup window offers.
enum class BackupDrive { A, B, Other };

// The folder a location names. The diskette drives "A:" and "B:" name no folder on this
// platform, nor does an empty typed folder: nullopt, so copying there fails as a missing
// drive does. A typed folder is used as typed, letter case kept, with or without a final
// separator; a relative one is taken inside the working folder.
std::optional<std::filesystem::path> backupFolder(BackupDrive drive, std::string_view typed,
                                                  const std::filesystem::path& working);

// The names the copies carry in the backup location.
inline constexpr const char* kCoursesCopy = "courses.fpl";
inline constexpr const char* kSettingsCopy = "settings.fpl";
// The league's texts (storage/league_texts.h) go with the settings.
inline constexpr const char* kLeagueTextsCopy = "league.txt";
// So do the results published each night (storage/publish_list.h).
inline constexpr const char* kPublishListCopy = "publish.txt";
// And its schedule (competition/schedule.h).
inline constexpr const char* kScheduleCopy = "schedule.txt";

// One copy of a backup or a restore, for the failure answer.
struct CopyStep {
    std::filesystem::path from;
    std::filesystem::path to;
    std::string name;  // the file's name in the backup location, for messages
};

// Why a copy failed, in the kinds the backup window answers.
enum class CopyFailure {
    BadName,            // the competition file name is not a plain name in the working folder
    DeviceUnavailable,  // the device is there but cannot be used
    PermissionDenied,   // the folder or file may not be written (or read) by this user
    InUse,              // the file is busy in another program
    ReadOnlyCopy,       // the file to be replaced is there and read-only: it is not replaced
    DiskNotReady,       // the medium failed or is missing
    PathNotFound,       // the drive or folder is not there
    NotFound,           // the file to copy is not there
    Other,
};

// Asked on each failed copy: true skips the failed file (a competition file with its
// sidecar) and goes on with the next one, false ends the action.
using OnCopyFailure = std::function<bool(CopyFailure, const CopyStep&)>;

// ---- What a backup folder holds ----

// A file of the backup that a restore will not take, and why, in words.
struct Refusal {
    std::string name;
    std::string reason;
};

struct BackupEntry {
    std::string name;  // the competition file's name in the backup (code page 1252)
    std::filesystem::path path;
    std::filesystem::path sidecar;             // its sidecar in the backup; empty when it has none
    std::filesystem::path whsSidecar;          // its WHS index log in the backup; empty when it has none
    std::filesystem::path flightsSidecar;      // its night's flights in the backup; empty when none
    std::filesystem::path substitutesSidecar;  // its substitutes in the backup; empty when none
    std::string refused;                       // why it cannot be restored; empty when it can
};

// A kept night in the backup (night_archive.h).
struct BackupNight {
    std::string name;  // its file name (UTF-8)
    std::filesystem::path path;
    std::string refused;  // why it cannot be restored; empty when it can
};

struct BackupContents {
    bool folderFound = false;
    int listError = 0;                        // why the folder could not be listed, when not found
    std::vector<BackupEntry> files;           // every competition file found, in name order
    std::filesystem::path courses, settings;  // empty when missing
    std::filesystem::path leagueTexts;        // empty when the backup has none (an older one)
    std::filesystem::path publishList;        // empty when the backup has none
    std::filesystem::path schedule;           // empty when the backup has none
    std::string coursesRefused, settingsRefused;
    std::vector<BackupNight> nights;  // the kept nights, in name order
};

// What a backup folder holds, looked at without reading the files whole: regular files only
// (a link is refused), each of the right size for its records, readable, and a competition
// file's sidecar one this program wrote. Cheap enough to run as the folder is typed.
BackupContents scanBackup(const std::filesystem::path& folder, fileops::FileOps& ops);

// ---- Backup and restore ----

enum class BackupOutcome {
    Done,               // every copy made, or skipped when the failure answer said so
    NoCompetitionFile,  // a backup with no competition file chosen: nothing copied
    SameFolder,         // the location is the working folder itself: nothing copied
    MissingCopy,        // a restore from a location lacking courses.fpl, settings.fpl or any
                        // competition file (`missing` empty): nothing copied
    Refused,            // a restore of a set holding a file it will not take (`refused`)
    Cancelled,          // a restore that would replace newer files, cancelled when asked
    Ended,              // a failure ended the action before any file was replaced
    NotReplaced,        // the copies were made but could not replace their targets: every
                        // target is as it was (`unfinished`: see there)
    ReadOnly,           // a restore in a run that only reads the league folder: nothing copied
    NotListed,          // the league folder (backup) or the backup folder (restore) could not
                        // be listed, so the set could not be known whole: nothing copied
                        // (`notListed` says which folder and why)
};

struct BackupResult {
    BackupOutcome outcome = BackupOutcome::Done;
    std::string missing;  // the copy a MissingCopy outcome lacks
    std::vector<Refusal> refused;
    // The files (by their names in the backup location) that hold the copied content now.
    std::vector<std::string> replaced;
    int copied = 0;
    // NotReplaced: the files could be neither all replaced nor all put back; the next start
    // completes or undoes the change, and `replaced` names every file of it.
    bool unfinished = false;
    // What an interrupted backup into the same folder had left, found and put right first.
    std::vector<std::string> recovered;
    // A restore: the working files newer than their copies that were kept as they are, and
    // the competition file open afterwards when the restore brought it.
    std::vector<std::string> keptNewer;
    std::string opened;
    // The competition files left out of the set (with their sidecars) when the failure answer
    // said to go on without them.
    std::vector<std::string> leftOut;
    // A backup: competition files the backup folder holds that are not of this backup (an
    // earlier one's), which a restore from it would bring back with this one's.
    std::vector<std::string> earlierFiles;
    std::string notListed;  // NotListed: the folder and the cause, in words
};

// True when a competition file is chosen: CompetitionPath, trimmed, sorts at or after "1".
bool hasCompetitionFile(const Session& s);

enum class NewerAnswer { Replace, Keep, Cancel };

// What a restore takes. `picked`: the competition files (names as scanBackup gives them),
// all of them when not given. `newer` is asked once, naming every working file that is newer
// than its copy and differs from it: Replace restores them too, Keep leaves them (and a
// competition file's sidecar) as they are, Cancel restores nothing. Without it newer files
// are kept.
struct RestoreRequest {
    std::optional<std::vector<std::string>> picked;
    std::function<NewerAnswer(const std::vector<std::string>& newer)> newer;
};

// Save: Courses.fpl and Settings.fpl as courses.fpl and settings.fpl, every competition
// file of the working folder under its own name with its sidecar, and every kept night, into
// `folder`. Restore: the picked competition files with their sidecars, courses.fpl and
// settings.fpl, and the kept nights the working folder lacks, back into the working folder
// (a night the working folder holds already is the same night, and nights the backup lacks
// stay), after checking every file of the set (a restore takes all of it or none);
// it works with no competition file open, and opens the one that was open when it was
// restored, else the first restored. For a restore every data file is closed meanwhile and
// opened again afterwards, however the action ends; a backup commits what the channels hold
// and leaves them open. Each file is copied beside its target, and only when
// all copies are made do they replace their targets, together or not at all (unless the
// failure answer skips a file), as one change through an intent in the league folder (in a run
// that only reads the league folder, a backup keeps it in the backup folder, and the next
// backup there finishes it), so neither folder is left with files of two different days.
[[nodiscard]] BackupResult runBackup(Session& s, BackupMode mode,
                                     const std::optional<std::filesystem::path>& folder,
                                     const OnCopyFailure& onFailure, const RestoreRequest& request = {});

// The data files opened again after files were copied: settings and courses, the
// competition file, and the course setting it is tied to. False when one of them could not
// be opened.
bool reopenAfterCopy(Session& s);

}  // namespace parvane

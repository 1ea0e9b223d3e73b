#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// One copy of a backup or a restore, in its order.
struct CopyStep {
    std::filesystem::path from;
    std::filesystem::path to;
    std::string name;  // the file's name in the backup location, for messages
};

// Why a copy failed, in the kinds the backup window answers.
enum class CopyFailure {
    BadName,            // the competition file name is not a plain name in the working folder
    DeviceUnavailable,  // the device is there but cannot be used
    PermissionDenied,   // the folder or file may not be written (or read)
    DiskNotReady,       // the medium failed or is missing
    PathNotFound,       // the drive or folder is not there
    NotFound,           // the file to copy is not there
    Other,
};

// Asked on each failed copy: true skips the failed copy and goes on with the next one,
// false ends the action.
using OnCopyFailure = std::function<bool(CopyFailure, const CopyStep&)>;

enum class BackupOutcome {
    Done,               // every copy made, or skipped when the failure answer said so
    NoCompetitionFile,  // no competition file is chosen: nothing copied, files untouched
    SameFolder,         // the location is the working folder itself: nothing copied
    MissingCopy,        // a restore from a location lacking one of the three copies: nothing copied
    Ended,              // a failure ended the action before any file was replaced
    NotReplaced,        // the copies were made but could not replace their targets: every
                        // target is as it was, but for those `replaced` names
};

struct BackupResult {
    BackupOutcome outcome = BackupOutcome::Done;
    std::string missing;  // the copy a MissingCopy outcome lacks
    // The files (by their names in the backup location) that hold the copied content now.
    std::vector<std::string> replaced;
    int copied = 0;
};

// True when a competition file is chosen: CompetitionPath, trimmed, sorts at or after "1".
bool hasCompetitionFile(const Session& s);

// The copies in their order. Save: Courses.fpl, Settings.fpl and the competition file into
// the location as courses.fpl, settings.fpl and the competition file's name. Restore: the
// competition file, courses.fpl and settings.fpl from the location (names matched without
// regard to letter case) over the three files of the working folder.
std::vector<CopyStep> backupCopies(const Session& s, BackupMode mode, const std::filesystem::path& folder);

// Copies the three data files to (Save) or from (Restore) `folder`, with every data file
// closed meanwhile and opened again afterwards, however the action ends. A restore first
// checks that all three copies are there. Each file is copied beside its target, and only
// when all copies are made do they replace their targets, together or not at all (unless the
// failure answer skips a file), so neither folder is left with files of two different days.
[[nodiscard]] BackupResult runBackup(Session& s, BackupMode mode,
                                     const std::optional<std::filesystem::path>& folder,
                                     const OnCopyFailure& onFailure);

// The data files opened again after files were copied: settings and courses, the
// competition file, and the course setting its first record is tied to. False when one of
// them could not be opened.
bool reopenAfterCopy(Session& s);

}  // namespace parvane

#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "storage/clock.h"
#include "storage/file_ops.h"
#include "storage/league.h"
#include "storage/league_lock.h"
#include "storage/record_file.h"
#include "storage/records.h"
#include "storage/selection.h"

namespace parvane {

// What every start stores in the settings record: tips on unless switched off, and the two
// fixed figures. A new league (a settings file without its record) also computes handicaps
// from its first round; a file that has a record keeps whatever the user chose.
void normaliseSettings(SettingsRecord& settings, bool newLeague);

// What start-up could not open; the main window turns a failure into its message.
struct OpenOutcome {
    bool settingsOpened = false;
    bool coursesOpened = false;
    bool settingsWritten = false;  // the normalised settings record reached Settings.fpl
    // Settings.fpl could not be opened for writing but its record could be read: the working
    // settings are the file's, and nothing changed in them can be stored.
    bool settingsReadOnly = false;
    int settingsError = 0;  // why Settings.fpl could not be opened or written (an errno value)
    // Courses.fpl could be read but not written: the settings can be used, not changed.
    bool coursesReadOnly = false;
    int coursesError = 0;
    // Another copy of the program writes the league folder, or the folder cannot be written:
    // this run only reads. `readOnlyReason` says so in words.
    bool leagueReadOnly = false;
    std::string readOnlyReason;
    // What start-up found left by an interrupted run and what it did, in words.
    std::vector<std::string> recovered;
    bool ok() const { return settingsOpened && coursesOpened; }
};

// What became of a data file another program deleted, replaced or cut short while it was
// open here (see Session::followUnderneath).
struct Underneath {
    enum What {
        Unchanged,       // the name still leads to the open file, as long as it was
        PutBack,         // it was deleted: the content held here was written back under its name
        KeptAside,       // it was replaced: the content held here is kept as `keptAs`, and the
                         // channel now reads the new file
        Followed,        // it was replaced or cut short, and nothing held here was missing from it
                         // (or could be kept): the channel reads what the name leads to now
        NotKept,         // it was deleted or replaced, and the content held here could not be written
        TooManyPlayers,  // the competition file it leads to now holds more players than can be
                         // counted: the channel is closed (anything held is kept as `keptAs`)
    };
    What what = Unchanged;
    std::string keptAs;  // the file name the held content went to, for KeptAside
};

// What the user is told of `u` for the data file `fileName`; empty for Unchanged.
std::string underneathMessage(const Underneath& u, std::string_view fileName);

// The one per-run state shared by every window: the open data files, the process-wide
// values that point into them, the working settings and the shared routines.
// Built on a working folder; every data file is named without a folder inside it.
class Session {
public:
    // Every file of the league is opened, written and removed through `files`: the real
    // operations unless a test gives failing ones.
    explicit Session(std::filesystem::path folder, const Clock& clock = systemClock(),
                     fileops::FileOps& files = fileops::realFileOps());
    // Commits and closes the files before the league lock is let go.
    ~Session() { closeAll(); }

    static constexpr const char* SettingsFileName = "Settings.fpl";
    static constexpr const char* CoursesFileName = "Courses.fpl";

    const std::filesystem::path& folder() const { return m_folder; }
    const Clock& clock() const { return m_clock; }
    fileops::FileOps& files() const { return m_files; }
    Date today() const { return m_clock.today(); }

    // The file `name` (code page 1252, as the program keeps names) in the working folder,
    // matched without regard to letter case; when no such file exists, the name as given
    // inside the folder.
    std::filesystem::path resolve(std::string_view name) const;

    // The open files: Settings.fpl, the competition file (CompetitionPath), Courses.fpl.
    RecordFile<SettingsRecord> settingsFile;
    RecordFile<PlayerRecord> competitionFile;
    RecordFile<CourseRecord> coursesFile;

    // Process-wide state.
    std::string CompetitionPath;  // bare file name of the open competition file
    std::int16_t PlayerCount = 0;
    std::int16_t CourseCount = 0;
    std::int16_t CurrentCourseNumber = 0;
    // The result selection the selection window last set (format, gross or net, grouping);
    // a run is given it explicitly.
    Selection selection;

    // The settings record as held: what the windows show and a snapshot is given. Players and
    // courses are never held here: each window and routine keeps records of its own and reads
    // and writes them by record number through the channels.
    SettingsRecord settings;

    // Opens Settings.fpl and Courses.fpl, normalises and stores the settings record and
    // counts the course settings. Every step is tried on its own. A Settings.fpl that cannot
    // be opened for writing is still read when it can be, so the run keeps the user's settings.
    [[nodiscard]] OpenOutcome OpenDataFiles();
    // Closes every file and opens the three again, then reloads the settings.
    // Returns false when one of them could not be opened again.
    [[nodiscard]] bool ReopenDataFiles();
    void closeAll();

    // After a write was refused: when another program deleted or replaced the competition
    // file or Courses.fpl while it was open here, nothing the channel still holds is lost: a
    // deleted file is written back under its name, the content of a replaced one is kept
    // beside it under a new name; the channel then follows the name, and the counts and the
    // working course number are made to fit what the files hold now.
    Underneath followCompetitionUnderneath();
    Underneath followCoursesUnderneath();

    // Opens the competition file `name` (a bare name in the working folder) as competitionFile; a
    // file of more than kMaxCountedPlayers records is refused (see tooManyPlayersMessage).
    [[nodiscard]] bool openCompetition(std::string_view name);

    // Takes the league folder's lock, as the program does at start, before OpenDataFiles:
    // only then does OpenDataFiles finish or undo what a stopped run left. When another copy
    // holds it (or the folder cannot be written) this run only reads: see readOnly().
    LeagueLock::State lockFolder();

    // True when this run may not write the league folder (see OpenOutcome::leagueReadOnly);
    // every write through the three channels is then refused with EROFS before it starts.
    bool readOnly() const { return !m_readOnlyReason.empty(); }
    // A run that only reads because another copy held the folder: true once that copy has gone.
    bool holderGone() const;
    // Takes the folder over from a copy that has gone: this run may write it from now on. The
    // caller opens the data files again (OpenDataFiles finishes what that copy left). False
    // when the folder is still held, or was taken by another copy first.
    [[nodiscard]] bool takeOverFolder();
    // Why, in words, for the notice of a refused command; empty when the folder is writable.
    const std::string& readOnlyReason() const { return m_readOnlyReason; }
    // The message for a command that writes, refused because the run only reads.
    std::string refusedCommandMessage(std::string_view what) const;

    // A competition file is chosen and open on channel 8: what the commands that need players
    // ask, rather than anything a window remembers.
    bool holdsCompetition() const { return !CompetitionPath.empty() && competitionFile.isOpen(); }

    // Recounts the records of the competition file and of the course file.
    std::int16_t countPlayers();
    std::int16_t countCourses();

    // The course setting of CurrentCourseNumber as Courses.fpl holds it; blank when no course
    // is attached or Courses.fpl cannot be read (readCurrentCourse then says false).
    [[nodiscard]] bool readCurrentCourse(CourseRecord& into) const;
    CourseRecord currentCourse() const;
    [[nodiscard]] bool readSettings() { return settingsFile.read(1, settings); }
    [[nodiscard]] bool writeSettings() { return settingsFile.write(1, settings); }

    // One line per player of the competition file: trimmed name, one space, 40 spaces, then
    // the record number after one space. Lines are in file order; lists that show them sort.
    std::vector<std::string> FillPlayerList();
    // The record number at the end of a list line: the numeric value of its last five
    // characters (0 when there is none).
    static int recordNumberOfLine(std::string_view line);

    // True when a file of that name (matched without regard to case) can be opened for
    // reading in the working folder.
    bool FileExists(std::string_view name) const;
    // Appends the program banner to `text`; re-reads settings record 1 first and leaves the
    // banner codes in the working settings.
    std::string getbanner(std::string text = {});

    // The league as it stands, for one action: the settings as held, every course setting,
    // the working course number and the open competition file's players, each file decoded
    // once. Nothing of it changes when the session does.
    LeagueSnapshot snapshot();
    // Stores `change` all or nothing: one file in the one commit of its channel, several
    // through an intent (see FileSetChange), which the next start finishes or undoes. The
    // channels then hold the new content, so the next snapshot has it; the settings held
    // become the ones stored. Refused, with nothing written, when this run only reads.
    [[nodiscard]] CommitOutcome commit(const LeagueChange& change) { return commit(LeagueChange(change)); }
    // The same, the records handed over rather than copied: the channel keeps them.
    [[nodiscard]] CommitOutcome commit(LeagueChange&& change);

private:
    void recoverOnce(OpenOutcome& out);

    std::filesystem::path m_folder;
    const Clock& m_clock;
    fileops::FileOps& m_files;
    LeagueLock m_lock;
    std::string m_readOnlyReason;
    bool m_recovered = false;
};

// The most players a competition file may hold: PlayerCount is 16-bit. A longer file is not
// opened (errno EFBIG), and this says why in words.
inline constexpr int kMaxCountedPlayers = 32767;
std::string tooManyPlayersMessage(std::string_view fileName);

// The program banner shown in the main window and on every printed heading.
inline constexpr const char* kBanner = "Parvane ~ By Brackwell";

}  // namespace parvane

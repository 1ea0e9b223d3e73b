#include "storage/session.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <fstream>
#include <system_error>

#include "storage/codepage.h"
#include "storage/file_ops.h"
#include "storage/intent.h"
#include "storage/league_texts.h"
#include "storage/numbers.h"

namespace parvane {
namespace {
// A name's key for matching without regard to letter case, accented letters included.
std::string caseKey(std::string_view cp1252) {
    std::string r(cp1252);
    for (char& c : r) {
        char32_t u = upperCp1252Letter(static_cast<unsigned char>(c));
        if (u < 0x100) c = static_cast<char>(u);
    }
    return r;
}
CourseRecord blankCourse() {
    CourseRecord c;
    c.CourseName.blank();
    return c;
}
// See Session::followCompetitionUnderneath.
Underneath followUnderneath(RecordFileBase& channel) {
    Underneath u;
    if (!channel.isOpen()) return u;
    const std::filesystem::path path = channel.path();
    if (!channel.changedUnderneath()) return u;
    if (!channel.replacedUnderneath()) {
        // Changed in place (cut short, written into): the same file, so what it holds now is
        // what the user's other program meant; the channel reads it again.
        u.what = Underneath::Followed;
        // One that cannot be read now is closed, and the next command that needs it says so.
        static_cast<void>(channel.reopen());
        return u;
    }
    std::vector<std::uint8_t> held;
    const bool read = channel.readHeld(held);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        u.what =
            read && channel.fileOps().writeWholeFile(path, held) ? Underneath::PutBack : Underneath::NotKept;
    } else {
        std::vector<std::uint8_t> now;
        if (read && fileops::readWholeFile(path, now) && now == held) {
            u.what = Underneath::Followed;
        } else {
            const std::filesystem::path aside = path.string() + ".held";
            u.what = read && channel.fileOps().writeWholeFile(aside, held) ? Underneath::KeptAside
                                                                           : Underneath::NotKept;
            if (u.what == Underneath::KeptAside) u.keptAs = aside.filename().string();
        }
    }
    // Content that could not be written anywhere stays held on the open channel (its writes
    // refused) rather than be dropped for whatever the name leads to. What was held is written
    // out by now, so a reopen that fails loses nothing; the channel is then closed.
    if (u.what != Underneath::NotKept) static_cast<void>(channel.reopen());
    return u;
}
}  // namespace

std::string underneathMessage(const Underneath& u, std::string_view fileName) {
    const std::string f(fileName);
    switch (u.what) {
        case Underneath::Unchanged:
            break;
        case Underneath::PutBack:
            return f +
                   " was deleted by another program while it was open here. The records this "
                   "program held were written back, so nothing is lost; try again.";
        case Underneath::KeptAside:
            return f +
                   " was replaced by another program while it was open here. The records this "
                   "program held are kept in " +
                   u.keptAs + "; " + f +
                   " is now the other file, "
                   "and the program works on it as it is.";
        case Underneath::Followed:
            return f +
                   " was changed by another program while it was open here. The program now "
                   "works on it as it is.";
        case Underneath::TooManyPlayers:
            return f + " was replaced by another program while it was open here. " +
                   (u.keptAs.empty() ? std::string()
                                     : "The records this program held are kept in " + u.keptAs + ". ") +
                   tooManyPlayersMessage(f);
        case Underneath::NotKept:
            return f +
                   " was deleted or replaced by another program while it was open here, and "
                   "the records this program holds could not be written (is the disk full?). "
                   "Free some space and try again before closing the program.";
    }
    return {};
}

Underneath Session::followCompetitionUnderneath() {
    Underneath u = followUnderneath(competitionFile);
    // The file it leads to now is too long to be counted whole: it is not walked in part.
    if (u.what != Underneath::NotKept && competitionFile.isOpen() &&
        competitionFile.count() > kMaxCountedPlayers) {
        u.what = Underneath::TooManyPlayers;
        competitionFile.close();
    }
    countPlayers();
    return u;
}

Underneath Session::followCoursesUnderneath() {
    const Underneath u = followUnderneath(coursesFile);
    countCourses();
    if (CurrentCourseNumber > CourseCount) CurrentCourseNumber = 0;
    return u;
}

bool Session::readCurrentCourse(CourseRecord& into) const {
    if (CurrentCourseNumber >= 1 && coursesFile.read(CurrentCourseNumber, into)) return true;
    into = blankCourse();
    return CurrentCourseNumber < 1;
}

CourseRecord Session::currentCourse() const {
    CourseRecord c;
    // No course and one that cannot be read are both the blank course to whoever shows or scores it.
    static_cast<void>(readCurrentCourse(c));
    return c;
}

Session::Session(std::filesystem::path folder, const Clock& clock, fileops::FileOps& files)
    : m_folder(std::move(folder)), m_clock(clock), m_files(files), m_lock(files) {
    settingsFile.useFileOps(files);
    competitionFile.useFileOps(files);
    coursesFile.useFileOps(files);
}

// An exact match wins; otherwise the first entry in m_folder whose name matches apart from letter
// case is used. With no match the direct path is returned, so opening it creates the file with the
// spelling given.
std::filesystem::path Session::resolve(std::string_view cp1252Name) const {
    // Names are kept in the records' code page; the file system speaks UTF-8.
    const std::string name = cp1252ToUtf8(cp1252Name);
    std::filesystem::path direct = m_folder / name;
    std::error_code ec;
    if (std::filesystem::exists(direct, ec)) return direct;
    const std::string want = caseKey(cp1252Name);
    // The error_code forms make an unreadable folder end the search instead of throwing.
    for (auto it = std::filesystem::directory_iterator(m_folder, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        if (caseKey(utf8ToCp1252(it->path().filename().string())) == want) return it->path();
    }
    return direct;
}

LeagueLock::State Session::lockFolder() {
    if (m_lock.take(m_folder) != LeagueLock::State::Held) {
        m_readOnlyReason = parvane::readOnlyReason(m_lock, m_folder);
        for (RecordFileBase* f :
             {static_cast<RecordFileBase*>(&settingsFile), static_cast<RecordFileBase*>(&competitionFile),
              static_cast<RecordFileBase*>(&coursesFile)})
            f->refuseWrites(EROFS);
    }
    return m_lock.state();
}

bool Session::holderGone() const {
    return readOnly() && m_lock.holderGone();
}

bool Session::takeOverFolder() {
    if (!holderGone() || m_lock.take(m_folder) != LeagueLock::State::Held) return false;
    m_readOnlyReason.clear();
    for (RecordFileBase* f :
         {static_cast<RecordFileBase*>(&settingsFile), static_cast<RecordFileBase*>(&competitionFile),
          static_cast<RecordFileBase*>(&coursesFile)})
        f->refuseWrites(0);
    // What the copy that held the folder left unfinished is this copy's to finish now.
    m_recovered = false;
    return true;
}

void Session::recoverOnce(OpenOutcome& out) {
    if (m_recovered || m_lock.state() != LeagueLock::State::Held) return;
    m_recovered = true;
    if (m_lock.tookOverStale()) {
        const LockHolder& h = m_lock.staleHolder();
        out.recovered.push_back("The league folder was still marked as open by process " +
                                std::to_string(h.pid) + " of user " + h.user +
                                ", which is no longer running (the program ended without closing). "
                                "This copy has taken the folder over.");
    }
    // Only the copy that holds the lock may finish what a crash left: another copy's
    // unfinished change and temporary files are its own business.
    for (std::string& m : recoverIntents(m_folder, m_files)) out.recovered.push_back(std::move(m));
    const std::vector<std::string> removed = removeLeftoverTemporaryFiles(m_folder, m_files);
    if (!removed.empty()) {
        std::string list;
        for (const std::string& r : removed) list += (list.empty() ? "" : ", ") + r;
        // An earlier run may have been stopped, or may only have failed to remove them: which,
        // nothing here can tell, so neither is claimed.
        out.recovered.push_back("Temporary files an earlier run left in the league folder were removed: " +
                                list + ". The data files hold what was last saved in full.");
    }
}

std::string Session::refusedCommandMessage(std::string_view what) const {
    return std::string(what) + " cannot be done: " + m_readOnlyReason;
}

void normaliseSettings(SettingsRecord& settings, bool newLeague) {
    if (newLeague) settings.CalculateHandicaps.set("Y");
    if (!settings.ShowHelpTips.is('N')) settings.ShowHelpTips.set("Y");
    settings.Field333 = 12;
    settings.MaxCourses = 300;
}

OpenOutcome Session::OpenDataFiles() {
    OpenOutcome out;
    recoverOnce(out);
    out.leagueReadOnly = readOnly();
    out.readOnlyReason = m_readOnlyReason;
    out.settingsOpened = settingsFile.open(resolve(SettingsFileName));
    if (out.settingsOpened) {
        // A record that could not be read is not replaced by defaults.
        const bool fresh = settingsFile.count() == 0;
        const bool read = settingsFile.read(1, settings);
        const SettingsRecord asRead = settings;
        normaliseSettings(settings, read && fresh);
        if (readOnly()) {
            // Nothing is stored by a run that only reads; the normalised values live in memory.
        } else if (!settingsFile.writable()) {
            out.settingsReadOnly = true;
            out.settingsError = errno != 0 ? errno : EACCES;
        } else {
            // A record that needs no change is not written again, so the file's time still says
            // when its settings last changed (a restore asks before replacing a newer file).
            out.settingsWritten = read && (settings == asRead || writeSettings());
            if (!out.settingsWritten) out.settingsError = errno;
        }
    } else {
        out.settingsError = errno;
    }
    out.coursesOpened = coursesFile.open(resolve(CoursesFileName));
    if (out.coursesOpened && !readOnly() && !coursesFile.writable()) {
        out.coursesReadOnly = true;
        out.coursesError = errno != 0 ? errno : EACCES;
    }
    CourseCount = out.coursesOpened ? clampInt16(coursesFile.count()) : 0;
    return out;
}

// Works with any of the files already closed, since close() then returns at once.
void Session::closeAll() {
    settingsFile.close();
    competitionFile.close();
    coursesFile.close();
}

bool Session::ReopenDataFiles() {
    closeAll();
    bool ok = settingsFile.open(resolve(SettingsFileName));
    // Storing the tips switch is a tidying, not part of opening: a Settings.fpl that may not be
    // written (or a run that only reads) keeps the value in memory, and the files are open.
    if (ok && settingsFile.read(1, settings) && !settings.ShowHelpTips.is('N') &&
        !settings.ShowHelpTips.is('Y') && !readOnly() && settingsFile.writable()) {
        settings.ShowHelpTips.set("Y");
        static_cast<void>(writeSettings());
    }
    if (!CompetitionPath.empty()) ok = openCompetition(CompetitionPath) && ok;
    ok = coursesFile.open(resolve(CoursesFileName)) && ok;
    ok = readSettings() && ok;
    if (CurrentCourseNumber >= 1) ok = coursesFile.isOpen() && ok;
    return ok;
}

bool Session::openCompetition(std::string_view name) {
    competitionFile.close();
    if (!competitionFile.open(resolve(name))) return false;
    // PlayerCount is 16-bit: a longer file would be walked only in part, and each run would
    // silently leave the players past 32,767 out. It is refused whole instead.
    if (competitionFile.count() > kMaxCountedPlayers) {
        competitionFile.close();
        errno = EFBIG;
        return false;
    }
    return true;
}

std::string tooManyPlayersMessage(std::string_view fileName) {
    return std::string(fileName) + " holds more than " + std::to_string(kMaxCountedPlayers) +
           " players, more than the program can count; it is not opened, so no result leaves "
           "anyone out. Split it into smaller competition files.";
}

std::int16_t Session::countPlayers() {
    PlayerCount = clampInt16(competitionFile.count());
    return PlayerCount;
}

std::int16_t Session::countCourses() {
    CourseCount = clampInt16(coursesFile.count());
    return CourseCount;
}

std::vector<std::string> Session::FillPlayerList() {
    std::vector<std::string> lines;
    if (countPlayers() == 0) return lines;
    lines.reserve(static_cast<std::size_t>(PlayerCount));
    int i = 0;
    for (const PlayerRecord& p : competitionFile.records())
        lines.push_back(p.PlayerName.trimmed() + " " + std::string(40, ' ') + " " + std::to_string(++i));
    return lines;
}

// Takes the number back from a FillPlayerList line. Five characters hold the largest 16-bit count,
// 32767, and the 42 spaces before the number keep the name out of them. The negated test also
// turns away NaN, and the upper bound keeps the cast within int.
int Session::recordNumberOfLine(std::string_view line) {
    std::string_view tail = line.size() > 5 ? line.substr(line.size() - 5) : line;
    double v = leadingNumber(tail);
    if (!(v >= 1) || v > 0x7FFFFFFF) return 0;
    return static_cast<int>(v);
}

// True only for a regular file that can actually be opened for reading, found with resolve's
// tolerance for letter case.
bool Session::FileExists(std::string_view name) const {
    if (name.empty()) return false;
    std::filesystem::path p = resolve(name);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(p, ec)) return false;
    std::ifstream f(p, std::ios::binary);
    return static_cast<bool>(f);
}

std::string Session::getbanner(std::string text) {
    // Settings that cannot be read again stay as held: the banner is the program's own.
    static_cast<void>(readSettings());
    settings.BannerCodes.fill(0);
    std::string_view banner = kBanner;
    for (std::size_t i = 0; i < banner.size() && i < settings.BannerCodes.size(); ++i)
        settings.BannerCodes[i] = static_cast<std::int16_t>(static_cast<unsigned char>(banner[i]));
    for (std::int16_t c : settings.BannerCodes)
        if (c != 0) text += static_cast<char>(c);
    return text;
}

// The league in memory and its one commit.

namespace {
// Record numbers of a change in ascending order, each at most one past the records before it,
// so no write of it can be refused half way for leaving a hole in the file.
template <class Numbered>
bool fitsFile(const std::vector<Numbered>& records, int count) {
    int last = 0;
    for (const Numbered& r : records) {
        if (r.number <= last || r.number > count + 1) return false;
        last = r.number;
        if (r.number == count + 1) ++count;
    }
    return true;
}

// The change of one channel as one commit: every record of the file in order is one rewrite,
// anything else buffered writes and one sync.
template <class R, class Numbered>
bool commitRecords(RecordFile<R>& file, const std::vector<Numbered>& records) {
    const auto whole = [&] {
        if (records.size() != static_cast<std::size_t>(file.count())) return false;
        for (std::size_t i = 0; i < records.size(); ++i)
            if (records[i].number != static_cast<int>(i) + 1) return false;
        return true;
    };
    if (whole()) {
        std::vector<R> all;
        all.reserve(records.size());
        for (const Numbered& r : records) all.push_back(r.record);
        return file.rewriteAll(std::move(all));
    }
    // Only a refusal can stop a write (the numbers were checked), and it comes at the first,
    // before anything is buffered.
    for (const Numbered& r : records)
        if (!file.writeBuffered(r.number, r.record)) return false;
    return file.sync();
}

// The new content of a channel with the change's records put in: for a change of several files.
template <class R, class Numbered>
bool contentWith(const RecordFile<R>& file, const std::vector<Numbered>& records,
                 std::vector<std::uint8_t>& out) {
    // A file another program changed since it was read is not overwritten.
    if (file.changedUnderneath()) {
        errno = ESTALE;
        return false;
    }
    if (!file.readHeld(out)) return false;
    for (const Numbered& r : records) {
        const std::vector<std::uint8_t> bytes = encode(r.record);
        const std::size_t at = static_cast<std::size_t>(r.number - 1) * R::Length;
        if (out.size() < at + bytes.size()) out.resize(at + bytes.size());
        std::copy(bytes.begin(), bytes.end(), out.begin() + static_cast<std::ptrdiff_t>(at));
    }
    return true;
}
}  // namespace

LeagueSnapshot Session::snapshot() {
    LeagueSnapshot l;
    l.settings = settings;
    if (coursesFile.isOpen()) l.courses = coursesFile.records();
    l.workingCourseNumber = CurrentCourseNumber;
    l.competition = CompetitionPath;
    // Handed over rather than copied: the snapshot is the one decode of the file.
    if (competitionFile.isOpen()) l.players = competitionFile.takeRecords();
    countPlayers();
    l.today = today();
    l.options = readLeagueTexts(*this).options;
    return l;
}

CommitOutcome Session::commit(LeagueChange&& change) {
    using End = CommitOutcome::End;
    CommitOutcome out;
    if (change.empty()) return out;
    if (readOnly()) {
        out.end = End::Refused;
        out.error = EROFS;
        out.why = m_readOnlyReason;
        return out;
    }
    const bool every = change.everyPlayer.has_value();
    const bool players = every || !change.players.empty();
    const bool courses = !change.courses.empty();
    const bool ownSettings = change.settings.has_value();
    const auto failed = [&](std::string file) {
        out.end = End::Failed;
        out.error = errno != 0 ? errno : EIO;
        out.file = std::move(file);
        return out;
    };
    const auto playersFit = [&] {
        if (!competitionFile.isOpen()) return false;
        if (every)
            return change.players.empty() &&
                   change.everyPlayer->size() == static_cast<std::size_t>(competitionFile.count());
        return fitsFile(change.players, competitionFile.count());
    };
    if ((players && !playersFit()) ||
        (courses && (!coursesFile.isOpen() || !fitsFile(change.courses, coursesFile.count())))) {
        errno = EINVAL;
        return failed(players ? CompetitionPath : CoursesFileName);
    }
    const SettingsRecord* newSettings = ownSettings ? &*change.settings : nullptr;
    const int files = (players ? 1 : 0) + (courses ? 1 : 0) + (ownSettings ? 1 : 0);
    errno = 0;
    if (files == 1) {
        if (every && !competitionFile.rewriteAll(std::move(*change.everyPlayer)))
            return failed(CompetitionPath);
        if (!every && players && !commitRecords(competitionFile, change.players))
            return failed(CompetitionPath);
        if (courses && !commitRecords(coursesFile, change.courses)) return failed(CoursesFileName);
        if (newSettings && !settingsFile.write(1, *newSettings)) return failed(SettingsFileName);
    } else {
        std::vector<std::uint8_t> playerBytes, courseBytes, settingsBytes;
        FileSetChange set(m_folder, "the storing of a result's figures", m_files);
        if (every) {
            std::vector<LeagueChange::Player> all;
            all.reserve(change.everyPlayer->size());
            for (std::size_t i = 0; i < change.everyPlayer->size(); ++i)
                all.push_back({static_cast<int>(i) + 1, std::move((*change.everyPlayer)[i])});
            change.players = std::move(all);
        }
        if (players) {
            if (!contentWith(competitionFile, change.players, playerBytes)) return failed(CompetitionPath);
            set.replaceBorrowed(competitionFile.path(), playerBytes);
        }
        if (courses) {
            if (!contentWith(coursesFile, change.courses, courseBytes)) return failed(CoursesFileName);
            set.replaceBorrowed(coursesFile.path(), courseBytes);
        }
        if (newSettings) {
            struct One {
                int number;
                SettingsRecord record;
            };
            if (!contentWith(settingsFile, std::vector<One>{{1, *newSettings}}, settingsBytes))
                return failed(SettingsFileName);
            set.replaceBorrowed(settingsFile.path(), settingsBytes);
        }
        switch (set.commit()) {
            case FileSetChange::Result::Done:
                break;
            case FileSetChange::Result::NotDone:
            case FileSetChange::Result::Unfinished:
                // No target failed: the intent itself could not be written or marked.
                return failed(set.failedTarget().empty() ? FileSetChange::IntentFileName
                                                         : set.failedTarget().filename().string());
        }
        // The channels take the new contents without reading them again. One whose name leads
        // nowhere now is closed and refuses later writes, which say so.
        if (players) static_cast<void>(competitionFile.adoptReplaced(std::move(playerBytes)));
        if (courses) static_cast<void>(coursesFile.adoptReplaced(std::move(courseBytes)));
        if (newSettings) static_cast<void>(settingsFile.adoptReplaced(std::move(settingsBytes)));
    }
    if (newSettings) settings = *newSettings;
    countPlayers();
    countCourses();
    out.end = End::Done;
    return out;
}

}  // namespace parvane

#include "storage/session.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <fstream>
#include <system_error>

#include "storage/codepage.h"
#include "storage/file_ops.h"
#include "storage/intent.h"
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
    // refused) rather than be dropped for whatever the name leads to.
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
    // A channel that could not follow is closed; the working course is then the one held.
    if (CurrentCourseNumber >= 1) static_cast<void>(readCourse(CurrentCourseNumber));
    return u;
}

Session::Session(std::filesystem::path folder, const Clock& clock, fileops::FileOps& files)
    : m_folder(std::move(folder)), m_clock(clock), m_files(files), m_lock(files) {
    settingsFile.useFileOps(files);
    competitionFile.useFileOps(files);
    coursesFile.useFileOps(files);
}

std::filesystem::path Session::resolve(std::string_view cp1252Name) const {
    // Names are kept in the records' code page; the file system speaks UTF-8.
    const std::string name = cp1252ToUtf8(cp1252Name);
    std::filesystem::path direct = m_folder / name;
    std::error_code ec;
    if (std::filesystem::exists(direct, ec)) return direct;
    const std::string want = caseKey(cp1252Name);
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
    if (CurrentCourseNumber >= 1) ok = readCourse(CurrentCourseNumber) && ok;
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
    for (int i = 1; i <= PlayerCount; ++i) {
        if (!readPlayer(i)) continue;
        lines.push_back(player.PlayerName.trimmed() + " " + std::string(40, ' ') + " " + std::to_string(i));
    }
    return lines;
}

int Session::recordNumberOfLine(std::string_view line) {
    std::string_view tail = line.size() > 5 ? line.substr(line.size() - 5) : line;
    double v = leadingNumber(tail);
    if (!(v >= 1) || v > 0x7FFFFFFF) return 0;
    return static_cast<int>(v);
}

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

}  // namespace parvane

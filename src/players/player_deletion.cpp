#include "players/player_deletion.h"

#include <system_error>

#include "storage/file_ops.h"
#include "storage/record_file.h"
#include "storage/text.h"

namespace parvane {
namespace {

namespace fs = std::filesystem;

std::string lowerName(const fs::path& p) {
    return lowerAscii(p.filename().string());
}

fs::path competitionPath(Session& s) {
    return s.competitionFile.isOpen() ? s.competitionFile.path() : s.resolve(s.CompetitionPath);
}

bool readBackup(Session& s, std::vector<PlayerRecord>& into) {
    const fs::path backup = s.resolve(kScoresBackup);
    std::error_code ec;
    if (!fs::is_regular_file(backup, ec)) return false;
    RecordFile<PlayerRecord> f;
    return f.open(backup) && f.readAll(into);
}

}  // namespace

bool scoresBackupHoldsMissingPlayers(Session& s) {
    std::vector<PlayerRecord> file, backup;
    if (!s.competitionFile.readAll(file) || !readBackup(s, backup)) return false;
    // A finished deletion leaves scores.bak one record longer than the file, which must not block
    // the next deletion. Only two or more extra records count.
    if (backup.size() < file.size() + 2) return false;
    // An unfinished deletion copied the records in order, skipping the deleted one.
    std::size_t b = 0;
    int skipped = 0;
    for (const PlayerRecord& p : file) {
        // With A, C in the file and A, B, C, D in the backup, B is the one skip allowed and D is
        // left over, so the result is true. A second skip means the backup belongs to other data.
        while (b < backup.size() && backup[b].PlayerName.trimmed() != p.PlayerName.trimmed()) {
            ++b;
            ++skipped;
        }
        if (b == backup.size() || skipped > 1) return false;
        ++b;
    }
    return true;
}

bool restoreScoresBackup(Session& s) {
    if (s.CompetitionPath.empty()) return false;
    const fs::path competition = competitionPath(s);
    if (lowerName(competition) == kScoresBackup) return false;
    const fs::path backup = s.resolve(kScoresBackup);
    s.competitionFile.close();
    const bool copied = s.files().copyFile(backup, competition);
    const bool open = s.openCompetition(s.CompetitionPath);
    s.countPlayers();
    return copied && open;
}

DeleteResult deletePlayerThroughBackup(Session& s, int selected) {
    if (s.CompetitionPath.empty()) return DeleteResult::Abandoned;
    const fs::path competition = competitionPath(s);
    // A competition file that is itself called scores.bak would be its own backup.
    if (lowerName(competition) == kScoresBackup) return DeleteResult::Abandoned;
    if (!s.competitionFile.isOpen() && !s.openCompetition(s.CompetitionPath)) return DeleteResult::Abandoned;

    // A file deleted, replaced or cut short underneath is not the one the selection was made
    // in: rewriting it from the channel would drop the other file or a copy in scores.bak.
    if (s.competitionFile.changedUnderneath() || s.competitionFile.count() < s.PlayerCount)
        return DeleteResult::Abandoned;
    std::vector<PlayerRecord> players;
    if (!s.competitionFile.readAll(players)) return DeleteResult::Abandoned;
    if (scoresBackupHoldsMissingPlayers(s)) return DeleteResult::BackupHoldsMissing;

    const fs::path oldBackup = s.resolve(kScoresBackup);
    const fs::path backup = s.folder() / kScoresBackup;
    if (!s.files().copyFile(competition, backup)) return DeleteResult::Abandoned;
    std::error_code ec;
    // The new scores.bak holds the whole file already: an older copy under another letter case
    // that cannot be removed only stays beside it.
    if (oldBackup != backup && fs::exists(oldBackup, ec)) static_cast<void>(s.files().removeFile(oldBackup));

    if (selected >= 1 && selected <= static_cast<int>(players.size()))
        players.erase(players.begin() + (selected - 1));
    if (!s.competitionFile.replaceAll(players)) {
        s.countPlayers();
        return DeleteResult::Abandoned;
    }
    s.countPlayers();
    return s.competitionFile.isOpen() ? DeleteResult::Deleted : DeleteResult::DeletedNotReopened;
}

}  // namespace parvane

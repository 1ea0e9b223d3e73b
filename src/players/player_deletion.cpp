#include "players/player_deletion.h"

#include <system_error>

#include "storage/record_file.h"
#include "storage/text.h"

namespace parvane {
namespace {

namespace fs = std::filesystem;

std::string lowerName(const fs::path& p) {
    return lowerAscii(p.filename().string());
}

}  // namespace

DeleteResult deletePlayerThroughBackup(Session& s, int selected) {
    if (s.CompetitionPath.empty()) return DeleteResult::Abandoned;
    const fs::path competition =
        s.competitionFile.isOpen() ? s.competitionFile.path() : s.resolve(s.CompetitionPath);
    // A competition file that is itself called scores.bak would be removed below.
    if (lowerName(competition) == kScoresBackup) return DeleteResult::Abandoned;

    s.competitionFile.close();
    std::error_code ec;
    const fs::path oldBackup = s.resolve(kScoresBackup);
    if (fs::exists(oldBackup, ec)) {
        fs::remove(oldBackup, ec);
        if (ec) {
            s.competitionFile.open(competition);
            return DeleteResult::Abandoned;
        }
    }
    const fs::path backup = s.folder() / kScoresBackup;
    fs::rename(competition, backup, ec);
    if (ec) {
        s.competitionFile.open(competition);
        return DeleteResult::Abandoned;
    }

    RecordFile<PlayerRecord> old;
    if (!old.open(backup) || !s.competitionFile.open(competition)) {
        // Nothing has been copied yet: put the file back under its own name if that can
        // be done, so the competition is as it was.
        old.close();
        s.competitionFile.close();
        std::error_code ignore;
        if (fs::exists(competition, ignore) && fs::file_size(competition, ignore) == 0)
            fs::remove(competition, ignore);
        fs::rename(backup, competition, ec);
        s.competitionFile.open(competition);
        return ec ? DeleteResult::Interrupted : DeleteResult::Abandoned;
    }

    const int count = old.count();
    PlayerRecord rec;
    for (int i = 1; i <= count; ++i) {
        if (i == selected) continue;
        // Skipping a record that failed would lose that player from the competition for
        // good once the next deletion replaces scores.bak; stop and say so instead.
        if (!old.read(i, rec) || !s.competitionFile.append(rec)) {
            old.close();
            s.countPlayers();
            return DeleteResult::Interrupted;
        }
    }
    old.close();
    s.countPlayers();
    return DeleteResult::Deleted;
}

}  // namespace parvane

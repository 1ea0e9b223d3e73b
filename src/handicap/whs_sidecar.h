#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "handicap/whs.h"
#include "storage/file_ops.h"
#include "storage/records.h"

namespace parvane {

// What the WHS caps and reductions need, kept beside the competition file: JUNE.REC has
// "JUNE.REC.whs", a text file of lines
//
//     Parvane WHS index history of a competition file
//     Player JOHN SMITH
//     Index 2026-05-01 132
//     Reduction 05-01-26 78 10
//
// one Player line per player (the trimmed name, code page 1252), then that player's logged
// indexes (date, tenths) and exceptional score reductions (round date, adjusted score,
// tenths). It is written as the competition file is, a new file synced and renamed over the
// old, and goes wherever the file goes (deletion, backup, restore). The player records hold
// everything else; a file without it, or a player without lines, has no caps or reductions
// to apply yet, which is what a league that never used WHS has.
inline constexpr const char* kWhsSidecarSuffix = ".whs";
using WhsLogs = std::map<std::string, WhsPlayerLog>;

std::filesystem::path whsSidecarOf(const std::filesystem::path& competitionFile);
std::vector<std::uint8_t> encodeWhsSidecar(const WhsLogs& logs);
// nullopt for bytes this program did not write.
std::optional<WhsLogs> decodeWhsSidecar(const std::vector<std::uint8_t>& bytes);

// The logs of the competition file at `path`: none when it has no sidecar; nullopt when the
// sidecar is there but cannot be read or is not one this program wrote.
std::optional<WhsLogs> readWhsSidecar(const std::filesystem::path& competitionFile);
// Writes the sidecar whole; false (errno set) with the old one kept.
[[nodiscard]] bool writeWhsSidecar(const std::filesystem::path& competitionFile, const WhsLogs& logs,
                                   fileops::FileOps& ops = fileops::realFileOps());

// One player's log, read for an action that may change it and written back after it.
class PlayerWhsLog {
public:
    PlayerWhsLog(const std::filesystem::path& competitionFile, const std::string& playerName);
    // nullptr when the sidecar is there but unreadable: the action then runs without caps or
    // reductions and leaves the sidecar as it is.
    WhsPlayerLog* log() { return m_all ? &m_log : nullptr; }
    // Writes the sidecar when the log changed; false when that failed, or when the sidecar
    // could not be read (the action ran without its log).
    [[nodiscard]] bool store(fileops::FileOps& ops);
    // The sidecar's new content when the log changed (and the sidecar could be read); nullopt
    // when there is nothing to write. For a caller that writes it in one change with the
    // competition file, which then calls stored().
    std::optional<std::vector<std::uint8_t>> changedSidecar() const;
    void stored();
    // False when the sidecar is there but could not be read: the action runs without its log.
    bool readable() const { return m_all.has_value(); }
    // True when the log holds something the sidecar on disk lacks.
    bool unstored() const { return !m_all || changedSidecar().has_value(); }
    std::filesystem::path sidecar() const { return whsSidecarOf(m_file); }

private:
    std::filesystem::path m_file;
    std::string m_key;
    std::optional<WhsLogs> m_all;
    WhsPlayerLog m_log;
};

class Session;

enum class PlayerWithLog {
    Written,     // the record (and its log, when it changed) is on disk
    NotWritten,  // neither is: both files hold what they held (errno says why)
    Unfinished,  // the change was left for the next start to finish or undo
};
// Writes `player` as record `record` of the open competition file and, when `log`
// changed, the WHS log beside it, as one change: a crash between them would leave the round
// with the index log of the rounds before it. `action` names the change for the user. A log
// that could not be read is left as it is (log->unstored() then says so).
[[nodiscard]] PlayerWithLog writePlayerWithLog(Session& s, int record, const PlayerRecord& player,
                                               PlayerWhsLog* log, const char* action);
// The same for several records (numbers 1 to count + 1, each once) and the index log's new
// content `sidecar` at `sidecarPath` (null: the log does not change): one commit of the file,
// or with the log one change of both. Not for a scratch run with a log: its caller writes the
// log on its own.
[[nodiscard]] PlayerWithLog writePlayersWithSidecar(Session& s,
                                                    const std::vector<std::pair<int, PlayerRecord>>& players,
                                                    const std::filesystem::path& sidecarPath,
                                                    const std::vector<std::uint8_t>* sidecar,
                                                    const char* action);

}  // namespace parvane

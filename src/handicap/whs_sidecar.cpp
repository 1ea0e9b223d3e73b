#include "handicap/whs_sidecar.h"

#include <algorithm>
#include <cerrno>
#include <sstream>
#include <system_error>

#include "storage/file_ops.h"
#include "storage/intent.h"
#include "storage/session.h"

namespace parvane {
namespace {

constexpr std::string_view kHeader = "Parvane WHS index history of a competition file";
// A league of 240 players logging a year of weekly indexes stays far below this.
constexpr std::size_t kMaxBytes = 8 * 1024 * 1024;

std::string isoDate(const Date& d) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year, d.month, d.day);
    return buf;
}

std::optional<Date> parseIso(const std::string& t) {
    int y = 0, m = 0, d = 0;
    char a = 0, b = 0;
    std::istringstream in(t);
    if (!(in >> y >> a >> m >> b >> d) || a != '-' || b != '-') return std::nullopt;
    if (y < 1900 || y > 2999 || m < 1 || m > 12 || d < 1 || d > 31) return std::nullopt;
    return Date{y, m, d};
}

bool plausibleTenths(long long t) {
    return t >= -1000 && t <= 1000;
}

}  // namespace

std::filesystem::path whsSidecarOf(const std::filesystem::path& competitionFile) {
    std::filesystem::path p = competitionFile;
    p += kWhsSidecarSuffix;
    return p;
}

std::vector<std::uint8_t> encodeWhsSidecar(const WhsLogs& logs) {
    std::string text = std::string(kHeader) + "\n";
    for (const auto& [name, log] : logs) {
        if (log.empty() || name.empty()) continue;
        text += "Player " + name + "\n";
        for (const WhsIndexEntry& e : log.indexes)
            text += "Index " + isoDate(e.date) + " " + std::to_string(e.tenths) + "\n";
        for (const WhsReduction& r : log.reductions)
            text +=
                "Reduction " + r.date + " " + std::to_string(r.score) + " " + std::to_string(r.tenths) + "\n";
    }
    return {text.begin(), text.end()};
}

std::optional<WhsLogs> decodeWhsSidecar(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() > kMaxBytes) return std::nullopt;
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    std::string line;
    if (!std::getline(in, line) || line != kHeader) return std::nullopt;
    WhsLogs logs;
    WhsPlayerLog* current = nullptr;
    while (std::getline(in, line)) {
        if (line.rfind("Player ", 0) == 0) {
            current = &logs[line.substr(7)];
            continue;
        }
        std::istringstream f(line);
        std::string kind, date;
        long long a = 0, b = 0;
        if (!(f >> kind >> date >> a)) continue;
        // A line this build does not know, or one before any player, is passed over.
        if (!current) continue;
        if (kind == "Index") {
            if (const auto d = parseIso(date); d && plausibleTenths(a))
                current->indexes.push_back({*d, static_cast<int>(a)});
        } else if (kind == "Reduction" && (f >> b) && date.size() == 8 && (b == 10 || b == 20) &&
                   a > -32768 && a < 32768) {
            current->reductions.push_back({date, static_cast<int>(a), static_cast<int>(b)});
        }
    }
    return logs;
}

std::optional<WhsLogs> readWhsSidecar(const std::filesystem::path& competitionFile) {
    const std::filesystem::path side = whsSidecarOf(competitionFile);
    std::error_code ec;
    if (!std::filesystem::exists(side, ec)) return WhsLogs{};
    std::vector<std::uint8_t> bytes;
    if (!std::filesystem::is_regular_file(side, ec) || !fileops::readWholeFile(side, bytes))
        return std::nullopt;
    return decodeWhsSidecar(bytes);
}

bool writeWhsSidecar(const std::filesystem::path& competitionFile, const WhsLogs& logs,
                     fileops::FileOps& ops) {
    return ops.writeWholeFile(whsSidecarOf(competitionFile), encodeWhsSidecar(logs));
}

PlayerWhsLog::PlayerWhsLog(const std::filesystem::path& competitionFile, const std::string& playerName)
    : m_file(competitionFile), m_key(playerName), m_all(readWhsSidecar(competitionFile)) {
    if (!m_all) return;
    if (auto it = m_all->find(m_key); it != m_all->end()) m_log = it->second;
}

bool PlayerWhsLog::store(fileops::FileOps& ops) {
    // A sidecar that could not be read is left as it is, but the action's index and any
    // reduction it brought are then missing from it: that is a log not stored.
    if (!m_all) return false;
    if (m_key.empty()) return true;
    auto it = m_all->find(m_key);
    const WhsPlayerLog was = it == m_all->end() ? WhsPlayerLog{} : it->second;
    if (was == m_log) return true;
    WhsLogs next = *m_all;
    next[m_key] = m_log;
    if (!writeWhsSidecar(m_file, next, ops)) return false;
    m_all = std::move(next);
    return true;
}

std::optional<std::vector<std::uint8_t>> PlayerWhsLog::changedSidecar() const {
    if (!m_all || m_key.empty()) return std::nullopt;
    auto it = m_all->find(m_key);
    const WhsPlayerLog was = it == m_all->end() ? WhsPlayerLog{} : it->second;
    if (was == m_log) return std::nullopt;
    WhsLogs next = *m_all;
    next[m_key] = m_log;
    return encodeWhsSidecar(next);
}

void PlayerWhsLog::stored() {
    if (m_all && !m_key.empty()) (*m_all)[m_key] = m_log;
}

PlayerWithLog writePlayerWithLog(Session& s, int record, const PlayerRecord& player, PlayerWhsLog* log,
                                 const char* action) {
    RecordFile<PlayerRecord>& f = s.competitionFile;
    const std::optional<std::vector<std::uint8_t>> sidecar = log ? log->changedSidecar() : std::nullopt;
    // In a scratch run that keeps its writes in memory the record stays in memory, the log is
    // tried on its own, and one that could not be written is what log->unstored() tells the
    // caller, who says so.
    if (sidecar && f.inScratch()) {
        if (record < 1 || !f.write(record, player)) return PlayerWithLog::NotWritten;
        static_cast<void>(log->store(s.files()));
        return PlayerWithLog::Written;
    }
    const PlayerWithLog done =
        writePlayersWithSidecar(s, {{record, player}}, sidecar ? log->sidecar() : std::filesystem::path(),
                                sidecar ? &*sidecar : nullptr, action);
    if (done == PlayerWithLog::Written && sidecar) log->stored();
    return done;
}

PlayerWithLog writePlayersWithSidecar(Session& s, const std::vector<std::pair<int, PlayerRecord>>& players,
                                      const std::filesystem::path& sidecarPath,
                                      const std::vector<std::uint8_t>* sidecar, const char* action) {
    RecordFile<PlayerRecord>& f = s.competitionFile;
    // What a commit of the channel would refuse is refused here too.
    const int count = f.count();
    std::vector<bool> seen(static_cast<std::size_t>(std::max(0, count)) + 2, false);
    for (const auto& [record, player] : players) {
        if (record < 1 || !f.isOpen() || record > count + 1 || seen[static_cast<std::size_t>(record)]) {
            errno = EINVAL;
            return PlayerWithLog::NotWritten;
        }
        seen[static_cast<std::size_t>(record)] = true;
    }
    // Without a log to write the records are one commit of the file.
    if (!sidecar) {
        if (players.size() == 1)
            return f.write(players.front().first, players.front().second) ? PlayerWithLog::Written
                                                                          : PlayerWithLog::NotWritten;
        // A refusal comes at the first write, before anything held changes; the commit puts
        // back what is held when it fails.
        for (const auto& [record, player] : players)
            if (!f.writeBuffered(record, player)) return PlayerWithLog::NotWritten;
        return f.sync() ? PlayerWithLog::Written : PlayerWithLog::NotWritten;
    }
    if (f.refusedWith() != 0) {
        errno = f.refusedWith();
        return PlayerWithLog::NotWritten;
    }
    if (f.changedUnderneath()) {
        errno = ESTALE;
        return PlayerWithLog::NotWritten;
    }
    std::vector<std::uint8_t> bytes;
    if (!f.readHeld(bytes)) return PlayerWithLog::NotWritten;
    for (const auto& [record, player] : players) {
        const std::size_t at = static_cast<std::size_t>(record - 1) * PlayerRecord::Length;
        if (bytes.size() < at + PlayerRecord::Length) bytes.resize(at + PlayerRecord::Length);
        const std::vector<std::uint8_t> one = encode(player);
        std::copy(one.begin(), one.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
    }
    FileSetChange change(s.folder(), action, s.files());
    change.replaceBorrowed(f.path(), bytes);
    change.replace(sidecarPath, *sidecar);
    switch (change.commit()) {
        case FileSetChange::Result::NotDone:
            return PlayerWithLog::NotWritten;
        case FileSetChange::Result::Unfinished: {
            const int err = errno;
            // The change is left for the next start to finish or undo, and the caller says so;
            // the channel reads whatever the files hold meanwhile, and a channel that cannot is
            // closed, so nothing stale is written over them.
            static_cast<void>(f.reopen());
            errno = err;
            return PlayerWithLog::Unfinished;
        }
        case FileSetChange::Result::Done:
            break;
    }
    // The channel takes the new file as it is. A name that leads nowhere now closes it, and the
    // next command hears that the file is gone: the records are on disk all the same.
    static_cast<void>(f.adoptReplaced(std::move(bytes)));
    return PlayerWithLog::Written;
}

}  // namespace parvane

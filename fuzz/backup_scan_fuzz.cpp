// A backup folder made from the input (names a backup holds, in any letter case, each a file
// of any content, a link, or a folder), looked at as the backup window does and restored
// into a league. A file the scan passes is a regular file of whole records; a restore either
// brings back exactly the bytes of the backup or leaves the league's files as they were.

#include <map>

#include "competition/backup.h"
#include "fuzz_support.h"
#include "storage/records.h"
#include "storage/session.h"
#include "storage/text.h"

using namespace parvane;
namespace fs = std::filesystem;

namespace {

const char* const kNames[] = {"courses.fpl", "COURSES.FPL", "settings.fpl",     "Settings.fpl",
                              "JUNE.REC",    "june.rec",    "JUNE.REC.course",  "JUNE.REC.whs",
                              "MAY.rec",     "MAY.rec.whs", "MAY.rec.course",   "x.rec.course",
                              "notes.txt",   ".rec",        "JUNE.REC.new1234", "\xff.rec"};

std::map<std::string, std::string> filesOf(const fs::path& folder) {
    std::map<std::string, std::string> m;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().filename() != LeagueLock::FileName)
            m[e.path().filename().string()] = fuzz::fileText(e.path());
    return m;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    const fs::path& top = fuzz::scratchFolder("backup_scan");
    const fs::path backup = top / "backup", league = top / "league";
    fs::create_directories(backup);
    fs::create_directories(league);
    std::error_code ec;
    for (unsigned n = in.pick(12); n > 0; --n) {
        const fs::path p = backup / kNames[in.pick(std::size(kNames))];
        fs::remove_all(p, ec);
        switch (in.pick(8)) {
            case 0:
                fs::create_symlink(backup / kNames[in.pick(std::size(kNames))], p, ec);
                break;
            case 1:
                fs::create_directory(p, ec);
                break;
            case 2: {
                // Whole records of some kind, with a few bytes of the input.
                const std::size_t lengths[] = {PlayerRecord::Length, CourseRecord::Length,
                                               SettingsRecord::Length};
                Bytes b(lengths[in.pick(3)] * in.pick(3), 0);
                const std::string_view run = in.bytes(in.pick(64));
                std::copy(run.begin(), run.begin() + static_cast<long>(std::min(run.size(), b.size())),
                          b.begin());
                fuzz::putFile(p, std::string_view(reinterpret_cast<const char*>(b.data()), b.size()));
                break;
            }
            default:
                fuzz::putFile(p, in.bytes(in.take<std::uint8_t>()));
                break;
        }
    }

    const BackupContents c = scanBackup(backup, fileops::realFileOps());
    FUZZ_CHECK(c.folderFound);
    for (const BackupEntry& e : c.files) {
        FUZZ_CHECK(e.path.parent_path() == backup);
        if (!e.refused.empty()) continue;
        FUZZ_CHECK(fs::is_regular_file(fs::symlink_status(e.path)));
        FUZZ_CHECK(fs::file_size(e.path) % PlayerRecord::Length == 0);
    }

    Session s(league);
    if (s.lockFolder() != LeagueLock::State::Held) return 0;
    static_cast<void>(s.OpenDataFiles());
    s.closeAll();
    const std::map<std::string, std::string> before = filesOf(league);
    const std::map<std::string, std::string> copies = filesOf(backup);
    const BackupResult r = runBackup(
        s, BackupMode::Restore, backup, [](CopyFailure, const CopyStep&) { return false; },
        RestoreRequest{std::nullopt, [](const std::vector<std::string>&) { return NewerAnswer::Replace; }});
    s.closeAll();
    const std::map<std::string, std::string> after = filesOf(league);
    if (r.outcome != BackupOutcome::Done) {
        FUZZ_CHECK(after == before);
        return 0;
    }
    // Every file restored holds its copy's bytes exactly; the settings are normalised as they
    // are opened again.
    for (const std::string& name : r.replaced) {
        if (lowerAscii(name) == kSettingsCopy) continue;
        bool found = false;
        for (const auto& [n, b] : after)
            for (const auto& [cn, cb] : copies)
                found = found ||
                        (lowerAscii(n) == lowerAscii(name) && lowerAscii(cn) == lowerAscii(name) && b == cb);
        FUZZ_CHECK(found);
    }
    return 0;
}

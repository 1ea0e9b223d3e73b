// The league folder's lock read from any text, or found as something that is not a file at
// all. Taking it either holds it (and then the lock says this process, and goes on release)
// or leaves it as it was; the holder read from a text is written back as the same holder.

#include <sys/stat.h>

#include "fuzz_support.h"
#include "storage/league_lock.h"

using namespace parvane;
namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    const unsigned shape = in.pick(4);
    const std::string_view rest = in.rest();
    const std::string text(rest);

    const LockHolder h = parseLockText(text);
    if (h.host.find('\n') == std::string::npos && h.user.find('\n') == std::string::npos) {
        const LockHolder back = parseLockText(lockText(h));
        FUZZ_CHECK(back.host == h.host && back.user == h.user && back.pid == h.pid);
    }

    const fs::path& folder = fuzz::scratchFolder("lock");
    const fs::path lock = folder / LeagueLock::FileName;
    if (shape == 3) {
        fs::create_directory(lock);
    } else {
        // The text as found, or with this machine and user put first, so the pid is what counts.
        std::string written = text;
        if (shape >= 1) {
            const LockHolder me = LeagueLock::self();
            written = "host=" + me.host + "\nuser=" + me.user + "\n" + text;
        }
        std::FILE* f = std::fopen(lock.c_str(), "wb");
        FUZZ_CHECK(f != nullptr);
        FUZZ_CHECK(std::fwrite(written.data(), 1, written.size(), f) == written.size());
        FUZZ_CHECK(std::fclose(f) == 0);
    }
    const std::string before = shape == 3 ? std::string() : fuzz::fileText(lock);
    {
        LeagueLock l;
        const LeagueLock::State state = l.take(folder);
        FUZZ_CHECK(state != LeagueLock::State::Free);
        if (state == LeagueLock::State::Held) {
            FUZZ_CHECK(fuzz::fileText(lock) == lockText(LeagueLock::self()));
        } else if (shape != 3) {
            FUZZ_CHECK(fuzz::fileText(lock) == before);
            FUZZ_CHECK(!readOnlyReason(l, folder).empty());
        }
        const bool held = state == LeagueLock::State::Held;
        l.release();
        if (held) FUZZ_CHECK(!fs::exists(fs::symlink_status(lock)));
    }
    return 0;
}

// A sequence of operations from the input on a competition file open as records and on the
// whole-file operations (write, copy, rename, remove, read), checked after every step
// against a model of the folder: which names exist, what each file holds and what the open
// file sees. The model keeps files apart from names, as the file system does, so a file
// renamed over or removed while it is open goes on being read and written where it is.

#include <map>
#include <memory>
#include <string>

#include "fuzz_support.h"
#include "storage/file_ops.h"
#include "storage/record_file.h"
#include "storage/records.h"

using namespace parvane;
namespace fs = std::filesystem;

namespace {

constexpr std::size_t L = PlayerRecord::Length;
using Content = std::shared_ptr<Bytes>;

const char* const kNames[] = {"LEAGUE.REC", "OTHER.REC", "scores.bak"};

struct Model {
    std::map<std::string, Content> names;
    Content open;  // the file the record file has open, null when closed
    std::string openName;

    int count() const { return open ? static_cast<int>(open->size() / L) : 0; }
    // A record file refuses to write once its name leads to another file, or to none:
    // records written there would land in a file nobody keeps.
    bool writable() const {
        const auto it = names.find(openName);
        return open && it != names.end() && it->second == open;
    }
};

Bytes onDisk(const fs::path& p) {
    Bytes b;
    std::FILE* f = std::fopen(p.c_str(), "rb");
    FUZZ_CHECK(f != nullptr);
    std::uint8_t buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) b.insert(b.end(), buf, buf + n);
    FUZZ_CHECK(!std::ferror(f));
    std::fclose(f);
    return b;
}

// The folder holds exactly the model's names with the model's contents: no temporary file
// is left behind and nothing is lost or half written.
void compare(const fs::path& folder, const Model& m, RecordFile<PlayerRecord>& file) {
    std::map<std::string, Bytes> seen;
    for (const auto& e : fs::directory_iterator(folder))
        seen[e.path().filename().string()] = onDisk(e.path());
    FUZZ_CHECK(seen.size() == m.names.size());
    for (const auto& [name, content] : m.names) {
        const auto it = seen.find(name);
        FUZZ_CHECK(it != seen.end());
        FUZZ_CHECK(it->second == *content);
    }
    FUZZ_CHECK(file.isOpen() == (m.open != nullptr));
    FUZZ_CHECK(file.count() == m.count());
}

// Record n of the open file as the model holds it: blank past the end and for a partial
// record at the end.
Bytes modelRecord(const Model& m, int n) {
    if (n > m.count()) return Bytes(L, 0);
    const auto at = static_cast<std::size_t>(n - 1) * L;
    return Bytes(m.open->begin() + static_cast<long>(at), m.open->begin() + static_cast<long>(at + L));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    const fs::path& folder = fuzz::scratchFolder("file_ops");
    Model m;
    RecordFile<PlayerRecord> file;
    Bytes lastRecord = encode(blankPlayerRecord());

    for (int step = 0; step < 64 && in.remaining() > 0; ++step) {
        const std::string name = kNames[in.pick(3)];
        const fs::path path = folder / name;
        switch (in.pick(12)) {
            case 0: {  // open, creating the file empty when it is not there
                FUZZ_CHECK(file.open(path));
                auto& c = m.names[name];
                if (!c) c = std::make_shared<Bytes>();
                m.open = c;
                m.openName = name;
                FUZZ_CHECK(file.path() == path);
                break;
            }
            case 1:  // write record n, anywhere from before the first to past the end
            case 2: {
                const int n = static_cast<int>(in.pick(static_cast<unsigned>(m.count()) + 4)) - 1;
                lastRecord = fuzz::recordBytes<L>(in, lastRecord);
                const PlayerRecord rec = decodePlayer(lastRecord.data(), lastRecord.size());
                const bool ok = file.write(n, rec);
                const bool expected = m.writable() && n >= 1 && n <= m.count() + 1;
                FUZZ_CHECK(ok == expected);
                if (ok) {
                    const Bytes b = encode(rec);
                    FUZZ_CHECK(b == lastRecord);
                    const auto at = static_cast<std::size_t>(n - 1) * L;
                    if (m.open->size() < at + L) m.open->resize(at + L);
                    std::copy(b.begin(), b.end(), m.open->begin() + static_cast<long>(at));
                }
                break;
            }
            case 3: {  // append
                lastRecord = fuzz::recordBytes<L>(in, lastRecord);
                const PlayerRecord rec = decodePlayer(lastRecord.data(), lastRecord.size());
                const int n = m.count() + 1;
                const bool ok = file.append(rec);
                FUZZ_CHECK(ok == m.writable());
                if (ok) {
                    const auto at = static_cast<std::size_t>(n - 1) * L;
                    if (m.open->size() < at + L) m.open->resize(at + L);
                    std::copy(lastRecord.begin(), lastRecord.end(), m.open->begin() + static_cast<long>(at));
                }
                break;
            }
            case 4: {  // read record n
                const int n = static_cast<int>(in.pick(static_cast<unsigned>(m.count()) + 4)) - 1;
                PlayerRecord into = decodePlayer(lastRecord.data(), lastRecord.size());
                const bool ok = file.read(n, into);
                FUZZ_CHECK(ok == (m.open && n >= 1));
                if (ok)
                    FUZZ_CHECK(encode(into) == modelRecord(m, n));
                else
                    FUZZ_CHECK(encode(into) == lastRecord);  // a failed read changes nothing
                break;
            }
            case 5:
                fuzz::mustSucceed([&] { return file.close(); });
                m.open = nullptr;
                break;
            case 6:  // close and open the same name again: it may now name another file
                if (!m.open) break;
                fuzz::mustSucceed([&] { return file.close(); });
                FUZZ_CHECK(file.open(folder / m.openName));
                {
                    auto& c = m.names[m.openName];
                    if (!c) c = std::make_shared<Bytes>();
                    m.open = c;
                }
                break;
            case 7: {  // a whole new content, of any length, partial records included
                const std::string_view b = in.bytes(in.take<std::uint16_t>() % (3 * L + 7));
                FUZZ_CHECK(fileops::realFileOps().writeWholeFile(path, Bytes(b.begin(), b.end())));
                m.names[name] = std::make_shared<Bytes>(b.begin(), b.end());
                break;
            }
            case 8: {
                const std::string to = kNames[in.pick(3)];
                const bool ok = fileops::realFileOps().copyFile(path, folder / to);
                const auto from = m.names.find(name);
                FUZZ_CHECK(ok == (from != m.names.end()));
                if (ok) m.names[to] = std::make_shared<Bytes>(*from->second);
                break;
            }
            case 9: {
                const std::string to = kNames[in.pick(3)];
                const bool ok = fileops::realFileOps().renameFile(path, folder / to);
                const auto from = m.names.find(name);
                FUZZ_CHECK(ok == (from != m.names.end()));
                if (ok && to != name) {
                    m.names[to] = from->second;
                    m.names.erase(name);
                }
                break;
            }
            case 10:
                FUZZ_CHECK(fileops::realFileOps().removeFile(path));
                m.names.erase(name);
                break;
            default: {
                Bytes b = {1, 2, 3};
                const bool ok = fileops::readWholeFile(path, b);
                const auto it = m.names.find(name);
                FUZZ_CHECK(ok == (it != m.names.end()));
                if (ok) FUZZ_CHECK(b == *it->second);
                break;
            }
        }
        compare(folder, m, file);
    }
    fuzz::mustSucceed([&] { return file.close(); });
    return 0;
}

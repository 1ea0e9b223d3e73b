#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

#include "storage/file_ops.h"
#include "storage/records.h"

namespace parvane {

// One open file of fixed-length records, numbered from 1. A partial record at the end is
// neither counted nor read; reading past the end gives a blank (all-zero) record; writing
// record count + 1 appends. Every change goes through the file operations of file_ops.h.
//
// The file is read once, when it is opened, and held here; reads come from what is held. A
// change is a commit of the whole file: the new content written beside it, synced and renamed
// over it (through a symbolic link to the file the link leads to), the folder synced. So a
// record is replaced whole or not at all, whatever fails or wherever the program stops. `write`
// commits at once; `writeBuffered` changes what is held and leaves the one commit of the
// action to `sync()` (or `close()`), so an action that rewrites every record writes the file
// once. A commit that fails leaves the file as it was and puts back what is held to match.
//
// A commit is refused (errno ESTALE) when the file is no longer the one read: its name is gone
// or leads to another file, or it was changed in place (size or modification time).
class RecordFileBase {
public:
    explicit RecordFileBase(std::size_t length) : m_length(length) {}
    // A destructor has no one to tell: every action commits its own writes (sync, close or
    // Session::closeAll) and hears of a failure there, so only changes already reported lost
    // can be left pending here.
    ~RecordFileBase() { static_cast<void>(close()); }
    RecordFileBase(const RecordFileBase&) = delete;
    RecordFileBase& operator=(const RecordFileBase&) = delete;

    // Reads the file, creating it empty when it does not exist. A file that may be read but
    // not written opens all the same (writable() says so; each commit then fails with EACCES).
    [[nodiscard]] bool open(const std::filesystem::path& path);
    // Commits what is not committed yet and closes; false when that failed (the changes since
    // the last commit are lost, the file is as it was then).
    bool close();
    // Reads again the file its name leads to now. False when it cannot be read, or when changes
    // waiting for a commit could not be committed first (they are lost; the file is read as the
    // last commit left it).
    [[nodiscard]] bool reopen();
    bool isOpen() const { return m_open; }
    // Hands the content held over to the caller, who changes it and writes it as a new file
    // itself (see adoptReplaced), so a large file is not read again: the channel is closed
    // meanwhile, keeping its name. Refused (false, nothing
    // changed) when changes wait for a commit or the file changed underneath; the caller then
    // reads the file itself.
    [[nodiscard]] bool lendHeld(std::vector<std::uint8_t>& bytes);
    // The file was replaced whole by `bytes` through another route (a change of several files
    // at once): the channel holds them as if it had read the file again, without reading it. False (and the
    // channel closed) when the file's name leads nowhere now.
    [[nodiscard]] bool adoptReplaced(std::vector<std::uint8_t> bytes);
    // True when the name no longer leads to the content read here: the file was deleted,
    // replaced, or changed in place by another program.
    bool changedUnderneath() const;
    // True when the name is gone or leads to another file (not one changed in place).
    bool replacedUnderneath() const;
    // The content held here: the file as read, with the changes not committed yet.
    [[nodiscard]] bool readHeld(std::vector<std::uint8_t>& bytes) const;
    // The content held, without a copy, when it is exactly what the file holds on disk now:
    // nothing waits for a commit, no scratch run is on, and the file was not changed underneath
    // since it was read or committed. Null otherwise (the caller then reads the file). The
    // bytes stay valid until the next change of this channel.
    const std::vector<std::uint8_t>* heldAsOnDisk() const;
    const std::filesystem::path& path() const { return m_path; }
    // The file operations its opening and commits go through: the real ones unless a session
    // (or a test) gives others.
    void useFileOps(fileops::FileOps& ops) { m_ops = &ops; }
    fileops::FileOps& fileOps() const { return *m_ops; }
    std::size_t recordLength() const { return m_length; }

    // Whole records held (0 when closed).
    int count() const;

    // Commits the buffered writes: one write, one sync, one rename.
    [[nodiscard]] bool sync();
    // True while buffered writes wait for sync().
    bool pending() const { return m_pending; }

    // True when a commit could be made now: the file and its folder may be written, and the
    // channel does not refuse writes.
    bool writable() const;
    // Makes every later write fail with `error` (EROFS for a league folder another copy of the
    // program writes), before anything held changes; 0 lets writes through again.
    void refuseWrites(int error) { m_refused = error; }
    int refusedWith() const { return m_refused; }

    // For a run that must show what it works out even where it may not store it (a result in
    // a league this copy only reads): from beginScratch() on, writes change only what is held,
    // so later reads see them, and nothing is committed; endScratch() puts back the content as
    // it was. Changes waiting for a commit are committed first (false when that failed: no
    // scratch then).
    [[nodiscard]] bool beginScratch();
    void endScratch();
    bool inScratch() const { return m_scratch; }

    // Counts every change of the content held (a read, a write, a commit put back, a scratch
    // run ended): what was worked out from the content of one generation holds for no other.
    std::uint64_t generation() const { return m_generation; }

protected:
    [[nodiscard]] bool readBytes(int n, std::vector<std::uint8_t>& out) const;
    const std::uint8_t* recordAt(int n) const;
    [[nodiscard]] bool writeBytes(int n, const std::vector<std::uint8_t>& bytes, bool commitNow);
    // Replaces the whole file by `bytes`. False when it could not be: file and channel are as
    // they were.
    [[nodiscard]] bool replaceBytes(std::vector<std::uint8_t> bytes);
    // Replaces every whole record by what `encodeOne(i, out)` writes for record i + 1 (the
    // record length at `out`) and commits, together with any buffered writes, as writeBuffered
    // of every record and sync() would: in a scratch run only what is held changes. The bytes
    // change where they are held, and only the old bytes of the records that differ are kept
    // for putting back. False when the count is not `records`, writes are refused (errno set)
    // or the commit failed: the file and what is held are then as at the last commit.
    [[nodiscard]] bool rewriteInPlace(std::size_t records,
                                      const std::function<void(std::size_t, std::uint8_t*)>& encodeOne);

private:
    struct Identity {
        unsigned long long dev = 0, ino = 0;
        long long size = -1, mtimeSec = 0, mtimeNsec = 0;
        bool operator==(const Identity&) const = default;
    };
    static bool identify(const std::filesystem::path& path, Identity& out);
    bool commit();
    void changed() { ++m_generation; }

    std::size_t m_length;
    std::uint64_t m_generation = 0;
    bool m_open = false;
    bool m_pending = false;
    bool m_scratch = false;
    int m_refused = 0;
    std::vector<std::uint8_t> m_bytes;      // the file's content with the changes not committed
    std::vector<std::uint8_t> m_committed;  // while changes are pending: the file as it is
    std::vector<std::uint8_t> m_beforeScratch;
    Identity m_identity;  // of the file as read or last committed
    std::filesystem::path m_path;
    fileops::FileOps* m_ops = &fileops::realFileOps();
};

template <class R>
class RecordFile : public RecordFileBase {
public:
    RecordFile() : RecordFileBase(R::Length) {}

    // Reads record n (n >= 1) into `into`. Past the end, `into` becomes blank and the
    // read still succeeds. Fails when the file is closed or n < 1; `into` is then unchanged.
    [[nodiscard]] bool read(int n, R& into) const {
        if (!isOpen() || n < 1) return false;
        const std::uint8_t* at = recordAt(n);
        if (at && m_decodedOf == generation() && static_cast<std::size_t>(n) <= m_decoded.size()) {
            into = m_decoded[static_cast<std::size_t>(n - 1)];
        } else if (at) {
            into = decodeRecord<R>(at, R::Length);
        } else {
            const std::vector<std::uint8_t> blank(R::Length, 0);
            into = decodeRecord<R>(blank.data(), blank.size());
        }
        return true;
    }
    // Every record, in order; false (and `into` unchanged) when the file is closed.
    [[nodiscard]] bool readAll(std::vector<R>& into) const {
        if (!isOpen()) return false;
        std::vector<R> all(static_cast<std::size_t>(count()));
        for (std::size_t i = 0; i < all.size(); ++i)
            all[i] = decodeRecord<R>(recordAt(static_cast<int>(i) + 1), R::Length);
        into = std::move(all);
        return true;
    }
    // Every whole record decoded, kept until the content held changes: the passes of one
    // action (a results run) then decode each record once, and read() copies from here
    // meanwhile. Empty when the file is closed. releaseRecords() lets the memory go.
    const std::vector<R>& records() {
        if (m_decodedOf != generation()) {
            if (!readAll(m_decoded)) m_decoded.clear();
            m_decodedOf = generation();
        }
        return m_decoded;
    }
    // The records decoded, handed over to be changed (see rewriteAll); decoded now when they
    // are not held.
    std::vector<R> takeRecords() {
        records();  // decodes them when they are not held
        m_decodedOf = kNoGeneration;
        return std::move(m_decoded);
    }
    void releaseRecords() {
        m_decoded = {};
        m_decodedOf = kNoGeneration;
    }
    // Writes `all` (one for every whole record, in order) over the records and commits once,
    // as writeBuffered of each and sync() would: one encoding of each record, in place (see
    // rewriteInPlace). On success `all` becomes the decoded records held
    // (see records()). False, `all` untouched, when
    // the count is not the file's, writes are refused (errno set) or the commit failed.
    [[nodiscard]] bool rewriteAll(std::vector<R>&& all) {
        if (!isOpen() || all.size() != static_cast<std::size_t>(count())) return false;
        if (!rewriteInPlace(all.size(),
                            [&all](std::size_t i, std::uint8_t* out) { encodeInto(all[i], out); }))
            return false;
        m_decoded = std::move(all);
        m_decodedOf = generation();
        return true;
    }
    // Writes `rec` as record n and commits; n = count() + 1 appends. n beyond that is
    // refused so the file never gets a hole of garbage records.
    [[nodiscard]] bool write(int n, const R& rec) { return writeBytes(n, encode(rec), true); }
    [[nodiscard]] bool append(const R& rec) { return write(count() + 1, rec); }
    // The same without the commit; call sync() once the action's writes are done.
    [[nodiscard]] bool writeBuffered(int n, const R& rec) { return writeBytes(n, encode(rec), false); }
    // Replaces the whole file by `records`; buffered writes go to disk first.
    [[nodiscard]] bool replaceAll(const std::vector<R>& records) {
        std::vector<std::uint8_t> bytes;
        bytes.reserve(records.size() * R::Length);
        for (const R& r : records) {
            const std::vector<std::uint8_t> one = encode(r);
            bytes.insert(bytes.end(), one.begin(), one.end());
        }
        return replaceBytes(std::move(bytes));
    }

private:
    static constexpr std::uint64_t kNoGeneration = ~std::uint64_t{0};
    std::vector<R> m_decoded;
    std::uint64_t m_decodedOf = kNoGeneration;
};

}  // namespace parvane

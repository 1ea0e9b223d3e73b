#pragma once

#include <filesystem>
#include <vector>

#include "storage/records.h"

namespace parvane {

// One open file of fixed-length records, numbered from 1. A partial record at the end is
// neither counted nor read; reading past the end gives a blank (all-zero) record; writing
// record count + 1 appends. Every change goes through the file operations of file_ops.h.
//
// A write either stores the whole record or leaves the file as it was, and is refused when
// the file's name no longer leads to the open file (deleted or replaced underneath): a write that fails
// part way (or whose sync fails) puts the old bytes back. `write` is on disk (synced) when it
// returns; `writeBuffered` leaves the sync to a later `sync()`, for routines that write many
// records in one action.
class RecordFileBase {
public:
    explicit RecordFileBase(std::size_t length) : m_length(length) {}
    ~RecordFileBase() { static_cast<void>(close()); }
    RecordFileBase(const RecordFileBase&) = delete;
    RecordFileBase& operator=(const RecordFileBase&) = delete;

    // Opens for reading and writing, creating the file empty when it does not exist.
    [[nodiscard]] bool open(const std::filesystem::path& path);
    // Syncs what is not synced yet and closes; false when that failed (data may be lost).
    bool close();
    // Opens again the file its name leads to now (after that file was replaced by a rename),
    // keeping the record last read or written, so the next write lands where it would have.
    [[nodiscard]] bool reopen();
    bool isOpen() const { return m_fd >= 0; }
    // True when the file's name no longer leads to the open file: another program deleted or
    // replaced it. The channel still holds the old content, which `readHeld` gives.
    bool changedUnderneath() const;
    // The whole content of the open file, whatever its name leads to now.
    [[nodiscard]] bool readHeld(std::vector<std::uint8_t>& bytes) const;
    const std::filesystem::path& path() const { return m_path; }
    std::size_t recordLength() const { return m_length; }

    // Whole records in the file (0 when closed).
    int count() const;
    // The record number last read or written (0 before any).
    int last() const { return m_last; }

    // Puts buffered writes on disk.
    [[nodiscard]] bool sync();

protected:
    void setLast(int n) { m_last = n; }
    bool readBytes(int n, std::vector<std::uint8_t>& out);
    [[nodiscard]] bool writeBytes(int n, const std::vector<std::uint8_t>& bytes, bool synced);
    // Replaces the whole file by `bytes` through a new file renamed over it, then opens the
    // new file on this channel. False when the content could not be replaced: the file and
    // the channel are as they were. True when it was, even if the new file could not be
    // opened again (isOpen() then says so).
    [[nodiscard]] bool replaceBytes(const std::vector<std::uint8_t>& bytes);

private:
    std::size_t m_length;
    int m_fd = -1;
    bool m_unsynced = false;
    bool m_written = false;
    std::filesystem::path m_path;
    int m_last = 0;
};

template <class R>
class RecordFile : public RecordFileBase {
public:
    RecordFile() : RecordFileBase(R::Length) {}

    // Reads record n (n >= 1) into `into`. Past the end, `into` becomes blank and the
    // read still succeeds. Fails when the file is closed, n < 1 or the read fails; `into`
    // is then left unchanged.
    bool read(int n, R& into) {
        std::vector<std::uint8_t> bytes;
        if (!readBytes(n, bytes)) return false;
        into = decodeRecord<R>(bytes.data(), bytes.size());
        return true;
    }
    // Every record, in order; false (and `into` unchanged) when one could not be read.
    // The record last read or written stays what it was.
    bool readAll(std::vector<R>& into) {
        if (!isOpen()) return false;
        const int keep = last();
        std::vector<R> all(static_cast<std::size_t>(count()));
        bool ok = true;
        for (std::size_t i = 0; ok && i < all.size(); ++i) ok = read(static_cast<int>(i) + 1, all[i]);
        setLast(keep);
        if (ok) into = std::move(all);
        return ok;
    }
    // Writes `rec` as record n and syncs it; n = count() + 1 appends. n beyond that is
    // refused so the file never gets a hole of garbage records.
    [[nodiscard]] bool write(int n, const R& rec) { return writeBytes(n, encode(rec), true); }
    [[nodiscard]] bool append(const R& rec) { return write(count() + 1, rec); }
    // The same without the sync; call sync() once the action's writes are done.
    [[nodiscard]] bool writeBuffered(int n, const R& rec) { return writeBytes(n, encode(rec), false); }
    // Replaces the whole file by `records` (see replaceBytes).
    [[nodiscard]] bool replaceAll(const std::vector<R>& records) {
        std::vector<std::uint8_t> bytes;
        bytes.reserve(records.size() * R::Length);
        for (const R& r : records) {
            const std::vector<std::uint8_t> one = encode(r);
            bytes.insert(bytes.end(), one.begin(), one.end());
        }
        return replaceBytes(bytes);
    }
};

}  // namespace parvane

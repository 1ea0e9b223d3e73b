#pragma once

#include <cstdio>
#include <filesystem>
#include <vector>

#include "storage/records.h"

namespace parvane {

// One open file of fixed-length records, numbered from 1. A partial record at the end is
// neither counted nor read; reading past the end gives a blank (all-zero) record; writing
// record count + 1 appends. Every write reaches the file before write() returns.
class RecordFileBase {
public:
    explicit RecordFileBase(std::size_t length) : m_length(length) {}
    ~RecordFileBase() { close(); }
    RecordFileBase(const RecordFileBase&) = delete;
    RecordFileBase& operator=(const RecordFileBase&) = delete;

    // Opens for reading and writing, creating the file empty when it does not exist.
    bool open(const std::filesystem::path& path);
    void close();
    bool isOpen() const { return m_file != nullptr; }
    const std::filesystem::path& path() const { return m_path; }
    std::size_t recordLength() const { return m_length; }

    // Whole records in the file (0 when closed).
    int count() const;
    // The record number last read or written (0 before any).
    int last() const { return m_last; }

protected:
    bool readBytes(int n, std::vector<std::uint8_t>& out);
    [[nodiscard]] bool writeBytes(int n, const std::vector<std::uint8_t>& bytes);

private:
    std::size_t m_length;
    std::FILE* m_file = nullptr;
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
    // Writes `rec` as record n; n = count() + 1 appends. n beyond that is refused so the
    // file never gets a hole of garbage records.
    [[nodiscard]] bool write(int n, const R& rec) { return writeBytes(n, encode(rec)); }
    [[nodiscard]] bool append(const R& rec) { return write(count() + 1, rec); }
};

}  // namespace parvane

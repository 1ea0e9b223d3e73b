#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace parvane {

// The file operations every routine that changes a data file goes through, so that each one
// can be made to fail in tests and so that each leaves either the old content or the new.
// Every function returns false on failure and never throws.
namespace fileops {

// A name beside `target`, in the same folder (so a rename over the target stays on one file
// system), that no file has yet.
std::filesystem::path tempBeside(const std::filesystem::path& target);

// Renames `from` over `to` (replacing it) and syncs the folder so the new name is on disk.
bool renameFile(const std::filesystem::path& from, const std::filesystem::path& to);

// Removes a file; a file that is already gone counts as removed.
bool removeFile(const std::filesystem::path& path);

// Writes `bytes` as the whole new content of `target`: into a new file beside it, flushed
// and synced, then renamed over it. On failure `target` keeps its old content and the
// temporary file is gone.
bool writeWholeFile(const std::filesystem::path& target, const std::vector<std::uint8_t>& bytes);

// Copies `from` to `to` the same way: a copy beside `to`, synced, then renamed over it.
bool copyFile(const std::filesystem::path& from, const std::filesystem::path& to);

// Reads a whole file.
bool readWholeFile(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes);

// Flushes a file's data to disk, and a folder's entries (after a rename or a new file).
bool syncFile(const std::filesystem::path& path);
bool syncFolder(const std::filesystem::path& folder);

}  // namespace fileops
}  // namespace parvane

#pragma once

#include <filesystem>
#include <set>
#include <string>

#include "support/temp_folder.h"
#include "ui/trash.h"

namespace parvane::test {

// A trash of the test's own: files are moved into a temporary folder, never into the
// desktop trash of whoever runs the tests. `available` false stands for a desktop without one.
class FolderTrash : public Trash {
public:
    bool moveToTrash(const std::filesystem::path& file, std::filesystem::path* where = nullptr) override {
        if (!available || refused.count(file.filename().string())) return false;
        std::error_code ec;
        std::filesystem::path to = folder / file.filename().string();
        for (int n = 2; std::filesystem::exists(to, ec); ++n)
            to = folder / (file.filename().string() + "." + std::to_string(n));
        std::filesystem::rename(file, to, ec);
        if (!ec && where) *where = to;
        return !ec;
    }
    // What the trash holds under `name` (the first one put there).
    bool holds(const std::string& name) const { return folder.exists(name); }

    TempFolder folder;
    bool available = true;
    std::set<std::string> refused;  // names this trash will not take
};

}  // namespace parvane::test

#pragma once

#include <filesystem>
#include <vector>

namespace parvane {

struct AppContext;

// The desktop's trash: a deleted competition file, or the copy of Courses.fpl taken before a
// setting is deleted, goes there so that it can be got back.
class Trash {
public:
    virtual ~Trash() = default;
    // Moves `file` into the trash; `where`, when given, is told where it is in there. False
    // when there is no trash or the move failed; the file is then where it was.
    virtual bool moveToTrash(const std::filesystem::path& file, std::filesystem::path* where = nullptr) = 0;
};

// Moves `files` into the trash as one set: when one of them cannot go, those already moved
// come back where they were. False when the set is not in the trash; `failed` then names the
// file that could not go and `stranded` those that could not be got back.
bool moveSetToTrash(Trash& trash, const std::vector<std::filesystem::path>& files,
                    std::filesystem::path& failed, std::vector<std::filesystem::path>& stranded);

// The freedesktop trash of the user, through Qt.
class DesktopTrash : public Trash {
public:
    bool moveToTrash(const std::filesystem::path& file, std::filesystem::path* where = nullptr) override;
};

// The context's trash: the desktop's unless another is set.
Trash& trashOf(const AppContext& ctx);

}  // namespace parvane

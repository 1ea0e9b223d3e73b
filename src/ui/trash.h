#pragma once

#include <filesystem>

namespace parvane {

struct AppContext;

// The desktop's trash: a deleted competition file, or the copy of Courses.fpl taken before a
// setting is deleted, goes there so that it can be got back.
class Trash {
public:
    virtual ~Trash() = default;
    // Moves `file` into the trash. False when there is no trash or the move failed; the file
    // is then where it was.
    virtual bool moveToTrash(const std::filesystem::path& file) = 0;
};

// The freedesktop trash of the user, through Qt.
class DesktopTrash : public Trash {
public:
    bool moveToTrash(const std::filesystem::path& file) override;
};

// The context's trash: the desktop's unless another is set.
Trash& trashOf(const AppContext& ctx);

}  // namespace parvane

// A deleted file goes to the user's own trash, also on an account that has no ~/.local/share
// yet; it never ends up in a "files" folder beside the league's files.
#include "ui/trash.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <cstdlib>
#include <filesystem>

#include "support/temp_folder.h"

namespace parvane {
namespace {

namespace fs = std::filesystem;

// XDG_DATA_HOME and the working folder set for the test, put back afterwards.
class Scoped {
public:
    Scoped(const fs::path& dataHome, const fs::path& workIn)
        : m_data(qgetenv("XDG_DATA_HOME")),
          m_hadData(qEnvironmentVariableIsSet("XDG_DATA_HOME")),
          m_cwd(fs::current_path()) {
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString(dataHome.string()));
        fs::current_path(workIn);
    }
    ~Scoped() {
        fs::current_path(m_cwd);
        if (m_hadData)
            qputenv("XDG_DATA_HOME", m_data);
        else
            qunsetenv("XDG_DATA_HOME");
    }

private:
    QByteArray m_data;
    bool m_hadData;
    fs::path m_cwd;
};

TEST(DesktopTrash, AFreshAccountGetsItsTrashAndTheLeagueFolderStaysClean) {
    test::TempFolder home, league;
    league.write("SPARE.REC", {1, 2, 3});
    const fs::path dataHome = home.path() / ".local" / "share";  // not there yet
    Scoped env(dataHome, league.path());

    DesktopTrash trash;
    ASSERT_TRUE(trash.moveToTrash(league / "SPARE.REC"));
    EXPECT_FALSE(league.exists("SPARE.REC"));
    EXPECT_FALSE(league.exists("files"));
    EXPECT_FALSE(league.exists("info"));
    EXPECT_TRUE(fs::exists(dataHome / "Trash" / "files" / "SPARE.REC"));
    EXPECT_TRUE(fs::exists(dataHome / "Trash" / "info" / "SPARE.REC.trashinfo"));
}

}  // namespace
}  // namespace parvane

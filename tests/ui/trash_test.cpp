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

// HOME, XDG_DATA_HOME and the working folder set for the test, put back afterwards. A file on
// another volume than the home folder goes to that volume's own trash, so the home folder is
// put beside the league's: where the machine keeps its temporary folders must not matter.
class Scoped {
public:
    Scoped(const fs::path& home, const fs::path& dataHome, const fs::path& workIn)
        : m_home(qgetenv("HOME")),
          m_hadHome(qEnvironmentVariableIsSet("HOME")),
          m_data(qgetenv("XDG_DATA_HOME")),
          m_hadData(qEnvironmentVariableIsSet("XDG_DATA_HOME")),
          m_cwd(fs::current_path()) {
        qputenv("HOME", QByteArray::fromStdString(home.string()));
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString(dataHome.string()));
        fs::current_path(workIn);
    }
    ~Scoped() {
        fs::current_path(m_cwd);
        putBack("HOME", m_hadHome, m_home);
        putBack("XDG_DATA_HOME", m_hadData, m_data);
    }

private:
    static void putBack(const char* name, bool had, const QByteArray& value) {
        if (had)
            qputenv(name, value);
        else
            qunsetenv(name);
    }
    QByteArray m_home;
    bool m_hadHome;
    QByteArray m_data;
    bool m_hadData;
    fs::path m_cwd;
};

TEST(DesktopTrash, AFreshAccountGetsItsTrashAndTheLeagueFolderStaysClean) {
    test::TempFolder home, league;
    league.write("SPARE.REC", {1, 2, 3});
    const fs::path dataHome = home.path() / ".local" / "share";  // not there yet
    Scoped env(home.path(), dataHome, league.path());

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

// Settings.fpl that cannot be opened for writing at start-up: the main window says so in
// words and the program runs on, leaving the file as it is.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/main_window.h"
#include "support/ui/window_fixture.h"

namespace parvane {
namespace {

TEST(SettingsUnopened, StartUpTellsWhyAndGoesOnWithStandardSettings) {
    test::WindowFixture f;
    test::TempFolder dir;
    // A folder of that name stands in for a file that cannot be read (permissions do not
    // stop root, who runs these tests on the build machines).
    std::filesystem::create_directory(dir / "Settings.fpl");
    Session s(dir.path(), f.clock);
    AppContext ctx{s, f.prompter, f.printDialogs, f.windows};
    f.prompter.expectNotice(
        "Settings.fpl cannot be read (Is a directory). The program goes on with standard settings and "
        "leaves Settings.fpl as it is; settings changed now will not be kept.",
        "Attention");
    MainWindow w(ctx);
    EXPECT_FALSE(w.startUp());
    f.prompter.verify();
    EXPECT_TRUE(s.coursesFile.isOpen());
    EXPECT_TRUE(std::filesystem::is_directory(dir / "Settings.fpl"));
}

}  // namespace
}  // namespace parvane

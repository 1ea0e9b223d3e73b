/*
 * Checks how the help file's path is joined from a folder and how the first suitable folder in a
 * list is picked.
 */
#include "reference/help_file.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_folder.h"

namespace parvane {
namespace {

TEST(HelpFile, OneSeparatorBetweenFolderAndName) {
    EXPECT_EQ(helpFileIn("/opt/x/").string(), "/opt/x/Parvane.HLP");
    EXPECT_EQ(helpFileIn("/opt/x").string(), "/opt/x/Parvane.HLP");
    EXPECT_EQ(helpFileIn("/").string(), "/Parvane.HLP");
}

TEST(HelpFile, FirstFolderHoldingTheFileWins) {
    test::TempFolder a, b, c;
    std::ofstream(b / kHelpFileName) << "<html></html>";
    std::ofstream(c / kHelpFileName) << "<html></html>";
    std::filesystem::create_directory(a / kHelpFileName);  // a folder of that name is no help file
    // The empty entry and folder a, which holds just a directory of that name, are passed over.
    // Then b wins over c, and its trailing slash leaves no trace.
    EXPECT_EQ(findHelpFile({"", a.path().string(), b.path().string() + "/", c.path().string()}),
              helpFileIn(b.path().string()));
    EXPECT_TRUE(findHelpFile({a.path().string(), "/no/such/folder"}).empty());
    EXPECT_TRUE(findHelpFile({}).empty());
}

}  // namespace
}  // namespace parvane

/*
 * Tests the two steps that settle the league folder at start. parseLeagueCommand is given
 * arguments, a start folder and a home folder as plain values and returns an action with a folder,
 * a message or a file to open. prepareLeagueFolder then works on the real disk, here inside a
 * temporary folder, and returns an empty string on success or the explanation of what stopped it.
 */
#include "startup/league_folder.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_folder.h"

namespace parvane {
namespace {

using Action = LeagueCommand::Action;

struct CommandCase {
    const char* name;
    std::vector<std::string> args;
    Action action;
    // Rows with another action leave this empty, and it is not compared for them.
    const char* folder;  // for Run
};

class LeagueCommandTest : public ::testing::TestWithParam<CommandCase> {};

TEST_P(LeagueCommandTest, ChoosesTheLeagueFolder) {
    const CommandCase& c = GetParam();
    const LeagueCommand cmd = parseLeagueCommand(c.args, "/srv/start", "/home/ann");
    EXPECT_EQ(cmd.action, c.action) << cmd.message;
    if (c.action == Action::Run) {
        // Paths compare element by element, so a leftover dot-dot or trailing slash would fail:
        // club/../league/ must come back as /srv/start/league.
        EXPECT_EQ(cmd.folder, std::filesystem::path(c.folder));
    }
    if (c.action == Action::Error) {
        EXPECT_FALSE(cmd.message.empty());
    }
}

// The last argument turns each row's name into part of the test name, so names must be unique and
// hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Arguments, LeagueCommandTest,
    ::testing::Values(
        CommandCase{"NoArgumentIsTheStartFolder", {}, Action::Run, "/srv/start"},
        CommandCase{"AbsoluteFolder", {"/data/club"}, Action::Run, "/data/club"},
        CommandCase{
            "RelativeFolderFromTheStartFolder", {"club/../league/"}, Action::Run, "/srv/start/league"},
        CommandCase{"HomeIsParvaneInTheHomeFolder", {"--home"}, Action::Run, "/home/ann/Parvane"},
        CommandCase{
            "AFolderNamedLikeAnOptionAfterDashes", {"--", "--home"}, Action::Run, "/srv/start/--home"},
        CommandCase{"HelpWinsOverAnUnknownOption", {"-platform", "xcb", "--help"}, Action::Help, ""},
        CommandCase{"ShortHelp", {"-h"}, Action::Help, ""},
        CommandCase{"Version", {"x", "--version"}, Action::Version, ""},
        CommandCase{"UnknownOption", {"--league"}, Action::Error, ""},
        CommandCase{"TwoFolders", {"a", "b"}, Action::Error, ""},
        CommandCase{"HomeAndAFolder", {"--home", "a"}, Action::Error, ""},
        CommandCase{"EmptyFolderName", {""}, Action::Error, ""}),
    [](const ::testing::TestParamInfo<CommandCase>& info) { return std::string(info.param.name); });

TEST(LeagueCommand, WithoutAKnownFolderItSaysSoRatherThanGuess) {
    EXPECT_EQ(parseLeagueCommand({"--home"}, "/srv/start", {}).action, Action::Error);
    // A relative folder needs the start folder; a known home folder does not stand in for it. The
    // absolute path below needs neither.
    EXPECT_EQ(parseLeagueCommand({"club"}, {}, "/home/ann").action, Action::Error);
    EXPECT_EQ(parseLeagueCommand({"/data/club"}, {}, {}).folder, std::filesystem::path("/data/club"));
}

// --open names a competition file of the league folder to open at start (the demo's start).
TEST(LeagueCommand, OpenNamesAFileOfTheLeagueFolder) {
    const LeagueCommand cmd = parseLeagueCommand({"--open", "THURSDAY.REC", "demo"}, "/srv/start", {});
    EXPECT_EQ(cmd.action, Action::Run) << cmd.message;
    EXPECT_EQ(cmd.folder, std::filesystem::path("/srv/start/demo"));
    EXPECT_EQ(cmd.openFile, "THURSDAY.REC");
    EXPECT_EQ(parseLeagueCommand({"demo"}, "/srv/start", {}).openFile, "");
    // The name must be present, not empty, and stay within the league folder; the last case shows
    // that a name without a slash can be refused too.
    for (const std::vector<std::string>& bad : {std::vector<std::string>{"--open"},
                                                {"--open", ""},
                                                {"--open", "../x/THURSDAY.REC"},
                                                {"--open", ".."}})
        EXPECT_EQ(parseLeagueCommand(bad, "/srv/start", {}).action, Action::Error) << bad.back();
}

TEST(PrepareLeagueFolder, CreatesAMissingFolderWithItsParentsAndKeepsAnExistingOne) {
    test::TempFolder tmp;
    const auto folder = tmp.path() / "leagues" / "2025";
    EXPECT_EQ(prepareLeagueFolder(folder), "");
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    // The unnamed stream closes at the end of this statement, so the file is on disk before the
    // second call, which must leave it there.
    std::ofstream(folder / "Courses.fpl") << "x";
    EXPECT_EQ(prepareLeagueFolder(folder), "");
    EXPECT_TRUE(std::filesystem::exists(folder / "Courses.fpl"));
}

TEST(PrepareLeagueFolder, AFileInTheWayOrAFolderThatCannotBeMadeIsExplained) {
    test::TempFolder tmp;
    std::ofstream(tmp.path() / "notes") << "x";
    const std::string onFile = prepareLeagueFolder(tmp.path() / "notes");
    EXPECT_NE(onFile.find("is a file, not a folder"), std::string::npos) << onFile;

    // The parent here is a plain file, so no folder can be made below it, and the message has to
    // give the full path that was asked for.
    const std::string under = prepareLeagueFolder(tmp.path() / "notes" / "league");
    EXPECT_NE(under.find("could not be created"), std::string::npos) << under;
    EXPECT_NE(under.find((tmp.path() / "notes" / "league").string()), std::string::npos) << under;
}

}  // namespace
}  // namespace parvane

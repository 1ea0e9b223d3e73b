#include "storage/session.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <random>

#include "support/temp_folder.h"

namespace parvane {
namespace {

using test::TempFolder;

// Decodes the bytes on disk and not the Session's own copy, so a test can tell a saved change from
// an unsaved one.
SettingsRecord storedSettings(const TempFolder& dir) {
    auto b = dir.bytes("Settings.fpl");
    return decodeSettings(b.data(), b.size());
}

// Plants a settings file before a Session opens it, which lets a test choose what the start finds.
void writeSettings(const TempFolder& dir, const SettingsRecord& s) {
    Bytes b = encode(s);
    dir.write("Settings.fpl", std::vector<unsigned char>(b.begin(), b.end()));
}

TEST(OpenDataFiles, FirstStartInAnEmptyFolderCreatesBothFiles) {
    TempFolder dir;
    Session s(dir.path());
    OpenOutcome out = s.OpenDataFiles();
    EXPECT_TRUE(out.ok());
    EXPECT_EQ(dir.size("Settings.fpl"), 356u);
    EXPECT_EQ(dir.size("Courses.fpl"), 0u);
    EXPECT_EQ(s.CourseCount, 0);
    SettingsRecord st = storedSettings(dir);
    EXPECT_EQ(st.ShowHelpTips.raw(), "Y");
    EXPECT_EQ(st.Field333, 12);
    EXPECT_EQ(st.MaxCourses, 300);
    // A new league computes handicaps; everything else stays blank or zero.
    SettingsRecord expect;
    expect.ShowHelpTips.set("Y");
    expect.CalculateHandicaps.set("Y");
    expect.Field333 = 12;
    expect.MaxCourses = 300;
    EXPECT_EQ(st, expect);
}

TEST(OpenDataFiles, NormalisesShowHelpTipsAndRewritesTheFixedFields) {
    struct Case {
        const char* stored;
        const char* after;
    };
    const Case cases[] = {{"N", "N"}, {"Y", "Y"}, {"", "Y"}, {"x", "Y"}, {" ", "Y"}};
    for (const Case& c : cases) {
        TempFolder dir;
        SettingsRecord in;
        if (*c.stored) in.ShowHelpTips.set(c.stored);
        in.Field333 = 99;
        in.MaxCourses = 5;
        in.UsgaMethod.set("Y");
        writeSettings(dir, in);
        Session s(dir.path());
        EXPECT_TRUE(s.OpenDataFiles().ok());
        SettingsRecord st = storedSettings(dir);
        EXPECT_EQ(st.ShowHelpTips.trimmed(), c.after) << "stored \"" << c.stored << "\"";
        EXPECT_EQ(st.Field333, 12);
        EXPECT_EQ(st.MaxCourses, 300);
        EXPECT_EQ(st.UsgaMethod.raw(), "Y");
        EXPECT_EQ(s.settings.MaxCourses, 300);
        // Only a new league starts with handicaps calculated; this file's choice (none) stays.
        EXPECT_FALSE(st.CalculateHandicaps.is('Y'));
    }
}

TEST(OpenDataFiles, CountsCoursesAndFindsFilesWhateverTheirLetterCase) {
    TempFolder dir;
    // 3 * 117 + 10 = 361 bytes: three whole records and a tail of 10 that is not counted.
    dir.write("COURSES.FPL", std::vector<unsigned char>(117 * 3 + 10, 0));
    dir.write("settings.fpl", std::vector<unsigned char>(356, 0));
    Session s(dir.path());
    ASSERT_TRUE(s.OpenDataFiles().ok());
    EXPECT_EQ(s.CourseCount, 3);
    EXPECT_FALSE(dir.exists("Courses.fpl"));  // the existing file is used, not a new one
    EXPECT_FALSE(dir.exists("Settings.fpl"));
}

TEST(OpenDataFiles, AnyBytesInTheDataFilesStartWithoutACrash) {
    // A fixed seed gives the same bytes in each run, so a failure can be repeated.
    std::mt19937 gen(7);
    // The sizes include an empty file and the values just below, at and just above the 356 bytes
    // of a settings record.
    for (std::size_t size : {0u, 1u, 100u, 355u, 356u, 357u, 1000u}) {
        TempFolder dir;
        std::vector<unsigned char> junk(size);
        for (auto& b : junk) b = static_cast<unsigned char>(gen());
        dir.write("Settings.fpl", junk);
        dir.write("Courses.fpl", junk);
        Session s(dir.path());
        EXPECT_TRUE(s.OpenDataFiles().ok());
        // Integer division drops the torn tail: 100 bytes give 0 courses, 356 give 3 and 1000 give
        // 8.
        EXPECT_EQ(s.CourseCount, static_cast<std::int16_t>(size / 117));
        EXPECT_EQ(s.settings.MaxCourses, 300);
        // A settings file that was too short has been filled up to a whole record by the rewrite
        // at opening.
        EXPECT_GE(dir.size("Settings.fpl"), 356u);
        EXPECT_FALSE(s.getbanner().empty());
    }
}

TEST(OpenDataFiles, AFolderThatCannotHoldTheFilesIsReported) {
    TempFolder dir;
    // The parent folder is missing as well, and opening does not create folders, so neither file
    // can be made.
    Session s(dir.path() / "missing" / "folder");
    OpenOutcome out = s.OpenDataFiles();
    EXPECT_FALSE(out.ok());
    EXPECT_FALSE(out.settingsOpened);
    EXPECT_EQ(s.CourseCount, 0);
}

TEST(PlayerList, LinesCarryTheRecordNumberAfterThePadding) {
    TempFolder dir;
    Session s(dir.path());
    EXPECT_TRUE(s.OpenDataFiles().ok());
    ASSERT_TRUE(s.openCompetition("JUNE.REC"));
    EXPECT_TRUE(s.FillPlayerList().empty());  // a 0-byte competition file
    for (int i = 1; i <= 7; ++i) {
        PlayerRecord p = blankPlayerRecord();
        p.PlayerName.set("  PLAYER " + std::to_string(i));
        ASSERT_TRUE(s.competitionFile.write(i, p));
    }
    auto lines = s.FillPlayerList();
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(s.PlayerCount, 7);
    EXPECT_EQ(lines[6], "PLAYER 7 " + std::string(40, ' ') + " 7");
    EXPECT_EQ(Session::recordNumberOfLine(lines[6]), 7);
    // Listing only reads: the records are as written.
    PlayerRecord seventh;
    ASSERT_TRUE(s.competitionFile.read(7, seventh));
    EXPECT_EQ(seventh.PlayerName.raw().substr(0, 10), "  PLAYER 7");
    EXPECT_EQ(Session::recordNumberOfLine("NAME" + std::string(41, ' ') + " 12"), 12);
    EXPECT_EQ(Session::recordNumberOfLine(""), 0);
    EXPECT_EQ(Session::recordNumberOfLine("no number"), 0);
}

// What a window starts from when it picks no one, and what it falls back to when its
// player's read fails: texts of blanks (as the file stores them), numbers of 0.
TEST(SessionRoutines, TheBlankPlayerHasBlankTextsAndZeroNumbers) {
    const PlayerRecord p = blankPlayerRecord();
    EXPECT_EQ(p.PlayerName.raw(), std::string(27, ' '));
    EXPECT_EQ(p.InPlay.raw(), " ");
    EXPECT_EQ(p.RoundDates[19].raw(), "        ");
    EXPECT_EQ(p.SeasonMark.raw(), "        ");
    EXPECT_EQ(p.GrossTotal, 0.0);
    EXPECT_EQ(p.RoundScores[3], 0);
    EXPECT_EQ(p.IndexBeforeRound, 0);
}

// A read that fails (a record number of none, a file closed) says so, and the league as a
// snapshot holds no player of the file that was closed, so nobody's round is shown, stored
// or exported under another's name.
TEST(SessionRoutines, AFailedPlayerReadIsToldAndNoPlayerIsHeldForIt) {
    TempFolder dir;
    Session s(dir.path());
    ASSERT_TRUE(s.openCompetition("LEAGUE.REC"));
    s.CompetitionPath = "LEAGUE.REC";
    PlayerRecord ray = blankPlayerRecord();
    ray.PlayerName.set("RAY HOLLIS");
    ray.GrossTotal = 80;
    ASSERT_TRUE(s.competitionFile.write(1, ray));
    PlayerRecord p;
    ASSERT_TRUE(s.competitionFile.read(1, p));
    EXPECT_EQ(p.PlayerName.trimmed(), "RAY HOLLIS");
    EXPECT_FALSE(s.competitionFile.read(0, p));

    ASSERT_TRUE(s.competitionFile.close());
    EXPECT_FALSE(s.competitionFile.read(1, p));
    EXPECT_TRUE(s.snapshot().players.empty());
}

// The course every routine nets and shows with is read by number each time, never a copy
// another window loaded: none attached and one that cannot be read are both blank.
TEST(SessionRoutines, CurrentCourseIsReadFromTheFileByItsNumber) {
    TempFolder dir;
    Session s(dir.path());
    EXPECT_TRUE(s.OpenDataFiles().ok());
    CourseRecord oaks, pines;
    oaks.CourseName.set("OAKS");
    pines.CourseName.set("PINES");
    ASSERT_TRUE(s.coursesFile.write(1, oaks));
    ASSERT_TRUE(s.coursesFile.write(2, pines));
    CourseRecord c;
    s.CurrentCourseNumber = 0;
    EXPECT_TRUE(s.readCurrentCourse(c));
    EXPECT_EQ(c.CourseName.trimmed(), "");
    s.CurrentCourseNumber = 2;
    EXPECT_TRUE(s.readCurrentCourse(c));
    EXPECT_EQ(c.CourseName.trimmed(), "PINES");
    EXPECT_EQ(s.snapshot().workingCourse().CourseName.trimmed(), "PINES");
    ASSERT_TRUE(s.coursesFile.close());
    EXPECT_FALSE(s.readCurrentCourse(c));
    EXPECT_EQ(c.CourseName.trimmed(), "");
    EXPECT_EQ(s.currentCourse().CourseName.trimmed(), "");
}

TEST(SessionRoutines, FileExistsIgnoresLetterCase) {
    TempFolder dir;
    dir.write("june.rec", {});
    Session s(dir.path());
    EXPECT_TRUE(s.FileExists("JUNE.REC"));
    EXPECT_TRUE(s.FileExists("June.Rec"));
    EXPECT_FALSE(s.FileExists("JULY.REC"));
    // An empty name is not a file, even though the folder it would be joined to exists.
    EXPECT_FALSE(s.FileExists(""));
    // A name with an accented letter, kept in code page 1252, finds its UTF-8 file.
    dir.write("m\xC3\xA4rz.rec", {});
    // C4 is the capital letter in the code page, while the file name holds the small one as the
    // two bytes C3 A4. Finding it takes both a conversion to UTF-8 and case matching beyond ASCII.
    EXPECT_TRUE(s.FileExists("M\xC4RZ.REC"));
}

TEST(SessionRoutines, BannerRereadsTheStoredSettingsAndKeepsItsCodes) {
    TempFolder dir;
    Session s(dir.path());
    EXPECT_TRUE(s.OpenDataFiles().ok());
    s.settings.UsgaMethod.set("Y");  // an unsaved change is replaced by the stored record
    EXPECT_EQ(s.getbanner("x"), std::string("x") + kBanner);
    // Calling getbanner drops unsaved settings, so a caller has to write its changes first.
    EXPECT_EQ(s.settings.UsgaMethod.trimmed(), "");
    EXPECT_EQ(s.settings.BannerCodes[0], 'P');
    EXPECT_EQ(s.settings.BannerCodes[21], 'l');
    EXPECT_EQ(s.settings.BannerCodes[22], 0);
    // The codes reach the file only with the next write of the settings.
    EXPECT_EQ(storedSettings(dir).BannerCodes[0], 0);
    EXPECT_TRUE(s.writeSettings());
    EXPECT_EQ(storedSettings(dir).BannerCodes[0], 'P');
}

TEST(ReopenDataFiles, ReopensAllThreeAndReadsTheCourseOnlyWhenOneIsAttached) {
    TempFolder dir;
    Session s(dir.path());
    EXPECT_TRUE(s.OpenDataFiles().ok());
    CourseRecord c;
    c.CourseName.set("OAKS");
    ASSERT_TRUE(s.coursesFile.write(1, c));
    ASSERT_TRUE(s.openCompetition("JUNE.REC"));
    s.CompetitionPath = "JUNE.REC";
    s.CurrentCourseNumber = 0;
    ASSERT_TRUE(s.ReopenDataFiles());
    EXPECT_EQ(s.currentCourse().CourseName.trimmed(), "");
    EXPECT_TRUE(s.competitionFile.isOpen());
    s.CurrentCourseNumber = 1;
    ASSERT_TRUE(s.ReopenDataFiles());
    EXPECT_EQ(s.currentCourse().CourseName.trimmed(), "OAKS");
    // A competition file that vanished meanwhile is reported, not silently recreated elsewhere.
    s.CompetitionPath = "GONE/JULY.REC";
    EXPECT_FALSE(s.ReopenDataFiles());
}

// The date is built as year, month, day but printed month first, with one-digit parts padded and
// 1999 cut to 99 in the short form.
TEST(Dates, HistoryAndHeadingForms) {
    Date d{1999, 7, 4};
    EXPECT_EQ(d.mmddyyyy(), "07-04-1999");
    EXPECT_EQ(d.mmddyy(), "07-04-99");
}

// A file of more players than PlayerCount can count is refused whole, never walked in part.
TEST(SessionTest, ACompetitionFileOfMorePlayersThanCanBeCountedIsRefused) {
    TempFolder dir;
    for (const int players : {kMaxCountedPlayers, kMaxCountedPlayers + 1}) {
        SCOPED_TRACE(players);
        std::vector<unsigned char> bytes(static_cast<std::size_t>(players) * PlayerRecord::Length, 0);
        dir.write("BIG.REC", bytes);
        Session s(dir.path());
        errno = 0;
        const bool opened = s.openCompetition("BIG.REC");
        EXPECT_EQ(opened, players == kMaxCountedPlayers);
        if (opened) {
            EXPECT_EQ(s.countPlayers(), kMaxCountedPlayers);
        } else {
            EXPECT_EQ(errno, EFBIG);
            EXPECT_FALSE(s.competitionFile.isOpen());
            EXPECT_NE(tooManyPlayersMessage("BIG.REC").find("32767"), std::string::npos);
        }
    }
}

// The open competition file replaced underneath by one of more players than can be counted:
// the channel is closed and the user told why, never a file walked in part.
TEST(SessionTest, AFileReplacedUnderneathByOneTooLongToCountIsClosed) {
    TempFolder dir;
    Session s(dir.path());
    ASSERT_TRUE(s.openCompetition("JUNE.REC"));
    s.CompetitionPath = "JUNE.REC";
    ASSERT_TRUE(s.competitionFile.append(blankPlayerRecord()));
    // A sparse file of zero records, made at once.
    dir.write("OTHER.REC", {});
    std::filesystem::resize_file(dir / "OTHER.REC",
                                 static_cast<std::uintmax_t>(kMaxCountedPlayers + 1) * PlayerRecord::Length);
    std::filesystem::rename(dir / "OTHER.REC", dir / "JUNE.REC");
    const Underneath u = s.followCompetitionUnderneath();
    EXPECT_EQ(u.what, Underneath::TooManyPlayers);
    EXPECT_FALSE(s.competitionFile.isOpen());
    EXPECT_EQ(s.PlayerCount, 0);
    const std::string said = underneathMessage(u, "JUNE.REC");
    EXPECT_NE(said.find("more than 32767 players"), std::string::npos) << said;
}

}  // namespace
}  // namespace parvane

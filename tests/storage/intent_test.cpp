// A change of several files through an intent, stopped part-way and recovered at the next start.
#include "storage/intent.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/core/failing_file_ops.h"
#include "support/temp_folder.h"

namespace parvane {
namespace {

using fileops::Fault;
using fileops::FaultScope;
using test::TempFolder;

std::vector<std::uint8_t> text(const std::string& s) {
    return {s.begin(), s.end()};
}

std::vector<unsigned char> utext(const std::string& s) {
    return {s.begin(), s.end()};
}

int temporaryFiles(const std::filesystem::path& folder) {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        n += fileops::isTemporaryName(e.path().filename().string()) ? 1 : 0;
    return n;
}

// Two files of the folder, and one in a folder outside it (a backup location).
struct TwoFolders {
    TempFolder league, elsewhere;
    // The disk under the change.
    mutable fileops::FailingFileOps ops;
    TwoFolders() {
        league.write("A.REC", utext("old a"));
        league.write("B.REC", utext("old b"));
        elsewhere.write("C.REC", utext("old c"));
    }
    FileSetChange change() const {
        FileSetChange c(league.path(), "a backup", ops);
        c.replace(league / "A.REC", text("new a"));
        c.replace(league / "B.REC", text("new b"));
        c.replace(elsewhere / "C.REC", text("new c"));
        return c;
    }
    bool allOld() const {
        return league.bytes("A.REC") == utext("old a") && league.bytes("B.REC") == utext("old b") &&
               elsewhere.bytes("C.REC") == utext("old c");
    }
    bool allNew() const {
        return league.bytes("A.REC") == utext("new a") && league.bytes("B.REC") == utext("new b") &&
               elsewhere.bytes("C.REC") == utext("new c");
    }
};

// Wherever the program stops, the next start leaves the three files all old or all new, with no
// temporary file in either folder, and says what it did when it found the change unfinished.
TEST(FileSetChange, AStopAnywhereIsFinishedOrUndoneInBothFolders) {
    fileops::OperationCounts counts;
    {
        TwoFolders f;
        counts = fileops::countOperations(
            f.ops, [&] { ASSERT_EQ(f.change().commit(), FileSetChange::Result::Done); });
        EXPECT_TRUE(f.allNew());
    }
    bool sawOld = false, sawNew = false;
    for (const Fault& crash : fileops::crashesFor(counts)) {
        SCOPED_TRACE(crash.nth);
        TwoFolders f;
        {
            FaultScope armed(f.ops, crash);
            static_cast<void>(f.change().commit());
        }
        const bool unfinished = f.league.exists(FileSetChange::IntentFileName);
        const std::vector<std::string> said = recoverIntents(f.league.path(), fileops::realFileOps());
        static_cast<void>(removeLeftoverTemporaryFiles(f.league.path(), fileops::realFileOps()));
        EXPECT_EQ(unfinished, !said.empty());
        EXPECT_TRUE(f.allOld() || f.allNew());
        sawOld = sawOld || f.allOld();
        sawNew = sawNew || f.allNew();
        EXPECT_FALSE(f.league.exists(FileSetChange::IntentFileName));
        EXPECT_EQ(temporaryFiles(f.league.path()), 0);
        EXPECT_EQ(temporaryFiles(f.elsewhere.path()), 0) << "the backup location is left littered";
    }
    EXPECT_TRUE(sawOld && sawNew);
}

// The folders are synced at the points the recovery relies on (before the mark, after it, after
// the renames), each folder once there, not once for every file: a change of many files costs a
// sync of each new content more than a change of one, and nothing else.
TEST(FileSetChange, FolderSyncsDoNotGrowWithTheFilesOfAChange) {
    auto countsFor = [](int files) {
        TempFolder league, elsewhere;
        fileops::FailingFileOps ops;
        FileSetChange c(league.path(), "a backup", ops);
        for (int i = 0; i < files; ++i) {
            const std::string name = std::to_string(i) + ".REC";
            league.write(name, utext("old"));
            elsewhere.write(name, utext("old"));
            c.replace(league / name, text("new"));
            c.replace(elsewhere / name, text("new"));
        }
        return fileops::countOperations(ops, [&] { ASSERT_EQ(c.commit(), FileSetChange::Result::Done); });
    };
    const fileops::OperationCounts one = countsFor(1), five = countsFor(5);
    // Both folders before the mark and after the renames, the league's after the mark.
    EXPECT_EQ(one.folderSyncs, 5);
    EXPECT_EQ(five.folderSyncs, one.folderSyncs);
    // Every new content is synced before its rename, and the intent as it is written and marked.
    EXPECT_EQ(one[fileops::Op::Sync], 2 + 2);
    EXPECT_EQ(five[fileops::Op::Sync], 10 + 2);
}

// An intent that cannot be read is left, and so is every temporary file beside it: they may hold
// the only copy of a file's old content. Once the intent can be read again the change is
// finished from them.
TEST(FileSetChange, TemporaryFilesAreKeptWhileAnIntentIsUnread) {
    TwoFolders f;
    fileops::OperationCounts counts =
        fileops::countOperations(f.ops, [&] { ASSERT_EQ(f.change().commit(), FileSetChange::Result::Done); });
    TwoFolders g;
    {
        // Stopped after the first file took its new content: the old one is only in a second name.
        FaultScope armed(g.ops, Fault::crashAt(counts.total() - 2));
        static_cast<void>(g.change().commit());
    }
    ASSERT_TRUE(g.league.exists(FileSetChange::IntentFileName));
    ASSERT_EQ(g.league.bytes("A.REC"), utext("new a"));
    const auto intent = g.league.bytes(FileSetChange::IntentFileName);
    g.league.write(FileSetChange::IntentFileName, {intent.begin(), intent.end() - 4});  // its end lost
    const int temporary = temporaryFiles(g.league.path());
    ASSERT_GT(temporary, 0);
    const std::vector<std::string> said = recoverIntents(g.league.path(), fileops::realFileOps());
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find("could not be read"), std::string::npos);
    EXPECT_TRUE(removeLeftoverTemporaryFiles(g.league.path(), fileops::realFileOps()).empty());
    EXPECT_EQ(temporaryFiles(g.league.path()), temporary);

    g.league.write(FileSetChange::IntentFileName, intent);
    EXPECT_EQ(recoverIntents(g.league.path(), fileops::realFileOps()).size(), 1u);
    EXPECT_TRUE(g.allNew());
    EXPECT_TRUE(removeLeftoverTemporaryFiles(g.league.path(), fileops::realFileOps()).empty());
    EXPECT_EQ(temporaryFiles(g.league.path()), 0);
}

// A file's new content that cannot be written: the caller may leave that group out and go on,
// and the rest is one change; or end it, and nothing changed.
TEST(FileSetChange, AGroupLeftOutOrTheWholeChangeEnded) {
    for (bool goOn : {true, false}) {
        SCOPED_TRACE(goOn);
        TwoFolders f;
        FileSetChange c(f.league.path(), "a test change", f.ops);
        c.replace(f.league / "A.REC", text("new a"), 1);
        c.replace(f.elsewhere / "C.REC", text("new c"), 2);
        c.remove(f.elsewhere / "C.REC.course", 2);
        c.replace(f.league / "B.REC", text("new b"), 3);
        std::vector<std::size_t> asked;
        FileSetChange::Result r;
        {
            FaultScope armed(f.ops, Fault::denied(f.elsewhere / "C.REC"));
            r = c.commit([&](std::size_t i, int err) {
                EXPECT_EQ(err, EACCES);
                asked.push_back(i);
                return goOn;
            });
        }
        EXPECT_EQ(asked, (std::vector<std::size_t>{1}));
        EXPECT_EQ(r, goOn ? FileSetChange::Result::Done : FileSetChange::Result::NotDone);
        EXPECT_EQ(f.elsewhere.bytes("C.REC"), utext("old c"));
        EXPECT_EQ(f.league.bytes("A.REC"), utext(goOn ? "new a" : "old a"));
        EXPECT_EQ(f.league.bytes("B.REC"), utext(goOn ? "new b" : "old b"));
        EXPECT_TRUE(c.leftOut(1) && c.leftOut(2));
        EXPECT_EQ(c.leftOut(0), !goOn);
        EXPECT_FALSE(f.league.exists(FileSetChange::IntentFileName));
        EXPECT_EQ(temporaryFiles(f.league.path()) + temporaryFiles(f.elsewhere.path()), 0);
    }
}

std::string contentOf(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// An intent that arrives with a league folder (a copy, a stick, a shared drive) is acted on
// before anything is asked. One that names anything but a league file by a plain name of the
// folder (or of the one backup folder of a backup), or reaches through a link, is refused whole:
// nothing is touched, the intent stays for the user to look at, and the refusal is in words.
TEST(FileSetChange, AnIntentReachingOutsideTheLeagueIsRefusedWhole) {
    struct Case {
        const char* name;
        const char* action;
        bool prepared;
        std::string file;  // the file= line's fields; {victim} and {league} stand for the folders
    };
    const Case cases[] = {
        {"AbsoluteRemoval", "the deletion of a course setting", false, "{victim}/precious.txt\t-\t"},
        {"AbsoluteLeagueKindRemoval", "the deletion of a course setting", false, "{victim}/OTHER.REC\t-\t"},
        {"DotDotReplacement", "the season update", false, "../victim/precious.txt\tevil.new\t"},
        {"StagedOutsideRemovedWhenPrepared", "a backup", true, "THURSDAY.REC\t{victim}/precious.txt\t"},
        {"KeptOutsideRemovedWhenPrepared", "the season update", true,
         "THURSDAY.REC\tTHURSDAY.REC.new12\t{victim}/precious.txt"},
        {"PlainNameOfNoLeagueKind", "the season update", false, "notes.txt\t-\t"},
        {"StagedNotATemporaryOfItsFile", "the season update", false, "THURSDAY.REC\tSettings.fpl\t"},
        {"StagedOfAnotherFile", "the season update", false, "THURSDAY.REC\tSettings.fpl.new5\t"},
        {"BackupFileOfNoLeagueKind", "a backup", false, "{victim}/precious.txt\t-\t"},
        {"BackupFileBelowTheBackupFolder", "a backup", false,
         "{victim}/A.REC\t-\t\nfile={victim}/sub/B.REC\t-\t"},
        {"BackupFolderWithDotDot", "a backup", false, "{victim}/../victim/B.REC\t-\t"},
        {"ThroughALink", "the season update", false, "scores.bak\t-\t"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder top;
        const std::filesystem::path league = top / "league", victim = top / "victim";
        std::filesystem::create_directories(league);
        std::filesystem::create_directories(victim / "sub");
        for (const char* name : {"precious.txt", "OTHER.REC", "A.REC", "sub/B.REC", "B.REC"})
            std::ofstream(victim / name) << "precious";
        std::ofstream(league / "THURSDAY.REC") << "rounds";
        std::ofstream(league / "Settings.fpl") << "settings";
        std::ofstream(league / "notes.txt") << "notes";
        std::filesystem::create_symlink(victim / "precious.txt", league / "scores.bak");
        std::string file = c.file;
        for (auto [mark, folder] : {std::pair{std::string("{victim}"), victim}, {"{league}", league}})
            for (std::size_t at; (at = file.find(mark)) != std::string::npos;)
                file.replace(at, mark.size(), folder.string());
        const std::string intent = std::string("action=") + c.action + "\n" +
                                   (c.prepared ? "state=prepared\n" : "") + "file=" + file + "\nend\n";
        std::ofstream(league / FileSetChange::IntentFileName) << intent;

        const std::vector<std::string> said = recoverIntents(league, fileops::realFileOps());
        ASSERT_EQ(said.size(), 1u);
        EXPECT_NE(said[0].find("left in the league folder for you to look at"), std::string::npos) << said[0];
        EXPECT_TRUE(removeLeftoverTemporaryFiles(league, fileops::realFileOps()).empty());
        EXPECT_EQ(contentOf(league / FileSetChange::IntentFileName), intent);
        for (const char* name : {"precious.txt", "OTHER.REC", "A.REC", "sub/B.REC", "B.REC"}) {
            EXPECT_EQ(contentOf(victim / name), "precious") << name;
        }
        for (const char* name : {"THURSDAY.REC", "Settings.fpl", "notes.txt"})
            EXPECT_TRUE(std::filesystem::exists(league / name)) << name;
        EXPECT_TRUE(std::filesystem::is_symlink(league / "scores.bak"));
    }
}

}  // namespace
}  // namespace parvane

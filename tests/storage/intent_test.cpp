// A change of several files through an intent, stopped part-way and recovered at the next start.
#include "storage/intent.h"

#include <gtest/gtest.h>

#include "storage/file_ops.h"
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
    TwoFolders() {
        league.write("A.REC", utext("old a"));
        league.write("B.REC", utext("old b"));
        elsewhere.write("C.REC", utext("old c"));
    }
    FileSetChange change() const {
        FileSetChange c(league.path(), "a test change");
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
        counts =
            fileops::countOperations([&] { ASSERT_EQ(f.change().commit(), FileSetChange::Result::Done); });
        EXPECT_TRUE(f.allNew());
    }
    bool sawOld = false, sawNew = false;
    for (const Fault& crash : fileops::crashesFor(counts)) {
        SCOPED_TRACE(crash.nth);
        TwoFolders f;
        {
            FaultScope armed(crash);
            static_cast<void>(f.change().commit());
        }
        const bool unfinished = f.league.exists(FileSetChange::IntentFileName);
        const std::vector<std::string> said = recoverIntents(f.league.path());
        static_cast<void>(removeLeftoverTemporaryFiles(f.league.path()));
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

// An intent that cannot be read is left, and so is every temporary file beside it: they may hold
// the only copy of a file's old content. Once the intent can be read again the change is
// finished from them.
TEST(FileSetChange, TemporaryFilesAreKeptWhileAnIntentIsUnread) {
    TwoFolders f;
    fileops::OperationCounts counts =
        fileops::countOperations([&] { ASSERT_EQ(f.change().commit(), FileSetChange::Result::Done); });
    TwoFolders g;
    {
        // Stopped after the first file took its new content: the old one is only in a second name.
        FaultScope armed(Fault::crashAt(counts.total() - 2));
        static_cast<void>(g.change().commit());
    }
    ASSERT_TRUE(g.league.exists(FileSetChange::IntentFileName));
    ASSERT_EQ(g.league.bytes("A.REC"), utext("new a"));
    const auto intent = g.league.bytes(FileSetChange::IntentFileName);
    g.league.write(FileSetChange::IntentFileName, {intent.begin(), intent.end() - 4});  // its end lost
    const int temporary = temporaryFiles(g.league.path());
    ASSERT_GT(temporary, 0);
    const std::vector<std::string> said = recoverIntents(g.league.path());
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find("could not be read"), std::string::npos);
    EXPECT_TRUE(removeLeftoverTemporaryFiles(g.league.path()).empty());
    EXPECT_EQ(temporaryFiles(g.league.path()), temporary);

    g.league.write(FileSetChange::IntentFileName, intent);
    EXPECT_EQ(recoverIntents(g.league.path()).size(), 1u);
    EXPECT_TRUE(g.allNew());
    EXPECT_TRUE(removeLeftoverTemporaryFiles(g.league.path()).empty());
    EXPECT_EQ(temporaryFiles(g.league.path()), 0);
}

// A file's new content that cannot be written: the caller may leave that group out and go on,
// and the rest is one change; or end it, and nothing changed.
TEST(FileSetChange, AGroupLeftOutOrTheWholeChangeEnded) {
    for (bool goOn : {true, false}) {
        SCOPED_TRACE(goOn);
        TwoFolders f;
        FileSetChange c(f.league.path(), "a test change");
        c.replace(f.league / "A.REC", text("new a"), 1);
        c.replace(f.elsewhere / "C.REC", text("new c"), 2);
        c.remove(f.elsewhere / "C.REC.course", 2);
        c.replace(f.league / "B.REC", text("new b"), 3);
        std::vector<std::size_t> asked;
        FileSetChange::Result r;
        {
            FaultScope armed(Fault::denied(f.elsewhere / "C.REC"));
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

}  // namespace
}  // namespace parvane

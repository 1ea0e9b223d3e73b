#include "players/player_import.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "competition/competition_files.h"
#include "report/csv_reader.h"
#include "storage/codepage.h"
#include "support/core/league_file.h"

namespace parvane {
namespace {

using Texts = std::vector<std::string>;

struct Checked {
    std::vector<std::string> names;  // UTF-8
    Texts problems;
    Texts notes;
};

Checked check(const std::string& bytes, const std::vector<PlayerRecord>& inFile = {},
              LeagueSettings league = {}) {
    const PlayerImportCheck c = checkPlayerImport(bytes, inFile, league);
    Checked out{{}, c.problems, c.notes};
    for (const ImportedPlayer& p : c.players) out.names.push_back(cp1252ToUtf8(p.name));
    return out;
}

// Encodings and separators a spreadsheet saves in: each sheet holds the same two players.
TEST(PlayerImport, ReadsTheEncodingsAndSeparatorsSpreadsheetsSave) {
    struct Case {
        const char* what;
        std::string bytes;
        int firstRow = 2;  // the sheet's row of the first player
    };
    const Case cases[] = {
        {"UTF-8, comma", "name,handicap index\r\nZoë Müller,12.4\r\nadams,3\r\n"},
        {"UTF-8 with BOM", "\xEF\xBB\xBFName,Handicap Index\nZoë Müller,12.4\nadams,3\n"},
        {"Windows-1252, semicolon, decimal comma",
         "Name;Handicap_Index\r\nZo\xEB M\xFCller;12,4\r\nadams;3\r\n"},
        {"quoted fields, columns in another order",
         "\"Handicap Index\",\"Name\"\r\n\"12.4\",\"Zoë Müller\"\r\n3,\"adams\""},
        {"old Mac line ends, blank lines", "name;index\r\rZoë Müller;12,4\radams;3\r\r", 3},
    };
    for (const Case& c : cases) {
        const PlayerImportCheck r = checkPlayerImport(c.bytes, {}, LeagueSettings{});
        EXPECT_TRUE(r.problems.empty()) << c.what << ": " << (r.problems.empty() ? "" : r.problems[0]);
        ASSERT_EQ(r.players.size(), 2u) << c.what;
        // Upper case as the name box turns it, stored in code page 1252.
        EXPECT_EQ(r.players[0].name, "ZO\xCB M\xDCLLER") << c.what;
        EXPECT_FLOAT_EQ(r.players[0].index, 12.4f) << c.what;
        EXPECT_EQ(r.players[1].name, "ADAMS") << c.what;
        EXPECT_EQ(r.players[0].line, c.firstRow) << c.what;
        EXPECT_EQ(r.players[1].line, c.firstRow + 1) << c.what;
    }
    // A quoted name may hold the separator and a quote.
    const Checked q = check("name;group\n\"O'NEIL; \"\"RED\"\"\";2\n");
    EXPECT_EQ(q.names, (std::vector<std::string>{"O'NEIL; \"RED\""}));
}

// Every problem is listed by row and column, and any one stops the whole import.
TEST(PlayerImport, ListsEveryProblemByRowAndColumnAndStoresNothing) {
    struct Case {
        const char* what;
        std::string bytes;
        Texts problems;
    };
    const std::vector<Case> cases = {
        {"index not a number",
         "name,handicap index\nANNE,12.x\nBOB,\n",
         {"Row 2, handicap index: \"12.x\" is not a handicap index (a number such as 12.4)."}},
        {"group outside the league's: past its number once, then the bad value by row",
         "name,group\nANNE,5\nBOB,0\nCARL,4\n",
         {"The competition file takes 12 players and 4 groups: 1 row names a group past 4. Raise the "
          "league size in Setup \u203a Default Settings \u203a League size, then import again.",
          "Row 3, group: \"0\" is not a group of this league (1 to 4)."}},
        {"in play neither yes nor no",
         "name,in play\nANNE,maybe\nBOB,No\n",
         {"Row 2, in play: \"maybe\" is neither yes nor no."}},
        {"name twice in the sheet, case aside",
         "name\nAnne\nBOB\nanne\n",
         {"Row 4, name: \"ANNE\" is in the sheet twice."}},
        {"name already in the file",
         "name\nZED\nHOLDER\n",
         {"Row 3, name: \"HOLDER\" is already in the competition file."}},
        {"empty name", "name,group\n,2\n", {"Row 2, name: the name is empty; every player needs one."}},
        {"name that sorts below 1",
         "name\n0LIVER\n",
         {"Row 2, name: \"0LIVER\" cannot be stored: a name begins with a letter or a digit from 1 up."}},
        {"character no record holds",
         "name\nZHANG 张\n",
         {"Row 2, name: \"ZHANG 张\" holds a character a player's name cannot hold."}},
        {"line break inside a quoted name",
         "name\n\"ANNE\nSMITH\"\n",
         {"Row 2, name: \"ANNE\nSMITH\" holds a character a player's name cannot hold."}},
        {"unknown header",
         "name,email\nANNE,a@b\n",
         {"Row 1, column 2: \"email\" is not a column the import knows (name, handicap index, group, in "
          "play)."}},
        {"no name column",
         "player index,group\n12,1\n",
         {"Row 1, column 1: \"player index\" is not a column the import knows (name, handicap index, group, "
          "in play).",
          "Row 1: the first row must name the columns, and one of them must be \"name\"."}},
        {"column named twice",
         "name,index,handicap index\nANNE,1,2\n",
         {"Row 1, column 3: the handicap index column is named twice (first in column 2)."}},
        {"value beyond the named columns",
         "name\nANNE,12\n",
         {"Row 2, column 2: \"12\" stands in a column the first row does not name."}},
        {"header only", "name,group\n", {"The sheet names its columns but holds no player below them."}},
        {"empty", "", {"The file is empty: it holds no row to import."}},
        {"blank lines only", "\r\n \r\n;;\r\n", {"The file is empty: it holds no row to import."}},
        {"binary",
         std::string("name\nANNE\n\x89PNG\0\0", 16),
         {"Line 3: the file holds characters no text file has. It is not a CSV file; save the sheet as CSV "
          "and "
          "import that."}},
        {"unbalanced quote",
         "name,group\nANNE,1\n\"BOB,2\nCARL,3\n",
         {"Line 3: a quoted field is opened here and never closed."}},
        {"text after a closing quote",
         "name\n\"BOB\"BY\n",
         {"Line 2: text follows the closing quote of a field; a quote inside a field is written twice."}},
    };
    PlayerRecord holder = blankPlayerRecord();
    holder.PlayerName.set("HOLDER");
    for (const Case& c : cases) {
        const PlayerImportCheck r = checkPlayerImport(c.bytes, {holder}, LeagueSettings{});
        EXPECT_EQ(r.problems, c.problems) << c.what;
        EXPECT_FALSE(r.canStore()) << c.what;
    }
}

TEST(PlayerImport, AHugeFileIsRefusedUnread) {
    std::string huge = "name\n";
    while (huge.size() <= kMaxImportBytes) huge += "A PLAYER NAME OF SOME LENGTH\n";
    const Checked r = check(huge);
    ASSERT_EQ(r.problems.size(), 1u);
    EXPECT_EQ(r.problems[0],
              "The file is larger than 4 MB: it cannot be a sheet of this kind. Nothing was read.");
}

// Sixty players into a league of twelve in four groups: the limit is said once, first, and the
// one duplicate and the one bad index are not lost under it; the rest come grouped by kind.
TEST(PlayerImport, TheLeaguesSizeIsSaidOnceAndEveryOtherProblemStillShows) {
    std::string sheet = "name,handicap index,group\n";
    for (int i = 1; i <= 60; ++i)
        sheet += "P" + std::to_string(i) + "," + (i == 30 ? std::string("x") : std::to_string(i % 30)) + "," +
                 std::to_string(1 + i % 15) + "\n";
    sheet += "P7,8,1\n";
    const Checked r = check(sheet);
    ASSERT_EQ(r.problems.size(), 3u);
    EXPECT_EQ(r.problems[0],
              "The competition file takes 12 players and 4 groups: the sheet holds 61 players, 49 more than "
              "it takes, and 44 rows name a group past 4. Raise the league size in Setup \u203a Default "
              "Settings \u203a League size, then import again.");
    EXPECT_EQ(r.problems[1], "Row 62, name: \"P7\" is in the sheet twice.");
    EXPECT_EQ(r.problems[2],
              "Row 31, handicap index: \"x\" is not a handicap index (a number such as 12.4).");
}

// The league's size of a file: the row that would pass it is named.
TEST(PlayerImport, MorePlayersThanTheFileTakes) {
    LeagueSettings league;
    std::string sheet = "name\n";
    for (int i = 1; i <= 11; ++i) sheet += "P" + std::to_string(i) + "\n";
    PlayerRecord one = blankPlayerRecord();
    one.PlayerName.set("ONE");
    const Checked fits = check(sheet, {one}, league);
    EXPECT_TRUE(fits.problems.empty());
    EXPECT_EQ(fits.names.size(), 11u);

    const Checked over = check(sheet + "P12\nP13\n", {one}, league);
    EXPECT_EQ(over.problems,
              (Texts{"The competition file takes 12 players and 4 groups: the sheet holds 13 players and the "
                     "file 1 already, 2 more than it takes. Raise the league size in Setup \u203a Default "
                     "Settings \u203a League size, then import again."}));
    league.PlayersPerFile = 24;
    league.Groups = 6;
    EXPECT_TRUE(check(sheet + "P12\nP13,\n", {one}, league).problems.empty());
    EXPECT_TRUE(check("name,group\nANNE,6\n", {}, league).problems.empty());
}

// A name longer than the record takes is cut and said so, without stopping the import.
TEST(PlayerImport, ALongNameIsCutTo27AndSaidSo) {
    const Checked r = check("name\nMaximilian Alexander von Humboldt\n");
    EXPECT_TRUE(r.problems.empty());
    EXPECT_EQ(r.names, (std::vector<std::string>{"MAXIMILIAN ALEXANDER VON HU"}));
    EXPECT_EQ(r.notes,
              (Texts{"Row 2, name: \"Maximilian Alexander von Humboldt\" is longer than 27 characters: it "
                     "is stored as \"MAXIMILIAN ALEXANDER VON HU\"."}));
    // Two names the same once cut are the same player twice.
    const Checked twice = check("name\nMaximilian Alexander von Humboldt\nMaximilian Alexander von Hugo\n");
    EXPECT_EQ(twice.problems.size(), 1u);
}

// All rows go in with one replacement of the file, after the players it held, each built as
// the player window adds one.
TEST(PlayerImport, StoresEveryRowInOneReplacementAsThePlayerWindowAdds) {
    test::LeagueFile l;
    CourseRecord c = test::courseOf("SLOPED", test::allHoles(4));
    c.Slopes = {130, 130, 130};
    l.setCourse(c);
    l.session.settings.UsgaMethod.set("Y");
    const int first = l.add("FIRST", 1, test::allHoles(4), 0);
    ASSERT_EQ(first, 1);
    l.session.countPlayers();
    std::vector<PlayerRecord> inFile;
    ASSERT_TRUE(l.session.competitionFile.readAll(inFile));

    const PlayerImportCheck r = checkPlayerImport(
        "name,index,group,in play\nANNE,10.4,2,no\nBOB,,3,\nCARL,-5,1,yes\nDORA,+3.6,1,\nEVE,0.0,1,\n",
        inFile, LeagueSettings{});
    ASSERT_TRUE(r.canStore());
    ASSERT_EQ(storePlayerImport(l.session, r), PlayerImportResult::Stored);
    EXPECT_EQ(l.session.PlayerCount, 6);
    EXPECT_EQ(l.record(1).PlayerName.trimmed(), "FIRST");
    const PlayerRecord anne = l.record(2);
    EXPECT_EQ(anne.PlayerName.trimmed(), "ANNE");
    EXPECT_FLOAT_EQ(anne.HandicapIndex, 10.4f);
    EXPECT_EQ(anne.CourseHandicap, 12);  // 10.4 x 130 / 113 = 11.96
    EXPECT_EQ(anne.GroupNumber, 2);
    EXPECT_TRUE(anne.InPlay.is('N'));
    const PlayerRecord bob = l.record(3);
    EXPECT_EQ(bob.CourseHandicap, 0);
    EXPECT_EQ(bob.EscLimit, 0);  // index 0: getesc is not run
    EXPECT_TRUE(bob.InPlay.is('Y'));
    EXPECT_EQ(l.record(4).CourseHandicap, -3);  // getesc's floor
    // A plus index written with its plus is a plus index.
    EXPECT_FLOAT_EQ(l.record(5).HandicapIndex, -3.6f);
    EXPECT_EQ(l.record(5).CourseHandicap, -3);
    // A 0.0 given is a scratch player; a blank is no index.
    EXPECT_TRUE(scratchIndexMarked(l.record(6)));
    EXPECT_FALSE(scratchIndexMarked(bob));
    // Every player is on the file's course, as one typed in is.
    ASSERT_GE(l.session.CurrentCourseNumber, 1);
    for (int n = 2; n <= 6; ++n) EXPECT_EQ(l.record(n).CourseNumber, l.session.CurrentCourseNumber) << n;
    // So opening the file again on its course writes nothing, and a restored copy still
    // matches its backup byte for byte.
    PlayerRecord firstRecord = l.record(1);
    firstRecord.CourseNumber = l.session.CurrentCourseNumber;
    l.write(1, firstRecord);
    const auto bytes = l.folder.bytes("LEAGUE.REC");
    ASSERT_FALSE(attachCourse(l.session, "LEAGUE.REC", l.session.CurrentCourseNumber));
    EXPECT_EQ(l.folder.bytes("LEAGUE.REC"), bytes);
}

TEST(PlayerImport, AFileChangedUnderneathIsNotReplaced) {
    test::LeagueFile l;
    l.add("FIRST", 1, test::allHoles(4), 0);
    l.session.countPlayers();
    const PlayerImportCheck r = checkPlayerImport("name\nANNE\n", {}, LeagueSettings{});
    // Another program cut the file short since the count was taken.
    l.session.PlayerCount = 2;
    EXPECT_EQ(storePlayerImport(l.session, r), PlayerImportResult::Changed);
    EXPECT_EQ(l.session.competitionFile.count(), 1);
}

}  // namespace
}  // namespace parvane

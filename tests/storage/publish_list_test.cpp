/*
 * Checks the text form of the list of results to publish: a heading line, then one line of three
 * numbers per selection, in list order. Two tests encode and decode bytes in memory; the last goes
 * through a Session on a temporary folder, where a missing file and a file without the heading
 * both read as an empty list.
 */
#include "storage/publish_list.h"

#include <gtest/gtest.h>

#include <string>

#include "storage/intent.h"
#include "storage/session.h"
#include "support/temp_folder.h"

namespace parvane {
namespace {

std::vector<std::uint8_t> bytesOf(const std::string& t) {
    return {t.begin(), t.end()};
}

TEST(PublishList, KeepsTheResultsInTheOrderTicked) {
    const std::vector<Selection> list = {{Format::MatchPlay, Basis::Net, Grouping::WithinGroups},
                                         {Format::Standard, Basis::Gross, Grouping::Individual}};
    const std::vector<std::uint8_t> bytes = encodePublishList(list);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "Parvane publish list\nResult 7 2 3\nResult 1 1 1\n");
    EXPECT_EQ(decodePublishList(bytes), list);
    // An empty list comes back as an empty list, which is a different answer from the refusal of a
    // foreign file below.
    EXPECT_EQ(decodePublishList(encodePublishList({})), std::vector<Selection>{});
}

TEST(PublishList, LinesNotUnderstoodArePassedOverAndAFileNotOursIsNone) {
    // A later build's result, damaged lines, a repeat: the results this build knows, once.
    const auto list = decodePublishList(
        bytesOf("Parvane publish list\nResult 3 1 1\nResult 99 1 1\nResult 1 2\nResult 1 2 1 9\n"
                "Colour green\nResult 3 1 1\nResult 1 2 5\n"));
    ASSERT_TRUE(list);
    const std::vector<Selection> expected = {{Format::Skins, Basis::Gross, Grouping::Individual},
                                             {Format::Standard, Basis::Net, Grouping::SeasonPoints}};
    EXPECT_EQ(*list, expected);
    EXPECT_FALSE(decodePublishList(bytesOf("Result 1 1 1\n")));
    // The heading is right here; it is the 20000 characters after it that make the decoder refuse
    // the whole content.
    EXPECT_FALSE(decodePublishList(bytesOf("Parvane publish list\n" + std::string(20000, 'x'))));
}

TEST(PublishList, ReadAndWrittenInTheLeagueFolder) {
    test::TempFolder folder;
    FixedClock clock(Date{2027, 1, 5});
    Session s(folder.path(), clock);
    EXPECT_TRUE(readPublishList(s).empty());
    const std::vector<Selection> list = {{Format::Skins, Basis::Gross, Grouping::Individual}};
    ASSERT_TRUE(writePublishList(s, list));
    EXPECT_EQ(readPublishList(s), list);
    // Overwriting the file behind the session shows that the next read goes back to the folder.
    folder.write(kPublishListFileName, {'n', 'o'});
    EXPECT_TRUE(readPublishList(s).empty());
    // A restore replaces it with the settings through one change of several files.
    EXPECT_TRUE(isLeagueFileName("Publish.txt"));
}

}  // namespace
}  // namespace parvane

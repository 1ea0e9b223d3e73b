#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <vector>

#include "app/window_factories.h"
#include "handicap/review_window.h"
#include "support/ui/review_driver.h"
#include "support/ui/window_fixture.h"
#include "ui/window_ids.h"

namespace parvane {
namespace {

using test::WindowFixture;

// The review window marks the rounds that the index averages and says how it came about.
class ReviewIndexTest : public ::testing::Test {
protected:
    ReviewIndexTest() {
        registerWindows(f.windows);
        CourseRecord c;
        c.CourseName.set("OAK HILLS");
        c.Pars.fill(4);
        c.Ratings = {35.6f, 35.6f, 71.2f};
        c.Slopes = {125, 125, 125};
        EXPECT_TRUE(f.session.coursesFile.append(c));
        f.session.CurrentCourseNumber = 1;
        f.session.settings.UsgaMethod.set("Y");
        EXPECT_TRUE(f.session.openCompetition("LEAGUE.REC"));
        f.session.CompetitionPath = "LEAGUE.REC";
    }

    // A player with these differentials, slot 1 first, and the index the handicap update
    // gives them.
    void addPlayer(const char* name, const std::vector<float>& diffs) {
        PlayerRecord p = blankPlayerRecord();
        p.PlayerName.set(name);
        for (std::size_t i = 0; i < diffs.size(); ++i) {
            p.RoundScores[i] = 90;
            p.RoundDifferentials[i] = diffs[i];
            p.RoundDates[i].set("06-" + std::to_string(10 + i) + "-26");
        }
        p.GamesPlayed = static_cast<std::int16_t>(diffs.size());
        updateAfterEdit(p, f.session.currentCourse(), HandicapMethod::Usga);
        EXPECT_TRUE(f.session.competitionFile.append(p));
    }

    ReviewWindow* openAndPick(const QString& name) {
        ReviewWindow* w = test::openReview(f);
        test::pickReviewPlayer(f, w, name);
        return w;
    }

    // Grid rows (1 to 20) shown as counting toward the index.
    std::vector<int> markedRows(ReviewWindow* w) {
        auto* grid = f.child<QTableWidget>(w, "Grid1");
        std::vector<int> rows;
        for (int r = 0; r < grid->rowCount(); ++r) {
            const bool bold = grid->item(r, 0)->font().bold();
            // Every cell of a row carries the same mark.
            for (int c = 1; c < 4; ++c) EXPECT_EQ(grid->item(r, c)->font().bold(), bold) << r << "," << c;
            if (bold) rows.push_back(r + 1);
        }
        return rows;
    }
    QString indexLine(ReviewWindow* w) {
        return f.child<QLabel>(w, "IndexLine")->text().replace(QChar(0xa0), QLatin1Char(' '));
    }

    WindowFixture f;
};

const std::vector<float> kTwelve = {14, 11, 9, 16, 11, 18, 9, 20, 13, 11, 15, 17};

TEST_F(ReviewIndexTest, TwelveRoundsShowWhichCountInHistoryAndSortedOrder) {
    addPlayer("BROWN", kTwelve);
    ReviewWindow* w = openAndPick("BROWN");
    EXPECT_EQ(markedRows(w), (std::vector<int>{2, 3, 5, 7}));
    EXPECT_EQ(indexLine(w),
              QString::fromUtf8("Index 9.6 (USGA): the lowest 4 of 12 differentials, averaged, × 0.96"));

    // Sorted, the counting rounds are the top rows; the third 11 (slot 10) misses the cut.
    f.child<QPushButton>(w, "SSCommand2")->click();
    EXPECT_EQ(markedRows(w), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(w->slotOfRow(5), 10);
    EXPECT_FALSE(indexLine(w).isEmpty());
}

TEST_F(ReviewIndexTest, MarksFollowAnEditedRound) {
    addPlayer("BROWN", kTwelve);
    ReviewWindow* w = openAndPick("BROWN");
    auto* grid = f.child<QTableWidget>(w, "Grid1");
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(9, 1)).center());
    ASSERT_EQ(w->pickedRow(), 10);
    // 80 on rating 71.2 and slope 125 is a differential of 8.0, the new lowest.
    f.child<QLineEdit>(w, "Text1_0")->setText("80");
    f.child<QPushButton>(w, "SSCommand1")->click();
    EXPECT_EQ(markedRows(w), (std::vector<int>{2, 3, 7, 10}));
    EXPECT_EQ(indexLine(w),
              QString::fromUtf8("Index 8.8 (USGA): the lowest 4 of 12 differentials, averaged, × 0.96"));

    // Removing a counting round moves the rows up, and the marks with them.
    f.child<QLineEdit>(w, "Text1_0")->clear();
    f.child<QPushButton>(w, "SSCommand1")->click();
    EXPECT_EQ(markedRows(w), (std::vector<int>{2, 3, 5, 7}));
    EXPECT_TRUE(indexLine(w).contains("of 11 differentials"));
}

TEST_F(ReviewIndexTest, FewRoundsAndTheOtherMethod) {
    f.session.settings.UsgaMethod.set("N");
    addPlayer("ADAMS", {10, 11, 12});
    addPlayer("BROWN", {12.0f, 8.3f, 15.1f, 8.3f, 20.0f});
    ReviewWindow* w = openAndPick("ADAMS");
    EXPECT_TRUE(markedRows(w).empty());
    EXPECT_EQ(indexLine(w), "No index yet: 3 of 5 rounds");

    auto* combo = f.child<QComboBox>(w, "Combo1");
    const int i = combo->findText("BROWN");
    combo->setCurrentIndex(i);
    emit combo->activated(i);
    EXPECT_EQ(markedRows(w), (std::vector<int>{2}));
    EXPECT_EQ(indexLine(w),
              QString::fromUtf8("Index 7.9 (RCGA): the lowest 1 of 5 differentials, averaged, × 0.96"));
}

}  // namespace
}  // namespace parvane

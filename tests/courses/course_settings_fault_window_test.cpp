// The course settings window's saves and deletions walked through every fault the file
// operations can meet: the user is told exactly when Courses.fpl is left as it was, the
// list shows the settings the file holds, the working setting is the file's, and what was
// typed stays in the boxes after a failed save.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "courses/course_rules.h"
#include "courses/course_settings_window.h"
#include "support/fault_walk.h"
#include "support/ui/window_walk.h"

namespace parvane {
namespace {

namespace fs = std::filesystem;
using test::FaultWalk;

CourseRecord setting(const char* name, std::int16_t par) {
    CourseRecord c = blankCourseRecord();
    c.CourseName.set(name);
    c.Pars.fill(par);
    c.TotalPar = static_cast<std::int16_t>(18 * par);
    for (int i = 0; i < 18; ++i)
        c.HandicapHoles[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(i + 1);
    c.Slopes = {113, 113, 113};
    return c;
}

struct CourseWindowWalk : ::testing::Test {
    test::WalkedContext app;
    CourseSettingsWindow* w = nullptr;

    void build(const fs::path& folder) {
        {
            RecordFile<CourseRecord> courses;
            ASSERT_TRUE(courses.open(folder / "Courses.fpl"));
            for (const auto& c : {setting("ASH", 4), setting("BIRCH", 3), setting("CEDAR", 5)})
                ASSERT_TRUE(courses.append(c));
            RecordFile<CourseRecord> old;
            ASSERT_TRUE(old.open(folder / "courses.bak"));
            ASSERT_TRUE(old.append(setting("EARLIER", 4)));
            RecordFile<PlayerRecord> league;
            ASSERT_TRUE(league.open(folder / "LEAGUE.REC"));
            PlayerRecord p = blankPlayerRecord();
            p.PlayerName.set("ADAMS");
            p.CourseNumber = 3;
            ASSERT_TRUE(league.append(p));
        }
        app.start(folder);
        w = app.show(new CourseSettingsWindow(*app.ctx));
    }
    QLineEdit* box(const QString& name) { return w->findChild<QLineEdit*>(name); }
    void typeAndLeave(const QString& name, const QString& keys) {
        QLineEdit* b = box(name);
        b->setFocus();
        b->clear();
        QTest::keyClicks(b, keys);
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(b, &out);
    }
    void click(const char* name) { w->findChild<QPushButton*>(QString::fromLatin1(name))->click(); }
    // What a setting needs besides its pars: stroke indexes and the nines' ratings and slopes.
    void typeIndexesAndRatings() {
        for (int i = 0; i < 18; ++i) typeAndLeave(QStringLiteral("Text2_%1").arg(i), QString::number(i + 1));
        for (int i : {0, 2}) typeAndLeave(QStringLiteral("Text3_%1").arg(i), "35.6");
        for (int i : {1, 3}) typeAndLeave(QStringLiteral("Text3_%1").arg(i), "125");
    }
    bool told(const char* start) const {
        for (const QString& t : app.prompter.shown)
            if (t.startsWith(QString::fromLatin1(start))) return true;
        return false;
    }
    // The list shows the settings Courses.fpl holds now, read afresh.
    void expectListAsStored(const fs::path& folder) {
        Session fresh(folder);
        ASSERT_TRUE(fresh.OpenDataFiles().coursesOpened);
        QStringList want, shown;
        for (const std::string& line : courseSettingLines(fresh)) want << QString::fromLatin1(line.c_str());
        auto* list = w->findChild<QComboBox*>(QStringLiteral("Combo1"));
        for (int i = 0; i < list->count(); ++i) shown << list->itemText(i);
        EXPECT_EQ(shown, want);
        EXPECT_EQ(app.session->CourseCount, fresh.CourseCount);
    }
    // A walk of one click on `button` after `prepare`, the user told of a failure by a box
    // beginning with `refusal`. The caller hands the walk's operations to the window's session.
    FaultWalk clickWalk(const char* button, const char* refusal, std::function<void()> prepare) {
        FaultWalk walk;
        walk.setUp = [this, prepare](const fs::path& folder) {
            build(folder);
            prepare();
            app.prompter.shown.clear();
        };
        walk.action = [this, button, refusal](const fs::path&) {
            click(button);
            return !told(refusal);
        };
        walk.primary = {"Courses.fpl"};
        return walk;
    }
    CourseRecord stored(const fs::path& folder, int n) {
        RecordFile<CourseRecord> f;
        CourseRecord r;
        EXPECT_TRUE(f.open(folder / "Courses.fpl"));
        EXPECT_TRUE(f.read(n, r));
        return r;
    }
};

TEST_F(CourseWindowWalk, UpdatingALoadedSetting) {
    FaultWalk walk = clickWalk("cmd5", "Setting Not Saved!", [&] {
        w->loadSetting(1);  // BIRCH, setting 2
        typeAndLeave("Text1_0", "5");
        typeIndexesAndRatings();
    });
    app.files = &walk.files;
    walk.check = [&](bool ok, const fs::path& folder) {
        expectListAsStored(folder);
        if (ok) {
            EXPECT_EQ(stored(folder, 2).Pars[0], 5);
        } else {
            // The setting stays loaded, the file keeps it as it was, the typed par stays.
            EXPECT_EQ(w->loadedSetting(), 2);
            EXPECT_EQ(stored(folder, 2).Pars[0], 3);
            EXPECT_EQ(box("Text1_0")->text(), "5");
        }
    };
    EXPECT_GT(walk.run(), 0);
    app.end();  // the session goes before the walk's operations it writes through
}

TEST_F(CourseWindowWalk, SavingANewSetting) {
    FaultWalk walk = clickWalk("cmd5", "Setting Not Saved!", [&] {
        typeAndLeave("Text4", "dogwood");  // "Adding New Setting. Clear Entries?" is answered yes
        for (int i = 0; i < 18; ++i) typeAndLeave(QStringLiteral("Text1_%1").arg(i), "4");
        typeIndexesAndRatings();
    });
    app.files = &walk.files;
    walk.check = [&](bool ok, const fs::path& folder) {
        expectListAsStored(folder);
        if (!ok) {
            EXPECT_EQ(box("Text4")->text(), "DOGWOOD");
            EXPECT_EQ(box("Text1_17")->text(), "4");
        }
    };
    EXPECT_GT(walk.run(), 0);
    app.end();  // the session goes before the walk's operations it writes through
}

TEST_F(CourseWindowWalk, DeletingASetting) {
    // "Delete Selected Course?" is answered OK.
    FaultWalk walk = clickWalk("cmd3", "Course Not Deleted!", [&] {
        w->findChild<QComboBox*>(QStringLiteral("Combo1"))->setCurrentIndex(1);  // BIRCH
    });
    app.files = &walk.files;
    walk.check = [&](bool ok, const fs::path& folder) {
        expectListAsStored(folder);
        // LEAGUE.REC follows CEDAR down to setting 2, or the user hears that it did not.
        RecordFile<PlayerRecord> league;
        PlayerRecord p;
        ASSERT_TRUE(league.open(folder / "LEAGUE.REC"));
        ASSERT_TRUE(league.read(1, p));
        if (ok && !told("These competition files could not be updated"))
            EXPECT_EQ(p.CourseNumber, 2);
        else
            EXPECT_EQ(p.CourseNumber, 3);
    };
    EXPECT_GT(walk.run(), 0);
    app.end();  // the session goes before the walk's operations it writes through
}

}  // namespace
}  // namespace parvane

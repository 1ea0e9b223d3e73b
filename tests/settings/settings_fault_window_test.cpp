// The settings window's Save and its closing (which saves) walked through every fault the
// file operations can meet: the user is told exactly when Settings.fpl is left as it was,
// the program then runs on the settings the file holds, and the boxes keep what was typed.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "settings/settings_window.h"
#include "storage/league_texts.h"
#include "support/fault_walk.h"
#include "support/ui/window_walk.h"

namespace parvane {
namespace {

namespace fs = std::filesystem;
using test::FaultWalk;

struct SettingsWindowWalk : ::testing::TestWithParam<bool> {
    test::WalkedContext app;
    SettingsWindow* w = nullptr;

    SettingsRecord stored(const fs::path& folder) {
        RecordFile<SettingsRecord> f;
        SettingsRecord r;
        EXPECT_TRUE(f.open(folder / "Settings.fpl"));
        EXPECT_TRUE(f.read(1, r));
        return r;
    }
};

TEST_P(SettingsWindowWalk, TheProgramRunsOnWhatSettingsFplHolds) {
    const bool byClosing = GetParam();
    FaultWalk walk;
    app.files = &walk.files;
    walk.setUp = [&](const fs::path& folder) {
        app.start(folder);
        w = app.show(new SettingsWindow(*app.ctx));
        w->findChild<QCheckBox*>(QStringLiteral("chk1"))->setChecked(true);
        w->findChild<QLineEdit*>(QStringLiteral("Text4_1"))->setText("6");
    };
    walk.action = [&](const fs::path&) {
        if (byClosing)
            w->close();  // a failure asks whether to close without saving: answered yes
        else
            w->findChild<QPushButton*>(QStringLiteral("cmd1"))->click();
        return app.prompter.shown.empty();
    };
    walk.primary = {"Settings.fpl"};
    walk.check = [&](bool ok, const fs::path& folder) {
        const SettingsRecord onFile = stored(folder);
        EXPECT_EQ(app.session->settings, onFile);
        EXPECT_EQ(onFile.QuotaPoints[1], ok ? 6 : 0);
        if (!ok && !byClosing) {
            EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("Text4_1"))->text(), "6");
        }
    };
    EXPECT_GT(walk.run(), 0);
    app.end();  // the session goes before the walk's operations it writes through
}

INSTANTIATE_TEST_SUITE_P(Ways, SettingsWindowWalk, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "Closing" : "Save"); });

// The league's options go to League.txt before Settings.fpl is written: whatever fault meets
// either, the user is told exactly when the save did not go through, and the boxes keep what
// was typed for the next try.
TEST(SettingsWindowOptionsWalk, AFailureOfEitherFileIsToldAndTheTypingKept) {
    FaultWalk walk;
    test::WalkedContext app;
    app.files = &walk.files;
    SettingsWindow* w = nullptr;
    walk.setUp = [&](const fs::path& folder) {
        app.start(folder);
        w = app.show(new SettingsWindow(*app.ctx));
        w->findChild<QLineEdit*>(QStringLiteral("Entry"))->setText("15");
        w->findChild<QLineEdit*>(QStringLiteral("Text4_1"))->setText("6");
    };
    walk.action = [&](const fs::path&) {
        w->findChild<QPushButton*>(QStringLiteral("cmd1"))->click();
        return app.prompter.shown.empty();
    };
    walk.primary = {"Settings.fpl"};
    walk.check = [&](bool ok, const fs::path& folder) {
        std::vector<std::uint8_t> bytes;
        const bool kept = fileops::readWholeFile(folder / kLeagueTextsFileName, bytes) &&
                          decodeLeagueTexts(bytes) && decodeLeagueTexts(bytes)->options.EntryCents == 1500;
        if (ok) {
            EXPECT_TRUE(kept);
        } else {
            // "15", or "15.00" as League.txt took it before Settings.fpl refused
            EXPECT_EQ(amountOf(w->findChild<QLineEdit*>(QStringLiteral("Entry"))->text().toStdString()),
                      1500);
            EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("Text4_1"))->text(), "6");
        }
    };
    EXPECT_GT(walk.run(), 0);
    app.end();  // the session goes before the walk's operations it writes through
}

}  // namespace
}  // namespace parvane

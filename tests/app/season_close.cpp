// The stages of the season walk after its last game day: the season totals, everyone's
// player report, and a backup and restore.
#include "app/season_fixture.h"
#include "competition/season_update.h"

namespace parvane::season {

void Season::checkSeason() {
    SettingsRecord settings;
    ASSERT_TRUE(f.session.settingsFile.read(1, settings));
    EXPECT_EQ(settings.GamesInSeason, 3);
    // Game by game, from the three days above (nets of the last look of each format):
    //   ADAMS  gross 82 + 80 + 86 = 248, net 72 + 70 + 76 = 218.
    //   JONES  Callaway 79 + 0 + 79 = 158, Hidden Hole 74 + 0 + 74 = 148: the total alone of
    //          day 2 is no round of these formats.
    //   KING   Hidden Hole 72 + 72 = 144: his front nine of day 3 is a game played with no
    //          figure in this eighteen-hole league.
    //   CLARK  net quota 41 a day (16 pars, a birdie, net 5 strokes: see day 1) = 123.
    const PlayerRecord adams = stored(1), jones = stored(10), king = stored(11), clark = stored(3);
    EXPECT_EQ(adams.SeasonGross[0], 82);
    EXPECT_EQ(adams.SeasonGross[1], 80);
    EXPECT_EQ(adams.SeasonGross[2], 86);
    EXPECT_EQ(roundHalfEven(adams.SeasonGrossTotal), 248);
    EXPECT_EQ(roundHalfEven(adams.SeasonNetTotal), 218);
    EXPECT_EQ(jones.SeasonCallawayTotal, 158);
    EXPECT_EQ(jones.SeasonHiddenHoleTotal, 148);
    EXPECT_EQ(king.SeasonHiddenHoleTotal, 144);
    EXPECT_EQ(king.SeasonGross[2], 0);
    EXPECT_TRUE(playedOtherLength(king, 2));
    EXPECT_EQ(clark.SeasonQuotaNetTotal, 123);

    // The season results. Standard, gross: most games with a figure first, then lowest first,
    // the games and the net total beside it. The nines (BAKER's day 2, KING's and FOX's day 3)
    // give no figure, so those three have two games:
    //   IVES 71 + 73 + 71 = 215 (212), CLARK 216 (201) and EVANS 216 (207) share the second
    //   place, LANE 74 + 75 + 74 = 223 (202), ..., JONES 114 + 115 + 114 = 343 (84 + 85 + 84 =
    //   253); then KING 85 + 85 = 170 (73 + 73 = 146), BAKER 93 + 91 = 184, FOX 206.
    const Rows standard = shown(1, 1, 4);
    ASSERT_EQ(standard.size(), 12u);
    EXPECT_EQ(standard[0], "1||IVES, IDA|215|3|212");
    EXPECT_EQ(standard[1], "T2||CLARK, CAL|216|3|201");  // level on games and total: one place
    EXPECT_EQ(standard[2], "T2||EVANS, ED|216|3|207");
    EXPECT_EQ(standard[3], "4||LANE, LOU|223|3|202");
    EXPECT_EQ(standard[6], "7||ADAMS, ANN|248|3|218");
    EXPECT_EQ(standard[8], "9||JONES, JO|343|3|253");
    EXPECT_EQ(standard[9], "10||KING, KIT|170|2|146");
    EXPECT_EQ(standard[11], "12||FOX, FAY|206|2|158");
    // On paper each player's games follow his name, then the two totals.
    const QString standardPrinted = printed(1, 1, 4);
    EXPECT_TRUE(standardPrinted.contains(QRegularExpression("ADAMS, ANN\\s+82  80  86\\s+248\\s+218")))
        << standardPrinted.toStdString();
    // Callaway, always net: JONES' day of a total alone is no Callaway game, and a nine gives
    // no figure, so the two-game players rank after everyone's three: IVES 214 first; then
    // KING 74 + 74 = 148, BAKER 77 + 78 = 155, FOX 78 + 78 = 156, JONES 158.
    const Rows callaway = shown(2, 2, 4);
    ASSERT_EQ(callaway.size(), 12u);
    EXPECT_EQ(callaway[0], "|1|IVES, IDA|0|3|214");
    EXPECT_EQ(callaway[8], "|9|KING, KIT|0|2|148");
    EXPECT_EQ(callaway[9], "|10|BAKER, BOB|0|2|155");
    EXPECT_EQ(callaway[10], "|11|FOX, FAY|0|2|156");
    EXPECT_EQ(callaway[11], "|12|JONES, JO|0|2|158");
    // Quota points, net, most first: CLARK 41 x 3 = 123; DAVIS 39 + 42 + 41 = 122 and LANE
    // 41 + 40 + 41 = 122 share the second place; GRAY 39 + 42 + 39 = 120 is fourth.
    const Rows quota = shown(4, 2, 4);
    ASSERT_GE(quota.size(), 4u);
    EXPECT_EQ(quota[0], "|1|CLARK, CAL|123||123");
    EXPECT_EQ(quota[1], "|T2|DAVIS, DEB|122||122");
    EXPECT_EQ(quota[2], "|T2|LANE, LOU|122||122");
    EXPECT_EQ(quota[3], "|4|GRAY, GUS|120||120");
    // Hidden Hole: EVANS 213 first of the three-game players; of the two-game ones KING
    // 72 + 72 = 144, JONES 148, BAKER 149, FOX 156.
    const Rows hidden = shown(5, 2, 4);
    ASSERT_EQ(hidden.size(), 12u);
    EXPECT_EQ(hidden[0].substr(0, 14), "|1|EVANS, ED|0");
    EXPECT_EQ(hidden[8], "|9|KING, KIT|0|2|144");
    EXPECT_EQ(hidden[9], "|10|JONES, JO|0|2|148");
}

// Everyone's player report from the review window: with no player shown, Print asks
// "Print all Players?" and prints every player with rounds in file order under one title.
void Season::printEveryonesReport() {
    scor->runCommand(MainWindow::Command::ScoresHandicaps);
    LeagueDriver::settle();
    QFile::remove(f.printDialogs.path());
    f.prompter.expect("Print all Players?", kAttention, Buttons::YesNo, Icon::Question, Answer::Yes);
    d.click(win::hcpp, "SSCommand3");
    EXPECT_TRUE(f.prompter.done());
    const QString report = d.printedText();
    d.click(win::hcpp, "SSCommand4");
    LeagueDriver::settle();

    EXPECT_EQ(report.count("Parvane ~ By Brackwell"), 1) << report.toStdString();
    EXPECT_TRUE(report.contains(QRegularExpression("Parvane ~ By Brackwell +12-20-2026\\n")));
    // ADAMS after day 3 (see there): ESC limit 2, five games, index 7.2, course handicap 8;
    // his history newest first: 11.3 (day 3), 7.6 (day 2), 9.5 (day 1), 15.0 (88), 16.8 (90).
    EXPECT_TRUE(report.contains(QRegularExpression(
        "^ +ADAMS, ANN +ESC: 2  GAMES:  5 HCINDEX:  7\\.2   HCAP:  8$", QRegularExpression::MultilineOption)))
        << report.toStdString();
    EXPECT_TRUE(report.contains(QRegularExpression(
        "12-20-2026  11\\.3   12-20-2026   7\\.6   12-20-2026   9\\.5   12-20-2026  15\\.0\\n"
        " +12-20-2026  16\\.8\\n")))
        << report.toStdString();
    // Every player has rounds: each is listed once, in file order.
    qsizetype last = -1;
    for (const Player& p : kPlayers) {
        const QString name = QString::fromLatin1(p.name).toUpper();
        EXPECT_EQ(report.count(name), 1) << p.name;
        EXPECT_GT(report.indexOf(name), last) << p.name;
        last = report.indexOf(name);
    }
}

void Season::backupAndRestore() {
    const QString backupFolder = QString::fromStdString(m_backup.string());
    auto typeFolder = [&] {
        d.control<QRadioButton>(win::sav, "opt3")->click();
        auto* box = d.control(win::sav, "Text1");
        box->clear();
        WindowFixture::type(box, backupFolder);
    };

    // A backup of the three data files into a folder.
    const auto league = f.folder.bytes("SUMMER.REC");
    scor->runCommand(MainWindow::Command::SaveFiles);
    LeagueDriver::settle();
    EXPECT_EQ(d.window(win::sav)->windowTitle(), "Backup Files");
    typeFolder();
    // With them go the league's texts and the three nights the season kept.
    f.prompter.expectNotice("Backed up 7 files to " + backupFolder + ".", "Backup Files", Icon::Information);
    d.click(win::sav, "cmd1");
    EXPECT_TRUE(f.prompter.done());
    d.click(win::sav, "cmd2");
    LeagueDriver::settle();
    EXPECT_EQ(f.folder.bytes("backup/SUMMER.REC"), league);
    EXPECT_TRUE(fs::exists(m_backup / "courses.fpl"));
    EXPECT_TRUE(fs::exists(m_backup / "settings.fpl"));
    int nights = 0;
    for (const auto& e : fs::directory_iterator(m_backup)) nights += e.path().extension() == ".night";
    EXPECT_EQ(nights, 3);

    // A slip: the season is cleared by mistake.
    scor->runCommand(MainWindow::Command::ClearAllScores);
    LeagueDriver::settle();
    d.control<QCheckBox>(win::clrs, "Chk1")->setChecked(true);
    d.control<QCheckBox>(win::clrs, "chk2")->setChecked(false);
    d.control<QCheckBox>(win::clrs, "chk3")->setChecked(true);
    f.prompter.expect(clearScoresQuestion(QStringLiteral("SUMMER.REC"), f.session.countPlayers()), kAttention,
                      Buttons::YesNo, Icon::Question, Answer::Yes);
    f.prompter.expect("This Clears Seasonal Totals. Are you Sure?", kAttention, Buttons::YesNo,
                      Icon::Question, Answer::Yes);
    f.prompter.expectNotice("0 rounds cleared; season cleared for 12 players", kAttention, Icon::Information);
    d.click(win::clrs, "Command3");
    d.click(win::clrs, "SSCommand1");
    LeagueDriver::settle();
    EXPECT_EQ(stored(1).SeasonGrossTotal, 0);

    // The restore brings the season back, whole.
    scor->runCommand(MainWindow::Command::RestoreFiles);
    LeagueDriver::settle();
    EXPECT_EQ(d.window(win::sav)->windowTitle(), "Restore Files");
    typeFolder();
    f.prompter.expect("This will overprint your current files!", "Warning!", Buttons::OkCancel,
                      Icon::Critical, Answer::Ok);
    f.prompter.expect("Are You Sure?", kAttention, Buttons::OkCancel, Icon::Critical, Answer::Ok);
    // The clear changed both files after the backup: they are named before they are replaced.
    f.prompter.expect(
        "Changed in the league folder after this backup was made: Settings.fpl, SUMMER.REC. "
        "Replace them with the backup copies? No restores the other files and keeps these "
        "as they are.",
        "Warning!", Buttons::YesNoCancel, Icon::Exclamation, Answer::Yes);
    f.prompter.expectNotice("Restored 4 files from " + backupFolder + ".", "Restore Files",
                            Icon::Information);
    d.click(win::sav, "cmd1");
    EXPECT_TRUE(f.prompter.done());
    d.click(win::sav, "cmd2");
    LeagueDriver::settle();
    EXPECT_EQ(f.folder.bytes("SUMMER.REC"), league);
    EXPECT_EQ(roundHalfEven(stored(1).SeasonGrossTotal), 248);
    SettingsRecord settings;
    ASSERT_TRUE(f.session.settingsFile.read(1, settings));
    EXPECT_EQ(settings.GamesInSeason, 3);
    // The restored files are the ones the windows work on.
    EXPECT_EQ(f.session.CurrentCourseNumber, 2);
    EXPECT_EQ(f.session.countPlayers(), 12);
}

}  // namespace parvane::season

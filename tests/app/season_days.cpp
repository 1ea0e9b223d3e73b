// The stages of the season walk up to the end of each game day: setting up the league, and
// every result of each day shown and printed.
#include "app/season_fixture.h"

namespace parvane::season {

void Season::setUpLeague() {
    const QString tcrs = win::tcrs, tfil = win::tfil, jadd = win::jadd, dflt = win::dflt;

    // Program settings: handicaps computed (USGA); Hidden Hole on holes 3, 5, 7, 12, 14, 16
    // with a multiplier of 2.5; the quota points left as shown: 0, 1, 2, 3, 4, 5 for double
    // bogey, bogey, par, birdie, eagle, double eagle.
    scor->runCommand(MainWindow::Command::DefaultSettings);
    LeagueDriver::settle();
    d.control<QCheckBox>(dflt, "chk4")->setChecked(true);
    const char* hidden[] = {"3", "5", "7", "12", "14", "16"};
    for (int i = 0; i < 6; ++i) d.typeAndLeave(dflt, QStringLiteral("Text2_%1").arg(i), hidden[i]);
    d.typeAndLeave(dflt, "text3", "2.5");
    d.click(dflt, "SSCommand1");
    LeagueDriver::settle();
    SettingsRecord settings;
    ASSERT_TRUE(f.session.settingsFile.read(1, settings));
    EXPECT_TRUE(settings.CalculateHandicaps.is('Y'));
    EXPECT_FLOAT_EQ(settings.HandicapMultiplier, 2.5f);
    EXPECT_EQ(settings.HiddenHoles[5], 16);
    EXPECT_EQ(settings.QuotaPoints[2], 2);

    // Two course settings.
    scor->runCommand(MainWindow::Command::CourseSettings);
    LeagueDriver::settle();
    d.typeAndLeave(tcrs, "Text4", "pine valley");
    for (int i = 0; i < 18; ++i) {
        d.typeAndLeave(tcrs, QStringLiteral("Text1_%1").arg(i), "4");
        d.typeAndLeave(tcrs, QStringLiteral("Text2_%1").arg(i), QString::number(i + 1));
    }
    d.typeAndLeave(tcrs, "Text3_0", "34.0");
    d.typeAndLeave(tcrs, "Text3_1", "113");
    d.typeAndLeave(tcrs, "Text3_2", "35.0");
    d.typeAndLeave(tcrs, "Text3_3", "113");
    d.click(tcrs, "cmd5");
    // The first setting's entries stay in the form as the start of the next one; start afresh.
    f.prompter.expect("Adding New Setting. Clear Entries?", kAttention, Buttons::YesNo, Icon::Question,
                      Answer::Yes);
    d.typeCourseSetting("oaks white", kOaksPars, kOaksIndex, {"35.6", "121", "36.1", "124"});
    d.click(tcrs, "cmd4");
    LeagueDriver::settle();
    f.session.countCourses();
    ASSERT_EQ(f.session.CourseCount, 2);
    CourseRecord oaks;
    ASSERT_TRUE(f.session.coursesFile.read(2, oaks));
    EXPECT_EQ(oaks.CourseName.trimmed(), "OAKS WHITE");
    EXPECT_EQ(oaks.TotalPar, 72);
    EXPECT_FLOAT_EQ(oaks.Ratings[2], 71.7f);
    EXPECT_EQ(oaks.Slopes[2], 123);

    // A new competition file; the course list offers OAKS WHITE first (sorted by name).
    scor->runCommand(MainWindow::Command::SelectFile);
    LeagueDriver::settle();
    EXPECT_TRUE(d.control<QComboBox>(tfil, "Combo1")->currentText().startsWith("OAKS WHITE"));
    d.typeAndLeave(tfil, "Text1", "summer");
    d.click(tfil, "Cmd3");
    LeagueDriver::settle();
    ASSERT_TRUE(f.folder.exists("SUMMER.REC"));
    EXPECT_EQ(f.session.CurrentCourseNumber, 2);

    // Twelve players.
    scor->runCommand(MainWindow::Command::AddEditPlayers);
    LeagueDriver::settle();
    for (const Player& p : kPlayers) {
        d.control<QComboBox>(jadd, "Combo1")->setCurrentIndex(p.group - 1);
        WindowFixture::type(d.control(jadd, "Text1"), p.name);
        WindowFixture::type(d.control(jadd, "Text2"), p.index);
        d.click(jadd, "Command3");
    }
    d.click(jadd, "Command1");
    LeagueDriver::settle();
    ASSERT_EQ(f.session.countPlayers(), 12);
    const int courseHandicaps[12] = {10, 20, 5, 14, 3, 24, 8, 17, 1, 30, 12, 7};
    for (int k = 0; k < 12; ++k) {
        const PlayerRecord p = stored(k + 1);
        EXPECT_EQ(p.CourseHandicap, courseHandicaps[k]) << kPlayers[k].name;
        EXPECT_EQ(p.GroupNumber, kPlayers[k].group) << kPlayers[k].name;
    }
    // ESC limits of players without a round: the nine-hole USGA table (nothing tells the
    // length of the next round): CH 10-14 -> 8, 20-24 -> 10, 5-9 -> 7; 25 and above leave the
    // cleared record's 0, which a save then reads as the eighteen-hole maximum (30-39 -> 9).
    EXPECT_EQ(stored(1).EscLimit, 8);
    EXPECT_EQ(stored(2).EscLimit, 10);
    EXPECT_EQ(stored(3).EscLimit, 7);
    EXPECT_EQ(stored(10).EscLimit, 0);

    // The file is tied to OAKS WHITE: chosen again in the file list and confirmed, every
    // record takes course 2.
    scor->runCommand(MainWindow::Command::SelectFile);
    LeagueDriver::settle();
    auto* files = d.control<QListWidget>(tfil, "File1");
    const auto found = files->findItems("SUMMER.REC", Qt::MatchFixedString);
    ASSERT_EQ(found.size(), 1);
    files->setCurrentItem(found[0]);
    emit files->itemClicked(found[0]);
    d.click(tfil, "Cmd3");
    LeagueDriver::settle();
    ASSERT_TRUE(scor->isLoaded());
    for (int k = 1; k <= 12; ++k) EXPECT_EQ(stored(k).CourseNumber, 2);
}

void Season::typeDayOne() {
    // ADAMS first hands in two earlier cards, totals alone: 90 and 88. A player has one
    // current round, so each card is cleared before the next one (typed over, it would
    // replace the card before it in the history).
    scor->activate();
    for (int card : {90, 88}) {
        d.typeTotal(ADAMS, card);
        d.pickPlayer(ADAMS);
        f.prompter.expect("Clear Score?", kAttention, Buttons::YesNo, Icon::Question, Answer::Yes);
        d.click(win::scor, "cmd2");
    }
    typeDay(kDay1);
    EXPECT_EQ(f.prompter.beeps(), 12);  // hole 18 moves on to Save with a beep, once a round
}

void Season::playUpTo(int day) {
    ASSERT_NO_FATAL_FAILURE(setUpLeague());
    typeDayOne();
    const Round(*const later[])[12] = {&kDay2, &kDay3};
    for (int game = 1; game < day; ++game) {
        lastQuotaLookNet();
        rollIntoSeason(QStringLiteral("Game %1 added for 12 players; 12 rounds cleared").arg(game));
        typeDay(*later[game - 1]);
    }
}

// Format, group method and the words of the grid caption and the printed heading.
struct Selection {
    int type, group;
    const char* caption;  // after "Gross" or "Net"
    const char* heading;  // after the banner
};
const Selection kSelections[] = {
    {1, 1, " Sort -  Standard  Individual", " STANDARD  INDIVIDUAL"},
    {1, 3, " Sort -  Standard  In Group", " STANDARD  IN GROUP"},
    {2, 1, " Sort -  Callaway  Individual", " CALLAWAY  INDIVIDUAL"},
    {2, 3, " Sort -  Callaway  In Group", " CALLAWAY  IN GROUP"},
    {3, 1, " Skins Competition  Individual", " SKINS INDIVIDUAL"},
    {3, 2, " Skins Competition  Individual", " SKINS INDIVIDUAL"},
    {3, 3, " Skins Competition  In Group", " SKINS IN GROUP"},
    {3, 4, " Skins Competition  Individual", " SKINS INDIVIDUAL"},
    {4, 1, " Quota Points  Individual ", " QUOTA POINTS INDIVIDUAL"},
    {4, 2, " Sort - Quota Points  Group Total ", " QUOTA POINTS  GROUP TOTAL"},
    {4, 3, " Quota Points  In Group ", " QUOTA POINTS IN GROUP"},
    {5, 1, " Sort -  Hidden Hole  Individual", " HIDDEN HOLE  INDIVIDUAL"},
    {5, 3, " Sort -  Hidden Hole  In Group", " HIDDEN HOLE  IN GROUP"},
    {1, 2, " Sort - Standard  Group Total ", " STANDARD  GROUP TOTAL      12-20-2026"},
    {2, 2, " Sort - Callaway Group Total ", " CALLAWAY GROUP TOTAL   12-20-2026"},
    {5, 2, " Sort - Hidden Hole Group Total ", " HIDDEN HOLE GROUP TOTAL   12-20-2026"},
    {6, 1, " Sort - Best Ball  Group Total ", " BEST BALL  GROUP TOTAL      12-20-2026"},
    {6, 2, " Sort - Best Ball  Group Total ", " BEST BALL  GROUP TOTAL"},
    {6, 3, " Sort - Best Ball  Group Total ", " BEST BALL  GROUP TOTAL"},
    {6, 4, " Sort - Best Ball  Group Total ", " BEST BALL  GROUP TOTAL"},
    {7, 1, " Match Play  Individual ", " MATCH PLAY  INDIVIDUAL   12-20-2026"},
    {7, 3, " Match Play  In Group ", " MATCH PLAY  IN GROUP"},
    {7, 2, " Match Play  Group v Group ", " MATCH PLAY  GROUP V GROUP"},
    {1, 4, " Sort -  Standard Totals  Season ", " STANDARD TOTALS  SEASON   12-20-2026"},
    {2, 4, " Sort -  Callaway Totals  Season ", " CALLAWAY TOTALS  SEASON"},
    {4, 4, " Sort -  Quota Points Totals  Season ", " QUOTA POINTS TOTALS  SEASON"},
    {5, 4, " Sort -  Hidden Hole Totals  Season ", " HIDDEN HOLE TOTALS  SEASON"},
};

// The summary rows of a group result, in their ranked order.
Rows summaryRows(const Rows& rows) {
    Rows out;
    for (const std::string& r : rows)
        if (r.find("SUMMARY") != std::string::npos) out.push_back(r);
    return out;
}

void Season::showAndPrintEveryResult(int gamesInSeason) {
    // Each printout gets a file of its own, and all are read once the last is printed.
    const fs::path printouts = f.folder.path() / "printouts";
    fs::create_directories(printouts);
    struct Printed {
        const Selection* sel;
        int sort;
    };
    std::vector<Printed> printed;
    QStringList pdfs;
    const QString usualPdf = f.printDialogs.path();
    for (const Selection& sel : kSelections) {
        for (int sort : {1, 2}) {
            SCOPED_TRACE(::testing::Message()
                         << "format " << sel.type << " group method " << sel.group << " sort " << sort);
            const QString sortWord = sort == 1 ? "Gross" : "Net";
            const Result grid = run(sel.type, sort, sel.group, false);
            EXPECT_EQ(grid.caption, sortWord + sel.caption);
            // The season lists nobody before its first game; from then on both quota seasons
            // are there, whichever quota result was looked at last.
            const bool season = sel.group == 4 && sel.type != 3 && sel.type != 6;
            EXPECT_EQ(grid.rows.empty(), season && gamesInSeason == 0);
            pdfs << QString::fromStdString(
                (printouts / ("result" + std::to_string(pdfs.size()) + ".pdf")).string());
            f.printDialogs.setPath(pdfs.back());
            run(sel.type, sort, sel.group, true, false);
            f.printDialogs.setPath(usualPdf);
            printed.push_back({&sel, sort});
        }
    }
    const QStringList texts = LeagueDriver::printedTexts(pdfs);
    for (std::size_t i = 0; i < printed.size(); ++i) {
        const Selection& sel = *printed[i].sel;
        SCOPED_TRACE(::testing::Message() << "printed: format " << sel.type << " group method " << sel.group
                                          << " sort " << printed[i].sort);
        const QString& text = texts[static_cast<int>(i)];
        EXPECT_TRUE(text.contains(QStringLiteral("PARVANE ~ BY BRACKWELL") + sel.heading))
            << text.toStdString();
    }
    // Match play has no season: nothing runs, not even a grid, and the window says so.
    for (int group : {4}) {
        f.prompter.expectNotice(
            QStringLiteral("Match Play has no Multiple Rounds result: choose Individual or Within Groups."),
            kAttention);
        scor->runCommand(MainWindow::Command::SortedScores);
        LeagueDriver::settle();
        // From the last choice, on which the window opens, to Match Play by `group`.
        const parvane::Selection& now = f.session.selection;
        while (now.format != Format::MatchPlay)
            d.control<SpinButton>(win::tsrt, "SpinButton1")->upButton()->click();
        if (now.grouping == Grouping::SeasonPoints)
            d.control<SpinButton>(win::tsrt, "SpinButton3")->upButton()->click();
        while (number(now.grouping) != group)
            d.control<SpinButton>(win::tsrt, "SpinButton3")->upButton()->click();
        d.click(win::tsrt, "cmd1");
        LeagueDriver::settle();
        EXPECT_EQ(f.windows.find(win::disp), nullptr);
        d.click(win::tsrt, "cmd2");
        LeagueDriver::settle();
    }
}

void Season::checkDayOne() {
    // Standard, gross: the sums of the card; the two 72s are ordered by the countback, which
    // adds 0.02 x hole 18 + 0.01 x hole 17 + ...: EVANS' 4 on the 18th beats CLARK's 5.
    // Net = gross - course handicap (every handicap here is below 36, so the strokes on the
    // holes add up to it): IVES 71 - 1 = 70, CLARK 72 - 5 = 67, LANE 74 - 7 = 67, ...
    EXPECT_EQ(shown(1, 1, 1), (Rows{
                                  "1||IVES, IDA|71|1|70",
                                  "2||EVANS, ED|72|3|69",
                                  "3||CLARK, CAL|72|5|67",
                                  "4||LANE, LOU|74|7|67",
                                  "5||GRAY, GUS|77|8|69",
                                  "6||ADAMS, ANN|82|10|72",
                                  "7||DAVIS, DEB|83|14|69",
                                  "8||KING, KIT|85|12|73",
                                  "9||HILL, HAL|89|17|72",
                                  "10||BAKER, BOB|93|20|73",
                                  "11||FOX, FAY|103|24|79",
                                  "12||JONES, JO|114|30|84",
                              }));
    // On paper the gross ranking ends with the course statistics of the twelve cards.
    const QString standardPrinted = printed(1, 1, 1);
    EXPECT_TRUE(
        standardPrinted.contains(QRegularExpression("IVES, IDA\\s+4  4  3  4  5  4  4  3  5  36  4  4  3")))
        << standardPrinted.toStdString();
    EXPECT_TRUE(standardPrinted.contains("AVERAGE STROKES PER HOLE - PLAYERS: 12"));
    // Net: LANE's and CLARK's 67s part on the 16th (index 6): LANE (7 strokes) nets 4 there,
    // CLARK (5 strokes) 5, so LANE's countback is the smaller.
    const Rows net = shown(1, 2, 1);
    ASSERT_GE(net.size(), 2u);
    EXPECT_EQ(net[0], "|1|LANE, LOU|74|7|67");
    EXPECT_EQ(net[1], "|2|CLARK, CAL|72|5|67");

    // Callaway, from the table by adjusted gross; candidates are holes 1-16.
    //   HILL 89 (band 86-90, 4th: +1): worst 6, 6 -> 6 + 6 + 1 = 13; net 89 - 13 = 76.
    //   FOX 103 (band 101-105, 3rd: 0): worst 7, 7, 7 + half of 7 = 24.5 -> 24.51 -> 25; net 78.
    //   JONES 114, the 7 on the par-3 12th capped at 6 (double par reduction 1): adjusted 113
    //   (band 111-115, 3rd: 0): 8 + 8 + 7 + 7 + half of 7 = 33.5 -> 34; net 113 - 34 = 79.
    //   CLARK 72 and under: no deduction.
    const Rows callaway = shown(2, 2, 1);
    ASSERT_EQ(callaway.size(), 12u);
    EXPECT_EQ(callaway[0], "|1|IVES, IDA|71|0|71");
    EXPECT_EQ(callaway[1], "|T2|CLARK, CAL|72|0|72");  // equal 72.0 nets share the place
    EXPECT_EQ(callaway[8], "|9|HILL, HAL|89|13|76");
    EXPECT_EQ(callaway[10], "|11|FOX, FAY|103|25|78");
    EXPECT_EQ(callaway[11], "|12|JONES, JO|114|34|79");
    EXPECT_EQ(stored(10).DoubleParReduction, 1);
    EXPECT_NEAR(stored(10).CallawayNet, 79.067, 1e-9);  // 113 - 34 + 33.5 x 0.002
    const QString callawayPrinted = printed(2, 2, 1);
    EXPECT_TRUE(callawayPrinted.contains(QRegularExpression("JONES, JO +RED: 1")))
        << callawayPrinted.toStdString();

    // Skins, gross: a skin only where one player alone has the low score. Hole 5: CLARK's 4
    // (every other 5 or more); hole 8: EVANS' 2; hole 11: IVES' 4; hole 15: LANE's 2. Every
    // other hole has at least two at the low score.
    EXPECT_EQ(shown(3, 1, 1), (Rows{
                                  "5||CLARK, CAL|4||",
                                  "8||EVANS, ED|2||",
                                  "11||IVES, IDA|4||",
                                  "15||LANE, LOU|2||",
                              }));
    const QString skinsPrinted = printed(3, 1, 1);
    EXPECT_TRUE(skinsPrinted.contains(
        QRegularExpression("^ +5 +CLARK, CAL +4$", QRegularExpression::MultilineOption)))
        << skinsPrinted.toStdString();

    // Quota points (double bogey 0, bogey 1, par 2, birdie 3): IVES 17 pars and a birdie:
    // 34 + 3 = 37; CLARK 16 pars, a birdie, a bogey: 32 + 3 + 1 = 36. JONES scores no point
    // and is named under the ranking as not ranked. Group totals: group 3 = GRAY 31 + HILL 19
    // + IVES 37 = 87 ranks first.
    const Rows quota = shown(4, 1, 1);
    ASSERT_EQ(quota.size(), 13u);
    EXPECT_EQ(quota[0], "1||IVES, IDA|37||");
    EXPECT_EQ(quota[1], "T2||CLARK, CAL|36||");
    EXPECT_EQ(quota[11], "||Not ranked: no points — 1 player|||");
    EXPECT_EQ(quota[12], "||JONES, JO|||");
    const Rows quotaGroups = shown(4, 1, 2);
    ASSERT_GE(quotaGroups.size(), 4u);
    EXPECT_EQ(quotaGroups[3], "||SUMMARY GROUP  3|87||");

    // Hidden Hole on 3, 5, 7, 12, 14, 16, strokes over par capped at the par, times 2.5:
    //   HILL 1 + 1 + 1 + 0 + 1 + 1 = 5 -> 12.5 + 0.01 -> 13; net 89 - 13 = 76.
    //   JONES 2 + 3 + 2 + 3 (4 over on the par 3, capped) + 3 + 3 = 16 -> 40; net 74.
    //   EVANS 0 + 0 + 0 + 0 + 1 + 0 = 1 -> 2.51 -> 3; net 69 wins.
    const Rows hidden = shown(5, 2, 1);
    ASSERT_EQ(hidden.size(), 12u);
    EXPECT_EQ(hidden[0], "|1|EVANS, ED|72|3|69");
    EXPECT_EQ(hidden[8], "|9|JONES, JO|114|40|74");
    EXPECT_EQ(hidden[9], "|10|HILL, HAL|89|13|76");
}

void Season::checkDayTwo() {
    // JONES' total alone: net 115 - 30 = 85, no hole scores; it still counts as a round.
    // BAKER's front nine: 46; strokes on an 18-numbered course with CH 20 are 1 a hole plus
    // a second where 20 - 18 >= index: on the front nine only the 5th (index 1), 10 strokes,
    // net 36. It is ranked on its own under "Nine holes", never against the eighteens.
    const Rows standard = shown(1, 1, 1);
    ASSERT_EQ(standard.size(), 13u);
    EXPECT_EQ(standard[0], "1||EVANS, ED|72|3|69");
    EXPECT_EQ(standard[10], "11||JONES, JO|115|30|85");
    EXPECT_EQ(standard[11], "||Nine holes|||");
    EXPECT_EQ(standard[12], "1||BAKER, BOB|46|10 (20)|36");  // the ten strokes of his nine
    const PlayerRecord jones = stored(10);
    EXPECT_EQ(jones.RoundScores[0], 115);
    EXPECT_FLOAT_EQ(jones.RoundDifferentials[0], 39.8f);  // 43.3 x 0.91870 = 39.78

    // Callaway: BAKER's nine (adjusted 46, nine-hole table w1 + w2/4 - 0.5) = 6 + 1.5 - 0.5 = 7,
    // net 39, first of the nines. JONES' total alone has no holes to score: no Callaway round,
    // named under the ranking as not ranked (rather than a net of 0 that would win).
    const Rows callaway = shown(2, 2, 1);
    ASSERT_EQ(callaway.size(), 14u);
    EXPECT_EQ(callaway[10], "||Nine holes|||");
    EXPECT_EQ(callaway[11], "|1|BAKER, BOB|46|7|39");
    EXPECT_EQ(callaway[12], "||Not ranked: total only — 1 player|||");
    EXPECT_EQ(callaway[13], "||JONES, JO|||");
    EXPECT_EQ(stored(10).CallawayNet, 0);
    // Hidden Hole too stores no net for it, in place of the one its day-1 card left.
    EXPECT_FALSE(shown(5, 2, 1).empty());
    EXPECT_EQ(stored(10).HiddenHoleNet, 0);

    // Skins, gross: only the 16th has a lone low score, CLARK's 4.
    EXPECT_EQ(shown(3, 1, 1), (Rows{"16||CLARK, CAL|4||"}));
}

void Season::checkDayThree() {
    // ADAMS' fifth round gives his first computed index. 86 with a 9 on the 6th: CH 10 on an
    // eighteen-hole round is the eighteen-hole table's maximum hole score of 7 (the 8 the
    // record kept is the nine-hole table's): adjusted 84, differential 12.3 x 0.91870 =
    // 11.30 -> 11.3. The five differentials 16.8, 15.0, 9.5, 7.6 (80: 8.3 x 0.91870 = 7.63),
    // 11.3: the lowest one counts, t = 76, 76 x 0.96 = 72.96 -> 72 -> 7.2.
    // Course handicap 7.2 x 123/113 = 7.84 -> 8; ESC limit for CH 1-9 (18 holes) 2.
    const PlayerRecord adams = stored(1);
    EXPECT_EQ(adams.GamesPlayed, 5);
    EXPECT_EQ(adams.RoundScores[0], 84);
    EXPECT_FLOAT_EQ(adams.RoundDifferentials[0], 11.3f);
    EXPECT_FLOAT_EQ(adams.RoundDifferentials[1], 7.6f);
    EXPECT_FLOAT_EQ(adams.HandicapIndex, 7.2f);
    EXPECT_EQ(adams.CourseHandicap, 8);
    EXPECT_EQ(adams.EscLimit, 2);
    // The round itself was netted with the course handicap it was typed with: 86 - 10.
    EXPECT_EQ(roundHalfEven(adams.NetTotal), 76);
    // BAKER has three rounds only: his index stays as typed.
    EXPECT_FLOAT_EQ(stored(2).HandicapIndex, 18.4f);

    // Callaway of the two nines: KING's front 42 (3 x w1/4 + 0.5, worst 6) = 5, net 37; FOX's
    // back 48 (w1 + w2/2 - 1, worst of holes 10-17 7 and 6) = 7 + 3 - 1 = 9, net 39. ADAMS'
    // 9 on the par-4 6th counts 8 (double par reduction 1): adjusted 85 (band 81-85, 5th: +2),
    // worst 8 + half of 6 + 2 = 13, net 72.
    const Rows callaway = shown(2, 2, 1);
    ASSERT_EQ(callaway.size(), 13u);
    EXPECT_EQ(callaway[5], "|6|ADAMS, ANN|86|13|72");
    EXPECT_EQ(callaway[10], "||Nine holes|||");
    EXPECT_EQ(callaway[11], "|1|KING, KIT|42|5|37");
    EXPECT_EQ(callaway[12], "|2|FOX, FAY|48|9|39");
    EXPECT_EQ(stored(1).DoubleParReduction, 1);
    EXPECT_EQ(stored(1).CallawayDeduction, 13);

    // Skins, gross: only IVES' 4 on the par-5 11th stands alone.
    EXPECT_EQ(shown(3, 1, 1), (Rows{"11||IVES, IDA|4||"}));
}

void Season::checkGroupResultsOfDayOne() {
    // Best ball, gross: each hole the group's lowest score. Group 1 (ADAMS, BAKER, CLARK):
    //   front  4 4 3 4 4 4 4 3 5 = 35 (CLARK's card but for nothing lower elsewhere)
    //   back   4 5 3 4 4 3 5 4 4 = 36 (ADAMS' 4 on the 18th beats CLARK's 5)  -> 71.
    // Group 3 (GRAY, HILL, IVES) is IVES' card, 71; group 2 (EVANS' card) 72; group 4 73:
    // LANE's card 74 with KING's 4 on the 18th. Equal totals keep group order.
    const Rows bestBall = shown(6, 1, 1);
    const auto summaries = summaryRows(bestBall);
    EXPECT_EQ(summaries, (Rows{"||SUMMARY GROUP  1|71||", "||SUMMARY GROUP  3|71||",
                               "||SUMMARY GROUP  2|72||", "||SUMMARY GROUP  4|73||"}));
    // Standard group totals, gross: 3: 77 + 89 + 71 = 237; 1: 82 + 93 + 72 = 247;
    // 2: 83 + 72 + 103 = 258; 4: 114 + 85 + 74 = 273.
    EXPECT_EQ(summaryRows(shown(1, 1, 2)),
              (Rows{"||SUMMARY GROUP  3   CARDS: 3|237||", "||SUMMARY GROUP  1   CARDS: 3|247||",
                    "||SUMMARY GROUP  2   CARDS: 3|258||", "||SUMMARY GROUP  4   CARDS: 3|273||"}));
    // Callaway group totals, net (nets of day 1 above): 3: 72 + 76 + 71 = 219; 1: 74 + 77 + 72
    // = 223; 2: 74 + 72 + 78 = 224; 4: 79 + 74 + 72 = 225 with JONES' reduction of 1.
    // Hidden Hole group totals, net: 4: 74 + 72 + 71 = 217; 1: 74 + 73 + 72 = 219;
    // 2: 73 + 69 + 78 = 220; 3: 77 + 76 + 71 = 224.

    // Match play within groups, gross: every player against each of his group, a point a
    // hole won. Group 1: CLARK beats ADAMS on 1, 5, 6, 8, 9, 10, 11, 14, 15, 16 (10) and BAKER
    // on every hole but the 18th (17): 27. ADAMS beats BAKER on 1-5, 7, 12-14, 17, 18 (11) and
    // CLARK on the 18th: 12. BAKER wins no hole and is not listed.
    const Rows match = shown(7, 1, 3);
    ASSERT_GE(match.size(), 4u);
    EXPECT_EQ(match[0], "||GROUP 1|||");
    EXPECT_EQ(match[1], "1||CLARK, CAL|27||");
    EXPECT_EQ(match[2], "2||ADAMS, ANN|12||");
    EXPECT_EQ(match[3], "|||||");
}

}  // namespace parvane::season

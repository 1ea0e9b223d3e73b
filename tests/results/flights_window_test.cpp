/*
 * Opens the results selection window on a four-player competition and clicks its redraw button
 * twice, answering No and then Yes. The fixture writes the competition file and its options; the
 * test stores a first draw, lowers one player's index in the file, and compares the stored flights
 * after each click. The first draw must be stored before the index changes, or the No answer would
 * have no older draw to preserve.
 */
#include <gtest/gtest.h>

#include <QPushButton>

#include "app/window_factories.h"
#include "competition/flights_sidecar.h"
#include "results/night_flights.h"
#include "results/selection_window.h"
#include "storage/league_texts.h"
#include "support/core/league_file.h"
#include "support/ui/window_fixture.h"
#include "ui/window_ids.h"

namespace parvane {
namespace {

const QString kRedrawQuestion = QStringLiteral(
    "Draw tonight's flights again from the players' handicap indexes as they are now? Players may move to "
    "another flight, and every result shown tonight will be ranked in the new flights.");

// Four players in play in two flights: ANNE 5.0 and BOB 10.0, then CARL 15.0 and DORA 20.0.
struct FlightsWindow : ::testing::Test {
    test::WindowFixture f;
    FlightsWindow() {
        registerWindows(f.windows);
        Session& s = f.session;
        s.CompetitionPath = "LEAGUE.REC";
        EXPECT_TRUE(s.openCompetition("LEAGUE.REC"));
        LeagueTexts t;
        t.options.Flights = 2;
        EXPECT_TRUE(writeLeagueTexts(s, t));
        const std::pair<const char*, float> players[] = {
            {"ANNE", 5}, {"BOB", 10}, {"CARL", 15}, {"DORA", 20}};
        for (const auto& [name, index] : players) {
            PlayerRecord p = test::storedRound(name, 1, {.holes = test::allHoles(4)});
            p.HandicapIndex = index;
            EXPECT_TRUE(s.competitionFile.append(p));
        }
    }
    // Reads the draw back from the sidecar, not from the window. An unreadable sidecar gives an
    // empty map, which fails the comparison instead of crashing it.
    std::map<std::string, int> kept() {
        const auto k = readFlightsSidecar(f.session.resolve("LEAGUE.REC"));
        return k ? k->flightOf : std::map<std::string, int>{};
    }
};

TEST_F(FlightsWindow, RedrawFlightsAsksFirstThenDrawsFromTheIndexesOfNow) {
    ASSERT_TRUE(fixNightFlights(f.session, readLeagueTexts(f.session).options).stored);
    const std::map<std::string, int> first{{"ANNE", 1}, {"BOB", 1}, {"CARL", 2}, {"DORA", 2}};
    ASSERT_EQ(kept(), first);
    // DORA's round is posted: her index falls below everyone's.
    PlayerRecord dora;
    // Records count from 1 in the order the constructor appends them, so DORA is 4.
    ASSERT_TRUE(f.session.competitionFile.read(4, dora));
    dora.HandicapIndex = 1.0F;
    ASSERT_TRUE(f.session.competitionFile.write(4, dora));

    auto* w = qobject_cast<SelectionWindow*>(f.windows.open(win::tsrt));
    ASSERT_NE(w, nullptr);
    auto* redraw = f.child<QPushButton>(w, QStringLiteral("cmdFlights"));
    ASSERT_NE(redraw, nullptr);
    EXPECT_EQ(redraw->text(), QStringLiteral("Redraw &Flights"));

    // Lined up before the click, because click() runs the connected handler before it returns.
    f.prompter.expect(kRedrawQuestion, QStringLiteral("Attention"), Buttons::YesNo, Icon::Question,
                      Answer::No);
    redraw->click();
    EXPECT_EQ(kept(), first);

    f.prompter.expect(kRedrawQuestion, QStringLiteral("Attention"), Buttons::YesNo, Icon::Question,
                      Answer::Yes);
    f.prompter.expectNotice(QStringLiteral("Tonight's players are drawn again into 2 flights."),
                            QStringLiteral("Attention"), Icon::Information);
    redraw->click();
    // By index the order is now DORA 1.0, ANNE 5.0, BOB 10.0, CARL 15.0. Two flights of two put
    // DORA beside ANNE and push BOB down to the second.
    EXPECT_EQ(kept(), (std::map<std::string, int>{{"ANNE", 1}, {"BOB", 2}, {"CARL", 2}, {"DORA", 1}}));
}

}  // namespace
}  // namespace parvane

#pragma once

#include <QWidget>
#include <array>
#include <cstdint>
#include <memory>

#include "storage/selection.h"
#include "ui/app_context.h"
#include "ui/escape_key.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace parvane {

class ResultsWindow;
struct LeagueSnapshot;
struct PastNight;
struct RunReport;
class SpinButton;
class TipBar;

// The result selection window, tsrt: competition format, gross or net, grouping, and
// display or print. Continue runs the engine of the selection.
class SelectionWindow : public QWidget {
    Q_OBJECT
public:
    explicit SelectionWindow(AppContext& ctx, QWidget* parent = nullptr);

    // What each spin button stepped to, written in its panel: the competition format in pan1,
    // gross or net in pan2 (the grouping in pan3 is showGrouping's).
    void showFormat(Format format);
    void showBasis(Basis basis);
    void SetTip(int n);
    TipBar* tipBar() const { return m_tips; }

    // Continue: runs the engine of the selection.
    void runSelected();
    // Every run from now on reads this past night (read only, headed with its own date and
    // course) instead of the open file; null goes back to the open file.
    void showNight(std::shared_ptr<const PastNight> night);
    bool showsNight() const { return static_cast<bool>(m_night); }

private:
    void exitToMain();
    // pan3 from the selection as it stands.
    void showGrouping();
    void tellFiguresNotStored(const RunReport& report);
    // Steps the grouping selector; Season Points counts as Multiple Rounds, whose choice it is.
    void stepGrouping(bool up);
    // The Season Points box: offered beside Multiple Rounds only.
    void choosePoints(bool ticked);
    // Redraw Flights: tonight's flights drawn again from the indexes as they are now.
    void redrawFlights();
    ResultsWindow* resultsWindow(bool& created);

    AppContext& m_ctx;
    std::array<QLabel*, 3> m_labels{};  // Label1(0..2)
    QLabel* m_pan1 = nullptr;           // the format's caption
    QLabel* m_pan2 = nullptr;           // the basis: gross or net
    QLabel* m_pan3 = nullptr;           // the grouping's caption
    SpinButton* m_spin1 = nullptr;      // steps the format
    SpinButton* m_spin2 = nullptr;      // steps gross or net
    SpinButton* m_spin3 = nullptr;      // steps the grouping
    QCheckBox* m_points = nullptr;      // "Season Points", beside Multiple Rounds
    QRadioButton* m_display = nullptr;  // opt1(0)
    QRadioButton* m_print = nullptr;    // opt1(1)
    QPushButton* m_continue = nullptr;
    QPushButton* m_exit = nullptr;
    QPushButton* m_redraw = nullptr;  // "Redraw Flights"
    TipBar* m_tips = nullptr;
    std::shared_ptr<const PastNight> m_night;
    std::shared_ptr<const LeagueSnapshot> m_nightLeague;
    QLabel* m_nightLabel = nullptr;  // lblNight: which past night the runs read
    QPushButton* m_today = nullptr;  // cmdToday: back to the open file
};

}  // namespace parvane

#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "report/page_check.h"
#include "results/result_common.h"
#include "storage/league.h"
#include "storage/records.h"
#include "storage/selection.h"

namespace parvane {

class Session;
class Printout;
class ResultGrid;
struct NightPairings;

// Where a result goes: the results grid ("D") or the printer ("P").
enum class Output { Display, Print };

// What a run is given by its caller (the selection window, a test, the benchmark), built by
// member name.
struct EngineRun {
    // The league the run reads, once, and stores the format's figures in, once.
    Session& session;
    // The result asked for; the engine reads it from here, never from the session.
    Selection selection;
    Output output = Output::Display;
    // Display: the grid of the results window. Every run lays it out afresh, so nothing of
    // an earlier result stays in it.
    ResultGrid* grid = nullptr;
    // Print: shows the printer and font dialogs and returns the printout to lay out, or null
    // when the user cancelled (the run then ends quietly with no output).
    std::function<Printout*()> startprint = {};
    // Display: called once the grid is written, to show the results window.
    std::function<void(const std::string& caption)> showGrid = {};
    std::function<void()> beep = {};
    // A past night: the run reads this league instead of the session's, stores nothing of it,
    // and its printed heading and exports carry `nightHeading` (the night's date and course).
    const LeagueSnapshot* night = nullptr;
    ReportHeading nightHeading = {};
};

// The first word of a result's caption for the sort: "Gross" or "Net".
inline std::string modeWord(Basis basis) {
    return basis == Basis::Gross ? "Gross" : "Net";
}

// What an engine's computation sees of the run: the league as read and the selection. A
// computation stores nothing: the figures a format keeps in the records (and the hole
// averages of a gross printout) are left here, and the run commits them once it is done.
struct EngineInput {
    const LeagueSnapshot& league;
    Selection selection;
    std::function<void()> beep = {};
    // The run is worked out again after the commit of its figures failed: the file holds none
    // of them, so a pass that stores figures counts nobody.
    bool figuresLost = false;
    // Every player record as the passes that store figures left them (none until one did).
    mutable std::optional<std::vector<PlayerRecord>> figures = {};
    // The settings record with the hole averages of a gross printout.
    mutable std::optional<SettingsRecord> settings = {};
    // Within Flights: the flight of each record (record n at n - 1, 0 for none), fixed for
    // the night by the run before the computation (see flight_fields.h).
    const std::vector<int>* flights = nullptr;
    // Group against group match play: the schedule's pairings for the night, when it has them.
    const NightPairings* pairings = nullptr;
    // The group each record counts for in a group result (record n at n - 1): a substitute
    // playing for a member tonight counts for the member's group. Null: everyone his own.
    const std::vector<std::int16_t>* groupsPlayedFor = nullptr;

    bool gross() const { return selection.gross(); }
    // Flights are ranked as groups are, each its own field.
    bool withinGroups() const { return selection.withinGroups() || selection.withinFlights(); }
    bool withinFlights() const { return selection.withinFlights(); }
    // The records the passes read: the league's, or the ones the figures were stored in.
    const std::vector<PlayerRecord>& players() const { return figures ? *figures : league.players; }
    // What the run is to store.
    LeagueChange change() const;
};

// A computed result, ready to be written to either output.
class ResultBody {
public:
    virtual ~ResultBody() = default;
    virtual std::string caption() const = 0;
    virtual std::string heading() const = 0;
    virtual HeadingShape headingShape() const = 0;
    virtual const ColumnHeader& columns() const = 0;
    // Computing only a printout needs, once the print dialogs are accepted.
    virtual void computeForPrint(const EngineInput& in) = 0;
    virtual void writeGrid(ResultGrid& grid) const = 0;
    virtual void writePrintout(Printout& p) const = 0;
    virtual RunNotes notes() const = 0;
};

// The declaration of one engine, by its own result type (engine_table.h says what each
// member is for).
template <class Result>
struct EngineDeclaration {
    bool beepWhenEmpty = false;
    std::function<std::optional<Result>(const EngineInput&)> compute = {};
    std::function<void(const EngineInput&, Result&)> computeForPrint = {};
    std::function<std::string(const Result&)> caption = {};
    std::function<std::string(const Result&)> heading = {};
    HeadingShape headingShape = {};
    ColumnHeader columns;
    // Optional: the column header of this result when it depends on the result.
    std::function<const ColumnHeader&(const Result&)> columnsOf = {};
    std::function<void(const Result&, ResultGrid&)> writeGrid = {};
    std::function<void(const Result&, Printout&)> writePrintout = {};
    // Optional: what the result left out, ranked apart or placed together.
    std::function<RunNotes(const Result&)> notes = {};
};

// One entry of the engine table. An entry without a computation is a selection that has
// no engine in this version.
struct Engine {
    bool beepWhenEmpty = false;
    std::function<std::unique_ptr<ResultBody>(const EngineInput&)> compute = {};

    bool available() const { return static_cast<bool>(compute); }
};

namespace detail {
template <class Result>
class DeclaredBody final : public ResultBody {
public:
    DeclaredBody(std::shared_ptr<const EngineDeclaration<Result>> declared, Result result)
        : m_declared(std::move(declared)), m_result(std::move(result)) {}
    std::string caption() const override { return m_declared->caption(m_result); }
    std::string heading() const override { return m_declared->heading(m_result); }
    HeadingShape headingShape() const override { return m_declared->headingShape; }
    const ColumnHeader& columns() const override {
        return m_declared->columnsOf ? m_declared->columnsOf(m_result) : m_declared->columns;
    }
    void computeForPrint(const EngineInput& in) override {
        if (m_declared->computeForPrint) m_declared->computeForPrint(in, m_result);
    }
    void writeGrid(ResultGrid& grid) const override { m_declared->writeGrid(m_result, grid); }
    void writePrintout(Printout& p) const override { m_declared->writePrintout(m_result, p); }
    RunNotes notes() const override { return m_declared->notes ? m_declared->notes(m_result) : RunNotes{}; }

private:
    std::shared_ptr<const EngineDeclaration<Result>> m_declared;
    Result m_result;
};
}  // namespace detail

// Turns an engine's own functions into an entry of the engine table.
template <class Result>
Engine declareEngine(EngineDeclaration<Result> declared) {
    auto shared = std::make_shared<const EngineDeclaration<Result>>(std::move(declared));
    Engine e;
    e.beepWhenEmpty = shared->beepWhenEmpty;
    e.compute = [shared](const EngineInput& in) -> std::unique_ptr<ResultBody> {
        std::optional<Result> r = shared->compute(in);
        if (!r) return nullptr;
        return std::make_unique<detail::DeclaredBody<Result>>(shared, std::move(*r));
    };
    return e;
}

// How a run ended.
enum class RunEnd {
    NotAvailable,    // the entry has no engine
    NoRecords,       // the competition file is empty
    NothingToWrite,  // the computation found nothing to show or print
    Shown,           // the grid holds the result
    Printed,         // the printout is finished
    Cancelled,       // a print dialog was cancelled: no output
};

// Why the figures of a run are not all in the competition file.
enum class FiguresNotStored {
    No,
    OnlyRead,  // the file may not be written here: every player is ranked, nothing is stored
    LeftOut,   // the commit failed: the file keeps its old figures and nobody of them is ranked
};

// What a run tells its window: how it ended, what it could not store and why, and what its
// ranking leaves out or places together.
struct RunReport {
    RunEnd end = RunEnd::NothingToWrite;
    FiguresNotStored figures = FiguresNotStored::No;
    // For OnlyRead: why the file may not be written, in words (code page 1252).
    std::string whyOnlyRead;
    // For LeftOut: the errno of the failed commit and the file it failed on.
    int error = 0;
    std::string failedFile;
    // The hole averages of a gross printout did not reach Settings.fpl; the printout has them
    // all the same, and the next gross printout stores them again.
    bool averagesNotStored = false;
    RunNotes notes = {};

    bool printed() const { return end == RunEnd::Printed; }
    bool figuresNotStored() const { return figures != FiguresNotStored::No; }
    bool operator==(RunEnd e) const { return end == e; }
};

// The run skeleton every engine goes through: read the league once, compute, set the output
// up (the grid laid out afresh with the caption, or the printout with its heading line and
// column header), store the figures the computation left in one commit, write the body, end
// the document.
[[nodiscard]] RunReport runEngine(const Engine& engine, EngineRun& run);

}  // namespace parvane

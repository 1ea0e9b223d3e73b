#include "results/engine.h"

#include "report/printout.h"
#include "results/result_grid.h"
#include "storage/session.h"

namespace parvane {

namespace {
// A competition file this run may not write (another copy writes the league, or the user may
// not): the formats that store figures in every record work on what is held, so the result
// shows everyone, and the file keeps its old figures; the run says they were not stored.
class ScratchWhenReadOnly {
public:
    explicit ScratchWhenReadOnly(RecordFileBase& file) : m_file(file) {
        m_on = file.isOpen() && !file.writable() && file.beginScratch();
    }
    ~ScratchWhenReadOnly() {
        if (m_on) m_file.endScratch();
    }
    ScratchWhenReadOnly(const ScratchWhenReadOnly&) = delete;
    ScratchWhenReadOnly& operator=(const ScratchWhenReadOnly&) = delete;

private:
    RecordFileBase& m_file;
    bool m_on = false;
};
}  // namespace

RunEnd runEngine(const Engine& engine, EngineRun& run) {
    if (!engine.available()) return RunEnd::NotAvailable;
    Session& s = run.session;
    // The records decoded for the passes of this run go with it.
    struct ReleaseRecords {
        RecordFile<PlayerRecord>& file;
        ~ReleaseRecords() { file.releaseRecords(); }
    } release{s.competitionFile};
    const ScratchWhenReadOnly scratch(s.competitionFile);
    if (s.countPlayers() == 0) {
        if (engine.beepWhenEmpty && run.beep) run.beep();
        return RunEnd::NoRecords;
    }
    EngineInput in{.session = s, .selection = run.selection, .beep = run.beep, .notStored = [&run] {
                       run.figuresNotStored = true;
                   }};
    const std::unique_ptr<ResultBody> body = engine.compute(in);
    if (!body) return RunEnd::NothingToWrite;
    run.notes = body->notes();

    if (run.output == Output::Print) {
        Printout* p = run.startprint ? run.startprint() : nullptr;
        if (!p) return RunEnd::Cancelled;
        body->computeForPrint(in);
        printHeading(*p, s, body->heading(), body->columns(), body->headingShape());
        body->writePrintout(*p);
        p->endDoc();
        run.printed = true;
        return RunEnd::Printed;
    }
    const std::string caption = body->caption();
    if (run.grid) {
        // A new result replaces the grid: headings, rows and cells of an earlier run go.
        run.grid->setgrid(s.PlayerCount);
        run.grid->caption = caption;
        body->writeGrid(*run.grid);
    }
    if (run.showGrid) run.showGrid(caption);
    return RunEnd::Shown;
}

}  // namespace parvane

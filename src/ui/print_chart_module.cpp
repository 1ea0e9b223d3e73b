/*
 * Opens the module on first need, looks up its factories by name and forwards print calls to the
 * dialogs they make. By default a request goes through makers() to entry(), which opens the module
 * before it resolves a name. A null result travels back the same way, and the public functions
 * turn it into a notice and an empty answer. The makers and the module's state are static, shared
 * by the whole process.
 */
#include "ui/print_chart_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QPagedPaintDevice>

#include "ui/app_context.h"
#include "ui/prompter.h"

namespace parvane {
namespace {

constexpr const char* kModuleName = "parvane-print-chart.so";

// The module, opened once; an empty string when it is open, else why it is not.
struct Module {
    QLibrary library;
    bool tried = false;
    QString problem;
};

Module& module() {
    static Module m;
    return m;
}

// Beside the program first (a build, or a copy run from its folder), then where the
// package installs it.
bool openModule() {
    Module& m = module();
    // A failed search is remembered as well: later calls answer from problem without looking
    // again, so a module put in place afterwards is found only by a new process.
    if (m.tried) return m.problem.isEmpty();
    m.tried = true;
    QStringList places{QCoreApplication::applicationDirPath()};
#ifdef PARVANE_MODULE_DIR
    places << QStringLiteral(PARVANE_MODULE_DIR);
#endif
    QStringList reasons;
    for (const QString& place : places) {
        m.library.setFileName(QDir(place).filePath(QLatin1String(kModuleName)));
        if (m.library.load()) return true;
        reasons << m.library.errorString();
    }
    m.problem = reasons.join(QStringLiteral("; "));
    return false;
}

// F must match the signature of the module's function exactly, as the cast checks nothing. Null
// means the module did not open or lacks that name.
template <typename F>
F entry(const char* name) {
    if (!openModule()) return nullptr;
    return reinterpret_cast<F>(module().library.resolve(name));
}

QString unavailable(const QString& what) {
    // With no load error recorded, the message names the module as lacking the item.
    const QString why = module().problem.isEmpty()
                            ? QStringLiteral("%1 does not hold it").arg(QLatin1String(kModuleName))
                            : module().problem;
    return QStringLiteral("%1 is not available: %2").arg(what, why);
}

PrintChartMakers fromModule() {
    PrintChartMakers m;
    m.printDialogs = []() -> std::unique_ptr<PrintDialogs> {
        auto make = entry<PrintDialogs* (*)()>("parvane_make_print_dialogs");
        return std::unique_ptr<PrintDialogs>(make ? make() : nullptr);
    };
    m.chartWindow = [](AppContext& ctx) -> QWidget* {
        auto make = entry<QWidget* (*)(AppContext*)>("parvane_make_chart_window");
        return make ? make(&ctx) : nullptr;
    };
    return m;
}

PrintChartMakers& makers() {
    static PrintChartMakers m = fromModule();
    return m;
}

}  // namespace

void setPrintChartMakers(PrintChartMakers m) {
    // Dialogs that a DeferredPrintDialogs already holds are not replaced.
    makers() = std::move(m);
}

QWidget* makeStatisticsChartWindow(AppContext& ctx) {
    QWidget* w = makers().chartWindow(ctx);
    if (!w) ctx.prompter.notice(unavailable(QStringLiteral("The statistics chart")));
    return w;
}

DeferredPrintDialogs::DeferredPrintDialogs(Prompter& prompter) : m_prompter(prompter) {}

DeferredPrintDialogs::~DeferredPrintDialogs() = default;

PrintDialogs* DeferredPrintDialogs::dialogs() {
    // The object is kept once made, so what prepare() hands it is still there when choose() or
    // pdfFile() follows.
    if (!m_dialogs) m_dialogs = makers().printDialogs();
    if (!m_dialogs) m_prompter.notice(unavailable(QStringLiteral("Printing")));
    return m_dialogs.get();
}

void DeferredPrintDialogs::prepare(const QString& leagueFolder, const QString& documentName) {
    if (PrintDialogs* d = dialogs()) d->prepare(leagueFolder, documentName);
}

PrintTarget DeferredPrintDialogs::choose(QWidget* parent) {
    // Without the dialogs nothing is chosen, as when the user cancels them.
    PrintDialogs* d = dialogs();
    return d ? d->choose(parent) : PrintTarget{};
}

PrintTarget DeferredPrintDialogs::pdfFile(const QString& path) {
    PrintDialogs* d = dialogs();
    return d ? d->pdfFile(path) : PrintTarget{};
}

PreviewEnd DeferredPrintDialogs::preview(PrintTarget& target, const PaintDocument& paint, QWidget* parent) {
    PrintDialogs* d = dialogs();
    // Closed tells the caller that nothing was printed.
    return d ? d->preview(target, paint, parent) : PreviewEnd::Closed;
}

}  // namespace parvane

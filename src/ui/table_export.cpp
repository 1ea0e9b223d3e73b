/*
 * Exports a table as CSV, an HTML page or a workbook, and supplies the file dialogs for saving and
 * opening. exportTable asks for a path, settles its ending, derives the format from that ending
 * and then writes, telling the user why if that fails. The dialogs start in the folder used last,
 * which is kept in the user's settings under separate keys for export and import.
 */
#include "ui/table_export.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>
#include <filesystem>

#include "report/csv_writer.h"
#include "report/html_writer.h"
#include "report/xlsx_writer.h"
#include "ui/app_context.h"
#include "ui/prompter.h"

namespace parvane {
namespace {

// Per-user desktop state, kept apart from the league's files.
QSettings userSettings() {
    return QSettings(QStringLiteral("Parvane"), QStringLiteral("Parvane"));
}

// A remembered folder that has since gone, such as one on an unplugged stick, gives way to the
// fallback.
QString rememberedFolder(const QString& key, const QString& fallback) {
    const QString folder = userSettings().value(key).toString();
    return !folder.isEmpty() && QDir(folder).exists() ? folder : fallback;
}

}  // namespace

QString QtSaveDialog::chooseFile(QWidget* parent, const QString& title, const QString& folder,
                                 const QString& suggested, const QString& filters, QString* chosenFilter) {
    const QString key = QStringLiteral("Export/LastFolder");
    const QString start = rememberedFolder(key, folder);
    const QString chosen =
        QFileDialog::getSaveFileName(parent, title, QDir(start).filePath(suggested), filters, chosenFilter);
    // A cancelled dialog returns an empty path and leaves the remembered folder as it was.
    if (!chosen.isEmpty()) userSettings().setValue(key, QFileInfo(chosen).absolutePath());
    return chosen;
}

QString QtSaveDialog::chooseOpenFile(QWidget* parent, const QString& title, const QString& folder,
                                     const QString& filters) {
    const QString key = QStringLiteral("Import/LastFolder");
    const QString chosen =
        QFileDialog::getOpenFileName(parent, title, rememberedFolder(key, folder), filters);
    if (!chosen.isEmpty()) userSettings().setValue(key, QFileInfo(chosen).absolutePath());
    return chosen;
}

// A dialog set in the context takes precedence; otherwise one shared platform dialog serves every
// call.
SaveDialog& fileDialogs(AppContext& ctx) {
    static QtSaveDialog platform;
    return ctx.saveDialog ? *ctx.saveDialog : platform;
}

// False covers both a cancelled dialog and a failed write, but only the failure shows a message.
// `page` must be callable if the HTML format can be chosen, while `workbook` may be empty.
bool exportTable(AppContext& ctx, QWidget* parent, const std::filesystem::path& folder,
                 const QString& suggestedStem, const CsvWriter& table,
                 const std::function<std::string()>& page,
                 const std::function<std::vector<XlsxSheet>()>& workbook) {
    // Goes in as the filter selected at first and comes back as the one the user left selected.
    QString filter = kCsvFilter;
    QString path = fileDialogs(ctx).chooseFile(
        parent, QStringLiteral("Export"), QString::fromStdString(folder.string()),
        suggestedStem + QStringLiteral(".csv"),
        kCsvFilter + QStringLiteral(";;") + kPageFilter + QStringLiteral(";;") + kWorkbookFilter, &filter);
    if (path.isEmpty()) return false;
    QString suffix = QFileInfo(path).suffix().toLower();
    const QString picked = filter == kPageFilter       ? QStringLiteral("html")
                           : filter == kWorkbookFilter ? QStringLiteral("xlsx")
                                                       : QStringLiteral("csv");
    // The name offered ends in .csv; picking another file type and keeping it means that type.
    if (suffix == QStringLiteral("csv") && picked != suffix) {
        // Drops the four characters of ".csv": "scores.csv" with the workbook filter becomes
        // "scores.xlsx".
        path.chop(4);
        suffix = picked;
        path += QLatin1Char('.') + suffix;
    }
    // A name typed without an ending still gets one, so the file opens where it should.
    if (suffix.isEmpty()) {
        suffix = picked;
        path += QLatin1Char('.') + suffix;
    }
    enum class Kind { Csv, Page, Workbook };
    // The ending decides, not the filter: "scores.html" typed under the CSV filter is written as a
    // page. An ending not known here, as in "scores.txt", keeps its name and gets CSV content.
    const Kind kind = suffix == QStringLiteral("html") || suffix == QStringLiteral("htm") ? Kind::Page
                      : suffix == QStringLiteral("xlsx")                                  ? Kind::Workbook
                                                                                          : Kind::Csv;
    const QFileInfo target(path);
    const std::filesystem::path file(QFile::encodeName(path).toStdString());
    // The page or workbook is built only when its format was chosen, so a CSV export never runs
    // either callback.
    auto write = [&] {
        switch (kind) {
            case Kind::Page:
                return writeHtmlPage(file, page());
            case Kind::Workbook:
                // Without a workbook callback the table itself becomes a single sheet, named after
                // the last path part of the suggested stem.
                return writeXlsx(file, workbook
                                           ? workbook()
                                           : std::vector<XlsxSheet>{xlsxSheetOf(
                                                 table, QFileInfo(suggestedStem).fileName().toStdString())});
            case Kind::Csv:
                break;
        }
        return table.write(file);
    };
    // The folder test comes first, so no write is tried on a path that is a directory.
    if (!target.isDir() && write()) return true;
    QString why;
    // Goes from the certain causes to the general one: a folder in the way, a missing parent
    // folder, then advice on disk space and permissions.
    if (target.isDir())
        why = QStringLiteral("A folder of that name is in the way.");
    else if (!target.absoluteDir().exists())
        why = QStringLiteral("The folder %1 does not exist.")
                  .arg(QDir::toNativeSeparators(target.absolutePath()));
    else
        why = QStringLiteral("Check that the disk is not full and that you may write in that folder.");
    ctx.prompter.tell(QStringLiteral("The file %1 could not be written. %2\nNothing was exported.")
                          .arg(QDir::toNativeSeparators(target.absoluteFilePath()), why),
                      QStringLiteral("Export"));
    return false;
}

}  // namespace parvane

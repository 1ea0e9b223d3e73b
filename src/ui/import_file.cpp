/*
 * Takes an import from the file dialog to raw bytes, and words the message when a sheet is turned
 * down. chooseImportFile reads the file without parsing it; the caller does that and passes any
 * problems to tellNothingImported, which joins them with the notes, shortens the list and points
 * to the templates folder. Both report through the context's prompter.
 */
#include "ui/import_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "report/csv_reader.h"
#include "ui/app_context.h"
#include "ui/prompter.h"
#include "ui/table_export.h"

#ifndef PARVANE_DATA_DIR
#define PARVANE_DATA_DIR ""
#endif

namespace parvane {

std::optional<ImportFile> chooseImportFile(AppContext& ctx, QWidget* parent, const QString& title,
                                           const std::filesystem::path& folder) {
    const QString path =
        fileDialogs(ctx).chooseOpenFile(parent, title, QString::fromStdString(folder.string()),
                                        QStringLiteral("CSV files (*.csv *.txt);;All files (*)"));
    if (path.isEmpty()) return std::nullopt;
    const QFileInfo info(path);
    const QString shown = QDir::toNativeSeparators(info.absoluteFilePath());
    // A folder or missing path skips this test and gets the "could not be read" message below.
    if (info.isFile() && static_cast<unsigned long long>(info.size()) > kMaxImportBytes) {
        ctx.prompter.tell(QStringLiteral("%1 is larger than %2 MB: it cannot be a sheet of this kind.\n"
                                         "Nothing was imported.")
                              .arg(shown)
                              .arg(kMaxImportBytes / (1024 * 1024)),
                          title);
        return std::nullopt;
    }
    QFile f(path);
    if (!info.isFile() || !f.open(QIODevice::ReadOnly)) {
        ctx.prompter.tell(QStringLiteral("%1 could not be read.\nNothing was imported.").arg(shown), title);
        return std::nullopt;
    }
    // Read one byte past the limit, so a file that grew since it was looked at is still caught.
    const QByteArray bytes = f.read(static_cast<qint64>(kMaxImportBytes) + 1);
    // The bytes go on undecoded. A length of kMaxImportBytes + 1 means the file is over the limit,
    // which is left to whoever parses them.
    return ImportFile{path, bytes.toStdString()};
}

QString templatesFolder() {
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("templates"));
    // The folder beside the program is also the answer when no data folder was built in, so the
    // path returned need not exist.
    if (QDir(beside).exists() || QString::fromUtf8(PARVANE_DATA_DIR).isEmpty()) return beside;
    return QDir(QString::fromUtf8(PARVANE_DATA_DIR)).filePath(QStringLiteral("templates"));
}

QString listed(const QStringList& lines, int keep) {
    // With `keep` 25, 25 lines are shown whole, while 30 become 25 and "… and 5 more."
    if (lines.size() <= keep) return lines.join(QLatin1Char('\n'));
    return (lines.mid(0, keep) << QStringLiteral("\u2026 and %1 more.").arg(lines.size() - keep))
        .join(QLatin1Char('\n'));
}

QStringList importLines(const std::vector<std::string>& texts) {
    QStringList lines;
    for (const std::string& t : texts) lines << QString::fromStdString(t);
    return lines;
}

void tellNothingImported(AppContext& ctx, const QString& title, const QString& fileName,
                         const std::vector<std::string>& problems, const std::vector<std::string>& notes,
                         const QString& columns, int keep) {
    // Problems come before notes, so a cut drops notes first.
    const QStringList lines = importLines(problems) + importLines(notes);
    // One arg call fills all four places in a single pass, so a "%1" inside a file name or problem
    // text stays as it is.
    ctx.prompter.tell(
        QStringLiteral(
            "Nothing was imported from %1. Put these right in the sheet and import it again:\n\n%2\n\n"
            "The first row names the columns: %3. A template is in %4.")
            .arg(fileName, listed(lines, keep < 0 ? static_cast<int>(lines.size()) : keep), columns,
                 QDir::toNativeSeparators(templatesFolder())),
        title);
}

}  // namespace parvane

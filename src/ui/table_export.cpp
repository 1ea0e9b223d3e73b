/*
 * Asks for a file name, writes a table there as CSV and explains a failure in words. exportTable
 * takes the dialog from the context when there is one and otherwise uses its own QtSaveDialog,
 * which remembers the last folder.
 */
#include "ui/table_export.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>
#include <filesystem>

#include "report/csv_writer.h"
#include "ui/app_context.h"
#include "ui/prompter.h"

namespace parvane {

QString QtSaveDialog::chooseFile(QWidget* parent, const QString& title, const QString& suggested) {
    if (m_folder.isEmpty()) m_folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Checked on each call, since the remembered folder may have been removed after the last
    // export.
    if (m_folder.isEmpty() || !QDir(m_folder).exists()) m_folder = QDir::homePath();
    const QString chosen = QFileDialog::getSaveFileName(parent, title, QDir(m_folder).filePath(suggested),
                                                        QStringLiteral("CSV files (*.csv);;All files (*)"));
    // A cancelled dialog keeps the folder remembered so far.
    if (!chosen.isEmpty()) m_folder = QFileInfo(chosen).absolutePath();
    return chosen;
}

bool exportTable(AppContext& ctx, QWidget* parent, const QString& suggested, const CsvWriter& table) {
    // Static so that its folder outlasts this call and the next export opens there.
    static QtSaveDialog platform;
    SaveDialog& dialog = ctx.saveDialog ? *ctx.saveDialog : platform;
    QString path = dialog.chooseFile(parent, QStringLiteral("Export"), suggested);
    if (path.isEmpty()) return false;
    // A name typed without an ending still gets one, so the file opens in a spreadsheet.
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".csv");
    // Built after the ending is added, so the checks and the message concern the file really
    // written.
    const QFileInfo target(path);
    if (!target.isDir() && table.write(std::filesystem::path(QFile::encodeName(path).toStdString())))
        return true;
    QString why;
    // write() only says that it failed, so the reason is worked out afterwards, from the most
    // specific cause to the general advice.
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

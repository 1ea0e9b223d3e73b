#pragma once

#include <QString>
#include <QStringList>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace parvane {

struct AppContext;

// The file an import reads, as the user picked it.
struct ImportFile {
    QString path;
    std::string bytes;
};

// Asks which CSV file to import (the dialog opens in the league folder `folder` unless it
// remembers another) and reads it. A file too large to be a sheet is refused before it is read;
// a file that cannot be read is told in words. Nothing when the user cancelled or it failed.
std::optional<ImportFile> chooseImportFile(AppContext& ctx, QWidget* parent, const QString& title,
                                           const std::filesystem::path& folder);

// The folder the templates of the import sheets were installed in (beside the program first).
QString templatesFolder();

// `lines` as one text for a message box: a long list is cut after `keep` lines with a word of
// how many more there are.
QString listed(const QStringList& lines, int keep = 25);

// An import's problems or notes, one line each.
QStringList importLines(const std::vector<std::string>& texts);

// Why nothing was imported from `fileName`: the problems and notes of the sheet, the columns
// its first row names (`columns`, as "name, handicap index, group, in play") and where the
// templates are. The list is cut after `keep` lines; a negative `keep` lists every line.
void tellNothingImported(AppContext& ctx, const QString& title, const QString& fileName,
                         const std::vector<std::string>& problems, const std::vector<std::string>& notes,
                         const QString& columns, int keep = 25);

}  // namespace parvane

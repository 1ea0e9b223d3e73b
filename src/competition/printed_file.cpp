/*
 * Builds the folder and file name for a printed report from the session's competition file, its
 * date and the report's title.
 */
#include "competition/printed_file.h"

#include "results/grid_export.h"
#include "storage/codepage.h"
#include "storage/session.h"

namespace parvane {

QString printedFileName(const Session& s, const QString& what) {
    std::string file = s.CompetitionPath;
    const auto dot = file.rfind('.');
    // Only the last extension goes: "Fall.2.dat" gives "Fall.2". A dot in first place is kept.
    if (dot != std::string::npos && dot > 0) file.resize(dot);
    std::string name = cp1252ToUtf8(file);
    if (!name.empty()) name += ' ';
    name += isoDate(s.today());
    if (!what.isEmpty()) name += " " + what.toStdString();
    return QString::fromStdString(safeFileName(name, "report"));
}

PrintedFile printedFile(const Session& s, const QString& what) {
    return PrintedFile{s.folder(), printedFileName(s, what)};
}

}  // namespace parvane

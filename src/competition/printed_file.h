#pragma once

#include <QString>

#include "ui/report_printer.h"

namespace parvane {

class Session;

// The file name (without ".pdf") of a printed report: the competition file, today's date and
// `what` is printed ("Player Report BROWN"), with nothing a file name may not hold; named as
// the CSV of a result is, "<file> <date> <what>".
QString printedFileName(const Session& s, const QString& what);

// A report of the open league printed as `what`.
PrintedFile printedFile(const Session& s, const QString& what);

}  // namespace parvane

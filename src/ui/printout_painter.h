#pragma once

#include <QFont>
#include <QString>

class QPrinter;

namespace parvane {

class Printout;
class Prompter;

// The report font: the chosen fixed-pitch family, always at 12 points.
QFont printoutFont(const QString& family, bool bold = false);

// Sets the page margins of a report before anything is measured or drawn.
void prepareReportPage(QPrinter& printer);

// The height of one line of that font on that printer, in units of the 60-unit page.
double printoutLineHeight(QPrinter& printer, const QString& family);

// Draws a finished printout on the printer, page by page, each run at its character column.
// A printer that cannot start or take a new page asks " Check Printer! ": OK tries that step
// again, Cancel abandons the document. Returns true when the document went to the printer.
bool drawPrintout(const Printout& printout, QPrinter& printer, const QString& family, Prompter& prompter);

}  // namespace parvane

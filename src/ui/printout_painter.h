#pragma once

#include <QFont>
#include <QString>
#include <vector>

class QPagedPaintDevice;

namespace parvane {

class Printout;
class Prompter;

// The report font: the chosen fixed-pitch family, always at 12 points.
QFont printoutFont(const QString& family, bool bold = false);

// Sets the page margins of a report before anything is measured or drawn.
void prepareReportPage(QPagedPaintDevice& device);

// The height of one line of that font on that device, in units of the 60-unit page.
double printoutLineHeight(QPagedPaintDevice& device, const QString& family);

// Draws a finished printout on a printer, a PDF writer or a preview, page by page, each run
// at its character column. A device that cannot start or take a new page asks
// " Check Printer! ": OK tries that step again, Cancel abandons the document. Returns true
// when the whole document was drawn.
bool drawPrintout(const Printout& printout, QPagedPaintDevice& device, const QString& family,
                  Prompter& prompter);
// Several printouts as one document, each starting on a page of its own.
bool drawPrintouts(const std::vector<const Printout*>& printouts, QPagedPaintDevice& device,
                   const QString& family, Prompter& prompter);

}  // namespace parvane

#include "ui/printout_painter.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>
#include <string>
#include <vector>

#include "report/printout.h"
#include "ui/prompter.h"
#include "ui/qt_text.h"

namespace parvane {

namespace {

// The printer failed a step: the user may try it again (true) or give up.
bool retryPrinter(Prompter& prompter) {
    return prompter.ask(QString(), QStringLiteral(" Check Printer! "), Buttons::OkCancel, Icon::None) ==
           Answer::Ok;
}

}  // namespace

QFont printoutFont(const QString& family, bool bold) {
    QFont f(family);
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    f.setPointSizeF(12);
    f.setBold(bold);
    f.setKerning(false);
    return f;
}

void prepareReportPage(QPagedPaintDevice& device) {
    // A result line is 78 columns: at 12 points that needs all but about 5 mm a side of an
    // A4 sheet, so the report asks for narrow side margins (a printer keeps its own minimum).
    device.setPageMargins(QMarginsF(5, 10, 5, 10), QPageLayout::Millimeter);
}

double printoutLineHeight(QPagedPaintDevice& device, const QString& family) {
    const QFontMetricsF fm(printoutFont(family), &device);
    const int height = device.height();
    if (height <= 0 || fm.height() <= 0) return 1.1;
    return fm.height() / height * Printout::PageHeight;
}

bool drawPrintout(const Printout& printout, QPagedPaintDevice& device, const QString& family,
                  Prompter& prompter) {
    return drawPrintouts({&printout}, device, family, prompter);
}

bool drawPrintouts(const std::vector<const Printout*>& printouts, QPagedPaintDevice& device,
                   const QString& family, Prompter& prompter) {
    std::vector<const Printout::Page*> pages;
    for (const Printout* p : printouts)
        for (const Printout::Page& page : p->pages()) pages.push_back(&page);
    QPainter painter;
    while (!painter.begin(&device)) {
        if (!retryPrinter(prompter)) return false;
    }
    const QFont plain = printoutFont(family);
    const QFont bold = printoutFont(family, true);
    const QFontMetricsF fm(plain, &device);
    // Columns are character cells of the fixed-pitch font; every run is placed at its own
    // column, so a bold run never shifts the ones after it.
    // The advance of a character, not the font's nominal average width, which some
    // fixed-pitch fonts give smaller than their cells.
    const double cell = fm.horizontalAdvance(QLatin1Char('0'));
    const double unit = device.height() / Printout::PageHeight;
    bool first = true;
    for (const Printout::Page* page : pages) {
        if (!first) {
            while (!device.newPage()) {
                if (!retryPrinter(prompter)) {
                    painter.end();
                    return false;
                }
            }
        }
        first = false;
        for (const Printout::Line& line : page->lines) {
            // The line as character cells with their bold flags; each stretch of one weight
            // is drawn as one string from its first cell, blanks included, so the printed
            // text reads back exactly as it is laid out.
            std::string cells;
            std::vector<bool> boldCells;
            for (const Printout::Run& run : line.runs) {
                const std::size_t at = static_cast<std::size_t>(std::max(1, run.column) - 1);
                if (cells.size() < at + run.text.size()) {
                    cells.resize(at + run.text.size(), ' ');
                    boldCells.resize(cells.size(), false);
                }
                for (std::size_t i = 0; i < run.text.size(); ++i) {
                    cells[at + i] = run.text[i];
                    boldCells[at + i] = run.bold;
                }
            }
            while (!cells.empty() && cells.back() == ' ') cells.pop_back();
            const double baseline = line.y * unit + fm.ascent();
            std::size_t start = 0;
            while (start < cells.size()) {
                std::size_t end = start;
                while (end < cells.size() && boldCells[end] == boldCells[start]) ++end;
                const QString text = fromCp1252(std::string_view(cells).substr(start, end - start));
                if (!text.trimmed().isEmpty()) {
                    painter.setFont(boldCells[start] ? bold : plain);
                    painter.drawText(QPointF(static_cast<double>(start) * cell, baseline), text);
                }
                start = end;
            }
        }
    }
    if (!painter.end())
        return retryPrinter(prompter) ? drawPrintouts(printouts, device, family, prompter) : false;
    return true;
}

}  // namespace parvane

/*
 * Proves that the print preview shows the pages that print. A paint engine that records text
 * stands in twice: behind a printer, for the pages as printed, and behind a plain paint device,
 * onto which the preview's own page items are painted again. Both give a list of Draw entries in
 * drawing order, which expectSamePages compares one by one. A second test works the preview's
 * buttons and looks for the PDF file.
 */
#include "ui/print_preview.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QMap>
#include <QPaintEngine>
#include <QPainter>
#include <QPrintEngine>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QStyleOptionGraphicsItem>
#include <QTextItem>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "report/printout.h"
#include "support/ui/pdf_text.h"
#include "support/ui/window_fixture.h"
#include "ui/print_dialogs.h"
#include "ui/printout_painter.h"

namespace parvane {
namespace {

// One piece of text as the painter drew it: on which page, in which weight, where.
struct Draw {
    int page = 0;
    QString text;
    bool bold = false;
    QPointF at;
};

// Keeps every text item drawn through it, in device coordinates; draws nothing else.
class RecordingEngine : public QPaintEngine {
public:
    // With all features claimed, QPainter hands text and transforms over as they are instead of
    // emulating them, so the words arrive as text items.
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& state) override {
        // Text positions come in the painter's own coordinates, so the latest transform is kept to
        // map them to the device. The weight needs no state, as each text item has its font.
        if (state.state() & QPaintEngine::DirtyTransform) m_transform = state.transform();
    }
    void drawTextItem(const QPointF& p, const QTextItem& item) override {
        draws.push_back({page, item.text(), item.font().bold(), m_transform.map(p)});
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawRects(const QRectF*, int) override {}
    void drawLines(const QLineF*, int) override {}
    Type type() const override { return QPaintEngine::User; }

    std::vector<Draw> draws;
    // Set from outside: the recording printer raises it at each page break, and previewDraws
    // assigns it for each page item.
    int page = 0;

private:
    QTransform m_transform;
};

// The page of another printer, measured once: the recording printer prints on the same page.
class SamePageEngine : public QPrintEngine {
public:
    // The values are copied here, so later changes to the other printer do not reach this one.
    // They have to agree because the layout is computed from the device's size and resolution.
    explicit SamePageEngine(const QPrinter& like)
        : m_metrics{{QPaintDevice::PdmWidth, like.width()},
                    {QPaintDevice::PdmHeight, like.height()},
                    {QPaintDevice::PdmWidthMM, like.widthMM()},
                    {QPaintDevice::PdmHeightMM, like.heightMM()},
                    {QPaintDevice::PdmDpiX, like.logicalDpiX()},
                    {QPaintDevice::PdmDpiY, like.logicalDpiY()},
                    {QPaintDevice::PdmPhysicalDpiX, like.physicalDpiX()},
                    {QPaintDevice::PdmPhysicalDpiY, like.physicalDpiY()},
                    {QPaintDevice::PdmDevicePixelRatio, 1},
                    {QPaintDevice::PdmDevicePixelRatioScaled,
                     static_cast<int>(QPaintDevice::devicePixelRatioFScale())}} {}
    void setProperty(PrintEnginePropertyKey, const QVariant&) override {}
    QVariant property(PrintEnginePropertyKey) const override { return {}; }
    bool newPage() override { return true; }
    bool abort() override { return true; }
    int metric(QPaintDevice::PaintDeviceMetric m) const override { return m_metrics.value(m, 32); }
    QPrinter::PrinterState printerState() const override { return QPrinter::Active; }

private:
    QMap<QPaintDevice::PaintDeviceMetric, int> m_metrics;
};

// A printer whose printed pages are recorded instead of written.
class RecordingPrinter : public QPrinter {
public:
    explicit RecordingPrinter(const QPrinter& like) : QPrinter(QPrinter::HighResolution), m_page(like) {
        // Both engines are members and stay owned by this object; QPrinter only uses the pointers.
        setEngines(&m_page, &recorder);
    }
    // Counts page breaks, not pages: the first page is 0, and three pages end with the counter at
    // 2.
    bool newPage() override {
        ++recorder.page;
        return true;
    }
    RecordingEngine recorder;

private:
    SamePageEngine m_page;
};

// Replays what a preview page shows through the recording engine.
class RecordingSurface : public QPaintDevice {
public:
    QPaintEngine* paintEngine() const override { return &engine; }
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
            // The size and resolution need not match the printer's, since expectSamePages allows
            // for a scale and an offset on each page.
            case PdmWidth:
            case PdmHeight:
                return 4000;
            case PdmWidthMM:
            case PdmHeightMM:
                return 1000;
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY:
                return 100;
            case PdmDevicePixelRatio:
                return 1;
            case PdmDevicePixelRatioScaled:
                return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
            default:
                return 32;
        }
    }
    // Mutable because paintEngine() is const but must return a pointer through which the painter
    // changes the engine.
    mutable RecordingEngine engine;
};

// Three pages, with bold heading lines repeated on each and a bold run in mid-line.
Printout threePages() {
    Printout p(1.5);
    auto heading = [&] {
        p.setBold(true);
        p.printAt(3, "NAME");
        p.printAt(30, "GROSS");
        p.endLine();
        // Bold goes off again here, or the player line after a heading would start in bold.
        p.setBold(false);
    };
    heading();
    for (int i = 1; i <= 80; ++i) {
        p.printAt(3, "PLAYER " + std::to_string(i));
        p.setBold(i % 7 == 0);
        // Player 7 is a multiple of 7 and gets 70 + 7 = 77 in bold, while players 27, 47 and 67
        // get the same 77 in plain type. Player 77 has a plain name and a bold 87.
        p.printAt(30, std::to_string(70 + i % 20));
        p.setBold(false);
        p.printAt(40, "note");
        p.endLine();
        // No break after the last player, which would add a page holding nothing but the heading.
        if (p.pastBreak() && i < 80) {
            p.newPage();
            heading();
        }
    }
    p.endDoc();
    return p;
}

// What each preview page shows, read back from the preview's own pages.
std::vector<Draw> previewDraws(QPrintPreviewWidget* pages) {
    // QPrintPreviewWidget keeps its pages as items in a graphics view of its own, reached here by
    // type.
    auto* view = pages->findChild<QGraphicsView*>();
    EXPECT_NE(view, nullptr);
    std::vector<Draw> draws;
    // The empty list makes the size comparison in expectSamePages fail as well, without touching
    // the null view.
    if (!view) return draws;
    QList<QGraphicsItem*> items = view->scene()->items(Qt::AscendingOrder);
    // Page numbers are given out from top to bottom, so they follow the place of the pages in the
    // view and not the order of the scene's items.
    std::sort(items.begin(), items.end(), [](QGraphicsItem* a, QGraphicsItem* b) {
        return a->sceneBoundingRect().top() < b->sceneBoundingRect().top();
    });
    int page = 0;
    for (QGraphicsItem* item : items) {
        // A fresh surface for each page, so that no transform or text of the page before is
        // carried over.
        RecordingSurface surface;
        surface.engine.page = page++;
        QPainter painter(&surface);
        QStyleOptionGraphicsItem option;
        // The whole page counts as exposed, so the item has no reason to leave out a part of it.
        option.exposedRect = item->boundingRect();
        item->paint(&painter, &option, nullptr);
        painter.end();
        draws.insert(draws.end(), surface.engine.draws.begin(), surface.engine.draws.end());
    }
    return draws;
}

// Every text of the preview is the printed text on the same page in the same weight, and
// sits where it prints: one scale and offset per page take the printed positions onto the
// preview's.
void expectSamePages(const std::vector<Draw>& preview, const std::vector<Draw>& printed) {
    // The loops below use one index for both lists, so they must be equally long. An empty
    // printout is refused too, as it would match an empty preview without proving anything.
    ASSERT_EQ(preview.size(), printed.size());
    ASSERT_FALSE(printed.empty());
    for (std::size_t i = 0; i < printed.size(); ++i) {
        EXPECT_EQ(preview[i].page, printed[i].page) << i;
        EXPECT_EQ(preview[i].text, printed[i].text) << i;
        EXPECT_EQ(preview[i].bold, printed[i].bold) << printed[i].text.toStdString();
    }
    int page = -1;
    std::size_t first = 0;
    // Runs one step past the end, so that the last page is compared too: a page is checked when
    // the next one begins or the list ends.
    for (std::size_t i = 0; i <= printed.size(); ++i) {
        if (i < printed.size() && printed[i].page == page) continue;
        if (page >= 0) {
            // The first draw and the one farthest from it fix the mapping of the page.
            std::size_t far = first;
            // The widest vertical distance gives the most exact scale. The page needs text on at
            // least two lines, or the division below would be by zero.
            for (std::size_t k = first; k < i; ++k)
                if (std::abs(printed[k].at.y() - printed[first].at.y()) >
                    std::abs(printed[far].at.y() - printed[first].at.y()))
                    far = k;
            // For example, printed heights 100 and 1100 shown at 20 and 270 give 250 / 1000 =
            // 0.25, so text printed at 500 is expected at 20 + 400 * 0.25 = 120. The same factor
            // is used across the page, so a preview stretched in one direction fails.
            const double sy =
                (preview[far].at.y() - preview[first].at.y()) / (printed[far].at.y() - printed[first].at.y());
            for (std::size_t k = first; k < i; ++k) {
                const QPointF expected = preview[first].at + (printed[k].at - printed[first].at) * sy;
                EXPECT_NEAR(preview[k].at.x(), expected.x(), 0.5) << printed[k].text.toStdString();
                EXPECT_NEAR(preview[k].at.y(), expected.y(), 0.5) << printed[k].text.toStdString();
            }
        }
        if (i < printed.size()) {
            page = printed[i].page;
            first = i;
        }
    }
}

TEST(PrintPreview, ShowsExactlyThePagesThatPrint) {
    test::TempFolder folder;
    test::ScriptedPrompter prompter;
    const QString family = defaultFixedFontFamily();
    const Printout report = threePages();
    ASSERT_EQ(report.pages().size(), 3u);

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString((folder / "out.pdf").string()));
    prepareReportPage(printer);
    PrintPreview preview(printer,
                         [&](QPagedPaintDevice& d) { return drawPrintout(report, d, family, prompter); });
    preview.show();
    QApplication::processEvents();
    EXPECT_EQ(preview.pages()->pageCount(), 3);
    const std::vector<Draw> shown = previewDraws(preview.pages());

    // The same printout printed on a printer of the same page.
    RecordingPrinter recording(printer);
    // Uses the report, font and drawing function the preview was given, so a difference can come
    // only from the preview.
    ASSERT_TRUE(drawPrintout(report, recording, family, prompter));
    expectSamePages(shown, recording.recorder.draws);
    EXPECT_EQ(recording.recorder.page, 2);
    // The bold runs came through on both.
    EXPECT_TRUE(
        std::any_of(shown.begin(), shown.end(), [](const Draw& d) { return d.bold && d.text == "77"; }));
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(),
                            [](const Draw& d) { return !d.bold && d.text.contains("PLAYER 77"); }));
}

TEST(PrintPreview, PrintWritesTheDocumentAndCloseWritesNothing) {
    test::TempFolder folder;
    test::ScriptedPrompter prompter;
    const QString family = defaultFixedFontFamily();
    const Printout report = threePages();
    for (const bool print : {false, true}) {
        const QString pdf =
            QString::fromStdString((folder / (print ? "printed.pdf" : "closed.pdf")).string());
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        prepareReportPage(printer);
        PrintPreview preview(printer,
                             [&](QPagedPaintDevice& d) { return drawPrintout(report, d, family, prompter); });
        preview.show();
        QApplication::processEvents();
        preview.findChild<QPushButton*>(print ? "PreviewPrint" : "PreviewClose")->click();
        EXPECT_EQ(preview.end(), print ? PreviewEnd::Printed : PreviewEnd::Closed);
        // The printer has its file name from the start, yet the file may exist only after Print;
        // showing the preview must not create it.
        EXPECT_EQ(std::filesystem::exists(pdf.toStdString()), print);
        if (print) {
            EXPECT_EQ(test::pdfPageCount(pdf), 3);
            const QString text = test::pdfText(pdf);
            EXPECT_TRUE(text.contains("PLAYER 80"));
            // The heading is repeated on each of the three pages.
            EXPECT_EQ(text.count("GROSS"), 3);
        }
    }
}

}  // namespace
}  // namespace parvane

/*
 * Lets the user tick results and name a folder, then writes the night's page, workbook and PDF
 * there and renews the season page. publish opens the PDF device before working out the results,
 * because their layout needs its line height, and writes the season page last, so that it finds
 * the files just made. Without the night's page nothing else is written; a later failure is
 * reported while the rest goes on. The ticks live in the list widget, whose rows follow m_offered,
 * and m_kept mirrors the stored list so that publishing and closing save only a change.
 */
#include "results/publish_window.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPagedPaintDevice>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "competition/schedule.h"
#include "report/printout.h"
#include "results/publication.h"
#include "storage/file_ops.h"
#include "storage/publish_list.h"
#include "storage/session.h"
#include "ui/busy_cursor.h"
#include "ui/desktop_state.h"
#include "ui/escape_key.h"
#include "ui/form_look.h"
#include "ui/print_dialogs.h"
#include "ui/printout_painter.h"
#include "ui/prompter.h"
#include "ui/qt_text.h"
#include "ui/report_printer.h"
#include "ui/window_ids.h"
#include "ui/window_registry.h"

namespace fs = std::filesystem;

namespace parvane {

namespace {

// The folder is remembered per league folder under this key; the constructor reads it and publish
// writes it.
const QString kFolderKey = QStringLiteral("publishFolder");

// An errno of 0 is shown as EIO, so that a failure is not explained with a text that says all went
// well.
QString errorText(int err) {
    return QString::fromLocal8Bit(std::strerror(err == 0 ? EIO : err));
}

// Each line brings its own leading newline, so the result can follow a heading directly and an
// empty list adds nothing.
QString bullets(const std::vector<std::string>& lines) {
    QString t;
    for (const std::string& l : lines) t += QStringLiteral("\n  ") + QString::fromStdString(l);
    return t;
}

}  // namespace

PublishWindow::PublishWindow(AppContext& ctx, QWidget* parent) : QWidget(parent), m_ctx(ctx) {
    setUpWindow(this, win::pubn, QStringLiteral("Publish Night"), {.border = Border::Sizable});
    Session& s = m_ctx.session;

    auto* resultsLabel = new QLabel(QStringLiteral("&Results to publish each night:"), this);
    m_results = new QListWidget(this);
    m_results->setObjectName(QStringLiteral("lstResults"));
    resultsLabel->setBuddy(m_results);
    m_offered = publishableResults();
    m_kept = readPublishList(s);
    // Row i of the list must stay m_offered[i], because ticked looks selections up by row; sorting
    // or filtering the widget would publish the wrong results.
    for (const Selection& sel : m_offered) {
        auto* item = new QListWidgetItem(QString::fromStdString(resultTitle(sel)), m_results);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        // A kept selection that is no longer offered matches no row, so the next save writes the
        // list without it.
        const bool kept = std::find(m_kept.begin(), m_kept.end(), sel) != m_kept.end();
        item->setCheckState(kept ? Qt::Checked : Qt::Unchecked);
    }
    if (m_results->count() > 0) m_results->setCurrentRow(0);
    auto* folderLabel = new QLabel(QStringLiteral("&Folder:"), this);
    m_folder = new QLineEdit(this);
    m_folder->setObjectName(QStringLiteral("txtFolder"));
    m_folder->setMinimumWidth(320);
    folderLabel->setBuddy(m_folder);
    // Without a desktop state the folder field starts empty and nothing is remembered.
    if (m_ctx.desktop)
        m_folder->setText(m_ctx.desktop->value(leagueFolderOf(s.folder()), kFolderKey).toString());
    m_choose = new QPushButton(QStringLiteral("C&hoose\u2026"), this);
    m_choose->setObjectName(QStringLiteral("cmdFolder"));

    m_done = new QLabel(this);
    m_done->setObjectName(QStringLiteral("lblDone"));
    m_done->setWordWrap(true);
    m_done->setTextInteractionFlags(Qt::TextSelectableByMouse);

    m_publish = new QPushButton(QStringLiteral("&Publish"), this);
    m_publish->setObjectName(QStringLiteral("cmdPublish"));
    m_publish->setDefault(true);
    m_exit = new QPushButton(QStringLiteral("E&xit"), this);
    m_exit->setObjectName(QStringLiteral("cmdExit"));

    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(folderLabel);
    folderRow->addWidget(m_folder, 1);
    folderRow->addWidget(m_choose);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_publish);
    buttons->addWidget(m_exit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(resultsLabel);
    layout->addWidget(m_results, 1);
    layout->addLayout(folderRow);
    layout->addWidget(m_done);
    layout->addLayout(buttons);

    connect(m_choose, &QPushButton::clicked, this, &PublishWindow::chooseFolder);
    connect(m_publish, &QPushButton::clicked, this, &PublishWindow::publish);
    // Exit and Escape both go through close(), so closeEvent saves the ticks either way.
    connect(m_exit, &QPushButton::clicked, this, &PublishWindow::close);
    onEscape(this, [this] { close(); });
    resize(sizeHint().width(), 460);
    CenterForm(this);
}

std::vector<Selection> PublishWindow::ticked() const {
    std::vector<Selection> list;
    // Goes by row, so the page, the workbook and the PDF hold the results in the order offered,
    // not in the order they were ticked.
    for (int i = 0; i < m_results->count(); ++i)
        if (m_results->item(i)->checkState() == Qt::Checked)
            list.push_back(m_offered[static_cast<std::size_t>(i)]);
    return list;
}

void PublishWindow::chooseFolder() {
    const QString chosen =
        QFileDialog::getExistingDirectory(this, QStringLiteral("Folder to publish into"), m_folder->text());
    // A cancelled dialog returns an empty string, and the folder already typed stays.
    if (!chosen.isEmpty()) m_folder->setText(chosen);
}

// True means the stored list agrees with the ticks, also when there was nothing to write. m_kept
// moves on only after a successful write, so a failed one is tried again at the next publish or on
// closing.
bool PublishWindow::keepList() {
    const std::vector<Selection> now = ticked();
    if (now == m_kept) return true;
    if (!writePublishList(m_ctx.session, now)) return false;
    m_kept = now;
    return true;
}

void PublishWindow::closeEvent(QCloseEvent* event) {
    Session& s = m_ctx.session;
    // On a read-only league the save is not even tried. A failed save is told but does not hold
    // the window open: the event is accepted in both cases.
    if (!s.readOnly() && !keepList())
        m_ctx.prompter.notice(
            QStringLiteral("The results ticked could not be kept in %1 (%2): tick them again "
                           "next time, or check that the league folder can be written.")
                .arg(QLatin1String(kPublishListFileName), errorText(errno)));
    event->accept();
    if (m_ctx.main) m_ctx.main->showMain();
}

void PublishWindow::publish() {
    Session& s = m_ctx.session;
    const std::vector<Selection> results = ticked();
    if (results.empty()) {
        m_ctx.prompter.notice(QStringLiteral("Tick the results to publish first."));
        return;
    }
    const QString typed = m_folder->text().trimmed();
    if (typed.isEmpty()) {
        m_ctx.prompter.notice(QStringLiteral("Choose the folder to publish into first."));
        return;
    }
    // A relative folder is taken in the league's folder, as a typed backup folder is.
    fs::path folder = fs::path(typed.toStdString());
    if (folder.is_relative()) folder = s.folder() / folder;
    const QString where = QString::fromStdString(folder.string());
    // The text as typed is remembered, not the resolved path, so a relative folder stays relative
    // to the league's folder.
    if (m_ctx.desktop) m_ctx.desktop->setValue(leagueFolderOf(s.folder()), kFolderKey, typed);
    // Trouble keeping the ticks does not stop the publication; the sentence waits here and ends
    // the final report.
    QString kept;
    if (s.readOnly())
        kept = QStringLiteral("\nThe results ticked are not kept for next time: ") +
               fromCp1252(s.readOnlyReason());
    else if (!keepList())
        kept = QStringLiteral("\nThe results ticked could not be kept in %1 (%2).")
                   .arg(QLatin1String(kPublishListFileName), errorText(errno));

    std::error_code ec;
    // create_directories also makes missing parents. Its return value says only whether something
    // was created, so success is judged by the error code and a second look at the path.
    if (!fs::is_directory(folder, ec)) {
        fs::create_directories(folder, ec);
        if (ec || !fs::is_directory(folder)) {
            m_ctx.prompter.notice(
                QStringLiteral("The folder %1 could not be made (%2): choose another folder.")
                    .arg(where, QString::fromStdString(ec ? ec.message() : "not a folder")));
            return;
        }
    }

    const std::string stem = nightFileStem(s.today());
    const fs::path pdfPath = folder / (stem + ".pdf");
    m_ctx.printDialogs.prepare(leagueFolderOf(s.folder()), QString::fromStdString(stem));
    // Drawn beside its name and renamed over it once whole, so a failed drawing leaves the
    // night's earlier PDF as it was.
    const fs::path drawn = fileops::tempBeside(pdfPath);
    PrintTarget target = m_ctx.printDialogs.pdfFile(QString::fromStdString(drawn.string()));
    if (!target.device) return;  // the printing module could not be opened: the user was told
    // Set up before printoutLineHeight measures on this device, since the measured height goes
    // into every printout.
    prepareReportPage(*target.device);

    // Each message shown while this is in force is preceded by setNormalPointer, so the user does
    // not answer it under a busy pointer.
    BusyCursor busy;
    NightResults night;
    const bool ran = runShowingErrors(m_ctx.prompter, [&] {
        night = workOutNight(s, results, printoutLineHeight(*target.device, target.fontFamily),
                             [this] { m_ctx.prompter.beep(); });
    });
    // No file of the night has been replaced up to here, so leaving now, or below when no result
    // has anything to show, keeps an earlier publication of the same date.
    if (!ran) return;
    if (night.page.sections.empty()) {
        setNormalPointer();
        m_ctx.prompter.notice(
            QStringLiteral("Nothing was published: none of the results ticked has anything to "
                           "show tonight.") +
            bullets(night.leftOut));
        return;
    }

    const std::string pageName = stem + ".html";
    if (!writePublishedPage(folder, pageName, nightPageText(night.page))) {
        // errno is copied at once, since the calls that follow may change it.
        const int err = errno;
        setNormalPointer();
        m_ctx.prompter.notice(
            QStringLiteral("Nothing was published: %1 could not be written in %2 (%3). Choose "
                           "a folder you may write to.")
                .arg(QString::fromStdString(pageName), where, errorText(err)));
        return;
    }
    // The same results for a spreadsheet; the page is the night's record, so a workbook that
    // cannot be written is told but publishes the rest.
    const bool workbook = writeXlsx(folder / (stem + ".xlsx"), night.sheets);
    const int workbookError = workbook ? 0 : errno;
    // These pointers lead into night.printouts, which must not grow or shrink until the drawing is
    // done.
    std::vector<const Printout*> printouts;
    for (const Printout& p : night.printouts) printouts.push_back(&p);
    int pages = 0;
    for (const Printout* p : printouts) pages += static_cast<int>(p->pages().size());
    setNormalPointer();
    bool pdf = drawPrintouts(printouts, *target.device, target.fontFamily, m_ctx.prompter);
    target.device.reset();  // the file is complete once its writer is gone
    // Set only when the rename fails. A failed drawing leaves it 0, and the report then says the
    // PDF was not written without giving a reason.
    int pdfError = 0;
    // The folder published to is the organiser's, not the league's: written as every export is.
    fileops::FileOps& files = fileops::realFileOps();
    // Must follow the reset above: renaming earlier would put an unfinished file under the night's
    // name.
    if (pdf && !files.renameFile(drawn, pdfPath)) {
        pdf = false;
        pdfError = errno;
    }
    // A half-drawn file left behind would only stand beside the night's page: nothing is lost.
    if (!pdf) static_cast<void>(files.removeFile(drawn));

    int listError = 0;
    // Listed after the rename so that tonight's PDF gets its link. If drawing failed but an
    // earlier PDF of this date is still there, the season page links to that one.
    const auto nights = publishedNights(folder, listError);
    bool season = false;
    // When the folder cannot be listed the old season page is left alone, rather than replaced by
    // one that lacks nights.
    if (nights) {
        const ScheduleFile schedule = readSchedule(m_ctx.session);
        season = writePublishedPage(
            folder, kSeasonPageName,
            seasonPageText(night.page.banner, *nights,
                           schedule.outcome == ScheduleRead::Read ? &schedule.schedule : nullptr));
    }
    // The cause depends on the step that failed: errno from writing the page, or listError when
    // there was no list to write from.
    const int seasonError = season ? 0 : (nights ? errno : listError);

    // The four texts go in through a single arg call. Chained calls would take a "%2" inside a
    // folder name for a marker and fill it.
    QString text =
        QStringLiteral("Published %1 of %2 in %3:\n  %4 (the night's page)")
            .arg(night.page.sections.size() == 1
                     ? QStringLiteral("1 result")
                     : QStringLiteral("%1 results").arg(night.page.sections.size()),
                 QString::fromStdString(night.page.isoDate), where, QString::fromStdString(pageName));
    if (pdf)
        text += QStringLiteral("\n  %1.pdf (%2 %3)")
                    .arg(QString::fromStdString(stem))
                    .arg(pages)
                    .arg(pages == 1 ? QStringLiteral("page") : QStringLiteral("pages"));
    else
        text += QStringLiteral("\n  %1.pdf was not written%2.")
                    .arg(QString::fromStdString(stem),
                         pdfError ? QStringLiteral(" (%1)").arg(errorText(pdfError)) : QString());
    if (workbook)
        text += QStringLiteral("\n  %1.xlsx (a sheet a result)").arg(QString::fromStdString(stem));
    else
        text += QStringLiteral("\n  %1.xlsx was not written (%2).")
                    .arg(QString::fromStdString(stem), errorText(workbookError));
    if (season)
        text += QStringLiteral("\n  %1 (the season page, %2 %3)")
                    .arg(QLatin1String(kSeasonPageName))
                    .arg(nights->size())
                    .arg(nights->size() == 1 ? QStringLiteral("night") : QStringLiteral("nights"));
    else
        text += QStringLiteral("\n  %1 was not written (%2).")
                    .arg(QLatin1String(kSeasonPageName), errorText(seasonError));
    if (!night.leftOut.empty()) text += QStringLiteral("\nLeft out:") + bullets(night.leftOut);
    if (!night.notStored.empty()) text += QStringLiteral("\nNot stored:") + bullets(night.notStored);
    text += kept;
    m_done->setText(text);
    // Only a missing file turns the report into a notice; results left out or not stored are named
    // in the text but do not change how it is shown.
    if (pdf && season && workbook)
        m_ctx.prompter.inform(text);
    else
        m_ctx.prompter.notice(text);
}

}  // namespace parvane

/*
 * Shows the program's HTML help in a browser with Contents, Back, Forward and Close buttons. The
 * constructor settles on a file, either the one passed in or the one locate finds, and loads it,
 * or shows a page saying where the file belongs. From then on an empty m_file stands for no help,
 * and showContents and showTopic return at once. Otherwise both move the view to an anchor, and
 * showTopic falls back on showContents for a name it does not find in the file.
 */
#include "reference/help_window.h"

#include <QCoreApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>
#include <system_error>

#include "reference/help_file.h"
#include "ui/escape_key.h"
#include "ui/form_look.h"
#include "ui/window_ids.h"
#include "ui/window_registry.h"

#ifndef PARVANE_DATA_DIR
#define PARVANE_DATA_DIR ""
#endif

namespace parvane {

// The order of the pushes is the order of preference, because findHelpFile takes the first folder
// that holds the file. Of the main window's registered path only the folder is used. Being static,
// this can run in the constructor's initialiser list, before the window's members are set.
std::filesystem::path HelpWindow::locate(AppContext& ctx) {
    std::vector<std::string> folders;
    if (ctx.main && !ctx.main->helpFile().empty())
        folders.push_back(ctx.main->helpFile().parent_path().string());
    folders.push_back(QCoreApplication::applicationDirPath().toStdString());
    folders.push_back(PARVANE_DATA_DIR);
    return findHelpFile(folders);
}

HelpWindow::HelpWindow(AppContext& ctx, std::filesystem::path file, QWidget* parent)
    : QWidget(parent), m_ctx(ctx), m_file(file.empty() ? locate(ctx) : std::move(file)) {
    setUpWindow(this, win::hlpe, QStringLiteral("Parvane Help"), {.border = Border::Sizable});

    auto* root = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    m_contents = new QPushButton(QStringLiteral("&Contents"), this);
    m_contents->setObjectName(QStringLiteral("contents"));
    m_back = new QPushButton(QStringLiteral("&Back"), this);
    m_back->setObjectName(QStringLiteral("back"));
    m_forward = new QPushButton(QStringLiteral("&Forward"), this);
    m_forward->setObjectName(QStringLiteral("forward"));
    m_close = new QPushButton(QStringLiteral("C&lose"), this);
    m_close->setObjectName(QStringLiteral("close"));
    bar->addWidget(m_contents);
    bar->addWidget(m_back);
    bar->addWidget(m_forward);
    bar->addStretch(1);
    bar->addWidget(m_close);
    root->addLayout(bar);

    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("Browser"));
    m_browser->setOpenExternalLinks(true);
    m_browser->setMinimumSize(760, 600);
    root->addWidget(m_browser, 1);

    // The browser signals only changes in its history, so both buttons must start disabled to
    // match the empty history. The connections are made before the file is loaded, so no change is
    // missed.
    m_back->setEnabled(false);
    m_forward->setEnabled(false);
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QWidget::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QWidget::setEnabled);
    connect(m_back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_forward, &QPushButton::clicked, m_browser, &QTextBrowser::forward);
    connect(m_contents, &QPushButton::clicked, this, &HelpWindow::showContents);
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    onEscape(this, [this] { m_close->click(); });

    std::error_code ec;
    // With the error code, a path that cannot be examined counts as no file instead of throwing
    // out of the constructor.
    if (!m_file.empty() && !std::filesystem::is_regular_file(m_file, ec)) m_file.clear();
    if (m_file.empty()) {
        const QString here = QCoreApplication::applicationDirPath();
        // The three values go into one arg call, so a percent sign in a path is not taken for a
        // placeholder. The folders are escaped because a path may hold characters such as & that
        // mean something in HTML.
        m_browser->setHtml(QStringLiteral("<h2>Help is not available</h2>"
                                          "<p>The help file <b>%1</b> was not found. It belongs in the "
                                          "program's folder (<tt>%2</tt>) or in the installed data folder "
                                          "(<tt>%3</tt>).</p>"
                                          "<p>Copy Parvane.HLP from the program's installation there and "
                                          "open Help again.</p>")
                               .arg(QString::fromLatin1(kHelpFileName), here.toHtmlEscaped(),
                                    QString::fromUtf8(PARVANE_DATA_DIR).toHtmlEscaped()));
    } else {
        // The file's name does not say HTML, so the type is given.
        m_browser->setSource(QUrl::fromLocalFile(QString::fromStdString(m_file.string())),
                             QTextDocument::HtmlResource);
        // A local file is loaded by the time setSource returns, so its title can be read here. A
        // document without one leaves the caption set above.
        if (!m_browser->documentTitle().isEmpty()) setWindowTitle(m_browser->documentTitle());
    }

    adjustSize();
    CenterForm(this);
}

void HelpWindow::showContents() {
    if (m_file.empty()) return;
    m_topic = QStringLiteral("contents");
    m_browser->home();
    m_browser->scrollToAnchor(m_topic);
}

void HelpWindow::showTopic(const QString& name) {
    if (m_file.empty()) return;
    // An anchor the document does not have would leave the view wherever it was.
    QFile file(QString::fromStdString(m_file.string()));
    // The file's raw text is searched, so for "abc" it must hold name="abc" with double quotes and
    // the same case. An anchor written with id= or single quotes leads to the contents, as does a
    // file that can no longer be opened, which reads as empty text.
    const QString source = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    if (name.isEmpty() || !source.contains(QStringLiteral("name=\"%1\"").arg(name))) {
        showContents();
        return;
    }
    m_topic = name;
    m_browser->scrollToAnchor(name);
}

}  // namespace parvane

#pragma once

#include <QWidget>
#include <filesystem>

#include "ui/app_context.h"

class QPushButton;
class QTextBrowser;

namespace parvane {

// The help viewer: the program's help file, an HTML document, opened at its contents. The
// main window's end closes it with every other window.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    // `file` empty: the help file registered by the main window, else the one next to the
    // executable, else the one in the installed data folder.
    explicit HelpWindow(AppContext& ctx, std::filesystem::path file = {}, QWidget* parent = nullptr);

    // The help file shown; empty when none was found.
    const std::filesystem::path& helpFile() const { return m_file; }
    // Back to the contents at the top of the file.
    void showContents();
    // The page of the window named `name` (its anchor in the help file); the contents when
    // the file has no page of that name.
    void showTopic(const QString& name);
    // The anchor shown last ("contents" at the contents).
    QString topic() const { return m_topic; }

private:
    static std::filesystem::path locate(AppContext& ctx);

    AppContext& m_ctx;
    std::filesystem::path m_file;
    QString m_topic;
    QTextBrowser* m_browser = nullptr;
    QPushButton* m_contents = nullptr;
    QPushButton* m_back = nullptr;
    QPushButton* m_forward = nullptr;
    QPushButton* m_close = nullptr;
};

}  // namespace parvane

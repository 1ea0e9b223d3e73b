#pragma once

#include <QString>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace parvane {

struct AppContext;
class CsvWriter;
struct XlsxSheet;

// The file dialogs of exports and imports, so tests can answer them.
class SaveDialog {
public:
    virtual ~SaveDialog() = default;
    // The file the user chose to write, or an empty text when the user cancelled. The dialog
    // opens in `folder` unless it remembers where the last export went, offering `suggested`;
    // `filters` as the platform's file dialog takes them; `chosenFilter` receives the one
    // picked.
    virtual QString chooseFile(QWidget* parent, const QString& title, const QString& folder,
                               const QString& suggested, const QString& filters, QString* chosenFilter) = 0;
    // The file the user chose to read, or an empty text; as above for the folder.
    virtual QString chooseOpenFile(QWidget* parent, const QString& title, const QString& folder,
                                   const QString& filters) = 0;
};

// The platform's dialogs. The folder last exported to, and the one last imported from, are
// remembered between runs in the user's configuration folder (never in the league folder).
class QtSaveDialog : public SaveDialog {
public:
    QString chooseFile(QWidget* parent, const QString& title, const QString& folder, const QString& suggested,
                       const QString& filters, QString* chosenFilter) override;
    QString chooseOpenFile(QWidget* parent, const QString& title, const QString& folder,
                           const QString& filters) override;
};

// The dialogs in use: the context's, or the platform's.
SaveDialog& fileDialogs(AppContext& ctx);

inline const QString kCsvFilter = QStringLiteral("CSV files (*.csv)");
inline const QString kPageFilter = QStringLiteral("Web page (*.html)");
inline const QString kWorkbookFilter = QStringLiteral("Excel workbook (*.xlsx)");

// Asks where to write the result and writes it there as CSV, as a web page when the file
// chosen ends in .html, or as an Excel workbook when it ends in .xlsx; a filter picked for a
// name without an ending, or with the .csv the dialog offered, gives the name that filter's
// ending. Tells the user in words why it could not be written. The dialog opens in the league
// folder `folder` unless it remembers another; `suggestedStem` is the file name to offer
// without its ending; `page` makes the web page's text; `workbook` the workbook's sheets
// (without it, the CSV table as one sheet named after the file). Returns whether a file was
// written.
bool exportTable(AppContext& ctx, QWidget* parent, const std::filesystem::path& folder,
                 const QString& suggestedStem, const CsvWriter& table,
                 const std::function<std::string()>& page,
                 const std::function<std::vector<XlsxSheet>()>& workbook = {});

}  // namespace parvane

#pragma once

#include <QString>

class QWidget;

namespace parvane {

struct AppContext;
class CsvWriter;

// The save dialog of an export, so tests can answer it.
class SaveDialog {
public:
    virtual ~SaveDialog() = default;
    // The file the user chose to write, or an empty text when the user cancelled.
    // `suggested` is the file name to offer.
    virtual QString chooseFile(QWidget* parent, const QString& title, const QString& suggested) = 0;
};

// The platform's save dialog, opening in the folder of the last export of this run (the
// documents folder at first).
class QtSaveDialog : public SaveDialog {
public:
    QString chooseFile(QWidget* parent, const QString& title, const QString& suggested) override;

private:
    QString m_folder;
};

// Asks where to write `table` (offering `suggested`) and writes it there, or tells the user
// in words why it could not be written. Returns whether a file was written.
bool exportTable(AppContext& ctx, QWidget* parent, const QString& suggested, const CsvWriter& table);

}  // namespace parvane

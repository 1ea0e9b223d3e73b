#pragma once

#include <QWidget>
#include <string>

#include "ui/app_context.h"

class QComboBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace parvane {

class FilteredLineEdit;
class TipBar;

// tfil, "Select Competition File": chooses or creates the competition file every other
// window works on, attaches a course setting to it, or deletes a file.
class CompetitionFileWindow : public QWidget {
    Q_OBJECT
public:
    explicit CompetitionFileWindow(AppContext& ctx, QWidget* parent = nullptr);

    // The steps of every activation: the course settings listed again, the first selected.
    void activate();
    // File1 listed again from the working folder.
    void refreshFiles();
    // A click on a file of File1.
    void clickFile(const QString& name);
    // Selecting a line of Combo1.
    void selectCourse(int index);
    // Text1 left: a typed name wins over a file clicked before.
    void leaveNameBox();
    void DeleteFile();
    void Continue();

    TipBar* tipBar() const { return m_tips; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void attachTips();
    // The Combo1 line of setting `number`; -1 when none is listed.
    int courseLine(int number) const;
    // Continue on a file tied to another listed setting than the one selected asks, naming
    // the file, whether its players move; No selects the file's own setting again.
    bool confirmMove(const std::string& file, int course);
    void tellFailure(const std::string& message);
    // The end of a Continue that opened a file: the window closes and the main window shows it.
    void showMainWithFile();
    // The file that the typed name would create, shown under the name box.
    void showFileToCreate();
    // After a deletion: the list read again, nothing chosen.
    void fileDeleted();
    // "Exit Anyway?": Yes closes the window and changes nothing else.
    void exitAnyway(const QString& question);

    AppContext& m_ctx;

    QListWidget* m_files = nullptr;
    QLabel* m_chosen = nullptr;
    FilteredLineEdit* m_name = nullptr;
    QLabel* m_willCreate = nullptr;
    QComboBox* m_courses = nullptr;
    QPushButton* m_newSetting = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_continue = nullptr;
    TipBar* m_tips = nullptr;
};

}  // namespace parvane

#pragma once

#include <QWidget>
#include <array>

#include "courses/course_rules.h"
#include "ui/app_context.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace parvane {

class FilteredLineEdit;
class TipBar;

// tcrs, "Ratings, Pars & Handicap Holes": creates, edits and deletes the course settings
// of Courses.fpl. The boxes feed working values only when they are left; saves build the
// record from those values.
class CourseSettingsWindow : public QWidget {
    Q_OBJECT
public:
    explicit CourseSettingsWindow(AppContext& ctx, QWidget* parent = nullptr);

    // The steps of every activation: the setting list rebuilt and its first setting loaded,
    // which drops entries not saved.
    void activate();
    // Loads the setting of Combo1's line `index` (a click on the list).
    void loadSetting(int index);
    void Save();
    void Delete();
    void Exit();
    // Esc: closes and hands back to the main window; typed changes not saved are asked
    // about first, as at the close box.
    void escape();

    const CourseEntries& entries() const { return m_entries; }
    int loadedSetting() const { return m_loaded; }
    bool dirty() const { return m_dirty; }
    bool savedOnce() const { return m_savedOnce; }
    TipBar* tipBar() const { return m_tips; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildHoleRows(QWidget* frame);
    QWidget* buildRatingRow();
    void attachTips();
    void fillList();
    // After another window's committed change: the list as Courses.fpl holds it now.
    void followLeague();
    void emptyBoxes();
    // The working values from a stored setting, and the boxes showing the working values.
    void takeEntriesOf(const CourseRecord& r);
    void showEntries();
    void onParEdited(int i);
    void onHoleEdited(int i);
    void takePars();
    void takeHole(int i);
    void takeRatings();
    void addingNewSetting();
    // A copy of Courses.fpl as it is, before `setting` is deleted from it, into the trash.
    void trashCopyOfCourses(const QString& setting);
    // Before Escape or the close box: typed changes not saved are saved (Yes), let go (No) or
    // kept on screen (Cancel). True when the window may close.
    bool mayDropTyped();

    AppContext& m_ctx;
    CourseEntries m_entries;
    int m_loaded = 0;
    bool m_dirty = false;
    bool m_savedOnce = false;
    bool m_typedSinceSave = false;  // a key typed in a box since the last save or load
    bool m_leaving = false;         // Exit or Escape has already settled what was typed

    QComboBox* m_list = nullptr;
    FilteredLineEdit* m_name = nullptr;
    std::array<FilteredLineEdit*, 19> m_pars{};
    std::array<FilteredLineEdit*, 18> m_holes{};
    std::array<FilteredLineEdit*, 6> m_ratings{};
    QPushButton* m_save = nullptr;
    QLabel* m_savedNote = nullptr;  // "Saved" after a save that went through
    QPushButton* m_delete = nullptr;
    QPushButton* m_exit = nullptr;
    TipBar* m_tips = nullptr;
};

}  // namespace parvane

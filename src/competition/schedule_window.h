#pragma once

#include <QWidget>

#include "competition/schedule_export.h"
#include "ui/app_context.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QTimeEdit;

namespace parvane {

// sked, "Schedule": the season's nights with their course, formats, notes and the round
// robin's pairings; nights typed one by one or generated weekly, dates marked as not played;
// printed, exported as CSV or a page, and as a calendar for members' phones and desktops.
// Every change is written to the schedule file at once, so nothing typed waits on a Save.
class ScheduleWindow : public QWidget {
    Q_OBJECT
public:
    explicit ScheduleWindow(AppContext& ctx, QWidget* parent = nullptr);

    const Schedule& schedule() const { return m_schedule; }

    void addNight();
    void changeNight();
    void deleteNight();
    void generate();
    void toggleSkipped();
    void printSchedule();
    void exportSchedule();
    void exportCalendar();
    void leave();

private:
    // Writes `next` as the schedule; on failure says so and keeps showing what the file holds.
    bool store(const Schedule& next);
    void reload();
    void showSchedule();
    void showNight(int row);
    ScheduleNight typedNight() const;
    ScheduleNames names() const;
    int pickedRow() const;
    bool refused();
    void tellForeign();

    AppContext& m_ctx;
    Schedule m_schedule;
    bool m_foreign = false;  // the schedule file is not one this program wrote
    QSpinBox* m_groups = nullptr;
    QTimeEdit* m_start = nullptr;
    QTableWidget* m_nights = nullptr;
    QListWidget* m_skipped = nullptr;
    QDateEdit* m_date = nullptr;
    QComboBox* m_course = nullptr;
    QListWidget* m_formats = nullptr;
    QComboBox* m_format = nullptr;
    QComboBox* m_basis = nullptr;
    QComboBox* m_grouping = nullptr;
    QLineEdit* m_notes = nullptr;
    QSpinBox* m_weeks = nullptr;
};

}  // namespace parvane

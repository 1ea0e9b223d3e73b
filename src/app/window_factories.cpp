/*
 * Ties window ids to the code that builds each window, so callers can ask a registry for a window
 * by id without including its class. One function hands the registry a small lambda per id; no
 * window is built while it runs, only when a lambda is later called with an AppContext. Help takes
 * a second path: a callback goes back through the same registry to get the help window and then
 * picks the topic.
 */
#include "app/window_factories.h"

#include "ui/app_context.h"
#include "ui/print_chart_module.h"
#include "ui/window_ids.h"
#include "ui/window_registry.h"

// Every window the program opens, by its name.
#include "app/group_entry_window.h"
#include "competition/backup_window.h"
#include "competition/clear_update_window.h"
#include "competition/competition_file_window.h"
#include "competition/past_nights_window.h"
#include "competition/schedule_window.h"
#include "courses/course_settings_window.h"
#include "handicap/review_window.h"
#include "phones/phone_window.h"
#include "players/player_window.h"
#include "reference/about_window.h"
#include "reference/help_window.h"
#include "reference/rules_window.h"
#include "results/publish_window.h"
#include "results/results_window.h"
#include "results/selection_window.h"
#include "settings/settings_window.h"

namespace parvane {

// The lambdas capture nothing and get their context at call time, so this needs only the registry.
// Each call makes a new object without keeping the pointer, which leaves reuse and deletion to
// whoever receives it.
void registerWindows(WindowRegistry& r) {
    r.setFactory(win::tfil, [](AppContext& c) { return new CompetitionFileWindow(c); });
    r.setFactory(win::tcrs, [](AppContext& c) { return new CourseSettingsWindow(c); });
    r.setFactory(win::jadd, [](AppContext& ctx) -> QWidget* { return new PlayerWindow(ctx); });
    r.setFactory(win::dflt, [](AppContext& c) -> QWidget* { return new SettingsWindow(c); });
    r.setFactory(win::hcpp, [](AppContext& c) -> QWidget* { return new ReviewWindow(c); });
    // The chart comes from a function instead of a constructor, so its concrete class stays
    // unnamed here.
    r.setFactory(win::graf, [](AppContext& c) { return makeStatisticsChartWindow(c); });
    r.setFactory(win::tsrt, [](AppContext& c) -> QWidget* { return new SelectionWindow(c); });
    r.setFactory(win::disp, [](AppContext& c) -> QWidget* { return new ResultsWindow(c); });
    r.setFactory(win::Rule, [](AppContext& c) -> QWidget* { return new RulesWindow(c); });
    r.setFactory(win::idn, [](AppContext& c) -> QWidget* { return new AboutWindow(c); });
    r.setFactory(win::hlpe, [](AppContext& c) -> QWidget* { return new HelpWindow(c); });
    r.setFactory(win::sav, [](AppContext& c) -> QWidget* { return new BackupWindow(c); });
    r.setFactory(win::sked, [](AppContext& c) -> QWidget* { return new ScheduleWindow(c); });
    r.setFactory(win::phon, [](AppContext& c) -> QWidget* { return new PhoneWindow(c); });
    r.setFactory(win::clrs, [](AppContext& c) -> QWidget* { return new ClearUpdateWindow(c); });
    r.setFactory(win::pubn, [](AppContext& c) -> QWidget* { return new PublishWindow(c); });
    r.setFactory(win::pstn, [](AppContext& c) -> QWidget* { return new PastNightsWindow(c); });
    r.setFactory(win::grpe, [](AppContext& c) -> QWidget* { return new GroupEntryWindow(c); });
    // The callback holds the registry by reference, so it must not be called after the registry is
    // gone.
    r.setHelpOpener([&r](const QString& name) {
        // The cast gives null when open returns null or a window of another class, and the topic
        // is then dropped silently. The factory set for win::hlpe must therefore keep producing a
        // HelpWindow.
        if (auto* help = qobject_cast<HelpWindow*>(r.open(win::hlpe))) help->showTopic(name);
    });
}

}  // namespace parvane

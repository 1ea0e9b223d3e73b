# Every source is listed here by its layer. The core links no Qt: computations, files and
# engines, testable without a screen. The window layer adds Qt Widgets, PrintSupport and Charts.

set(PARVANE_CORE_SOURCES
  # storage
  storage/clock.cpp
  storage/codepage.cpp
  storage/file_ops.cpp
  storage/filter_key.cpp
  storage/numbers.cpp
  storage/record_file.cpp
  storage/records.cpp
  storage/session.cpp
  # competition
  competition/competition_files.cpp
  competition/file_name.cpp
  # courses
  courses/course_deletion.cpp
  courses/course_rules.cpp
  # players
  players/player_deletion.cpp
  players/player_entry.cpp
  players/player_rules.cpp
  # handicap
  handicap/chart.cpp
  handicap/handicap.cpp
  handicap/review.cpp
  # results
  results/callaway.cpp
  results/engine_dispatch.cpp
  results/group_buckets.cpp
  results/hidden_hole.cpp
  results/printout.cpp
  results/quota.cpp
  results/quota_engine.cpp
  results/result_common.cpp
  results/result_grid.cpp
  results/skins_engine.cpp
  results/standard_engine.cpp
  # settings
  settings/settings_rules.cpp
  # reference
  reference/help_file.cpp
  reference/rules_texts.cpp
  # app
  app/score_entry.cpp
)

# Core headers: the header check compiles each of them alone, without any Qt include path.
set(PARVANE_CORE_HEADERS
  # storage
  storage/clock.h
  storage/codepage.h
  storage/file_ops.h
  storage/filter_key.h
  storage/fixed_text.h
  storage/numbers.h
  storage/record_file.h
  storage/records.h
  storage/session.h
  # competition
  competition/competition_files.h
  competition/file_name.h
  # courses
  courses/course_deletion.h
  courses/course_rules.h
  # players
  players/player_deletion.h
  players/player_entry.h
  players/player_rules.h
  # handicap
  handicap/chart.h
  handicap/handicap.h
  handicap/review.h
  # results
  results/callaway.h
  results/engine.h
  results/engine_dispatch.h
  results/group_buckets.h
  results/hidden_hole.h
  results/printout.h
  results/quota.h
  results/quota_engine.h
  results/result_common.h
  results/result_grid.h
  results/skins_engine.h
  results/standard_engine.h
  # settings
  settings/settings_rules.h
  # reference
  reference/help_file.h
  reference/rules_texts.h
  # app
  app/score_entry.h
)

set(PARVANE_UI_SOURCES
  # competition
  competition/competition_file_window.cpp
  # courses
  courses/course_settings_window.cpp
  # players
  players/player_window.cpp
  # handicap
  handicap/chart_window.cpp
  handicap/review_window.cpp
  # results
  results/results_window.cpp
  results/selection_window.cpp
  # settings
  settings/settings_window.cpp
  # reference
  reference/about_window.cpp
  reference/help_window.cpp
  reference/rules_window.cpp
  # app
  app/scor_window.cpp
  app/score_entry_panel_window.cpp
  # ui
  ui/activation_watch.cpp
  ui/busy_cursor.cpp
  ui/escape_key.cpp
  ui/filtered_line_edit.cpp
  ui/focus_out.cpp
  ui/form_look.cpp
  ui/hole_heading.cpp
  ui/keyboard_pick.cpp
  ui/print_dialogs.cpp
  ui/printout_painter.cpp
  ui/prompter.cpp
  ui/qt_text.cpp
  ui/return_key.cpp
  ui/single_instance.cpp
  ui/spin_button.cpp
  ui/tip_bar.cpp
  ui/window_factories.cpp
  ui/window_registry.cpp
)

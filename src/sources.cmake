# Every source is listed here by its layer. The core links no Qt: computations, files and
# engines, testable without a screen. The window layer adds Qt Widgets; the print dialogs and the
# statistics chart, which need Qt Print Support and Qt Charts, are a module of their own that
# the program opens on first use (ui/print_chart_module.h).

set(PARVANE_CORE_SOURCES
  # storage
  storage/clock.cpp
  storage/codepage.cpp
  storage/file_ops.cpp
  storage/filter_key.cpp
  storage/intent.cpp
  storage/league.cpp
  storage/league_lock.cpp
  storage/league_settings.cpp
  storage/league_options.cpp
  storage/league_texts.cpp
  storage/publish_list.cpp
  storage/numbers.cpp
  storage/record_file.cpp
  storage/records.cpp
  storage/session.cpp
  storage/text.cpp
  storage/utf8.cpp
  # report
  report/csv_writer.cpp
  report/xlsx_writer.cpp
  report/html_writer.cpp
  report/page_heading.cpp
  report/csv_reader.cpp
  report/error_numbers.cpp
  report/date_style.cpp
  report/page_check.cpp
  report/printout.cpp
  report/report_text.cpp
  # competition
  competition/backup.cpp
  competition/competition_files.cpp
  competition/file_name.cpp
  competition/flights_sidecar.cpp
  competition/substitutes.cpp
  competition/schedule.cpp
  competition/schedule_export.cpp
  competition/night_archive.cpp
  competition/season_update.cpp
  # courses
  courses/course_deletion.cpp
  courses/course_import.cpp
  courses/course_rules.cpp
  # players
  players/player_deletion.cpp
  players/player_entry.cpp
  players/player_import.cpp
  players/player_rules.cpp
  # handicap
  handicap/chart.cpp
  handicap/handicap.cpp
  handicap/handicap_explain.cpp
  handicap/handicap_method.cpp
  handicap/history_export.cpp
  handicap/player_report.cpp
  handicap/review.cpp
  handicap/round_posting.cpp
  handicap/round_scoring.cpp
  handicap/whs.cpp
  handicap/whs_sidecar.cpp
  # results
  results/allowance.cpp
  results/absent.cpp
  results/best_ball.cpp
  results/callaway.cpp
  results/engine.cpp
  results/engine_dispatch.cpp
  results/engine_table.cpp
  results/flight_fields.cpp
  results/flights.cpp
  results/grid_export.cpp
  results/group_buckets.cpp
  results/group_member.cpp
  results/group_totals.cpp
  results/hidden_hole.cpp
  results/match_play.cpp
  results/group_match_play.cpp
  results/night_flights.cpp
  results/nines.cpp
  results/publication.cpp
  results/quota.cpp
  results/quota_engine.cpp
  results/result_common.cpp
  results/result_grid.cpp
  results/roster.cpp
  results/season_points.cpp
  results/season_totals.cpp
  results/skins_engine.cpp
  results/stableford.cpp
  results/stableford_engine.cpp
  results/stableford_groups.cpp
  results/purse.cpp
  results/payout_sheet.cpp
  results/standard_engine.cpp
  # settings
  settings/league_options_form.cpp
  settings/league_size.cpp
  settings/settings_rules.cpp
  # reference
  reference/help_file.cpp
  reference/rules_texts.cpp
  # phones
  phones/phone_approval.cpp
  phones/phone_journal.cpp
  phones/phone_page.cpp
  phones/phone_service.cpp
  # scoring
  scoring/round_store.cpp
  scoring/score_entry.cpp
  # startup
  startup/display_check.cpp
  startup/league_folder.cpp
)

# Core headers: the header check compiles each of them alone, without any Qt include path.
set(PARVANE_CORE_HEADERS
  # storage
  storage/byte_order.h
  storage/clock.h
  storage/codepage.h
  storage/file_ops.h
  storage/filter_key.h
  storage/intent.h
  storage/league.h
  storage/league_lock.h
  storage/league_settings.h
  storage/league_options.h
  storage/league_texts.h
  storage/publish_list.h
  storage/fixed_text.h
  storage/numbers.h
  storage/record_file.h
  storage/records.h
  storage/session.h
  storage/text.h
  storage/utf8.h
  # report
  report/csv_reader.h
  report/csv_writer.h
  report/xlsx_writer.h
  report/html_writer.h
  report/page_heading.h
  report/error_numbers.h
  report/date_style.h
  report/page_check.h
  report/printout.h
  report/report_text.h
  # competition
  competition/backup.h
  competition/competition_files.h
  competition/file_name.h
  competition/flights_sidecar.h
  competition/substitutes.h
  competition/schedule.h
  competition/schedule_export.h
  competition/night_archive.h
  competition/season_update.h
  # courses
  courses/course_deletion.h
  courses/course_import.h
  courses/course_rules.h
  # players
  players/player_deletion.h
  players/player_entry.h
  players/player_import.h
  players/player_rules.h
  # handicap
  handicap/chart.h
  handicap/handicap.h
  handicap/handicap_explain.h
  handicap/handicap_method.h
  handicap/history_export.h
  handicap/player_report.h
  handicap/review.h
  handicap/round_posting.h
  handicap/round_scoring.h
  # results
  results/allowance.h
  results/absent.h
  results/best_ball.h
  results/callaway.h
  results/engine.h
  results/engine_dispatch.h
  results/engine_table.h
  results/flight_fields.h
  results/flights.h
  results/grid_export.h
  results/group_buckets.h
  results/group_member.h
  results/group_totals.h
  results/hidden_hole.h
  results/match_play.h
  results/group_match_play.h
  results/night_flights.h
  results/nines.h
  results/publication.h
  results/quota.h
  results/quota_engine.h
  results/result_common.h
  results/result_grid.h
  results/roster.h
  results/season_points.h
  results/season_totals.h
  storage/selection.h
  results/skins_engine.h
  results/stableford.h
  results/stableford_engine.h
  results/stableford_groups.h
  results/purse.h
  results/payout_sheet.h
  results/standard_engine.h
  # settings
  settings/league_options_form.h
  settings/league_size.h
  settings/settings_rules.h
  # reference
  reference/help_file.h
  reference/rules_texts.h
  # scoring
  phones/phone_approval.h
  phones/phone_journal.h
  phones/phone_service.h
  scoring/round_store.h
  scoring/score_entry.h
  # startup
  startup/display_check.h
  startup/league_folder.h
)

set(PARVANE_UI_SOURCES
  # phones
  phones/phone_server.cpp
  phones/phone_window.cpp
  # competition
  competition/backup_window.cpp
  competition/clear_update_window.cpp
  competition/past_nights_window.cpp
  competition/printed_file.cpp
  competition/read_only_notice.cpp
  competition/underneath_notice.cpp
  competition/competition_file_window.cpp
  competition/schedule_window.cpp
  # courses
  courses/course_import_action.cpp
  courses/course_settings_window.cpp
  # players
  players/player_import_action.cpp
  players/player_window.cpp
  # handicap
  handicap/review_window.cpp
  # results
  results/result_grid_model.cpp
  results/publish_window.cpp
  results/results_window.cpp
  results/selection_window.cpp
  # settings
  settings/league_options_pages.cpp
  settings/settings_window.cpp
  # reference
  reference/about_window.cpp
  reference/help_window.cpp
  reference/rules_window.cpp
  # app
  app/recent_files.cpp
  app/main_window.cpp
  app/score_entry_panel_window.cpp
  app/group_card_grid.cpp
  app/group_entry_window.cpp
  app/window_factories.cpp
  # ui
  ui/activation_watch.cpp
  ui/busy_cursor.cpp
  ui/concrete_fonts.cpp
  ui/deferred_icon_style.cpp
  ui/desktop_state.cpp
  ui/escape_key.cpp
  ui/filtered_line_edit.cpp
  ui/focus_out.cpp
  ui/form_look.cpp
  ui/stored_pictures.cpp
  ui/hole_heading.cpp
  ui/import_file.cpp
  ui/keyboard_pick.cpp
  ui/list_filter.cpp
  ui/print_dialogs.cpp
  ui/print_chart_module.cpp
  ui/printout_painter.cpp
  ui/prompter.cpp
  ui/qt_text.cpp
  ui/reading_order.cpp
  ui/report_printer.cpp
  ui/return_key.cpp
  ui/single_instance.cpp
  ui/spin_button.cpp
  ui/table_export.cpp
  ui/save_notices.cpp
  ui/tip_bar.cpp
  ui/trash.cpp
  ui/league_events.cpp
  ui/window_registry.cpp
)

# Qt Print Support and Qt Charts: parvane-print-chart.so for the program (with its entry
# points), linked in for the tests and the action timings.
set(PARVANE_PRINT_CHART_SOURCES
  handicap/chart_window.cpp
  ui/print_preview.cpp
  ui/qt_print_dialogs.cpp
)

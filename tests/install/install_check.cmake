# Installs the build into a scratch prefix and checks that every file a desktop needs is
# there, that the menu entry starts the installed program, and that the installed entry and
# metainfo still validate.
set(prefix ${BUILD_DIR}/install-check)
file(REMOVE_RECURSE ${prefix})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${rc}")
endif()

set(expected
  bin/parvane
  ${MODULE_DIR}/parvane-print-chart.so
  share/parvane/Parvane.HLP
  share/parvane/templates/players.csv
  share/parvane/templates/course.csv
  share/icons/hicolor/scalable/apps/${APP_ID}.svg
  share/applications/${APP_ID}.desktop
  share/metainfo/${APP_ID}.metainfo.xml)
foreach(size 16 32 48 64 128 256)
  list(APPEND expected share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
endforeach()
foreach(f IN LISTS expected)
  if(NOT EXISTS ${prefix}/${f})
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()

file(STRINGS ${prefix}/share/applications/${APP_ID}.desktop exec REGEX "^Exec=")
file(STRINGS ${prefix}/share/applications/${APP_ID}.desktop icon REGEX "^Icon=")
if(NOT exec STREQUAL "Exec=parvane --home" OR NOT icon STREQUAL "Icon=${APP_ID}")
  message(FATAL_ERROR "menu entry does not start the installed program with its icon: ${exec} ${icon}")
endif()

if(DESKTOP_FILE_VALIDATE)
  execute_process(COMMAND ${DESKTOP_FILE_VALIDATE} ${prefix}/share/applications/${APP_ID}.desktop RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "installed menu entry does not validate")
  endif()
endif()
if(APPSTREAMCLI)
  execute_process(COMMAND ${APPSTREAMCLI} validate --no-net ${prefix}/share/metainfo/${APP_ID}.metainfo.xml
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "installed metainfo does not validate")
  endif()
endif()
file(REMOVE_RECURSE ${prefix})

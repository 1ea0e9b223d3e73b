# The shared window pieces (ui/) and the page model (report/) are used by every feature, so
# they may know the core's storage but neither a feature folder nor the session: a window
# hands them the values they need. Fails naming each include that reaches further.
#   cmake -DSOURCE_DIR=<repo> -P shared_pieces_check.cmake
set(features app competition courses handicap phones players reference results scoring settings startup)
list(JOIN features "|" alternatives)
set(reaching "#include \"((${alternatives})/[^\"]*|storage/session\\.h)\"")
file(GLOB_RECURSE sources ${SOURCE_DIR}/src/ui/* ${SOURCE_DIR}/src/report/*)
set(found "")
foreach(source IN LISTS sources)
  file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*" "#include " line "${line}")
    if(line MATCHES "${reaching}")
      file(RELATIVE_PATH shown ${SOURCE_DIR} ${source})
      string(APPEND found "  ${shown}: ${line}\n")
    endif()
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "Shared window pieces that reach a feature or the session:\n${found}")
endif()

# The doubles that let tests and tools print without a screen answer every dialog on their
# own: shipped in the program, a slip in the composition root would print without asking. Nor
# does the program carry the file operations that fail on a test's word, or a switch to arm
# them: a test hands its failing operations to the session it makes.
execute_process(COMMAND nm -C ${PROGRAM} OUTPUT_VARIABLE symbols RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "nm cannot read ${PROGRAM}")
endif()
if(NOT symbols MATCHES "parvane::MainWindow::")
  message(FATAL_ERROR "no symbol of the main window in ${PROGRAM}: is this the program?")
endif()
foreach(double IN ITEMS "parvane::PdfFilePrintDialogs" "parvane::test::" "parvane::fileops::FailingFileOps"
                       "parvane::fileops::armFault" "parvane::fileops::faultsFor")
  string(FIND "${symbols}" "${double}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "the program carries ${double}, which belongs to the tests and tools")
  endif()
endforeach()

# drahtolin-cli.exe under Wine reads the decimal separator of the user's regional settings at
# start: the registry's "Control Panel\International" sDecimal, which overrides the locale's
# own. A separator of more than one character counts as unreadable and gives ".". Settings
# (the program, its emulator with a prefix of this check's own, the folders) come from SETTINGS.
include(${SETTINGS})
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

function(set_regional_separator separator)
  execute_process(COMMAND ${EMULATOR} reg add "HKCU\\Control Panel\\International" /v sDecimal
                          /d "${separator}" /f
                  RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET TIMEOUT 60)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "reg add sDecimal ${separator}: status ${status}")
  endif()
endfunction()

# The window's default texts ("4,2", "5,35", "2,4") and one gap of 10.
function(expect_default_run what separator expectedStatus expectedErr)
  set_regional_separator("${separator}")
  file(REMOVE ${WORK_DIR}/QTW.qvlobj)
  execute_process(COMMAND ${EMULATOR} ${PROGRAM} --gaps=10
                  WORKING_DIRECTORY ${WORK_DIR} RESULT_VARIABLE status
                  OUTPUT_QUIET ERROR_FILE ${WORK_DIR}.err TIMEOUT 60)
  file(READ ${WORK_DIR}.err err HEX)
  string(HEX "${expectedErr}" expectedErrHex)
  if(NOT status STREQUAL expectedStatus OR NOT err STREQUAL expectedErrHex)
    message(SEND_ERROR "${what}: status ${status} (expected ${expectedStatus}), "
                       "err ${err} (expected ${expectedErrHex})")
  endif()
endfunction()

set(refused "'5,35' ist kein gültiger Gleitkommawert.\r\n")
expect_default_run("a full stop" "." 2 "${refused}")
expect_default_run("a comma" "," 0 "")
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK_DIR}/QTW.qvlobj
                        ${GOLDEN_DIR}/SingleGap10.qvlobj RESULT_VARIABLE differs)
if(differs)
  message(SEND_ERROR "a comma: QTW.qvlobj differs from SingleGap10.qvlobj (or is missing)")
endif()
expect_default_run("two characters" ",," 2 "${refused}")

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

# One run with the gaps given under the regional separator: its status and messages, and the
# golden file it writes ("" for none). The sag, height and distance are the defaults, written
# with the separator in force.
function(expect_run what separator gaps expectedStatus expectedErr golden)
  set_regional_separator("${separator}")
  file(REMOVE ${WORK_DIR}/QTW.qvlobj)
  execute_process(COMMAND ${EMULATOR} ${PROGRAM} --gaps=${gaps}
                  WORKING_DIRECTORY ${WORK_DIR} RESULT_VARIABLE status
                  OUTPUT_QUIET ERROR_FILE ${WORK_DIR}.err TIMEOUT 60)
  file(READ ${WORK_DIR}.err err HEX)
  string(HEX "${expectedErr}" expectedErrHex)
  if(NOT status STREQUAL expectedStatus OR NOT err STREQUAL expectedErrHex)
    message(SEND_ERROR "${what}: status ${status} (expected ${expectedStatus}), "
                       "err ${err} (expected ${expectedErrHex})")
  endif()
  if(golden)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK_DIR}/QTW.qvlobj
                            ${GOLDEN_DIR}/${golden} RESULT_VARIABLE differs)
    if(differs)
      message(SEND_ERROR "${what}: QTW.qvlobj differs from ${golden} (or is missing)")
    endif()
  elseif(EXISTS ${WORK_DIR}/QTW.qvlobj)
    message(SEND_ERROR "${what}: QTW.qvlobj written")
  endif()
endfunction()

expect_run("the defaults under a full stop" "." 10 0 "" SingleGap10.qvlobj)
expect_run("the defaults under a comma" "," 10 0 "" SingleGap10.qvlobj)
# Unreadable, so ".".
expect_run("the defaults under two characters" ",," 10 0 "" SingleGap10.qvlobj)
# The track lies in the middle of the span, which the hints point out.
set(flat "Hinweis: Hänger an Gleis 1 ist 0,00 m lang: das Gleis liegt in der Mitte der Spannweite\r\n")
expect_run("4.5 under a full stop (Swiss German)" "." 4.5/4.5 0 "${flat}" Gaps4,5_4,5.qvlobj)
expect_run("4,5 under a comma" "," 4,5/4,5 0 "${flat}" Gaps4,5_4,5.qvlobj)
expect_run("4,5 under a full stop" "." 4,5/4,5 2
           "--gaps: '4,5' ist kein gültiger Gleitkommawert. (Dezimaltrennzeichen ist \".\"; --decimal-separator=, liest Zahlen mit Komma)\r\n"
           "")

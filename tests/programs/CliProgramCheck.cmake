# Runs drahtolin-cli as a process, as a user would: names with umlauts, the golden files byte
# for byte, messages on standard error and the help on standard output in UTF-8, the help
# naming the installed guide, and --output=- writing the file to standard output. On Windows
# a name that the ANSI code page cannot hold is refused instead of being written under
# another name. Settings (the program, its emulator, the folders) come from the file SETTINGS.
include(${SETTINGS})
if(WINDOWS)
  set(lineEnd "\r\n")
else()
  set(lineEnd "\n")
endif()
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

# Runs the program in the work folder; sets status, and out and err as hexadecimal bytes. The
# streams go through files, read as hexadecimal: execute_process and file(READ) as text would
# both drop the CR of each CR LF.
function(run_program)
  execute_process(COMMAND ${EMULATOR} ${PROGRAM} ${ARGN}
                  WORKING_DIRECTORY ${WORK_DIR}
                  RESULT_VARIABLE status OUTPUT_FILE ${WORK_DIR}.out ERROR_FILE ${WORK_DIR}.err
                  TIMEOUT 60)
  file(READ ${WORK_DIR}.out out HEX)
  file(READ ${WORK_DIR}.err err HEX)
  set(status "${status}" PARENT_SCOPE)
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

function(expect_run what expectedStatus expectedOut expectedErr)
  run_program(${ARGN})
  string(HEX "${expectedOut}" expectedOutHex)
  string(HEX "${expectedErr}" expectedErrHex)
  if(NOT status STREQUAL expectedStatus OR NOT out STREQUAL expectedOutHex
     OR NOT err STREQUAL expectedErrHex)
    message(SEND_ERROR "${what}: status ${status} (expected ${expectedStatus})\n"
                       "out: ${out} (expected ${expectedOutHex})\n"
                       "err: ${err} (expected ${expectedErrHex})")
  endif()
endfunction()

function(expect_golden what file golden)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK_DIR}/${file}
                          ${GOLDEN_DIR}/${golden} RESULT_VARIABLE differs)
  if(differs)
    message(SEND_ERROR "${what}: ${file} differs from ${golden} (or is missing)")
  endif()
endfunction()

expect_run("one gap, a name with an umlaut" 0 "" ""
           --decimal-separator=, --gaps=10 --output=Süd.qvlobj)
expect_golden("one gap" "Süd.qvlobj" SingleGap10.qvlobj)

expect_run("three gaps, option values apart" 0 "" ""
           --decimal-separator , --sag 4,2 --gaps 5/10/5 --output Gaps.qvlobj)
expect_golden("three gaps" Gaps.qvlobj Gaps5_10_5.qvlobj)

# The track lies in the middle of the span, which the hints point out.
expect_run("two gaps with a decimal comma" 0 ""
           "Hinweis: Hänger an Gleis 1 ist 0,00 m lang: das Gleis liegt in der Mitte der Spannweite${lineEnd}"
           --decimal-separator=, --gaps=4,5/4,5 --output=Zwei.qvlobj)
expect_golden("two gaps with a decimal comma" Zwei.qvlobj Gaps4,5_4,5.qvlobj)

# Stagger adds the registration arms; the hints change neither the file nor the status.
expect_run("stagger on both tracks" 0 "" ""
           --decimal-separator=, --gaps=5/10/5 --stagger=0,3/-0,3 --output=Zickzack.qvlobj)
expect_golden("stagger on both tracks" Zickzack.qvlobj Gaps5_10_5_Stagger.qvlobj)
expect_run("stagger of 0" 0 "" ""
           --decimal-separator=, --gaps=5/10/5 --stagger=0/0 --output=Null.qvlobj)
expect_golden("stagger of 0" Null.qvlobj Gaps5_10_5_StaggerZero.qvlobj)
expect_run("stagger on three of twenty tracks" 0 "" ""
           --decimal-separator=, --gaps=6/4/4/4/4/4/4/4/4/4/4/4/4/4/4/4/4/4/4/4/6
           "--stagger=0,4/////////-0,25//////////0,15" --output=Zwanzig.qvlobj)
expect_golden("stagger on three of twenty tracks" Zwanzig.qvlobj
              Gaps21_StaggerOnThreeTracks.qvlobj)
expect_run("a stagger beyond the limit" 0 ""
           "Hinweis: Seitenverschiebung an Gleis 1 ist +0,50 m, mehr als ±0,40 m${lineEnd}"
           --decimal-separator=, --gaps=5/10/5 --stagger=0,5/-0,3 --output=Weit.qvlobj)
expect_run("a stagger beyond the limit, no hints" 0 "" ""
           --decimal-separator=, --gaps=5/10/5 --stagger=0,5/-0,3 --no-hints --output=Still.qvlobj)
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK_DIR}/Weit.qvlobj
                        ${WORK_DIR}/Still.qvlobj RESULT_VARIABLE differs)
if(differs)
  message(SEND_ERROR "a hint changed the file")
endif()

expect_run("missing folder" 3 "" "Ungültiger Dateiname.${lineEnd}"
           --decimal-separator=, --gaps=10 --output=fehlt/Süd.qvlobj)
if(EXISTS ${WORK_DIR}/fehlt)
  message(SEND_ERROR "missing folder: created")
endif()

run_program(--decimal-separator=, --help)
string(HEX "  --contact-wire-height WERT  Fahrdrahthöhe (Vorgabe \"5,35\")${lineEnd}" line)
string(FIND "${out}" "${line}" at)
if(NOT status EQUAL 0 OR at EQUAL -1 OR NOT err STREQUAL "")
  message(SEND_ERROR "help: status ${status}, err ${err}, out ${out}")
endif()
# The help names the installed guide: beside the program on Windows.
if(WINDOWS)
  string(HEX "\\Anleitung.html${lineEnd}" guide)
else()
  string(HEX "/share/doc/drahtolin/Anleitung.md${lineEnd}" guide)
endif()
string(FIND "${out}" "${guide}" at)
if(at EQUAL -1)
  message(SEND_ERROR "help: names no installed guide: ${out}")
endif()

# --output=-: the object file's bytes on the standard output (a file here), none named "-".
run_program(--decimal-separator=, --gaps=10 --output=-)
file(READ ${GOLDEN_DIR}/SingleGap10.qvlobj golden HEX)
if(NOT status EQUAL 0 OR NOT out STREQUAL golden OR NOT err STREQUAL "" OR EXISTS ${WORK_DIR}/-)
  message(SEND_ERROR "--output=-: status ${status}, err ${err}")
endif()

# Greek capital omega: not in Windows-1252, whose "best fit" would make it an "O".
if(WINDOWS)
  expect_run("a name outside the ANSI code page" 3 "" "E/A-Fehler 123.${lineEnd}"
             --decimal-separator=, --gaps=10 --output=Ωmega.qvlobj)
  file(GLOB written ${WORK_DIR}/*mega.qvlobj)
  if(written)
    message(SEND_ERROR "a name outside the ANSI code page: wrote ${written}")
  endif()
else()
  expect_run("a name outside Latin-1" 0 "" "" --decimal-separator=, --gaps=10 --output=Ωmega.qvlobj)
  expect_golden("a name outside Latin-1" Ωmega.qvlobj SingleGap10.qvlobj)
endif()

# On a console the messages go through WriteConsoleW: Wine's console on a pseudo-terminal shows
# the UTF-16 text as UTF-8, so even a character of no console code page arrives whole. Bytes
# written to the console as they are would show in its code page ("Ã¼" or "├╝" for "ü").
if(WINDOWS)
  find_program(SCRIPT_PROGRAM script)
  if(NOT SCRIPT_PROGRAM)
    message(SEND_ERROR "console: the program \"script\" (util-linux) is missing")
  else()
    set(command "")
    foreach(part ${EMULATOR} ${PROGRAM} --decimal-separator=, --gaps=Ω/5)
      string(APPEND command " '${part}'")
    endforeach()
    execute_process(COMMAND ${SCRIPT_PROGRAM} -qec "${command}" /dev/null
                    WORKING_DIRECTORY ${WORK_DIR} RESULT_VARIABLE status
                    OUTPUT_FILE ${WORK_DIR}.tty ERROR_QUIET TIMEOUT 60)
    file(READ ${WORK_DIR}.tty shown HEX)
    string(HEX "'Ω' ist kein gültiger Gleitkommawert." expected)
    string(FIND "${shown}" "${expected}" at)
    if(NOT status EQUAL 2 OR at EQUAL -1)
      file(READ ${WORK_DIR}.tty shownText)
      message(SEND_ERROR "console: status ${status}, shown [${shownText}]")
    endif()
  endif()
endif()

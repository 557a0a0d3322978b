# drahtolin.exe --help and --version as a user calls them: redirected, the text goes to the
# file; on a console (Wine's, on a pseudo-terminal) it shows there. Either way it names our
# options only, not a toolkit's. Settings come from the file SETTINGS. file(READ) as text drops
# the CR of each CR LF.
include(${SETTINGS})
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

function(run_program)
  execute_process(COMMAND ${EMULATOR} ${PROGRAM} ${ARGN}
                  WORKING_DIRECTORY ${WORK_DIR}
                  RESULT_VARIABLE status OUTPUT_FILE ${WORK_DIR}.out ERROR_FILE ${WORK_DIR}.err
                  TIMEOUT 60)
  file(READ ${WORK_DIR}.out out)
  file(READ ${WORK_DIR}.err err)
  set(status "${status}" PARENT_SCOPE)
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

run_program(--version)
if(NOT status EQUAL 0 OR NOT out MATCHES "^drahtolin [0-9.]+\n$" OR NOT err STREQUAL "")
  message(SEND_ERROR "--version: status ${status}, out [${out}], err [${err}]")
endif()

run_program(--help)
string(FIND "${out}" "\nAnleitung: " guide)
if(guide EQUAL -1)
  set(ours "${out}")
else()
  string(SUBSTRING "${out}" 0 ${guide} ours)
endif()
if(NOT status EQUAL 0 OR NOT out MATCHES "^Aufruf: drahtolin \\[-h \\| --help \\| --version\\]\n"
   OR NOT out MATCHES "\nAnleitung: [^\n]*Anleitung.html\n$" OR ours MATCHES "Qt|-platform"
   OR NOT err STREQUAL "")
  message(SEND_ERROR "--help: status ${status}, out [${out}], err [${err}]")
endif()

find_program(SCRIPT_PROGRAM script)
if(NOT SCRIPT_PROGRAM)
  message(SEND_ERROR "console: the program \"script\" (util-linux) is missing")
else()
  set(command "")
  foreach(part ${EMULATOR} ${PROGRAM} --help)
    string(APPEND command " '${part}'")
  endforeach()
  execute_process(COMMAND ${SCRIPT_PROGRAM} -qec "${command}" /dev/null
                  WORKING_DIRECTORY ${WORK_DIR} RESULT_VARIABLE status
                  OUTPUT_FILE ${WORK_DIR}.tty ERROR_QUIET TIMEOUT 60)
  file(READ ${WORK_DIR}.tty shown)
  if(NOT status EQUAL 0 OR NOT shown MATCHES "Aufruf: drahtolin \\[-h \\| --help \\| --version\\]")
    message(SEND_ERROR "console: status ${status}, shown [${shown}]")
  endif()
endif()

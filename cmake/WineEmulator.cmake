# A Windows build cross-built on a POSIX machine runs its programs under Wine there: the tests,
# their discovery and the package checks go through scripts/wine-run.sh with a private prefix
# in the build folder, a second one for the user nobody (the read-only cases), which
# wine-run.sh keeps in a folder of that user's own, and a third whose windows go to no display
# (the window tests of the Win32 backend).
set(DRAHTOLIN_UNDER_WINE OFF)
if(WIN32 AND CMAKE_CROSSCOMPILING AND CMAKE_HOST_UNIX)
  find_program(DRAHTOLIN_WINE wine)
  if(DRAHTOLIN_WINE)
    set(DRAHTOLIN_UNDER_WINE ON)
    set(DRAHTOLIN_WINE_RUN bash ${PROJECT_SOURCE_DIR}/scripts/wine-run.sh)
    set(DRAHTOLIN_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
    # For the tests that make windows: Wine's null display driver, no X server needed.
    set(DRAHTOLIN_NO_DISPLAY_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix-no-display)
    set(DRAHTOLIN_UNPRIVILEGED_EMULATOR
        ${DRAHTOLIN_WINE_RUN} --unprivileged ${CMAKE_BINARY_DIR}/wineprefix-nobody)
    if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
      set(CMAKE_CROSSCOMPILING_EMULATOR ${DRAHTOLIN_WINE_RUN} ${DRAHTOLIN_WINEPREFIX})
    endif()
  endif()
endif()

# How the GoogleTest programs are listed and how long one test may take. Listing them under
# Wine needs Wine, and the build need not: there the list is made when ctest runs.
if(DRAHTOLIN_UNDER_WINE)
  set(DRAHTOLIN_DISCOVERY_MODE PRE_TEST)
  set(DRAHTOLIN_TEST_TIMEOUT 120)
else()
  set(DRAHTOLIN_DISCOVERY_MODE POST_BUILD)
  set(DRAHTOLIN_TEST_TIMEOUT 60)
endif()

# A path of the build machine as the programs see it: Wine shows the root as drive Z:.
function(drahtolin_program_path variable path)
  if(DRAHTOLIN_UNDER_WINE)
    set(path "Z:${path}")
  endif()
  set(${variable} "${path}" PARENT_SCOPE)
endfunction()

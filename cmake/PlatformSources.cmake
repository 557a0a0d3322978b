# One implementation per platform: a source whose file name contains "Posix" is built on
# POSIX systems only, one whose name contains "Win32" on Windows only, every other on both.
# Under Emscripten (WebAssembly) a source named "<stem>Web.cpp" takes the place of
# "<stem>Posix.cpp", where the browser's settings replace the C library's; elsewhere it is
# left out.
function(drahtolin_platform_sources variable)
  set(sources ${${variable}})
  if(WIN32)
    list(FILTER sources EXCLUDE REGEX "(Posix|Web)[^/]*$")
  elseif(EMSCRIPTEN)
    list(FILTER sources EXCLUDE REGEX "Win32[^/]*$")
    foreach(source ${sources})
      if(source MATCHES "^(.*)Web\\.cpp$")
        list(REMOVE_ITEM sources "${CMAKE_MATCH_1}Posix.cpp")
      endif()
    endforeach()
  else()
    list(FILTER sources EXCLUDE REGEX "(Win32|Web)[^/]*$")
  endif()
  set(${variable} ${sources} PARENT_SCOPE)
endfunction()

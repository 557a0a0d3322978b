# One implementation per platform: a source whose file name contains "Posix" is built on
# POSIX systems only, one whose name contains "Win32" on Windows only, every other on both.
function(drahtolin_platform_sources variable)
  set(sources ${${variable}})
  if(WIN32)
    list(FILTER sources EXCLUDE REGEX "Posix[^/]*$")
  else()
    list(FILTER sources EXCLUDE REGEX "Win32[^/]*$")
  endif()
  set(${variable} ${sources} PARENT_SCOPE)
endfunction()

# The Windows package: drahtolin-<version>-win64.zip and a 64-bit NSIS installer of the same
# name, each with the programs (each exe runs on its own, linked statically), the German
# read-me LIESMICH.txt and the guide as Anleitung.html with its pictures and example table.
# "cpack" in the build folder makes both.
install(TARGETS drahtolin-cli RUNTIME DESTINATION .)
set(DRAHTOLIN_PACKAGE_FILES drahtolin-cli.exe LIESMICH.txt)
set(DRAHTOLIN_PACKAGE_PROGRAMS "  drahtolin-cli.exe  der Generator für die Eingabeaufforderung und Skripte")
if(TARGET drahtolin)
  install(TARGETS drahtolin RUNTIME DESTINATION .)
  list(APPEND DRAHTOLIN_PACKAGE_FILES drahtolin.exe)
  set(DRAHTOLIN_PACKAGE_PROGRAMS
      "  drahtolin.exe      das Programm mit Fenster\n${DRAHTOLIN_PACKAGE_PROGRAMS}")
  # The installer's shortcuts and its uninstall entry's icon.
  set(CPACK_NSIS_DRAHTOLIN_WINDOW_PROGRAM drahtolin.exe)
endif()

# The guide as one HTML page, made from docs/Anleitung.md with Debian's cmark-gfm, beside the
# files it links to; the programs' --help names it there.
find_program(DRAHTOLIN_CMARK_GFM cmark-gfm REQUIRED)
set(DRAHTOLIN_GUIDE_HTML ${CMAKE_BINARY_DIR}/Anleitung.html)
add_custom_command(
  OUTPUT ${DRAHTOLIN_GUIDE_HTML}
  COMMAND ${CMAKE_COMMAND} -DCMARK=${DRAHTOLIN_CMARK_GFM}
          -DINPUT=${PROJECT_SOURCE_DIR}/docs/Anleitung.md -DOUTPUT=${DRAHTOLIN_GUIDE_HTML} -DEXAMPLES=cmd
          -P ${PROJECT_SOURCE_DIR}/cmake/GuideHtml.cmake
  DEPENDS ${PROJECT_SOURCE_DIR}/docs/Anleitung.md ${PROJECT_SOURCE_DIR}/cmake/GuideHtml.cmake
  VERBATIM)
add_custom_target(drahtolin_guide_html ALL DEPENDS ${DRAHTOLIN_GUIDE_HTML})
set(guideLinked ${DRAHTOLIN_GUIDE_FILES})
list(REMOVE_ITEM guideLinked ${PROJECT_SOURCE_DIR}/docs/Anleitung.md)
install(FILES ${DRAHTOLIN_GUIDE_HTML} ${guideLinked} DESTINATION .)
list(APPEND DRAHTOLIN_PACKAGE_FILES Anleitung.html)
foreach(file ${guideLinked})
  get_filename_component(name ${file} NAME)
  list(APPEND DRAHTOLIN_PACKAGE_FILES ${name})
endforeach()
# The installer's Start-menu folder gets the guide beside the program.
set(CPACK_NSIS_MENU_LINKS Anleitung.html Anleitung)

# Notepad of every Windows version reads UTF-8 with a byte-order mark, and CR LF line ends.
file(READ ${PROJECT_SOURCE_DIR}/packaging/windows/LIESMICH.txt.in readme)
string(CONFIGURE "${readme}" readme @ONLY)
string(REPLACE "\n" "\r\n" readme "${readme}")
string(ASCII 239 187 191 byteOrderMark)
file(WRITE ${CMAKE_BINARY_DIR}/LIESMICH.txt "${byteOrderMark}${readme}")
install(FILES ${CMAKE_BINARY_DIR}/LIESMICH.txt DESTINATION .)

# What the package must hold, for scripts/windows-package-check.sh.
list(JOIN DRAHTOLIN_PACKAGE_FILES "\n" contents)
file(WRITE ${CMAKE_BINARY_DIR}/package-contents.txt "${contents}\n")

set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_NAME Drahtolin)
set(CPACK_PACKAGE_VENDOR Drahtolin)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Quertragwerke der Oberleitung als Objektdatei für Quorvel")
set(CPACK_PACKAGE_FILE_NAME drahtolin-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Drahtolin)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Drahtolin)
set(CPACK_RESOURCE_FILE_README ${CMAKE_BINARY_DIR}/LIESMICH.txt)
set(CPACK_NSIS_PACKAGE_NAME Drahtolin)
set(CPACK_NSIS_DISPLAY_NAME "Drahtolin ${PROJECT_VERSION}")
set(CPACK_NSIS_IGNORE_LICENSE_PAGE ON)
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
# NSIS builds a 32-bit installer unless told otherwise, and a 64-bit-only Windows (or Wine)
# cannot run that one. The template puts this value after SetCompressor.
set(CPACK_NSIS_COMPRESSOR "/SOLID lzma\n  Target amd64-unicode")
# The installer's script is packaging/windows/NSIS.template.in: for all users or the current
# user only, shortcuts that start in the user's Documents folder.
set(CPACK_MODULE_PATH ${PROJECT_SOURCE_DIR}/packaging/windows)
include(CPack)

# CPack settings of the Debian package drahtolin_<version>_<arch>.deb that
# scripts/package.sh builds and checks.
set(DRAHTOLIN_MAINTAINER "${DRAHTOLIN_MAINTAINER_DEFAULT}"
    CACHE STRING "Maintainer field of the Debian package (default: the changelog's signer)")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME drahtolin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${DRAHTOLIN_MAINTAINER}")
set(CPACK_PACKAGE_VENDOR "Drahtolin")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "overhead-line headspan generator for the Quorvel train simulator")
set(CPACK_STRIP_FILES ON)
# Directories that CPack itself creates get the usual rwxr-xr-x, whatever the umask.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

execute_process(COMMAND dpkg --print-architecture
                OUTPUT_VARIABLE DRAHTOLIN_DEB_ARCHITECTURE
                OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(NOT DRAHTOLIN_DEB_ARCHITECTURE)
  set(DRAHTOLIN_DEB_ARCHITECTURE amd64)
endif()
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${DRAHTOLIN_DEB_ARCHITECTURE})
set(CPACK_DEBIAN_FILE_NAME "drahtolin_${PROJECT_VERSION}_${DRAHTOLIN_DEB_ARCHITECTURE}.deb")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window finds its bitmap font and Qt's German texts at run time, and a Wayland desktop
# needs Qt's Wayland platform; without them it still starts, so they are recommended. Keep
# qt6-translations-l10n here: without it the save dialog's buttons and labels are English.
if(TARGET drahtolin)
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wine, fonts-dejavu-core, qt6-translations-l10n, qt6-wayland")
endif()
# bash-completion is what loads the completion of drahtolin-cli.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "bash-completion")

# CPack puts the summary in front as the synopsis, which is English, as Debian's tools expect;
# the long text says it in English and then in German.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Drahtolin builds the 3D model of an overhead-line headspan: the span wire
between two masts, a dropper above each track and the two cross wires. From
the sag, the contact-wire height, the height of the upper cross wire above
the contact wire and up to 21 gaps between masts and tracks it writes one
object file (.qvlobj) for the scenery of the Quorvel train simulator. The
package holds the window program drahtolin (Qt 6), the command-line generator
drahtolin-cli and a German guide with examples.

Drahtolin baut das 3D-Modell eines Quertragwerks einer Oberleitung: das
Quertragseil zwischen zwei Masten, einen Hänger über jedem Gleis und die
beiden Richtseile. Aus Durchhang, Fahrdrahthöhe, der Höhe des oberen
Richtseils über dem Fahrdraht und bis zu 21 Abständen zwischen Masten und
Gleisen schreibt es eine Objektdatei (.qvlobj) für die Szenerie des
Zugsimulators Quorvel. Das Paket enthält das Fensterprogramm drahtolin
(Qt 6), den Kommandozeilen-Generator drahtolin-cli und eine Anleitung mit
Beispielen.")

include(CPack)

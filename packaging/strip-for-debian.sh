#!/bin/sh
# Strips a program as Debian's own packaging does (dh_strip): besides the symbols also the
# compiler's version notes, which a program does not need at run time. scripts/package.sh
# hands it to CMake as CMAKE_STRIP.
exec strip --remove-section=.comment --remove-section=.note "$@"

# Cross-building for 64-bit ARM Linux with Debian's aarch64-linux-gnu g++
# (g++-aarch64-linux-gnu). Its long double is binary128, so Extended is our own 80-bit type
# there. Libraries come from Debian's arm64 packages beside the build machine's own
# (/usr/lib/aarch64-linux-gnu); the programs and the tests run under qemu-user.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
# pkg-config, which some find modules ask first, reports the arm64 packages' paths only.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
find_program(DRAHTOLIN_QEMU_AARCH64 qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${DRAHTOLIN_QEMU_AARCH64} -L /usr/aarch64-linux-gnu)
# Debian 12's qemu-aarch64 (7.2) leaves the child of a fork() in a dynamically linked program
# spinning, and so does a thread whose blocking calls a timer's signals interrupt; those tests
# are linked statically, so their libraries are the archives.
set(DRAHTOLIN_STATIC_FORKING_TESTS ON)
set(EXPAT_LIBRARY /usr/lib/aarch64-linux-gnu/libexpat.a CACHE FILEPATH "")
set(PNG_LIBRARY_RELEASE /usr/lib/aarch64-linux-gnu/libpng16.a CACHE FILEPATH "")
set(ZLIB_LIBRARY_RELEASE /usr/lib/aarch64-linux-gnu/libz.a CACHE FILEPATH "")

# Cross-compiling the programs for 32-bit Windows with the MinGW-w64 i686 toolchain.
# The -win32 compilers: their runtime needs no thread library, so the programs import
# nothing that Windows 95 and NT 4.0 lack (the -posix runtime brings in a thread library
# that imports functions of Windows XP and Vista). cmake/mingw-i686-tests.cmake builds
# the tests with the -posix compilers, which GoogleTest needs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(SPAN_MINGW_THREADS win32 CACHE STRING "The thread model of the MinGW-w64 compilers: win32 or posix")
set(CMAKE_C_COMPILER i686-w64-mingw32-gcc-${SPAN_MINGW_THREADS})
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++-${SPAN_MINGW_THREADS})
set(CMAKE_RC_COMPILER i686-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/i686-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# ctest runs the cross-built test programs under Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR wine)

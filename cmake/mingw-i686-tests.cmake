# The Win32 and end-to-end tests: the same cross toolchain with the -posix compilers,
# because GoogleTest needs std::thread and std::mutex. The programs that the tests drive
# come from the build of cmake/mingw-i686.cmake (SPAN_PROGRAM_DIR).
set(SPAN_MINGW_THREADS posix CACHE STRING "The thread model of the MinGW-w64 compilers: win32 or posix")
include(${CMAKE_CURRENT_LIST_DIR}/mingw-i686.cmake)

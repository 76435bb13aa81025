# Cross builds, two of them: the 32-bit Windows programs (cmake/mingw-i686.cmake, with
# the -win32 compilers), and the Win32 and end-to-end tests (cmake/mingw-i686-tests.cmake,
# with the -posix compilers that GoogleTest needs), which drive the programs of the first
# build: SPAN_PROGRAM_DIR names its folder.
enable_language(RC)

# comdlg32, winspool, shell32 and ole32 are not linked: the few functions of theirs that
# some commands need are found when first called (winui/SystemFunctions.h), which keeps
# their loading out of every start. The tests link the spooler for their own use.
set(SPAN_WIN_LIBS gdi32 comctl32 uuid user32 advapi32)
set(SPAN_TEST_LIBS winspool)
# Static runtime: the programs need no DLL beside the system's.
set(SPAN_STATIC_LINK -static -static-libgcc -static-libstdc++)

file(GLOB WINUI_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/winui/*.cpp)
add_library(winui STATIC ${WINUI_SOURCES})
target_link_libraries(winui PUBLIC spancore ${SPAN_WIN_LIBS})
target_compile_definitions(winui PUBLIC WINVER=0x0501 _WIN32_WINNT=0x0501 _WIN32_IE=0x0500 NOMINMAX)

# Everything of Spanmark97 but its entry point, so that the Win32 tests link the forms:
# the window side of each of its folders.
file(GLOB SPANMARK_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/app/*.cpp ${CMAKE_SOURCE_DIR}/catalogue/*.cpp ${CMAKE_SOURCE_DIR}/table/*.cpp
  ${CMAKE_SOURCE_DIR}/output/*.cpp ${CMAKE_SOURCE_DIR}/info/*.cpp ${CMAKE_SOURCE_DIR}/setup/*.cpp)
list(REMOVE_ITEM SPANMARK_SOURCES ${CMAKE_SOURCE_DIR}/app/WinMain.cpp)
add_library(spanmark STATIC ${SPANMARK_SOURCES})
target_link_libraries(spanmark PUBLIC winui)

set(SPAN_PROGRAM_DIR "" CACHE PATH "The folder of the programs' build; set, this build makes their tests")

# Every file that the program's resource script takes in, in one list: windres reports
# no dependencies, so a file missing here is shipped stale by an incremental build. The
# script takes the cleanup program from the programs' folder (this build's, or the one
# the tests are built against).
if(SPAN_PROGRAM_DIR)
  set(SPAN_CLEANUP_FOLDER ${SPAN_PROGRAM_DIR})
else()
  set(SPAN_CLEANUP_FOLDER ${CMAKE_BINARY_DIR})
endif()
set(SPANMARK_RC_INPUTS
  ${SPAN_CLEANUP_FOLDER}/pwUninstall.exe
  ${CMAKE_SOURCE_DIR}/resources/ResourceIds.h
  ${CMAKE_SOURCE_DIR}/resources/welcome.rtf
  ${CMAKE_SOURCE_DIR}/resources/pictures/Spanmark97.ico
  ${CMAKE_SOURCE_DIR}/resources/pictures/setup-banner.bmp
  ${CMAKE_SOURCE_DIR}/resources/pictures/pellamworks-logo.bmp)
set_source_files_properties(${CMAKE_SOURCE_DIR}/resources/Spanmark97.rc PROPERTIES
  INCLUDE_DIRECTORIES ${SPAN_CLEANUP_FOLDER}
  OBJECT_DEPENDS "${SPANMARK_RC_INPUTS}")

if(SPAN_PROGRAM_DIR)
  include(${CMAKE_CURRENT_LIST_DIR}/windows-tests.cmake)
else()
  include(${CMAKE_CURRENT_LIST_DIR}/windows-programs.cmake)
endif()

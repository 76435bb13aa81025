# The Win32 tests and the end-to-end tests, built with the -posix compilers that GoogleTest
# needs. Both test programs lie beside the programs of SPAN_PROGRAM_DIR (the end-to-end
# driver finds them beside itself), and ctest runs them there.
foreach(file Spanmark97.exe cheat.exe pwUninstall.exe distribution/Setup.exe)
  if(NOT EXISTS ${SPAN_PROGRAM_DIR}/${file})
    message(FATAL_ERROR "${SPAN_PROGRAM_DIR}/${file} is missing: build the programs first (tools/build.sh does)")
  endif()
endforeach()

# Win32 tests: GoogleTest cross-compiled, run by ctest under Wine.
file(GLOB SPAN_WIN_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/win/*.cpp)
add_executable(win_tests ${SPAN_WIN_TESTS} ${CMAKE_SOURCE_DIR}/resources/Spanmark97.rc)
target_link_libraries(win_tests PRIVATE spanmark GTest::gtest_main ${SPAN_TEST_LIBS})
target_link_options(win_tests PRIVATE ${SPAN_STATIC_LINK})
# Beside the programs, as the end-to-end driver: some tests compare with the built files.
set_target_properties(win_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${SPAN_PROGRAM_DIR})
add_test(NAME win_tests COMMAND win_tests --gtest_brief=1)
set_tests_properties(win_tests PROPERTIES LABELS win)

# End-to-end tests: a driver that starts the built programs and uses them.
file(GLOB SPAN_E2E_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/e2e/*.cpp)
add_executable(e2e_tests ${SPAN_E2E_TESTS} ${CMAKE_SOURCE_DIR}/tests/win/win_test_support.cpp)
target_link_libraries(e2e_tests PRIVATE spanmark GTest::gtest_main ${SPAN_TEST_LIBS})
target_link_options(e2e_tests PRIVATE ${SPAN_STATIC_LINK})
set_target_properties(e2e_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${SPAN_PROGRAM_DIR})
target_compile_definitions(e2e_tests PRIVATE SPAN_EXE_NAME="Spanmark97.exe" SPAN_SOURCE_DIR="Z:${CMAKE_SOURCE_DIR}")
# The hook library through which the end-to-end tests ask a program's controls for
# their fonts, beside the driver.
add_library(fontprobe SHARED ${CMAKE_SOURCE_DIR}/tests/e2e/probe/font_probe.cpp)
set_target_properties(fontprobe PROPERTIES PREFIX "" RUNTIME_OUTPUT_DIRECTORY ${SPAN_PROGRAM_DIR})
target_link_options(fontprobe PRIVATE ${SPAN_STATIC_LINK} -Wl,--kill-at)
add_dependencies(e2e_tests fontprobe)
add_test(NAME e2e_tests COMMAND e2e_tests --gtest_brief=1 WORKING_DIRECTORY ${SPAN_PROGRAM_DIR})
set_tests_properties(e2e_tests PROPERTIES LABELS e2e)

# The end-to-end tests install from the distribution folder and compare with it.
target_compile_definitions(e2e_tests PRIVATE SPAN_DIST_DIR="Z:${SPAN_PROGRAM_DIR}/distribution"
                           SPAN_CLEANUP_EXE="Z:${SPAN_PROGRAM_DIR}/pwUninstall.exe")

# SPDX-License-Identifier: GPL-3.0-or-later
# quatrelo_add_test(NAME SOURCES a.cpp b.cpp LIBS lib1 lib2 [ENVIRONMENT VAR=value ...])
# A QtTest executable run by CTest on Qt's offscreen platform with a private runtime folder and a
# home folder of its own (QStandardPaths' test mode writes below the home folder), so no test
# needs a display, touches the real user's data, or sees what another test, running at the same
# time, writes there.
set(QUATRELO_TEST_RUNTIME_DIR ${CMAKE_BINARY_DIR}/test-runtime)
set(QUATRELO_TEST_HOME_DIR ${CMAKE_BINARY_DIR}/test-home)
file(MAKE_DIRECTORY ${QUATRELO_TEST_RUNTIME_DIR})
file(CHMOD ${QUATRELO_TEST_RUNTIME_DIR} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)

# In the sanitizer build every test, and every program a test starts, stops at the first error
# and reports leaks, less the known ones listed in the suppressions file.
set(QUATRELO_SANITIZER_ENV "")
if(QUATRELO_SANITIZE)
    set(QUATRELO_SANITIZER_ENV
        "ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1"
        "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
        "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tools/sanitizers/lsan.supp:print_suppressions=0")
endif()

# The environment every test runs in, then any further entries given. The session bus is
# disabled: without its address libdbus, asked by Qt's accessibility bridge on X11, forks an
# autolaunch helper, which deadlocks in the sanitizer's allocator (about one start in 120) and
# outlives the test. Whatever a test starts inherits it.
function(quatrelo_set_test_environment name)
    file(MAKE_DIRECTORY ${QUATRELO_TEST_HOME_DIR}/${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT
        "QT_QPA_PLATFORM=offscreen;XDG_RUNTIME_DIR=${QUATRELO_TEST_RUNTIME_DIR};HOME=${QUATRELO_TEST_HOME_DIR}/${name};DBUS_SESSION_BUS_ADDRESS=disabled:;${QUATRELO_SANITIZER_ENV};${ARGN}")
endfunction()

# quatrelo_add_test_command(NAME PROGRAM [ARGUMENT ...]): a test of a QtTest program that is
# built already (another test's, run with other arguments or another environment). A test that
# passed but skipped a case counts as skipped in CTest's summary, not as passed (run-test.sh).
function(quatrelo_add_test_command name)
    add_test(NAME ${name} COMMAND ${PROJECT_SOURCE_DIR}/cmake/run-test.sh ${ARGN})
    set_tests_properties(${name} PROPERTIES SKIP_RETURN_CODE 77)
endfunction()

function(quatrelo_add_test name)
    cmake_parse_arguments(T "" "" "SOURCES;LIBS;ENVIRONMENT" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE Qt6::Test ${T_LIBS})
    quatrelo_add_test_command(${name} $<TARGET_FILE:${name}>)
    quatrelo_set_test_environment(${name} ${T_ENVIRONMENT})
endfunction()

# qv_add_test_suites(<target> [TIMEOUT seconds] [ENVIRONMENT VAR=value ...])
#
# Adds one CTest entry per GoogleTest suite of <target> (`--gtest_filter=<Suite>.*`), found when ctest runs, as
# gtest_discover_tests finds single tests. Every test still runs and a failure still names its test, but the binary
# starts once per suite instead of once per test: a start boots the engine (and under the sanitizers their runtime),
# which cost more than most tests themselves.
function(qv_add_test_suites target)
	cmake_parse_arguments(ARG "" "TIMEOUT" "ENVIRONMENT" ${ARGN})
	set(script "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
	file(GENERATE OUTPUT "${script}" CONTENT "set(binary \"$<TARGET_FILE:${target}>\")
set(target \"${target}\")
set(timeout \"${ARG_TIMEOUT}\")
set(environment \"${ARG_ENVIRONMENT}\")
include(\"${QV_TEST_SUITES_SCRIPT}\")
")
	set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${script}")
endfunction()

set(QV_TEST_SUITES_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/TestSuitesDiscovery.cmake")

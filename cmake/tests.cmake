include(GoogleTest)

sources_in(test_sources tests)
add_executable(tests_program ${test_sources})
set_target_properties(tests_program PROPERTIES OUTPUT_NAME tests)
target_link_libraries(tests_program PRIVATE game headless gmock gtest gtest_main)
target_precompile_headers(tests_program PRIVATE
    $<TARGET_PROPERTY:precompiled,PRECOMPILE_HEADERS> <gtest/gtest.h> <gmock/gmock.h>)
# The tests of a shared server start these.
add_dependencies(tests_program backend_program playtest_program load_program)
# The tests find their journeys and the sources in the tree, apart from the content, which may be a copy.
file(RELATIVE_PATH source_from_binary ${PROJECT_BINARY_DIR} ${PROJECT_SOURCE_DIR})
set_source_files_properties(tests/support/source_tree.cpp PROPERTIES SKIP_PRECOMPILE_HEADERS ON
    COMPILE_DEFINITIONS "SOURCE_FROM_BINARY=\"${source_from_binary}\"")
gtest_discover_tests(tests_program DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 600)

# Without --data, playtest starts from an empty folder of its own. A first line "# flags: ..." adds flags.
file(GLOB journeys CONFIGURE_DEPENDS tests/journeys/*.play)
foreach(journey ${journeys})
    cmake_path(GET journey STEM name)
    file(STRINGS ${journey} flags LIMIT_COUNT 1 REGEX "^# flags: ")
    string(REPLACE "# flags: " "" flags "${flags}")
    separate_arguments(flags UNIX_COMMAND "${flags}")
    add_test(NAME journey.${name} COMMAND playtest_program ${flags} ${journey})
    set_tests_properties(journey.${name} PROPERTIES TIMEOUT 900)
endforeach()

# Tests that need several processes are scripts, which are given the build folder. They keep real time, so each
# runs alone.
file(GLOB_RECURSE scripts CONFIGURE_DEPENDS tests/*_test.sh)
foreach(script ${scripts})
    cmake_path(GET script STEM name)
    add_test(NAME script.${name} COMMAND bash ${script} ${PROJECT_BINARY_DIR})
    set_tests_properties(script.${name} PROPERTIES TIMEOUT 900 RUN_SERIAL ON)
endforeach()
add_dependencies(tests_program audio)

# The balance tool's first simulated half hour: a new player goes through the tutorial and meets the early targets.
add_test(NAME balance.first_half_hour COMMAND balance_program --hours 0.5 --check)
set_tests_properties(balance.first_half_hour PROPERTIES TIMEOUT 300)

# A short round of the trials, from a run of its own, so that they keep working.
add_test(NAME balance.trials COMMAND bash -c
    [[folder=$(mktemp -d) && "$1" --data "$folder" --hours 0.3 >/dev/null && "$1" --data "$folder" --trial 1; result=$?; rm -rf "$folder"; exit $result]]
    trials $<TARGET_FILE:balance_program>)
set_tests_properties(balance.trials PROPERTIES TIMEOUT 300)

# A short bench, so that the bench keeps working; its figures are read by people, not checked here.
add_test(NAME bench.short COMMAND bench_program --frames 60 --hours 0)
set_tests_properties(bench.short PROPERTIES TIMEOUT 300)

# The short form of every attack on a shared backend, over http and over https: each must hold. They keep real
# time, so they run alone.
add_test(NAME attack.short COMMAND attack_program --backend $<TARGET_FILE:backend_program> --short)
add_test(NAME attack.short.tls COMMAND attack_program --backend $<TARGET_FILE:backend_program> --short --tls)
set_tests_properties(attack.short attack.short.tls PROPERTIES TIMEOUT 600 RUN_SERIAL ON)

# The build finds its sources wherever the project lies, a folder named src above it included.
add_test(NAME build.sources COMMAND ${CMAKE_COMMAND} -DSOURCES=${PROJECT_SOURCE_DIR}/cmake/sources.cmake
    -DWORK=${PROJECT_BINARY_DIR}/sources-test -P ${PROJECT_SOURCE_DIR}/tests/build/sources_test.cmake)

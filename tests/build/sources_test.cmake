# Checks that the programs' main files are told apart by their place in the project: a project that lies under a
# folder named src still gives every tool its main file, and the two programs' own stay out of the libraries.
# cmake -DSOURCES=path/to/cmake/sources.cmake -DWORK=scratch-folder -P sources_test.cmake
file(REMOVE_RECURSE "${WORK}")
set(project "${WORK}/home/src/four-roads")
foreach(file src/app/main.cpp src/app/settings.cpp src/backend/main.cpp src/engine/core/clock.cpp
        tools/load/main.cpp tools/load/players.cpp)
    file(WRITE "${project}/${file}" "")
endforeach()
file(WRITE "${project}/CMakeLists.txt" "
cmake_minimum_required(VERSION 3.25)
project(sources LANGUAGES NONE)
include(\"${SOURCES}\")
sources_in(game src/app src/backend src/engine)
sources_in(tool tools/load)
list(JOIN game \" \" game)
list(JOIN tool \" \" tool)
file(WRITE \"\${PROJECT_BINARY_DIR}/found.txt\" \"game \${game}\\ntool \${tool}\\n\")
")
execute_process(COMMAND "${CMAKE_COMMAND}" -S "${project}" -B "${project}/build" OUTPUT_QUIET RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "the project under src/ does not configure")
endif()
file(STRINGS "${project}/build/found.txt" found)
set(wanted
    "game ${project}/src/app/settings.cpp ${project}/src/engine/core/clock.cpp"
    "tool ${project}/tools/load/main.cpp ${project}/tools/load/players.cpp")
if(NOT found STREQUAL wanted)
    message(FATAL_ERROR "found\n  ${found}\nwanted\n  ${wanted}")
endif()
file(REMOVE_RECURSE "${WORK}")

# The sources of some folders of the project, found by globbing, so that adding a file touches nothing here. The two
# programs' own main files, src/app/main.cpp and src/backend/main.cpp, go to their programs alone. They are told by
# their place in the project, not in the file system, since a checkout may itself lie under a folder named src.
function(sources_in variable)
    list(TRANSFORM ARGN PREPEND "${PROJECT_SOURCE_DIR}/")
    list(TRANSFORM ARGN APPEND "/*.cpp")
    file(GLOB_RECURSE found CONFIGURE_DEPENDS RELATIVE "${PROJECT_SOURCE_DIR}" ${ARGN})
    list(FILTER found EXCLUDE REGEX "^src/[^/]+/main\\.cpp$")
    list(TRANSFORM found PREPEND "${PROJECT_SOURCE_DIR}/")
    set(${variable} ${found} PARENT_SCOPE)
endfunction()

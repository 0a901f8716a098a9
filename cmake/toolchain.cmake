set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

# Combat is defined in 32-bit floats: no fused multiply-add, and never -ffast-math.
add_compile_options(-ffp-contract=off -Wall -Wextra -Wno-missing-field-initializers -pthread)
# GCC 12 reports these inside the standard library's own strings and containers once it optimises.
add_compile_options(-Wno-restrict -Wno-maybe-uninitialized -Wno-array-bounds -Wno-stringop-overflow
    -Wno-stringop-overread)
# An index past the end of a standard container stops the program on the spot instead of corrupting a save.
add_compile_definitions(_GLIBCXX_ASSERTIONS)

if(FOUR_ROADS_WERROR)
    add_compile_options(-Werror)
endif()
if(FOUR_ROADS_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()
find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
endif()

include_directories(src tools tests)
file(RELATIVE_PATH content_from_binary ${PROJECT_BINARY_DIR} ${PROJECT_SOURCE_DIR}/content)

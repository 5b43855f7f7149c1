if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    message(FATAL_ERROR "g++ before 13 miscompiles coroutines. Use clang 16 or later, or g++ 13 or later.")
elseif(CMAKE_CXX_COMPILER_ID STREQUAL "Clang" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 16)
    message(FATAL_ERROR "Marrowfen needs clang 16 or later, or g++ 13 or later.")
endif()

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_CXX_SCAN_FOR_MODULES OFF)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/bin")

# Saved numbers depend on strict floating point.
set(COMMON_FLAGS -ffp-contract=off -pthread -DGTEST_HAS_PTHREAD=1 "-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.")
add_compile_options(${COMMON_FLAGS} -Wall -Wextra -Wno-missing-field-initializers)
add_link_options(-pthread)

# Other compilers warn of other things; only the one the project is checked with stops on a warning.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    add_compile_options(-Werror)
endif()

# What is costly to make and depends only on its content is kept here, for every checkout and preset.
set(user_cache "$ENV{XDG_CACHE_HOME}")
if(NOT IS_ABSOLUTE "${user_cache}")
    set(user_cache "$ENV{HOME}/.cache")
endif()
set(BUILD_CACHE_DIR "${user_cache}/marrowfen-build")
execute_process(COMMAND sh -c [[test -d "$HOME" -o -d "$XDG_CACHE_HOME" && mkdir -p "$0" && test -w "$0"]]
    "${BUILD_CACHE_DIR}" RESULT_VARIABLE no_user_cache ERROR_QUIET)
if(no_user_cache)
    set(BUILD_CACHE_DIR "${PROJECT_BINARY_DIR}/cache")
    if(NOT DEFINED ENV{CCACHE_DIR})
        set(ccache_folder "CCACHE_DIR=${BUILD_CACHE_DIR}/ccache")
    endif()
endif()

find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER env "CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}" CCACHE_DEPEND=1 CCACHE_NOHASHDIR=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${ccache_folder} "${CCACHE}")
endif()

find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
endif()

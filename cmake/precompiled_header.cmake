# Third-party headers are precompiled by hand: target_precompile_headers writes the checkout's path into
# the result, which keeps ccache from sharing anything between two checkouts.
function(use_precompiled_header target name)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        target_compile_options(${target} PRIVATE "SHELL:-include \"${PROJECT_SOURCE_DIR}/cmake/precompiled/common.h\"")
        return()
    endif()

    set(output "${PROJECT_BINARY_DIR}/${name}.pch")
    if(NOT TARGET precompile_${name})
        set(text "")
        foreach(part common ${name})
            set(source "${PROJECT_SOURCE_DIR}/cmake/precompiled/${part}.h")
            set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${source}")
            file(READ "${source}" part_text)
            string(APPEND text "${part_text}")
        endforeach()
        string(SHA1 hash "${text}")
        set(header "${BUILD_CACHE_DIR}/headers/${hash}.h")
        if(NOT EXISTS "${header}")
            # Another build may be reading it the moment it exists.
            string(SHA1 writer "${PROJECT_BINARY_DIR}")
            file(WRITE "${header}.${writer}" "${text}")
            file(RENAME "${header}.${writer}" "${header}")
        endif()

        string(TOUPPER "${CMAKE_BUILD_TYPE}" type)
        separate_arguments(flags UNIX_COMMAND "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${type}}")
        add_custom_command(OUTPUT "${output}"
            COMMAND "${CMAKE_CXX_COMPILER}" -std=c++20 ${flags} ${COMMON_FLAGS} -fpch-instantiate-templates
                    -Xclang -fno-pch-timestamp -x c++-header "${header}" -o "${output}" -MD -MF "${output}.d"
            DEPENDS "${header}"
            DEPFILE "${output}.d"
            COMMENT "Precompiling ${name}.h")
        add_custom_target(precompile_${name} DEPENDS "${output}")
    endif()

    add_dependencies(${target} precompile_${name})
    target_compile_options(${target} PRIVATE "SHELL:-include-pch \"${output}\"")
    get_target_property(sources ${target} SOURCES)
    set_source_files_properties(${sources} PROPERTIES OBJECT_DEPENDS "${output}")
endfunction()

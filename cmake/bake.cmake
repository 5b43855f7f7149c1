pkg_check_modules(BAKE_LIBRARIES REQUIRED IMPORTED_TARGET librsvg-2.0>=2.52 fmt pugixml liblz4)

find_sources(bake_sources tools/bake)
add_executable(marrowfen-bake ${bake_sources})
target_link_libraries(marrowfen-bake PRIVATE PkgConfig::BAKE_LIBRARIES)
# Halves pictures with the game's own arithmetic.
target_include_directories(marrowfen-bake PRIVATE "${PROJECT_SOURCE_DIR}/src")
# It runs in every build, so it is fast and free of sanitizers in every preset.
target_compile_options(marrowfen-bake PRIVATE -O2 -fno-sanitize=all)
target_link_options(marrowfen-bake PRIVATE -fno-sanitize=all)

# The tool itself finds what has changed, faster than the build system could.
add_custom_target(art
    COMMAND marrowfen-bake "${PROJECT_SOURCE_DIR}/data/art" "${DATA_DIR}/atlas" "${BUILD_CACHE_DIR}/art"
    COMMENT "Baking art")
add_dependencies(data art)

# Bakes data/sounds into audio/ of the data folder; docs/sounds.md tells how.
foreach(tool sox abc2midi fluidsynth)
    find_program(SOUND_TOOL_${tool} ${tool} REQUIRED)
endforeach()
find_file(SOUNDFONT TimGM6mb.sf2 REQUIRED PATHS /usr/share /usr/local/share PATH_SUFFIXES sounds/sf2 soundfonts)

file(GLOB_RECURSE sound_sources CONFIGURE_DEPENDS
    "${PROJECT_SOURCE_DIR}/data/sounds/*.sox" "${PROJECT_SOURCE_DIR}/data/sounds/*.abc")
# The list changes when a source is removed, which no remaining file would show.
file(CONFIGURE OUTPUT sounds.list CONTENT "${sound_sources}")

add_custom_command(OUTPUT "${DATA_DIR}/audio/index.json"
    COMMAND Python3::Interpreter -B "${PROJECT_SOURCE_DIR}/tools/bake_sounds.py"
            "${PROJECT_SOURCE_DIR}/data/sounds" "${DATA_DIR}/audio" "${BUILD_CACHE_DIR}/sounds" "${SOUNDFONT}"
    DEPENDS tools/bake_sounds.py "${PROJECT_BINARY_DIR}/sounds.list" ${sound_sources}
    COMMENT "Baking the sounds")
add_custom_target(sounds DEPENDS "${DATA_DIR}/audio/index.json")
add_dependencies(data sounds)

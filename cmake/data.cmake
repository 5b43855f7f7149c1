# The game reads ../share/marrowfen from its own folder, in the build tree as when installed. What needs no
# baking is linked there, so an edited layout or table shows without a build.
set(DATA_DIR "${PROJECT_BINARY_DIR}/share/marrowfen")
set(PLAIN_DATA clips config effects layouts locale skeletons remote.json)
file(MAKE_DIRECTORY "${DATA_DIR}/fonts")
foreach(entry ${PLAIN_DATA})
    file(CREATE_LINK "${PROJECT_SOURCE_DIR}/data/${entry}" "${DATA_DIR}/${entry}" SYMBOLIC)
endforeach()

foreach(weight Bold ExtraBold)
    find_file(FONT_${weight} Dosis-${weight}.otf REQUIRED
        PATHS /usr/share/fonts /usr/local/share/fonts PATH_SUFFIXES opentype/dosis truetype/dosis dosis OTF)
    configure_file("${FONT_${weight}}" "${DATA_DIR}/fonts/Dosis-${weight}.otf" COPYONLY)
endforeach()

file(GLOB table_scripts CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/tools/tables/*.py")
add_custom_command(OUTPUT "${PROJECT_BINARY_DIR}/tables.stamp"
    COMMAND Python3::Interpreter -B "${PROJECT_SOURCE_DIR}/tools/generate_tables.py"
            "${PROJECT_SOURCE_DIR}/data/curves.json" "${DATA_DIR}/tables"
    COMMAND "${CMAKE_COMMAND}" -E touch "${PROJECT_BINARY_DIR}/tables.stamp"
    DEPENDS tools/generate_tables.py data/curves.json ${table_scripts}
    COMMENT "Generating the long tables")

# Baking steps hang themselves on this target with add_dependencies.
add_custom_target(data ALL DEPENDS "${PROJECT_BINARY_DIR}/tables.stamp")

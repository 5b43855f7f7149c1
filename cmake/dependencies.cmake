find_package(PkgConfig REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_package(nlohmann_json REQUIRED)
pkg_check_modules(LIBRARIES REQUIRED IMPORTED_TARGET
    sdl2 SDL2_image SDL2_mixer SDL2_ttf fmt pugixml sqlite3 libcurl libcrypto liblz4)

add_library(third_party INTERFACE)
target_link_libraries(third_party INTERFACE PkgConfig::LIBRARIES nlohmann_json::nlohmann_json)

# The libraries' own macro definitions are not needed, and would clash with the precompiled header.
set_property(TARGET PkgConfig::LIBRARIES PROPERTY INTERFACE_COMPILE_OPTIONS "")

#pragma once

#include <filesystem>
#include <string_view>

// Pictures every layout whose name contains `filter` as its file has it, without the game's behaviour, and writes
// the contact sheets. Then opens every screen of the game on a late game's save, in each language, and pictures
// those whose name contains `filter` into screens/CODE/, with screens/index.html listing them. False when a layout
// could not be read or a screen could not be reached. With `listUnseen`, also watches every screen of the tour and
// lists the screens it never showed; then false as well when there are any.
bool WriteGallery(const std::filesystem::path& folder, std::string_view filter, bool listUnseen = false);

#pragma once

#include <filesystem>
#include <string_view>

// Pictures every layout whose name contains `filter` as its file has it, without the game's behaviour, and writes
// the contact sheets. False when a layout could not be read.
bool WriteGallery(const std::filesystem::path& folder, std::string_view filter);

#pragma once

#include <filesystem>
#include <string_view>

// Writes sprites-N.png, skeletons-N.png and effects-N.png: every sprite, every animation at five moments, every skin
// and every particle effect whose name contains `filter`.
void WriteContactSheets(const std::filesystem::path& folder, std::string_view filter = {});

#include "engine/assets/data_files.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

fs::path& Root() {
    static fs::path root = []() -> fs::path {
        if (const char* chosen = std::getenv("MARROWFEN_DATA")) return chosen;
        std::error_code ignored;
        return fs::read_symlink("/proc/self/exe", ignored).parent_path().parent_path() / "share" / "marrowfen";
    }();
    return root;
}

}  // namespace

const fs::path& DataFiles::root() {
    return Root();
}

void DataFiles::SetRoot(fs::path root) {
    Root() = std::move(root);
}

bool DataFiles::Exists(std::string_view name) {
    std::error_code ignored;
    return fs::is_regular_file(PathOf(name), ignored);
}

std::string DataFiles::Read(std::string_view name) {
    std::ifstream file(PathOf(name), std::ios::binary);
    if (!file) throw DataError(fmt::format("{}: the file cannot be read", PathOf(name).string()));
    std::ostringstream text;
    text << file.rdbuf();
    return std::move(text).str();
}

std::vector<std::string> DataFiles::List(std::string_view folder, std::string_view extension) {
    std::vector<std::string> names;
    const fs::path base = PathOf(folder);
    std::error_code ignored;
    for (const auto& entry : fs::recursive_directory_iterator(base, ignored)) {
        if (entry.path().extension() != extension) continue;
        names.push_back(entry.path().lexically_relative(base).replace_extension().generic_string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

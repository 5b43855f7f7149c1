#include "engine/assets/data_files.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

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
    const fs::path path = PathOf(name);
    std::error_code error;
    const auto size = fs::file_size(path, error);
    std::string text(error ? 0 : size, '\0');
    if (error || !std::ifstream(path, std::ios::binary).read(text.data(), std::ssize(text))) {
        throw DataError(fmt::format("{}: the file cannot be read", path.string()));
    }
    return text;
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

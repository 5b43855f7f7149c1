#include "engine/assets/data_files.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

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

// A screen that opens reads many pictures, each a file: a stream would cost more than the reading.
std::string DataFiles::Read(std::string_view name) {
    const fs::path path = PathOf(name);
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    std::string text;
    bool read = file && std::fseek(file.get(), 0, SEEK_END) == 0;
    const long size = read ? std::ftell(file.get()) : -1;
    read = read && size >= 0 && std::fseek(file.get(), 0, SEEK_SET) == 0;
    if (read) {
        text.resize(static_cast<size_t>(size));
        read = std::fread(text.data(), 1, text.size(), file.get()) == text.size();
    }
    if (!read) throw DataError(fmt::format("{}: the file cannot be read", path.string()));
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

#include "engine/assets/data_files.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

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

// A screen that opens reads many pictures, each a file: a stream would cost more than the reading. Only a regular
// file is read, and a pipe in its place is refused rather than waited on.
std::string DataFiles::Read(std::string_view name) {
    const fs::path path = PathOf(name);
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    struct stat status{};
    std::string text;
    bool read = file >= 0 && ::fstat(file, &status) == 0 && S_ISREG(status.st_mode);
    if (read) {
        text.resize(static_cast<size_t>(status.st_size));
        size_t done = 0;
        while (done < text.size()) {
            const ssize_t count = ::read(file, text.data() + done, text.size() - done);
            if (count < 0 && errno == EINTR) continue;
            if (count <= 0) break;
            done += static_cast<size_t>(count);
        }
        read = done == text.size();
    }
    if (file >= 0) ::close(file);
    // Handed on, a file missing or read in part would be parsed as an empty or shorter one, and its table or picture
    // come out wrong without a word.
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

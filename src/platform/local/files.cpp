#include "platform/local/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <system_error>

namespace {

std::system_error LastError(const std::filesystem::path& path) {
    return {errno, std::generic_category(), path.string()};
}

}  // namespace

FolderLock::FolderLock(const std::filesystem::path& folder, Mode mode) {
    std::filesystem::create_directories(folder);
    m_descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_descriptor < 0) throw LastError(folder);
    if (flock(m_descriptor, mode == Mode::Wait ? LOCK_EX : LOCK_EX | LOCK_NB) != 0) {
        const std::system_error error = LastError(folder);
        close(m_descriptor);
        throw std::system_error(error);
    }
}

FolderLock::~FolderLock() {
    close(m_descriptor);
}

void ReplaceFile(const std::filesystem::path& path, std::string_view contents) {
    const std::filesystem::path draft = std::filesystem::path(path) += ".new";
    const std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(draft.c_str(), "wbe"), std::fclose);
    const bool written = file && std::fwrite(contents.data(), 1, contents.size(), file.get()) == contents.size() &&
                         std::fflush(file.get()) == 0 && fsync(fileno(file.get())) == 0;
    if (!written) throw LastError(draft);
    std::filesystem::rename(draft, path);
}

bool IsWriteProtected(const std::filesystem::path& file) {
    const auto refuses = [](const std::filesystem::path& path) {
        return access(path.c_str(), W_OK) != 0 && (errno == EACCES || errno == EROFS || errno == EPERM);
    };
    std::filesystem::path folder = std::filesystem::absolute(file).parent_path();
    while (!std::filesystem::exists(folder)) folder = folder.parent_path();
    return refuses(file) || (std::filesystem::is_directory(folder) && refuses(folder));
}

TemporaryFolder::TemporaryFolder() {
    std::string pattern = std::filesystem::temp_directory_path() / "marrowfen-XXXXXX";
    if (!mkdtemp(pattern.data())) throw LastError(pattern);
    m_path = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

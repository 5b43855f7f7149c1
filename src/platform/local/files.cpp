#include "platform/local/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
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

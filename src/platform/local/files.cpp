/*
 * Helpers for folders and files on a POSIX system: a lock held on a folder for as long as its
 * object lives, writes that reach the disk whole or throw, questions about room and permission,
 * and a folder that goes with its object. Failed locks and writes throw std::system_error with the
 * path in its message.
 */
#include "platform/local/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <system_error>
#include <thread>

#include "engine/app/application.h"

namespace {

// Call it straight after the failure, since any call in between may change errno.
std::system_error LastError(const std::filesystem::path& path) {
    return {errno, std::generic_category(), path.string()};
}

}  // namespace

// Close-on-exec matters here: a program started meanwhile would inherit the descriptor, and with
// it the lock.
void FolderLock::Open(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    m_descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_descriptor < 0) throw LastError(folder);
}

FolderLock::FolderLock(const std::filesystem::path& folder, Mode mode) {
    Open(folder);
    if (flock(m_descriptor, mode == Mode::Wait ? LOCK_EX : LOCK_EX | LOCK_NB) != 0) {
        // The destructor does not run when a constructor throws, so the descriptor is closed by
        // hand, after errno has been read.
        const std::system_error error = LastError(folder);
        close(m_descriptor);
        throw std::system_error(error);
    }
}

// A blocked wait would outlast a signal, so the lock is tried again and again.
FolderLock::FolderLock(const std::filesystem::path& folder, std::chrono::milliseconds patience) {
    Open(folder);
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (flock(m_descriptor, LOCK_EX | LOCK_NB) != 0) {
        const int reason = errno;
        if (reason != EWOULDBLOCK && reason != EINTR) {
            close(m_descriptor);
            throw std::system_error(reason, std::generic_category(), folder.string());
        }
        // Checked after an attempt, so even a patience of zero tries once. A stop signal ends the
        // wait with the same error as the deadline.
        if (std::chrono::steady_clock::now() >= deadline || Application::stopSignalled()) {
            close(m_descriptor);
            throw std::system_error(std::make_error_code(std::errc::timed_out), folder.string() + " is held");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

FolderLock::~FolderLock() {
    close(m_descriptor);
}

void WriteWholeFile(const std::filesystem::path& path, std::string_view contents) {
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wbe"), std::fclose);
    // Each step runs only if the one before succeeded, so errno belongs to the first failure.
    // Flushing hands the bytes to the system, and fsync waits for the disk.
    const bool written = file && std::fwrite(contents.data(), 1, contents.size(), file.get()) == contents.size() &&
                         std::fflush(file.get()) == 0 && fsync(fileno(file.get())) == 0;
    if (written) return;
    const std::system_error error = LastError(path);
    // Left behind, a part of the file would take the room that the next attempt needs.
    file.reset();
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    throw std::system_error(error);
}

// The draft lies in the same folder, as "a.txt.new" for "a.txt", so the rename stays on one file
// system and swaps the file in one step: readers find the old contents or the new, never a part.
void ReplaceFile(const std::filesystem::path& path, std::string_view contents) {
    const std::filesystem::path draft = std::filesystem::path(path) += ".new";
    WriteWholeFile(draft, contents);
    std::filesystem::rename(draft, path);
}

std::uintmax_t FreeSpace(const std::filesystem::path& path) {
    struct statvfs disk{};
    // Room that cannot be measured holds back no copy; a write that finds the disk full still fails as such.
    if (statvfs(path.c_str(), &disk) != 0) return UINTMAX_MAX;
    // Widened before multiplying, so that the product cannot overflow a narrower type: 1000 blocks
    // of 4096 bytes give 4096000.
    return static_cast<std::uintmax_t>(disk.f_bavail) * disk.f_frsize;
}

bool IsWriteProtected(const std::filesystem::path& file) {
    const auto refuses = [](const std::filesystem::path& path) {
        return access(path.c_str(), W_OK) != 0 && (errno == EACCES || errno == EROFS || errno == EPERM);
    };
    // The path is made absolute so that the climb to the nearest existing folder ends at the root.
    // The folder counts as well as the file, because ReplaceFile creates its draft there.
    std::filesystem::path folder = std::filesystem::absolute(file).parent_path();
    while (!std::filesystem::exists(folder)) folder = folder.parent_path();
    return refuses(file) || (std::filesystem::is_directory(folder) && refuses(folder));
}

TemporaryFolder::TemporaryFolder() {
    std::string pattern = std::filesystem::temp_directory_path() / "marrowfen-XXXXXX";
    // Replaces the X's in place, so the pattern then holds the real path.
    if (!mkdtemp(pattern.data())) throw LastError(pattern);
    m_path = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

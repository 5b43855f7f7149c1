#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string_view>

// Holds a folder against other processes, and other locks of this one, until it is destroyed or the process dies.
class FolderLock {
public:
    enum class Mode { Wait, FailIfHeld };

    // Creates the folder when it is missing. Throws std::system_error.
    FolderLock(const std::filesystem::path& folder, Mode mode);
    // Waits at most that long, and not at all once the player has asked the game to stop. Throws std::system_error
    // with std::errc::timed_out when the time is up.
    FolderLock(const std::filesystem::path& folder, std::chrono::milliseconds patience);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    void Open(const std::filesystem::path& folder);

    int m_descriptor = -1;
};

// After any crash the file has its old contents or the new ones. Throws std::system_error, and then leaves no
// partial file behind.
void ReplaceFile(const std::filesystem::path& path, std::string_view contents);

// Writes the contents to a new file whole, or throws std::system_error and leaves none.
void WriteWholeFile(const std::filesystem::path& path, std::string_view contents);

// The bytes that the disk holding the path still has for this user; the largest number when it cannot tell.
std::uintmax_t FreeSpace(const std::filesystem::path& path);

// Whether permissions or a read-only disk forbid writing the file, or making it and its folders.
bool IsWriteProtected(const std::filesystem::path& file);

// A fresh folder that goes away with this object.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

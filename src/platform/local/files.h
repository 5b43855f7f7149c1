#pragma once

#include <filesystem>
#include <string_view>

// Holds a folder against other processes, and other locks of this one, until it is destroyed or the process dies.
class FolderLock {
public:
    enum class Mode { Wait, FailIfHeld };

    // Creates the folder when it is missing. Throws std::system_error.
    FolderLock(const std::filesystem::path& folder, Mode mode);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int m_descriptor = -1;
};

// After any crash the file has its old contents or the new ones. Throws std::system_error.
void ReplaceFile(const std::filesystem::path& path, std::string_view contents);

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

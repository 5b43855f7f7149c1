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

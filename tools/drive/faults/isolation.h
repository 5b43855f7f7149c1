#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/local/files.h"

// Work done in a process of its own, so that a crash or a hang is a finding and not the end of the search.
class Child {
public:
    // The work fails by throwing. It counts as hung when it takes too long between two calls of `StillAlive`.
    explicit Child(const std::function<void()>& work);
    static void StillAlive();

    bool running() const;
    void Kill() const;
    // Waits for the end, and tells what went wrong, if anything.
    std::optional<std::string> Join();

private:
    pid_t m_id = 0;
    int m_report = -1;
};

// Where a search keeps its saves.
class ScratchFolder : public TemporaryFolder {
public:
    // Replaces the folder `to` with a copy of the folder `from`, and gives its path.
    std::filesystem::path Copy(const std::filesystem::path& from, const std::filesystem::path& to) const;
};

// Memory of zeros that parent and children both see, until the program ends.
void* MapSharedMemory(size_t bytes);

// Makes this process obey the files' write permissions even if it runs as root.
void GiveUpRootsRightToWrite();
// And their read permissions too.
void GiveUpRootsRightToRead();

// Gives the owner of the folder and of all in it the right to write, or takes it away.
void SetWritable(const std::filesystem::path& folder, bool writable);

// Mounts a disk of that many kilobytes at the folder, seen only by this process and those it starts. False where this
// machine allows none.
bool MountSmallDisk(const std::filesystem::path& at, int kilobytes);
void UnmountSmallDisk(const std::filesystem::path& at);

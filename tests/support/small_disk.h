#pragma once

#include <sched.h>
#include <sys/mount.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

// A disk of a few hundred kilobytes, to run out of room on. It is mounted where only this process sees it, which
// takes the right to mount; without it, mounted() is false.
class SmallDisk {
public:
    SmallDisk(const std::filesystem::path& at, int kilobytes) : m_path(at) {
        std::filesystem::create_directories(at);
        const std::string size = "size=" + std::to_string(kilobytes) + "k";
        m_mounted = MountsOfItsOwn() && mount("tmpfs", at.c_str(), "tmpfs", 0, size.c_str()) == 0;
    }
    ~SmallDisk() {
        if (m_mounted) umount2(m_path.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return m_mounted; }

    // Fills the disk until no more than this is left.
    void LeaveRoom(std::uintmax_t bytes) const {
        const std::string block(4096, 'f');
        std::ofstream filler(m_path / "filler", std::ios::app | std::ios::binary);
        while (std::filesystem::space(m_path).available > bytes && filler.write(block.data(), block.size())) {
            filler.flush();
        }
    }
    void Empty() const { std::filesystem::remove(m_path / "filler"); }

private:
    static bool MountsOfItsOwn() {
        static const bool own =
            unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
        return own;
    }

    std::filesystem::path m_path;
    bool m_mounted = false;
};

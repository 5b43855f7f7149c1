/*
 * Runs work in a forked process, so that a crash, a hang or a lost right ends with that process.
 * The text of an exception comes back through a pipe, and Join makes one answer of it and the exit
 * status: a fault, or nothing if the work went well. The functions for rights and mounts change
 * the caller itself, and children forked later inherit that, so where they are called decides how
 * far they reach.
 */
#include "drive/faults/isolation.h"

#include <fmt/format.h>
#include <linux/capability.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <fstream>

#include "drive/driver.h"

namespace fs = std::filesystem;

namespace {

// Of processor time, which a busy machine does not stretch.
constexpr int SECONDS_TO_HANG = 30;
constexpr size_t LONGEST_REPORT = 2000;

bool isChild = false;

[[noreturn]] void WorkAndExit(const std::function<void()>& work, int report) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    isChild = true;
    Child::StillAlive();
    int status = 0;
    try {
        work();
    } catch (const std::exception& error) {
        // Status 1 means the report was written, 2 that it could not be; Join falls back on the
        // status when the pipe is empty.
        status = write(report, error.what(), strnlen(error.what(), LONGEST_REPORT)) < 0 ? 2 : 1;
    }
    std::fflush(nullptr);
    // Skips the exit handlers and static destructors copied from the parent. It need not flush
    // streams either, hence the flush before it.
    std::_Exit(status);
}

}  // namespace

Child::Child(const std::function<void()>& work) {
    int ends[2];
    // Text still buffered at the fork would be printed by both processes.
    std::fflush(nullptr);
    if (pipe(ends) != 0 || (m_id = fork()) < 0) throw DriveError("no process could be started");
    if (m_id == 0) WorkAndExit(work, ends[1]);
    // While the parent held this end open, the read in Join would wait forever on a child that
    // reported nothing.
    close(ends[1]);
    m_report = ends[0];
}

void Child::StillAlive() {
    if (!isChild) return;
    const itimerval patience{.it_value = {.tv_sec = SECONDS_TO_HANG}};
    // Each call starts the 30 seconds afresh. If they run out, SIGPROF ends the process, which
    // Join reports as "Hung".
    setitimer(ITIMER_PROF, &patience, nullptr);
}

bool Child::running() const {
    siginfo_t end{};
    // WNOWAIT leaves an ended child to be collected by Join; si_pid stays 0 while it still runs.
    return waitid(P_PID, m_id, &end, WEXITED | WNOHANG | WNOWAIT) == 0 && end.si_pid == 0;
}

void Child::Kill() const {
    kill(m_id, SIGKILL);
}

std::optional<std::string> Child::Join() {
    int status = 0;
    // Waiting before reading cannot block the child, as a report of at most 2000 bytes fits in the
    // pipe.
    waitpid(m_id, &status, 0);
    char report[LONGEST_REPORT];
    const ssize_t length = read(m_report, report, sizeof report);
    close(m_report);

    if (length > 0) return std::string(report, length);
    if (WIFSIGNALED(status)) return WTERMSIG(status) == SIGPROF ? "Hung" : strsignal(WTERMSIG(status));
    if (WEXITSTATUS(status) != 0) return fmt::format("Ended with status {}", WEXITSTATUS(status));
    return std::nullopt;
}

fs::path ScratchFolder::Copy(const fs::path& from, const fs::path& to) const {
    fs::remove_all(path() / to);
    fs::copy(path() / from, path() / to, fs::copy_options::recursive);
    return path() / to;
}

void* MapSharedMemory(size_t bytes) {
    // Shared only with children forked after this call.
    void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) throw DriveError("no memory could be shared");
    return memory;
}

namespace {

void GiveUpRights(uint32_t rights) {
    __user_cap_header_struct header{.version = _LINUX_CAPABILITY_VERSION_3};
    __user_cap_data_struct held[_LINUX_CAPABILITY_U32S_3]{};
    syscall(SYS_capget, &header, held);
    held[0].effective &= ~rights;
    // Once out of the permitted set, a right cannot be raised again by this process.
    held[0].permitted &= ~rights;
    syscall(SYS_capset, &header, held);
}

}  // namespace

void GiveUpRootsRightToWrite() {
    GiveUpRights(CAP_TO_MASK(CAP_DAC_OVERRIDE));
}

void GiveUpRootsRightToRead() {
    GiveUpRights(CAP_TO_MASK(CAP_DAC_OVERRIDE) | CAP_TO_MASK(CAP_DAC_READ_SEARCH));
}

void SetWritable(const fs::path& folder, bool writable) {
    const auto change = writable ? fs::perm_options::add : fs::perm_options::remove;
    fs::permissions(folder, fs::perms::owner_write, change);
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        // A link's own permissions are none of the file's, and one that leads back to itself leads nowhere.
        if (entry.is_symlink()) continue;
        fs::permissions(entry, fs::perms::owner_write, change);
    }
}

bool MountSmallDisk(const fs::path& at, int kilobytes) {
    // Read before unshare, since in a new user namespace the ids are unmapped until the files
    // below are written.
    const uid_t user = getuid();
    const gid_t group = getgid();
    if (unshare(CLONE_NEWNS) != 0) {
        // Without the right to mount, a user may still have mounts of its own, as itself.
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
        // Without privileges, the kernel accepts gid_map only after this.
        std::ofstream("/proc/self/setgroups") << "deny";
        std::ofstream("/proc/self/uid_map") << fmt::format("{} {} 1", user, user);
        std::ofstream("/proc/self/gid_map") << fmt::format("{} {} 1", group, group);
    }
    // Keeps the mount below from spreading to the rest of the system.
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
    fs::create_directories(at);
    return mount("tmpfs", at.c_str(), "tmpfs", 0, fmt::format("size={}k", kilobytes).c_str()) == 0;
}

void UnmountSmallDisk(const fs::path& at) {
    // Detaches at once even if something still has files open there.
    umount2(at.c_str(), MNT_DETACH);
}

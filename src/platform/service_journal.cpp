#include "platform/service_journal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

constexpr size_t MAX_RECENT_LINES = 512;

}  // namespace

ServiceJournal::ServiceJournal(std::filesystem::path file) : m_path(std::move(file)) {
    if (!m_path.empty()) Open(false);
}

ServiceJournal::~ServiceJournal() {
    if (m_file >= 0) close(m_file);
}

void ServiceJournal::Open(bool anew) {
    if (m_file >= 0) close(m_file);
    // Without a reader a named pipe would hold the open for ever; it refuses the journal instead.
    m_file = open(m_path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK | (anew ? O_TRUNC : 0), 0644);
}

void ServiceJournal::Write(std::string line) {
    if (!m_path.empty()) Append(line);
    if (m_recent.size() == MAX_RECENT_LINES) m_recent.pop_front();
    m_recent.push_back(std::move(line));
}

// A line that a full disk cuts is taken out again, so that the file holds only whole lines and the next one starts a
// line of its own. Should that fail too, the next line begins with an end of line.
void ServiceJournal::Append(const std::string& line) {
    struct stat status{};
    const bool known = m_file >= 0 && fstat(m_file, &status) == 0;
    if (known && static_cast<size_t>(status.st_size) + line.size() + 1 > MAX_FILE_BYTES) {
        std::error_code ignored;
        std::filesystem::rename(m_path, std::filesystem::path(m_path) += ".1", ignored);
        Open(true);
        m_cut = false;
        status.st_size = 0;
    }
    if (m_file < 0) Open(false);
    if (m_file < 0) return;

    const std::string text = (m_cut ? "\n" : "") + line + '\n';
    size_t written = 0;
    while (written < text.size()) {
        const ssize_t count = write(m_file, text.data() + written, text.size() - written);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) break;
        written += static_cast<size_t>(count);
    }
    if (written == text.size()) {
        m_cut = false;
    } else if (written > 0) {
        m_cut = !known || ftruncate(m_file, status.st_size) != 0;
    }
}

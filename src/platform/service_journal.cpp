#include "platform/service_journal.h"

namespace {

constexpr size_t MAX_RECENT_LINES = 512;

}  // namespace

ServiceJournal::ServiceJournal(std::filesystem::path file) : m_path(std::move(file)) {
    if (m_path.empty()) return;
    std::error_code missing;
    const auto size = std::filesystem::file_size(m_path, missing);
    m_fileBytes = missing ? 0 : size;
    m_file.open(m_path, std::ios::app);
}

void ServiceJournal::Write(std::string line) {
    if (!m_path.empty()) Append(line);
    if (m_recent.size() == MAX_RECENT_LINES) m_recent.pop_front();
    m_recent.push_back(std::move(line));
}

void ServiceJournal::Append(const std::string& line) {
    if (m_fileBytes + line.size() + 1 > MAX_FILE_BYTES) {
        m_file.close();
        std::error_code ignored;
        std::filesystem::rename(m_path, std::filesystem::path(m_path) += ".1", ignored);
        m_file.open(m_path, std::ios::trunc);
        m_fileBytes = 0;
    }
    m_file << line << '\n' << std::flush;
    m_fileBytes += line.size() + 1;
}

#pragma once

#include <deque>
#include <filesystem>
#include <fstream>
#include <string>

// What the stand-in services were told, a line each: all that becomes of analytics and the like.
class ServiceJournal {
public:
    // The file and its one predecessor each stay below this size.
    static constexpr size_t MAX_FILE_BYTES = 256 * 1024;

    // Without a file the lines are only kept in memory.
    explicit ServiceJournal(std::filesystem::path file = {});

    void Write(std::string line);
    const std::deque<std::string>& recentLines() const { return m_recent; }
    void ForgetRecentLines() { m_recent.clear(); }

private:
    void Append(const std::string& line);

    std::filesystem::path m_path;
    std::ofstream m_file;
    size_t m_fileBytes = 0;
    std::deque<std::string> m_recent;
};

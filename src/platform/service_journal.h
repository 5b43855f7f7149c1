#pragma once

#include <deque>
#include <filesystem>
#include <string>

// What the stand-in services were told, a line each: all that becomes of analytics and the like.
class ServiceJournal {
public:
    // The file and its one predecessor each stay below this size.
    static constexpr size_t MAX_FILE_BYTES = 256 * 1024;

    // Without a file the lines are only kept in memory.
    explicit ServiceJournal(std::filesystem::path file = {});
    ~ServiceJournal();
    ServiceJournal(const ServiceJournal&) = delete;
    ServiceJournal& operator=(const ServiceJournal&) = delete;

    void Write(std::string line);
    const std::deque<std::string>& recentLines() const { return m_recent; }
    void ForgetRecentLines() { m_recent.clear(); }

private:
    // Anew, it empties the file.
    void Open(bool anew);
    void Append(const std::string& line);

    std::filesystem::path m_path;
    // Written straight to the file, so that what a full disk keeps out is known to the byte.
    int m_file = -1;
    // The last line could be neither written whole nor taken out again.
    bool m_cut = false;
    std::deque<std::string> m_recent;
};

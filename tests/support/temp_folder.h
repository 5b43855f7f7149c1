/*
 * Makes a folder with a unique name under the system's temporary one and deletes it with all its
 * contents at the end of the scope.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// An empty folder that is removed with this object.
class TempFolder {
public:
    TempFolder() {
        // mkdtemp writes the name it chose over the six X's, so it needs a string that can be
        // changed.
        std::string pattern = std::filesystem::temp_directory_path() / "marrowfen-XXXXXX";
        m_path = mkdtemp(pattern.data());
    }
    ~TempFolder() { std::filesystem::remove_all(m_path); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

    // The stream closes with the statement, so the contents are written out on return; an earlier
    // file of that name is replaced.
    void Write(const std::string& name, std::string_view contents) const { std::ofstream(m_path / name) << contents; }
    std::string Read(const std::string& name) const {
        // A file that is not there reads as empty text.
        return (std::ostringstream() << std::ifstream(m_path / name).rdbuf()).str();
    }

private:
    std::filesystem::path m_path;
};

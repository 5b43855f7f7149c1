#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Shipped data that is missing or wrong. The message names the file, the place and the value.
class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The folder of shipped data: ../share/marrowfen from the program, or MARROWFEN_DATA. Names are relative to it.
class DataFiles {
public:
    static const std::filesystem::path& root();
    static void SetRoot(std::filesystem::path root);

    static std::filesystem::path PathOf(std::string_view name) { return root() / name; }
    static bool Exists(std::string_view name);

    // Throws DataError.
    static std::string Read(std::string_view name);

    // Every file with the extension at any depth, sorted, without the folder and the extension.
    static std::vector<std::string> List(std::string_view folder, std::string_view extension);
};

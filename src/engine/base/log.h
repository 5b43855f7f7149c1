#pragma once

#include <fmt/format.h>

#include <functional>
#include <string_view>

// Warnings and errors go to standard error; information only when MARROWFEN_VERBOSE is set.
class Log {
public:
    enum class Level { Info, Warning, Error };
    using Sink = std::function<void(Level, std::string_view)>;

    template <typename... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args) {
        Write(Level::Info, format, fmt::make_format_args(args...));
    }
    template <typename... Args>
    static void Warning(fmt::format_string<Args...> format, Args&&... args) {
        Write(Level::Warning, format, fmt::make_format_args(args...));
    }
    template <typename... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args) {
        Write(Level::Error, format, fmt::make_format_args(args...));
    }

    // Takes every line in place of standard error; an empty sink gives it back.
    static void SetSink(Sink sink);

private:
    static void Write(Level level, fmt::string_view format, fmt::format_args args);
};

/*
 * Takes over the log's sink and keeps each line as text, so that a test can count the lines
 * holding some part.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/base/log.h"

// Collects the log for as long as it lives.
class LogCapture {
public:
    LogCapture() {
        Log::SetSink([this](Log::Level, std::string_view line) { lines.emplace_back(line); });
    }
    ~LogCapture() { Log::SetSink({}); }
    // The sink holds this object's address, which a copy would not share.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    int Count(std::string_view part) const {
        int count = 0;
        // A line counts once, however often it holds the part.
        for (const std::string& line : lines) count += line.find(part) != std::string::npos;
        return count;
    }

    std::vector<std::string> lines;
};

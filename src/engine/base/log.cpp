/*
 * Sends each line to the sink if one is set, else to standard error, and formats it only once it
 * is known to be wanted.
 */
#include "engine/base/log.h"

#include <cstdio>
#include <cstdlib>

namespace {

Log::Sink currentSink;

}  // namespace

void Log::SetSink(Sink sink) {
    currentSink = std::move(sink);
}

void Log::Write(Level level, fmt::string_view format, fmt::format_args args) {
    // Read once, at the first line written.
    static const bool verbose = std::getenv("MARROWFEN_VERBOSE") != nullptr;
    if (currentSink) {
        currentSink(level, fmt::vformat(format, args));
    } else if (level != Level::Info || verbose) {
        const char* prefix = level == Level::Error ? "error: " : level == Level::Warning ? "warning: " : "";
        std::fprintf(stderr, "%s%s\n", prefix, fmt::vformat(format, args).c_str());
    }
}

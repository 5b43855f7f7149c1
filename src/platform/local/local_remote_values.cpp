/*
 * Serves the game's remote values from local files. Fetch gathers the shipped values under the
 * platform's overrides, Activate makes the gathered set current, and GetValue looks there first
 * and then in the defaults, so a fetch changes nothing the game sees until it is activated.
 * Shipped entries may stand for another data file or for a schedule worked out from today's date.
 * ReadOverlay takes a file from outside in steps that must keep their order: a bounded read, a
 * measure of its nesting, and only then the real parse.
 */
#include "platform/local/local_remote_values.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/assets/data_node.h"
#include "engine/time/clock.h"
#include "platform/device.h"
#include "platform/platform.h"

namespace {

// The file is the player's own choice, so it is read with care: the shipped values with every table are far smaller
// and flatter than this.
constexpr std::size_t MAX_OVERLAY_BYTES = 4 << 20;
constexpr std::size_t MAX_OVERLAY_DEPTH = 64;

// Text comes without its quotes, and anything else as JSON: "abc" gives abc, while [1,2] gives
// [1,2].
std::string TextOf(const DataNode& value) {
    return value.isText() ? value.As<std::string>() : value.json().dump();
}

// The reason completes the sentence "the remote values ...", so it starts with a verb. As this
// never returns, callers need no return after it.
[[noreturn]] void Refuse(const std::filesystem::path& file, std::string_view reason) {
    throw DataError(fmt::format("{}: the remote values {}", file.string(), reason));
}

// A pipe or a device would be waited on or read without end, so nothing but a regular file is opened for reading.
std::string ReadSmallRegularFile(const std::filesystem::path& file) {
    // Without O_NONBLOCK, opening a pipe would wait for a writer before its type could be checked.
    const int descriptor = open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) Refuse(file, fmt::format("cannot be read: {}", std::strerror(errno)));
    // Here only to close the descriptor on every way out, exceptions included; the reading below
    // uses the descriptor itself.
    const std::unique_ptr<FILE, int (*)(FILE*)> closer(fdopen(descriptor, "rb"), std::fclose);
    if (!closer) {
        // A null unique_ptr runs no deleter, so the descriptor is closed by hand.
        close(descriptor);
        Refuse(file, "cannot be read");
    }
    struct stat status{};
    // Asks about the opened file, not the path, which may name another one by now.
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) Refuse(file, "are not a regular file");
    if (static_cast<std::size_t>(status.st_size) > MAX_OVERLAY_BYTES) {
        Refuse(file, fmt::format("are larger than {} MB", MAX_OVERLAY_BYTES >> 20));
    }
    // One byte more than allowed: a file of exactly 4194304 bytes leaves it unused and passes,
    // while one that has grown fills it and is refused below.
    std::string text(MAX_OVERLAY_BYTES + 1, '\0');
    std::size_t length = 0;
    while (length < text.size()) {
        const ssize_t count = read(descriptor, text.data() + length, text.size() - length);
        // A signal interrupted the read before any byte came, so it is tried again.
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) Refuse(file, fmt::format("cannot be read: {}", std::strerror(errno)));
        if (count == 0) break;
        length += static_cast<std::size_t>(count);
    }
    // It may have grown since it was measured.
    if (length > MAX_OVERLAY_BYTES) Refuse(file, fmt::format("are larger than {} MB", MAX_OVERLAY_BYTES >> 20));
    text.resize(length);
    return text;
}

// Reads no further than the first level too deep; what does not parse is left for the parser to name.
class DepthGauge : public nlohmann::json_sax<nlohmann::json> {
public:
    // Tells a stop for depth from a stop at a syntax error, which leaves this false.
    bool tooDeep = false;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return Enter(); }
    bool key(string_t&) override { return true; }
    bool end_object() override { return Leave(); }
    bool start_array(std::size_t) override { return Enter(); }
    bool end_array() override { return Leave(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    bool Enter() {
        // The outermost object counts as level 1, so level 64 passes and level 65 sets the flag.
        // Returning false ends the parse, so no later call can clear it.
        tooDeep = ++m_depth > MAX_OVERLAY_DEPTH;
        return !tooDeep;
    }
    bool Leave() {
        --m_depth;
        return true;
    }

    std::size_t m_depth = 0;
};

}  // namespace

TextMap LocalRemoteValues::ReadOverlay(const std::filesystem::path& file) {
    const std::string text = ReadSmallRegularFile(file);
    DepthGauge gauge;
    // This pass builds no values. It skips comments because stopping at one would leave the rest
    // unmeasured.
    nlohmann::json::sax_parse(text, &gauge, nlohmann::json::input_format_t::json, /*strict=*/true,
                              /*ignore_comments=*/true);
    if (gauge.tooDeep) Refuse(file, fmt::format("are nested deeper than {} levels", MAX_OVERLAY_DEPTH));

    TextMap values;
    for (const auto& [key, value] : DataNode::Parse(text, file.string()).members()) values[key] = TextOf(value);
    return values;
}

TextMap LocalRemoteValues::ReadShipped() {
    TextMap values;
    for (const auto& [key, value] : DataNode::Load("remote.json").members()) {
        // A record with both "file" and "rolling" is taken as a file; one with neither is kept as
        // JSON text.
        if (value.isRecord() && value.Has("file")) {
            values[key] = DataFiles::Read(value["file"].As<std::string>());
        } else if (value.isRecord() && value.Has("rolling")) {
            // The schedule of today's date, as the shipped values have it: a date, not a stamp.
            values[key] = RollingSchedule(value["rolling"], Clock::Now());
        } else {
            values[key] = TextOf(value);
        }
    }
    return values;
}

std::string LocalRemoteValues::RollingSchedule(const DataNode& rolling, DateTime today) {
    std::vector<std::string> names;
    std::string anchorText;
    int days = 0;
    int before = 0;
    int after = 0;
    rolling.Field("names", names);
    // The checks come before the arithmetic: the name count and the days are both divisors below,
    // and the anchor is dereferenced.
    rolling["names"].Require(!names.empty(), "must name at least one run");
    rolling.Field("anchor", anchorText);
    const std::optional<DateTime> anchor = DateTime::Parse(anchorText, "dd/MM/yyyy");
    rolling["anchor"].Require(anchor.has_value(), "must be a date dd/MM/yyyy");
    rolling.Field("days", days);
    rolling["days"].Require(days > 0, "must be above 0");
    rolling.Field("before", before);
    rolling.Field("after", after);
    // With both limits at 1000, a schedule has at most 2001 runs.
    rolling["before"].Require(before >= 0 && before <= 1000, "must be 0 to 1000");
    rolling["after"].Require(after >= 0 && after <= 1000, "must be 0 to 1000");

    // The run that today falls in, counted from the anchor; before the anchor the count goes negative.
    const int64_t dayNumber = (today.date() - *anchor).ticks / TimeSpan::TICKS_PER_DAY;
    // Rounds down, where plain division would round toward zero. With 14 days, day 20 is in run 1,
    // days -1 and -14 in run -1, and day -15 in run -2.
    const int64_t current = dayNumber >= 0 ? dayNumber / days : -((-dayNumber + days - 1) / days);
    const auto count = static_cast<int64_t>(names.size());
    nlohmann::json data = nlohmann::json::array();
    // Today's run is always among them: 6 before and 4 after make 11 runs.
    for (int64_t run = current - before; run <= current + after; ++run) {
        const DateTime start = anchor->AddDays(static_cast<double>(run * days));
        // The remainder of a negative run is negative, so the count is added before a second
        // remainder: with 3 names, run -1 gives -1, then 2, the last name.
        const std::string& name = names[static_cast<size_t>(((run % count) + count) % count)];
        // A list of pairs that each start with a string becomes a JSON object, here one run.
        data.push_back({{"date_start", start.Format("dd/MM/yyyy")}, {"event_name", name}});
    }
    return nlohmann::json{{"data", data}}.dump();
}

void LocalRemoteValues::CheckDependencies(std::function<void(bool)> done) {
    m_platform.answers.Reply(ServiceCall::RemoteDependencies, std::move(done));
}

void LocalRemoteValues::Fetch(std::function<void()> done) {
    m_platform.answers.Reply(ServiceCall::RemoteFetch, [this, done = std::move(done)](bool reached) {
        // When the fetch fails, the values of the last one stay, and the callback is called all
        // the same.
        if (reached && m_platform.device->isNetworkReachable()) {
            m_fetched = m_platform.remoteOverrides;
            // Merging adds only the keys that are not there yet, so starting from the overrides
            // lets them win.
            m_fetched.merge(ReadShipped());
        }
        done();
    });
}

void LocalRemoteValues::Activate(std::function<void()> done) {
    m_platform.answers.Reply(ServiceCall::RemoteActivate, [this, done = std::move(done)](bool succeeded) {
        // A copy, so the fetched set can be activated again. A failure keeps the values in use.
        if (succeeded) m_active = m_fetched;
        done();
    });
}

std::string LocalRemoteValues::GetValue(std::string_view key) const {
    // An active value wins even when it is empty text. A key found in neither map gives an empty
    // string too, so the caller cannot tell the two apart.
    if (const auto active = m_active.find(key); active != m_active.end()) return active->second;
    const auto fallback = m_defaults.find(key);
    return fallback == m_defaults.end() ? std::string() : fallback->second;
}

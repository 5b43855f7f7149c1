#pragma once

#include <filesystem>

#include "engine/time/date_time.h"
#include "platform/remote_values.h"

class DataNode;

class Platform;

// Serves data/remote.json on every fetch, with the overrides laid over it.
class LocalRemoteValues : public RemoteValues {
public:
    explicit LocalRemoteValues(Platform& platform) : m_platform(platform) {}

    // A regular file of the form {"KEY": value}, of at most 4 MB and 64 levels. Throws std::runtime_error naming
    // what is wrong with it.
    static TextMap ReadOverlay(const std::filesystem::path& file);
    // The shipped values; one written {"file": "tables/x.json"} is the text of that data file, and one written
    // {"rolling": ...} a schedule laid around today (RollingSchedule).
    static TextMap ReadShipped();
    // {"names": ["a", "b"], "anchor": "dd/MM/yyyy", "days": 14, "before": 6, "after": 4} stands for runs of
    // `days` days that take the names in turn from the anchor on, from `before` runs before today's to `after`
    // runs after it: {"data": [{"date_start": "dd/MM/yyyy", "event_name": "a"}, ...]}, in date order. A name
    // comes back every len(names) runs, so a season's second run finds what its first one saved.
    static std::string RollingSchedule(const DataNode& rolling, DateTime today);

    void CheckDependencies(std::function<void(bool)> done) override;
    void SetDefaults(TextMap defaults) override { m_defaults = std::move(defaults); }
    void Fetch(std::function<void()> done) override;
    void Activate(std::function<void()> done) override;
    std::string GetValue(std::string_view key) const override;

private:
    Platform& m_platform;
    TextMap m_defaults;
    TextMap m_fetched;
    TextMap m_active;
};

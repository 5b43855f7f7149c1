/*
 * Damages the stored values of a game a group at a time, and checks that the game still starts,
 * leaves unrelated values alone and survives random play. A rich save is made once and listed as
 * keys with their texts, and one start on a copy tells which saved values hold steady. Each kind
 * of damage then meets the keys on a fresh copy of that save, in a child process whose failure is
 * printed and counted. The sound save, the list and the steady values must all be ready before the
 * first damage.
 */
#include <fmt/format.h>

#include <algorithm>
#include <set>

#include "core/saved.h"
#include "drive/faults/checkup.h"
#include "drive/faults/isolation.h"
#include "drive/faults/monkey.h"
#include "drive/faults/rich_save.h"
#include "drive/faults/searches.h"
#include "engine/assets/data_node.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "platform/local/local_remote_values.h"
#include "platform/local/save_file.h"
#include "platform/platform.h"

namespace {

// A saved value also lies among the device's preferences, under this prefix and its own name;
// `ListKeys` reads it from there.
constexpr std::string_view MIRROR_PREFIX = "cloud-save-";
constexpr int TAPS_TO_FILL_THE_SAVE = 400;

// The save store, the device's preferences around it, and the remote values.
enum class Store { Saved, Device, Remote };

struct Key {
    Store store;
    std::string name;
    // The value before any damage, or empty for a saved key without a mirror.
    std::string text;

    // The store's prefix tells apart keys of the same name in different stores. The filter and the
    // fault lines use this form.
    std::string label() const {
        return (store == Store::Saved ? "saved:" : store == Store::Device ? "device:" : "remote:") + name;
    }
};

// Keeps the form of a list, table or document and replaces its values, but neither its keys nor the digits in ids.
std::string WithNumbers(std::string_view text, std::string_view number) {
    std::string result;
    bool replacedAny = false;
    while (!text.empty()) {
        // With "-7", the text "3:5,4:6" becomes "3:-7,4:-7": 3 and 4 stand before a colon and so
        // count as keys, while 5 and 6 are values. The version in an XML header stays too, so that
        // the damage reaches the values behind it.
        const size_t end = std::min(text.find_first_of(";:,#<>[]{}\" \n"), text.size());
        double value = 0;
        const bool isValue = ParseText(text.substr(0, end), value) && !text.substr(end).starts_with(':') &&
                             !result.ends_with("version=\"");
        result.append(isValue ? number : text.substr(0, end)).append(text.substr(end, 1));
        replacedAny |= isValue;
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    // A text without a replaceable number, an empty one included, becomes the number itself.
    return replacedAny ? result : std::string(number);
}

// `apply` is a plain function pointer, so the lambdas in the table may capture nothing.
struct Damage {
    const char* name;
    std::string (*apply)(std::string_view text);
};

// The integers are the largest that 32 and 64 signed bits hold, so adding one overflows; 1e308 is
// still finite as a double, but twice as much is not.
constexpr Damage DAMAGES[] = {
    {"empty", [](std::string_view) { return std::string(); }},
    {"garbled", [](std::string_view) { return std::string("\xff<a {0}%s;:#,,\"\n:-;"); }},
    {"cut", [](std::string_view text) { return std::string(text.substr(0, text.size() / 2)); }},
    {"negative", [](std::string_view text) { return WithNumbers(text, "-7"); }},
    {"huge-integer", [](std::string_view text) { return WithNumbers(text, "2147483647"); }},
    {"huge-time", [](std::string_view text) { return WithNumbers(text, "9223372036854775807"); }},
    {"huge-number", [](std::string_view text) { return WithNumbers(text, "1e308"); }},
    {"huge-text", [](std::string_view) { return std::string(200'000, '9'); }},
};

// What the game works out from another value at start, by the beginnings of the keys: the value, then what follows it.
constexpr std::pair<std::string_view, std::string_view> FOLLOWERS[] = {
    {"collected-equippable-", "bonus-stats-1"},
    {"current-armor", "bonus-stats-1"},
    {"x2-battle-speed-time", "x2-battle-speed-activating"},
    {"character-levels", "character-exps"},
    {"remove-ads-", "remove-ads-"},
    {"summon-with-ad-", "summon-with-ad-"},
    {"remove-ads-", "x2-battle-speed-activating"},
    {"mode-win-owed", "total-"},
    {"mode-legion-box-owed", "summon-box-queue"},
    {"angry-giant-ended-owed", "total-"},
    // Another season's name, or unreadable login days, start the login calendar's season anew.
    {"event-login-season-name-current", "event-login-"},
    {"event-login-times", "event-login-claim-current_day"},
    // Another treasure version books the treasures' stats and battle tables again, from the companions worn now.
    {"modify-treasure", "bonus-stats-"},
    {"modify-treasure", "throw-bullet-treasure"},
    {"modify-treasure", "battle-cast-skill-treasure"},
    {"modify-treasure", "bonus-skill-treasure"},
    {"modify-treasure", "bullet-bonus-skill-treasure"},
    {"modify-treasure", "bonus-companion-treasure"},
    // An unreadable count of the seven-day gifts starts them anew, and the day that waits pays the first gift again.
    {"login-7-days", "collected-equippable-"},
    // A research of a node that the tree does not have is cleared, and its start with it.
    {"research-enhancing-node", "research-start-time"},
};

// Compares names only, whatever store the damaged key is in. A damaged key that starts with
// "remove-ads-" excuses all keys with that beginning, not just itself.
bool Follows(std::string_view key, const Key& damaged) {
    return key == damaged.name || std::ranges::any_of(FOLLOWERS, [&](const auto& row) {
               return damaged.name.starts_with(row.first) && key.starts_with(row.second);
           });
}

std::vector<Key> ListKeys(const std::filesystem::path& save) {
    TextMap device = SaveFile(save).ReadAll();
    std::set<std::string> saved(SavedStore::keys().begin(), SavedStore::keys().end());
    // The save's own list adds names that this process has not declared; the set drops the
    // duplicates.
    for (const std::string_view name : SplitWords(device.at("cloud-save-key-list"), ",")) saved.emplace(name);

    std::vector<Key> keys;
    for (const std::string& name : saved) {
        // Taking the mirror out of the map keeps it from being listed again below as a value of
        // the device.
        const auto mirrored = device.extract(std::string(MIRROR_PREFIX) + name);
        keys.push_back({Store::Saved, name, mirrored ? mirrored.mapped() : ""});
    }
    for (const auto& [name, text] : device) keys.push_back({Store::Device, name, text});
    for (const auto& [name, text] : LocalRemoteValues::ReadShipped()) keys.push_back({Store::Remote, name, text});
    return keys;
}

// The saved values that starting the game leaves as they are.
TextMap SteadyValues(const DriveOptions& drive, const std::vector<Key>& keys) {
    Driver driver(drive);
    Checkup::Boot(driver);
    TextMap values;
    for (const Key& key : keys) {
        // The texts were read before this start, so equality means that the start kept the value.
        // An empty text may only mean a missing mirror, and is no basis for a comparison.
        if (key.store == Store::Saved && !key.text.empty() && driver.Saved(key.name) == key.text) {
            values[key.name] = key.text;
        }
    }
    return values;
}

// The damage is worked out from the listed text, not from what the store holds now, so the keys of
// a group do not affect each other's damage.
void Inflict(Driver& driver, const Key& key, const Damage& damage) {
    const std::string text = damage.apply(key.text);
    switch (key.store) {
        case Store::Saved: return driver.SetSaved(key.name, text);
        case Store::Device: return Platform::Get().preferences->SetString(key.name, text);
        case Store::Remote: return driver.SetRemote(key.name, text);
    }
}

void RequireOthersIntact(Driver& driver, const TextMap& steady, std::span<const Key> damaged) {
    std::vector<std::string> changed;
    for (const auto& [name, text] : steady) {
        // A value is excused if it follows any key of the group, so larger groups check fewer
        // values.
        if (std::ranges::any_of(damaged, [&](const Key& key) { return Follows(name, key); })) continue;
        if (driver.Saved(name) != text) changed.push_back(name);
    }
    // All changed names are gathered first, so that one fault line shows the full extent.
    if (!changed.empty()) throw DriveError(fmt::format("It changed {}", fmt::join(changed, ", ")));
}

void TryDamage(const DriveOptions& drive, std::span<const Key> keys, const Damage& damage, const TextMap& steady,
               int taps) {
    // This runs in the child, so the parent's log keeps its own sink.
    Log::SetSink([](Log::Level, std::string_view) {});
    // The cloud's copy would hide the damage.
    std::filesystem::remove_all(drive.game.saveDir / "cloud");
    Driver driver(drive);
    // The device's values come first: the save store reads them when it is first used.
    for (const Store store : {Store::Device, Store::Saved, Store::Remote}) {
        for (const Key& key : keys) {
            if (key.store == store) Inflict(driver, key, damage);
        }
    }
    // The damage has to be in place before this start, which is what reads it. The comparison
    // comes before the taps, since play changes saved values by itself.
    Checkup::Boot(driver);
    RequireOthersIntact(driver, steady, keys);

    // The same seed, first key and damage give the same taps again, so a fault can be repeated.
    // The group must not be empty, and the seed must be set.
    Monkey monkey(driver, *drive.game.seed + std::hash<std::string>{}(keys.front().name + damage.name));
    for (int tap = 0; tap < taps; ++tap) monkey.Act();
    monkey.ReturnToMainScreen();
    Checkup::RequireBattleToGoOn();
    driver.Quit();
}

// This runs in the calling process, not in a `Child`: a failure here ends the sweep instead of
// counting as a fault.
void PrepareSave(const DriveOptions& drive) {
    Driver driver(drive);
    MakeRich(driver, *drive.game.seed);
    // The taps then play on from a start that has read the rich values.
    driver.Restart();
    Checkup::Boot(driver);
    Monkey monkey(driver, *drive.game.seed);
    for (int tap = 0; tap < TAPS_TO_FILL_THE_SAVE; ++tap) monkey.Act();
    driver.Quit();
}

}  // namespace

bool SweepKeys(const DriveOptions& options, const SweepOptions& sweep) {
    DataNode::KeepParsedFiles();
    const ScratchFolder scratch;
    PrepareSave(WithSaveIn(options, scratch / "sound"));
    {
        // One more start and quit lets values that change at a start settle before they are
        // listed. The scope ends this driver before the next one is made.
        Driver settling(WithSaveIn(options, scratch / "sound"));
        Checkup::Boot(settling);
        settling.Quit();
    }
    // Listing and the trial start work on a copy, so "sound" stays as it was for every later run.
    std::vector<Key> keys = ListKeys(scratch.Copy("sound", "save"));
    const TextMap steady = SteadyValues(WithSaveIn(options, scratch / "save"), keys);
    // Listed in order, a group would mostly hold neighbours from one store; the seed keeps the
    // mixture repeatable.
    if (sweep.keysAtOnce > 1) RandomGenerator(*options.game.seed).Shuffle(keys);

    int runs = 0, faults = 0;
    std::set<std::string> tried;
    for (const Damage& damage : DAMAGES) {
        std::vector<Key> chosen = keys;
        // Drops damage that changes nothing, such as "cut" on an empty text, and what the filter
        // does not find in names like "saved:total-gem/empty".
        std::erase_if(chosen, [&](const Key& key) {
            return damage.apply(key.text) == key.text ||
                   fmt::format("{}/{}", key.label(), damage.name).find(sweep.filter) == std::string::npos;
        });
        // Ten keys at four a time make groups of 4, 4 and 2, so three runs. `keysAtOnce` must be
        // at least 1 for `rest` to shrink.
        for (std::span<const Key> rest = chosen; !rest.empty(); ++runs) {
            const auto group = rest.first(std::min<size_t>(sweep.keysAtOnce, rest.size()));
            rest = rest.subspan(group.size());
            for (const Key& key : group) tried.insert(key.label());

            const DriveOptions drive = WithSaveIn(options, scratch.Copy("sound", "save"));
            // Only the text from `Join` comes back from the child, so the counting is done here.
            if (const auto fault = Child([&] { TryDamage(drive, group, damage, steady, sweep.taps); }).Join()) {
                const std::string others = group.size() > 1 ? fmt::format(" and {} more", group.size() - 1) : "";
                fmt::print("fault: {}/{}{}: {}\n", group.front().label(), damage.name, others, *fault);
                ++faults;
            }
        }
    }
    fmt::print("keys={} runs={} faults={}\n", tried.size(), runs, faults);
    // A filter that matches nothing fails the sweep, rather than passing without a single run.
    return runs > 0 && faults == 0;
}

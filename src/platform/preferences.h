#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

using TextMap = std::map<std::string, std::string, std::less<>>;

// Where preferences outlive the process.
class PreferenceStorage {
public:
    virtual ~PreferenceStorage() = default;

    virtual TextMap ReadAll() = 0;
    // Writes all of the changes or none of them; answers the reason of a failure. `all` holds every value, for a
    // storage that has lost its file and must write it anew.
    virtual std::optional<std::string> Write(const TextMap& changes, const TextMap& all) = 0;
    // Refreshes the copy that a damaged file would be restored from, or with `every` each copy that it would fall back
    // to, and tells whether they now hold what the file holds.
    virtual bool KeepCopy(bool every) {
        (void)every;
        return true;
    }
    // Whether a damaged file would be restored from copies, which may then lack what was written after them.
    virtual bool keepsCopies() const { return false; }
};

// The device's key-value store. Reads and writes are in memory; Save asks for one transaction at the end of the frame.
class Preferences {
public:
    // Without a storage the values last as long as this object.
    explicit Preferences(std::unique_ptr<PreferenceStorage> storage = nullptr);

    const TextMap& values() const { return m_values; }
    bool HasKey(std::string_view key) const { return m_values.contains(key); }
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    void Save() { m_saveWanted = true; }
    // Writes what changed at once. After a failure the changes are kept and tried again.
    bool Commit();
    // Commits when Save was called in this frame or a failed write is due again.
    void EndFrame();
    // Commits, and once everything is written, refreshes the storage's copy unless nothing was written since the last.
    void KeepCopy();
    // Asks for every copy that the storage would fall back to to be refreshed once this frame's changes are written.
    void KeepEveryCopy();
    bool isFailing() const { return m_failing; }
    // Counts the commits that succeeded: once it has grown, everything set before is on the disk.
    uint64_t commits() const { return m_commits; }
    // As commits(), for every copy that a damaged file would be restored from: once it has grown past a count of
    // commits(), everything set before that count is in all of them.
    uint64_t commitsInEveryCopy() const;

    // Runs ahead of every commit, so that the save store's changes join the same transaction.
    std::function<void()> beforeCommit;

private:
    std::unique_ptr<PreferenceStorage> m_storage;
    TextMap m_values;
    TextMap m_changes;
    bool m_saveWanted = false;
    bool m_failing = false;
    bool m_writtenSinceCopy = false;
    int m_framesUntilRetry = 0;
    uint64_t m_commits = 0;
    bool m_everyCopyWanted = false;
    int m_framesUntilCopyRetry = 0;
    // The commits that the newest copy and the one before it hold; none of this run's until a copy is made.
    uint64_t m_commitsInNewestCopy = 0;
    uint64_t m_commitsInOlderCopy = 0;

    void CopyNow(bool every);
};

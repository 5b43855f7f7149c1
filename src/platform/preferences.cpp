#include "platform/preferences.h"

#include <algorithm>
#include <charconv>

#include <fmt/format.h>

#include "engine/base/log.h"

namespace {

constexpr int FRAMES_BETWEEN_RETRIES = 60;
// A copy reads and checks the whole save, so one that failed for want of room waits longer.
constexpr int FRAMES_BETWEEN_COPY_RETRIES = 600;

template <typename T>
T ReadNumber(const TextMap& values, std::string_view key, T fallback) {
    const auto found = values.find(key);
    if (found == values.end()) return fallback;
    const char* end = found->second.data() + found->second.size();
    T value{};
    const auto [stop, error] = std::from_chars(found->second.data(), end, value);
    return error == std::errc{} && stop == end ? value : fallback;
}

}  // namespace

Preferences::Preferences(std::unique_ptr<PreferenceStorage> storage) : m_storage(std::move(storage)) {
    if (m_storage) m_values = m_storage->ReadAll();
}

int Preferences::GetInt(std::string_view key, int fallback) const {
    return ReadNumber(m_values, key, fallback);
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
    return ReadNumber(m_values, key, fallback);
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
    const auto found = m_values.find(key);
    return found == m_values.end() ? std::string(fallback) : found->second;
}

void Preferences::SetInt(std::string_view key, int value) {
    SetString(key, std::to_string(value));
}

void Preferences::SetFloat(std::string_view key, float value) {
    SetString(key, fmt::format("{}", value));
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    const auto found = m_values.find(key);
    // Stays: the save store sets every key at each flush, and unchanged ones listed as changes would have the whole
    // save rewritten to the disk every time.
    if (found != m_values.end() && found->second == value) return;
    m_values.insert_or_assign(std::string(key), std::string(value));
    if (m_storage) m_changes.insert_or_assign(std::string(key), std::string(value));
}

bool Preferences::Commit() {
    if (beforeCommit) beforeCommit();
    m_saveWanted = false;
    if (m_changes.empty()) {
        ++m_commits;
        return true;
    }

    if (const std::optional<std::string> error = m_storage->Write(m_changes, m_values)) {
        if (!m_failing) Log::Error("Preferences - The save could not be written and will be tried again: {}", *error);
        m_failing = true;
        m_framesUntilRetry = FRAMES_BETWEEN_RETRIES;
        return false;
    }
    if (m_failing) Log::Info("Preferences - The save is being written again");
    m_failing = false;
    m_changes.clear();
    m_writtenSinceCopy = true;
    ++m_commits;
    return true;
}

void Preferences::EndFrame() {
    if (m_failing ? --m_framesUntilRetry <= 0 : m_saveWanted) Commit();
    if (m_everyCopyWanted && !m_failing && --m_framesUntilCopyRetry <= 0) CopyNow(true);
}

void Preferences::KeepCopy() {
    // A copy taken before the changes are written would restore a save without them; with nothing written since the
    // last copy it would only rewrite the same bytes.
    if (!m_storage || !Commit() || !(m_writtenSinceCopy || m_everyCopyWanted)) return;
    CopyNow(m_everyCopyWanted);
}

void Preferences::KeepEveryCopy() {
    // Without a storage there are no copies, and the copying due at the frame's end would write through nothing.
    if (!m_storage) return;
    m_everyCopyWanted = true;
    m_framesUntilCopyRetry = 0;
}

// After a failure the copies are tried again with the next one, and those of every copy a while later.
void Preferences::CopyNow(bool every) {
    if (!m_storage->KeepCopy(every)) {
        m_framesUntilCopyRetry = FRAMES_BETWEEN_COPY_RETRIES;
        return;
    }
    m_commitsInOlderCopy = every ? m_commits : m_commitsInNewestCopy;
    m_commitsInNewestCopy = m_commits;
    m_writtenSinceCopy = false;
    if (every) m_everyCopyWanted = false;
}

uint64_t Preferences::commitsInEveryCopy() const {
    // With no copies kept, each commit is in all of them; counting none would keep a purchase waiting for a copy
    // that is never made, unfinished for good.
    if (!m_storage || !m_storage->keepsCopies()) return m_commits;
    return std::min(m_commitsInNewestCopy, m_commitsInOlderCopy);
}

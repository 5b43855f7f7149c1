#include "platform/local/local_remote_values.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/assets/data_node.h"
#include "platform/device.h"
#include "platform/platform.h"

namespace {

std::string TextOf(const DataNode& value) {
    return value.isText() ? value.As<std::string>() : value.json().dump();
}

}  // namespace

TextMap LocalRemoteValues::ReadOverlay(const std::filesystem::path& file) {
    const std::ifstream stream(file);
    if (!stream) throw DataError(file.string() + ": the remote values cannot be read");
    std::ostringstream text;
    text << stream.rdbuf();

    TextMap values;
    for (const auto& [key, value] : DataNode::Parse(text.str(), file.string()).members()) values[key] = TextOf(value);
    return values;
}

TextMap LocalRemoteValues::ReadShipped() {
    TextMap values;
    for (const auto& [key, value] : DataNode::Load("remote.json").members()) {
        const bool namesFile = value.isRecord() && value.Has("file");
        values[key] = namesFile ? DataFiles::Read(value["file"].As<std::string>()) : TextOf(value);
    }
    return values;
}

void LocalRemoteValues::CheckDependencies(std::function<void(bool)> done) {
    m_platform.answers.Reply(ServiceCall::RemoteDependencies, std::move(done));
}

void LocalRemoteValues::Fetch(std::function<void()> done) {
    m_platform.answers.Reply(ServiceCall::RemoteFetch, [this, done = std::move(done)](bool reached) {
        if (reached && m_platform.device->isNetworkReachable()) {
            m_fetched = m_platform.remoteOverrides;
            m_fetched.merge(ReadShipped());
        }
        done();
    });
}

void LocalRemoteValues::Activate(std::function<void()> done) {
    m_platform.answers.Reply(ServiceCall::RemoteActivate, [this, done = std::move(done)](bool succeeded) {
        if (succeeded) m_active = m_fetched;
        done();
    });
}

std::string LocalRemoteValues::GetValue(std::string_view key) const {
    if (const auto active = m_active.find(key); active != m_active.end()) return active->second;
    const auto fallback = m_defaults.find(key);
    return fallback == m_defaults.end() ? std::string() : fallback->second;
}

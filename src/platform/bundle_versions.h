/*
 * Remembers bundle versions as a set of name and hash pairs, so one name may hold several hashes
 * and adding a pair twice changes nothing.
 */
#pragma once

#include <set>
#include <string>
#include <utility>

// Which versions of which bundles the device keeps from earlier downloads.
class BundleVersions {
public:
    void Add(const std::string& name, const std::string& hash) { m_versions.emplace(name, hash); }
    bool IsCached(const std::string& name, const std::string& hash) const { return m_versions.contains({name, hash}); }
    void Clear(const std::string& name, const std::string& hash) { m_versions.erase({name, hash}); }
    // The hash given need not be there: without it, every version of that name goes.
    void ClearOthers(const std::string& name, const std::string& hash) {
        std::erase_if(m_versions, [&](const auto& version) { return version.first == name && version.second != hash; });
    }

private:
    std::set<std::pair<std::string, std::string>> m_versions;
};

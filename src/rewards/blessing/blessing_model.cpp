#include "rewards/blessing/blessing_model.h"

#include <algorithm>

#include "core/main_model.h"
#include "engine/base/restart.h"

namespace {

// The table belongs to the loader, which a restart empties.
const OnRestart reset{[] { BlessingModel::config = nullptr; }};

}  // namespace

void BlessingModel::Init(const BlessingConfig& blessingConfig) {
    config = &blessingConfig;
    InitEmptyData();
}

void BlessingModel::InitEmptyData() {
    for (auto* table : {&m_blessingAdCounter, &m_blessingTimers}) {
        for (BlessingType type : ValuesOf<BlessingType>()) table->InMemory().try_emplace(static_cast<int>(type), 0);
    }
    m_blessingAdCounter.Save();
    m_blessingTimers.Save();
}

// A save pulled from the cloud while the game runs is read again before the restart that fills in its missing
// types; a type it lacks reads as 0, idle and at level 0, where reading its absent entry would stop the game.
int BlessingModel::AdCounter(BlessingType type) {
    const auto& counters = m_blessingAdCounter();
    const auto found = counters.find(static_cast<int>(type));
    return found == counters.end() ? 0 : found->second;
}

// As above: a type the pulled save lacks has no seconds left.
int BlessingModel::Timer(BlessingType type) {
    const auto& timers = m_blessingTimers();
    const auto found = timers.find(static_cast<int>(type));
    return found == timers.end() ? 0 : found->second;
}

int BlessingModel::GetBlessingLevel(BlessingType type) {
    return std::clamp(AdCounter(type) / 2, 0, BlessingConstant::MAX_LEVEL);
}

bool BlessingModel::IsFreeClaimed(BlessingType type) {
    const auto& claimed = m_freeBlessingClaimed();
    return std::find(claimed.begin(), claimed.end(), std::to_string(static_cast<int>(type))) != claimed.end();
}

float BlessingModel::CurrentValue(BlessingType type) {
    return config->GetBlessingDataByType(type)->values[static_cast<size_t>(GetBlessingLevel(type))];
}

int BlessingModel::vipLevel() {
    // A saved level outside 0 to 10 (a damaged save) would read past the VIP rows and stop the game.
    return std::clamp(m_vipLevel(), 0, BlessingConstant::MAX_VIP_LEVEL);
}

float BlessingModel::GetVIPAttackByLevel(int level) {
    return static_cast<float>(config->GetBlessingVIPData(level).bonusAtk);
}

float BlessingModel::GetVIPHPByLevel(int level) {
    return static_cast<float>(config->GetBlessingVIPData(level).bonusHP);
}

int BlessingModel::VIPProgress() {
    int base = 0;
    for (int level = 0; level < vipLevel(); ++level) base += config->GetBlessingVIPData(level).nextLevelCondition;
    return MainModel::rewardedAdWatched() - base;
}

int BlessingModel::VIPNeed() {
    return config->GetBlessingVIPData(vipLevel()).nextLevelCondition;
}

void BlessingModel::UpdateAdCounter(int type, int delta) {
    // Held within an int: a saved count at its bounds would wrap round to one with the other sign.
    m_blessingAdCounter.Edit(
        [&](OrderedMap<int, int>& entries) { entries[type] = SaturatingAdd(entries[type], delta); });
}

void BlessingModel::UpdateBlessingTimer(int type, int delta) {
    // Held within an int: a saved time at its bounds would wrap round to one with the other sign.
    m_blessingTimers.Edit([&](OrderedMap<int, int>& entries) { entries[type] = SaturatingAdd(entries[type], delta); });
}

void BlessingModel::ClaimFreeBlessing(int type) {
    m_freeBlessingClaimed.Edit([&](std::vector<std::string>& claimed) { claimed.push_back(std::to_string(type)); });
}

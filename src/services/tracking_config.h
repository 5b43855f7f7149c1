#pragma once

#include <string>
#include <vector>

#include "engine/base/named_enum.h"

class DataNode;

// The kinds of step in the early-game funnel. From BossRush on they are entries into a mode paid with a video.
NAMED_ENUM(TrackingType, EnhanceAtk = 0, EnhanceHp, EnhanceHpRecovery, EnhanceAtkSpeed, EnhanceCritChance,
           EnhanceCritDamage, EnhanceDoubleShot, EnhanceTripleShot, SummonSkill, SummonCompanion, SummonGear, BossRush,
           GoldRush, VillageRaid, BullDemonKing, HeroLegion, SecretUndeadRoom);

inline bool IsAdEntry(TrackingType type) {
    return type >= TrackingType::BossRush;
}

// Event-name patterns: {0} is the count of completed quests and, in the counter pattern, {1} the step.
struct TrackingDescription {
    TrackingType type{};
    std::string description;
    std::string descriptionCounter;
    std::string descriptionAdShow;
    std::string descriptionAdCompleted;

    void Read(const DataNode& in);
};

struct TrackingProperty {
    TrackingType type{};
    bool isCounter = false;

    void Read(const DataNode& in);
};

struct TrackingGroup {
    // The count of completed quests at which the group is active.
    int questId = 0;
    std::vector<TrackingProperty> trackingTypes;

    void Read(const DataNode& in);
};

// Which steps are reported during which quests, and under what names (config/tracking.json).
struct TrackingConfig {
    std::vector<TrackingDescription> trackingDescriptions;
    std::vector<TrackingGroup> trackingGroups;

    void Read(const DataNode& in);

    bool IsTracking(int questCount) const { return GetTrackingData(questCount) != nullptr; }
    const std::vector<TrackingProperty>* GetTrackingData(int questCount) const;
    // The flag picks the completed pattern of an ad entry and the counter pattern of any other step.
    std::string GetDetailTracking(TrackingType type, bool flag) const;
};

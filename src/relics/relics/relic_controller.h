/*
 * Joins the callers of relic actions to their listeners through static events, with no object to
 * create. A command that changes relic data raises its event after the model has changed; the rest
 * are plain signals.
 */
#pragma once

#include <string>
#include <vector>

#include "core/types.h"
#include "engine/base/event.h"

// The relic commands. They spend without checking: the screens offer only what is affordable.
class RelicController {
public:
    static inline Event<std::string> updateFindRelicEvent;
    // Group, relic.
    static inline Event<std::string, std::string> updateOutfitRelicEvent;
    static inline Event<std::string> upgradeRelicEvent;
    static inline Event<std::string> promotionRelicEvent;
    static inline Event<std::string> detailGroupRelicEvent;
    static inline Event<float> updateCooldownSkillEvent;
    // Relic, skill.
    static inline Event<std::string, std::string> companionCastSkillEvent;
    // Companion types, damage.
    static inline Event<std::vector<std::string>, double> throwMiniBombEvent;
    // Carries no ids. It follows updateOutfitRelicEvent on an outfit change and can also be raised
    // alone through LoadOutfitRelic.
    static inline Event<> loadOutfitRelicEvent;

    // The price is passed as a positive number and negated inside: 30 takes 30 forks.
    static void UpdateFindRelic(const std::string& relicId, double amountRelic);
    static void UpgradeItemRelic(const std::string& relicId, ResourceType resourceIndex, double value);
    // Unlike an upgrade, this also makes the relic the current selection.
    static void PromoteItemRelic(const std::string& relicId, ResourceType resourceIndex, double value);
    static void UpdateOutfitRelic(const std::string& groupId, const std::string& relicId);
    static void LoadOutfitRelic();
    static void DetailGroupRelic(const std::string& groupId);
    static void UpdateCooldownSkill(float second);
    static void CompanionCastSkill(const std::string& relicId, const std::string& skillId);
    static void ThrowMiniBombSkill(const std::vector<std::string>& companionTypes, double damage);
};

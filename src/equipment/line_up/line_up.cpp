/*
 * Answers the same line-up questions for skills and for companions, whose data lives in different
 * models. The two classes in the unnamed namespace supply the catalogue, slots, rules and write
 * calls of their kind; the LineUp methods at the end work out slot positions, hints and
 * suggestions through those virtual calls. Neither class has fields of its own: each question goes
 * back to the configuration or model, which must be loaded by then. Changes leave through
 * GameController for skills and CompanionBridge for companions.
 */
#include "equipment/line_up/line_up.h"

#include <algorithm>
#include <ranges>

#include "castle/astrology/astrology_model.h"
#include "companions/companion_bridge.h"
#include "companions/companion_config.h"
#include "companions/companion_model.h"
#include "core/config_loader.h"
#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/game_utils.h"
#include "core/main_model.h"
#include "equipment/items/skill_config.h"
#include "quests/tutorial/tutorial_model.h"

namespace {

// The skill tab asks the shared queries over `MainModel.currentSkills` and the slot rules, not
// `MainModel.IsSkillSlotAvailable`, `MainModel.IsSkillEquipped`, `SkillConfig.IsSlotUnlocked` and
// `SkillConfig.GetSkillSlotUnlockConfig`: they read the same list and rules, so the companion screen answers alike
// (save that a slot holding a skill stays open, as `SlotUnlock::IsOpen` says).
class SkillLineUp : public LineUp {
    static constexpr const char* TUTORIAL_ID = "91229b97-8ef4-4d31-bcf4-05c217f4dd4e";
    static constexpr int TUTORIAL_QUEST = 24;

    static const SkillConfig& config() { return *ConfigLoader::instance().skillConfig; }

    std::vector<const EquippableItem*> items() const override { return Catalogue::AsItems(config().GetAllSkills()); }
    // Handed out by reference, so the line-up keeps no copy that could fall behind the model after
    // an equip.
    const std::vector<std::string>& slots() const override { return MainModel::currentSkills(); }
    const std::vector<SlotUnlockConfig>& slotRules() const override { return config().slotUnlockConfigs; }
    const EquippableItem* Find(const std::string& itemID) const override { return config().GetSkill(itemID); }
    bool IsTutorialCompleted() const override {
        return TutorialModel::IsTutorialCompleted(TUTORIAL_ID, TUTORIAL_QUEST);
    }
    float StarBonus() const override { return AstrologyModel::GetAllSkillBonusOwnedEffect(); }
    bool IsEquipped(const EquippableItem& item) const override { return MainModel::IsSkillEquipped(item.itemID); }
    bool IsSlotAvailable(int slotIndex) const override { return MainModel::IsSkillSlotAvailable(slotIndex); }

    void Equip(const EquippableItem& item, int slotIndex, bool toEquip) const override {
        GameController::EquipSkill(item.itemID, slotIndex, toEquip);
    }
    void ShowNotification(const std::string& content, int startPosHeight) const override {
        GameController::ShowNotification(content, startPosHeight);
    }
    void UpdateReferenceTutorial(int tutorialIndex, const std::vector<Ref<Node>>& references) const override {
        GameController::UpdateReferenceTutorial(tutorialIndex, references);
    }
};

// Unlike the skill class, this one leaves IsEquipped and IsSlotAvailable to the base, so a
// companion slot counts as available by the rule in LineUp::IsSlotAvailable below.
class CompanionLineUp : public LineUp {
    static constexpr const char* TUTORIAL_ID = "bece1eaf-65e5-4373-9168-01ade89962a2";
    static constexpr int TUTORIAL_QUEST = 35;

    static const CompanionConfig& config() { return *CompanionModel::config; }

    std::vector<const EquippableItem*> items() const override {
        return Catalogue::AsItems(config().GetAllCompanions());
    }
    const std::vector<std::string>& slots() const override { return CompanionModel::currentCompanions(); }
    const std::vector<SlotUnlockConfig>& slotRules() const override { return config().slotUnlockConfigs; }
    const EquippableItem* Find(const std::string& itemID) const override { return config().GetCompanion(itemID); }
    bool IsTutorialCompleted() const override {
        return TutorialModel::IsTutorialCompleted(TUTORIAL_ID, TUTORIAL_QUEST);
    }
    float StarBonus() const override { return AstrologyModel::GetAllCompanionBonusOwnedEffect(); }

    // The bridge takes the slot before the id, the reverse of GameController::EquipSkill.
    void Equip(const EquippableItem& item, int slotIndex, bool toEquip) const override {
        CompanionBridge::EquipCompanion(slotIndex, item.itemID, toEquip);
    }
    void ShowNotification(const std::string& content, int startPosHeight) const override {
        CompanionBridge::ShowNotification(content, startPosHeight);
    }
    void UpdateReferenceTutorial(int tutorialIndex, const std::vector<Ref<Node>>& references) const override {
        CompanionBridge::UpdateReferenceTutorial(tutorialIndex, references);
    }
};

}  // namespace

// Built on the first call and kept until the program ends, so callers may hold on to the
// reference.
const LineUp& LineUp::Skills() {
    static const SkillLineUp skills;
    return skills;
}

const LineUp& LineUp::Companions() {
    static const CompanionLineUp companions;
    return companions;
}

// An index past the last slot gives null, but a negative one passes the check and must not be
// given. An empty slot's marker goes to Find like any other id.
const EquippableItem* LineUp::ItemIn(int slotIndex) const {
    return slotIndex < std::ssize(slots()) ? Find(slots()[slotIndex]) : nullptr;
}

// Matches by id, not by address, and the distance from the start is the slot: with slots A, B, C,
// item B gives 1. NO_SLOT tells the caller that the item is not in the line-up.
int LineUp::SlotOf(const EquippableItem& item) const {
    const auto found = std::ranges::find(slots(), item.itemID);
    return found == slots().end() ? NO_SLOT : static_cast<int>(found - slots().begin());
}

// Available means both free and unlocked, so a slot that holds an item answers false. The size
// check has to stay first, because it keeps the next test from reading past the list.
bool LineUp::IsSlotAvailable(int slotIndex) const {
    return slotIndex < std::ssize(slots()) && slots()[slotIndex] == GameConstant::EMPTY_SLOT &&
           IsSlotUnlocked(slotIndex);
}

std::string LineUp::UnlockHint(int slotIndex) const {
    const SlotUnlockConfig& rule = SlotUnlock::RuleOf(slotRules(), slotIndex);
    return GameUtils::UnlockConditionToString(rule.conditionType, rule.unlockCondition);
}

// Relies on items() listing lower rarities before higher ones; in another order the result would
// just be the last match. Items not collected or already equipped are passed over: of five
// entries, if the fifth is not collected and the fourth is equipped, the third is returned once
// collected. Null means that no collected item is left to suggest.
const EquippableItem* LineUp::FindHighestRarity() const {
    // From the last entry back to the first: the first one found is the highest rarity held.
    const std::vector<const EquippableItem*> catalogue = items();
    for (const EquippableItem* item : std::views::reverse(catalogue)) {
        if (MainModel::IsEquippableItemCollected(item->itemID) && !IsEquipped(*item)) return item;
    }
    return nullptr;
}

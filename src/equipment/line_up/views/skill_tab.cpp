#include <fmt/format.h>

#include "core/game_controller.h"
#include "engine/ui/widgets.h"
#include "equipment/items/skill.h"
#include "equipment/line_up/line_up.h"
#include "equipment/line_up/views/line_up_detail.h"
#include "equipment/line_up/views/line_up_manager.h"
#include "equipment/line_up/views/line_up_slot.h"

namespace {

// The skill tab of the hero popup.
class SkillEquipmentManager : public LineUpManager {
public:
    SkillEquipmentManager()
        : LineUpManager({.lineUp = LineUp::Skills(),
                         .impression = "SKILL",
                         .tutorialStep = TutorialUIType::SummonSkill,
                         .lockedToastPosition = 1,
                         .quiet = true,
                         .placingHidesButtons = true}) {}

    void OnEnable() override {
        LineUpManager::OnEnable();
        ListenWhileEnabled(GameController::equipSkillEvent, [this] { OnEquip(); });
        ListenWhileEnabled(GameController::updateNotiEquippableItemEvent, [this](const EquippableItem* item) {
            if (dynamic_cast<const Skill*>(item)) UpdateOwnedEffectText();
        });
    }
};
REGISTER_COMPONENT(SkillEquipmentManager);

class SkillEquipmentSlot : public LineUpSlot {};
REGISTER_COMPONENT(SkillEquipmentSlot);

// Adds what a skill does, and how often.
class SkillEquipmentDetailPanel : public LineUpDetail {
public:
    void Bind(Binder& bind) override {
        LineUpDetail::Bind(bind);
        BIND(m_detailDescriptionText, m_detailCooldownText);
    }

private:
    void ShowFacts(const EquippableItem& item) override {
        const auto& skill = static_cast<const Skill&>(item);
        m_detailDescriptionText->SetText(skill.GetDescription());
        m_detailCooldownText->SetText(fmt::format("{}s", skill.GetTimeCooldown()));
    }

    int ShownLevel(const EquippableItem& item) const override {
        return static_cast<const Skill&>(item).GetStatsByLevel(item.level()).level;
    }

    Ref<Label> m_detailDescriptionText;
    Ref<Label> m_detailCooldownText;
};
REGISTER_COMPONENT(SkillEquipmentDetailPanel);

}  // namespace

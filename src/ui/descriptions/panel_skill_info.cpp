/*
 * Fills the panel of an active skill from its config record, then opens it. The base classes draw
 * the head and the copies and handle the popup stack, while this class adds the description,
 * cooldown and owned effect.
 */
#include <fmt/format.h>

#include "core/config_loader.h"
#include "engine/ui/widgets.h"
#include "equipment/items/skill_config.h"
#include "equipment/views/item_look.h"
#include "ui/descriptions/item_info_panel.h"

namespace {

// Describes an active skill.
class PanelSkillInfo : public DetailInfoPanel {
public:
    void Bind(Binder& bind) override {
        DetailInfoPanel::Bind(bind);
        BIND(m_skillLevelProcess, m_detailDescriptionText, m_detailCooldownText, m_detailOwnedEffectText);
    }

    void InitItem(const std::string& itemID) override {
        const Skill* skill = ConfigLoader::instance().skillConfig->GetSkill(itemID);
        if (!skill) return;

        UpdateUI(*skill);
        Open();
    }

private:
    void UpdateUI(const Skill& skill) {
        ShowHead(skill, skill.GetStatsByLevel(skill.level()).level);
        // The bar is this panel's own, but the text beside it belongs to DetailInfoPanel.
        ShowCopies(skill, " MAX", *m_skillLevelProcess);
        m_detailDescriptionText->SetText(skill.GetDescription());
        m_detailCooldownText->SetText(fmt::format("{0}s", skill.GetTimeCooldown()));
        // A skill's owned effect is shown as attack in every case, whereas gear chooses between
        // attack and health.
        m_detailOwnedEffectText->SetText(ItemLook::ColouredEffect(PlayerStats::ATK, skill.GetOwnedEffect()));
    }

    Ref<Image> m_skillLevelProcess;
    Ref<Label> m_detailDescriptionText;
    Ref<Label> m_detailCooldownText;
    Ref<Label> m_detailOwnedEffectText;
};
REGISTER_COMPONENT(PanelSkillInfo);

}  // namespace

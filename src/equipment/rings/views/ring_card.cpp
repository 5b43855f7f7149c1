#include "equipment/rings/views/ring_card.h"

#include <fmt/format.h>

#include "core/config_loader.h"
#include "core/game_utils.h"
#include "engine/ui/widgets.h"
#include "equipment/items/skill_config.h"
#include "equipment/rings/ring_config.h"
#include "equipment/rings/ring_model.h"
#include "equipment/rings/views/ring_cells.h"
#include "ui/ui_config.h"

REGISTER_COMPONENT(RingCard);

namespace {

std::string Percent(float value) {
    return GameUtils::DoubleToString(value) + "%";
}

std::string EnhanceSuffix(int level) {
    if (level == RingCell::MAX_ENHANCE_LEVEL) return "<color=#5AFFA6>MAX";
    return level > 0 ? fmt::format("+{}", level) : "";
}

}  // namespace

void RingCard::Bind(Binder& bind) {
    BIND(m_picture, m_ringRarityIcon, m_ringNameText, m_atkText, m_hpText, m_skillNameText, m_skillDamageText);
    BIND(m_optionContainer, m_optionDisplaySample);
}

void RingCard::ShowRing(const RingData& data) {
    const Ring* definition = data.GetRing();
    const RingRarityConfig* settings = definition ? RingModel::ringConfig->GetRingRarityConfig(data.grade()) : nullptr;
    // Two saved rings under one id read as the first, which the grid may have left out for want of a definition or
    // grade settings: the card would then be drawn from records that are not there, and crash.
    if (!settings) return;
    const Ring& ring = *definition;
    const RingRarityConfig& grade = *settings;
    // Every ring names a skill of the catalogue: the checks between tables refuse one that does not.
    const Skill& skill = *ConfigLoader::instance().skillConfig->GetSkill(ring.skillID);

    m_picture->ShowPicture(data);
    m_picture->ShowEnhanceLevel(data);
    m_ringNameText->SetText(ring.GetName() + " " + EnhanceSuffix(data.ringEnhanceLevel));
    m_ringNameText->SetColor(UIConfig::Get().GetRarityTextColor(data.ringRarity));
    m_picture->ShowLevel(data);
    m_ringRarityIcon->SetSprite(grade.rarityIcon);
    m_ringRarityIcon->SetNativeSize();
    m_atkText->SetText(Percent(data.GetAttack()));
    m_hpText->SetText(Percent(data.GetHP()));

    GameUtils::SetStringLocalVariable(*m_skillNameText, "skill-name", skill.GetName());
    m_skillDamageText->SetText(Percent(ring.GetBonusSkillDamage(data.ringLevel)));
    UpdateOptionDisplays(data);
}

void RingCard::ClearAllOptionDisplay() {
    m_optionContainer->content().DestroyChildren();
}

void RingCard::UpdateOptionDisplays(const RingData& data) {
    ClearAllOptionDisplay();
    Node& rows = m_optionContainer->content();
    for (const RingOption& option : data.ringOptions) {
        if (option.optionType == RingOptionType::GradeIncrease) continue;
        const RingOptionLook look = RingModel::ringConfig->GetRingOptionDetail(option.optionType, option.impactStats);
        Node& row = m_optionDisplaySample.Instantiate(rows);
        row.Find("title")->Get<Label>()->SetText(look.description);
        row.Find("value")->Get<Label>()->SetText(Percent(option.GetBonusStatsValue(data.ringLevel)));
    }
}

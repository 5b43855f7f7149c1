/*
 * Shows a hero's bonuses as small displays that stay locked until the hero's level or promotion
 * reaches them. OwnedEffectSheet passes a hero to its displays through Init, which keeps a pointer
 * to the hero, draws what is fixed and calls UpdateUI for what depends on progress. Level-up and
 * promotion events carry a hero id, and a display holding that hero runs UpdateUI again; before
 * Init there is no hero and the events are ignored. The tiles also listen to a shared bubble
 * event, through which opening one bubble closes another.
 */
#include "heroes/roster/views/owned_effect_displays.h"

#include <fmt/format.h>

#include "core/game_utils.h"
#include "engine/ui/widgets.h"
#include "heroes/roster/character_controller.h"
#include "heroes/roster/character_model.h"
#include "heroes/roster/views/hero_look.h"
#include "ui/ui_config.h"

REGISTER_COMPONENT(CharacterOwnedEffectDisplay);
REGISTER_COMPONENT(CharacterPromotionOwnedEffectDisplay);
REGISTER_COMPONENT(CharacterSkillOwnedEffectDisplay);
REGISTER_COMPONENT(OwnedEffectSheet);

namespace {

// Negative, so the punch pushes the tile inwards: from scale 1 towards 0.95.
constexpr float TAP_PUNCH = -0.05f;
constexpr float TAP_SECONDS = 0.2f;
constexpr float SKILL_HEADING_MARGIN = 20;

}  // namespace

// The handler is virtual, so this one subscription reaches a tile's override, while the skill
// display, which has no bubble, lands in the empty base version.
void CharacterOwnedEffectUI::OnEnable() {
    ListenWhileEnabled(CharacterController::activateCharacterOwnedEffectInfor,
                       &CharacterOwnedEffectUI::OnDisplayOwnedEffect);
}

// The event fires for whichever hero changed, so the id is compared first. The null check comes
// before it because a tile can be enabled, and so listening, before its first Init.
void OwnedEffectTile::RefreshOn(Event<std::string>& heroEvent) {
    ListenWhileEnabled(heroEvent, [this](const std::string& id) {
        if (m_character && m_character->characterID == id) UpdateUI();
    });
}

void OwnedEffectTile::Bind(Binder& bind) {
    BIND(m_frame, m_statsIcon, m_inforBox);
    BIND_ACTIONS(OnClick);
}

void OwnedEffectTile::SetUnlocked(bool unlocked) {
    m_frame->SetGrey(!unlocked);
    m_statsIcon->SetGrey(!unlocked);
}

// The one place that changes m_showingInfor, which keeps the flag and the bubble's node in step.
// It announces nothing, so Init and OnDisplayOwnedEffect can close a bubble without setting off
// another round of events.
void OwnedEffectTile::ShowInfor(bool show) {
    m_showingInfor = show;
    m_inforBox->SetActive(show);
}

void OwnedEffectTile::OnClick() {
    // A punch cut off halfway would leave the tile a little smaller at every quick tap.
    m_scaleTweener.Complete();
    m_scaleTweener = Tween::PunchScale(this, Vec2{TAP_PUNCH}, TAP_SECONDS, 0, 0);
    ShowInfor(!m_showingInfor);
    // Called after the toggle, so the flag passed on is the new state: true when this tap opened
    // the bubble.
    CharacterController::ActiveOwnedEffectUI(this, m_showingInfor);
}

void OwnedEffectTile::OnDisplayOwnedEffect(CharacterOwnedEffectUI* display, bool active) {
    // A tile skips its own announcement, or the bubble just tapped open would shut at once. An
    // announcement of a closing (active false) changes nothing here.
    if (display != this && active && m_showingInfor) ShowInfor(false);
}

void CharacterOwnedEffectDisplay::Bind(Binder& bind) {
    OwnedEffectTile::Bind(bind);
    BIND(m_unlockConditionObject, m_statsValueText, m_levelUnlockText);
    BIND_OPTIONAL(m_levelUnlockTextFront);
}

// The base call has to stay: it subscribes to the bubble event, and without it this tile's bubble
// would stay open when another one opens.
void CharacterOwnedEffectDisplay::OnEnable() {
    OwnedEffectTile::OnEnable();
    RefreshOn(CharacterController::increaseCharacterLevelEvent);
}

void CharacterOwnedEffectDisplay::Init(const Character& character, int ownedEffectIndex) {
    m_character = &character;
    m_ownedEffect = character.GetOwnedEffect(ownedEffectIndex);
    // A display past the hero's last effect hides: reading the effect that is not there would crash.
    SetActive(m_ownedEffect != nullptr);
    if (!m_ownedEffect) return;
    InitUI();
    UpdateUI();
    ShowInfor(false);
}

// Icon and description do not depend on the hero's level, so they are drawn once per Init and left
// alone by level-ups.
void CharacterOwnedEffectDisplay::InitUI() {
    HeroLook::ShowNative(*m_statsIcon, CharacterModel::characterConfig->GetStatsIcon(m_ownedEffect->impactStats));
    m_statsValueText->SetText(m_ownedEffect->GetDescription());
}

// Reads m_ownedEffect unchecked, which holds because Init returns early when there is no effect.
// The unlock level itself counts as reached: with levelUnlock 50, a hero at 49 sees the tile grey
// with its condition, and at 50 sees it in colour without.
void CharacterOwnedEffectDisplay::UpdateUI() {
    const bool unlocked = CharacterModel::CharacterLevel(m_character->characterID) >= m_ownedEffect->levelUnlock;
    SetUnlocked(unlocked);
    m_unlockConditionObject->SetActive(!unlocked);
    // Asked after the condition object has been switched, so if the label's parent is that object,
    // an unlocked effect skips the write.
    if (m_levelUnlockText->node().parent()->active())
        HeroLook::ShowLevel(*m_levelUnlockText, m_ownedEffect->levelUnlock);
    // Bound as optional, so a layout may leave this label out and the pointer is then null.
    if (m_levelUnlockTextFront) {
        HeroLook::ShowLevel(*m_levelUnlockTextFront, m_ownedEffect->levelUnlock);
        m_levelUnlockTextFront->SetActive(!unlocked);
    }
}

void CharacterPromotionOwnedEffectDisplay::Bind(Binder& bind) {
    OwnedEffectTile::Bind(bind);
    BIND(m_promoteLevelText, m_descriptionText, m_promoteLevelUnlockText);
}

void CharacterPromotionOwnedEffectDisplay::OnEnable() {
    OwnedEffectTile::OnEnable();
    RefreshOn(CharacterController::promoteCharacterEvent);
}

// Activating comes first because an earlier hero may have left this tile hidden, either here or in
// UpdateUI.
void CharacterPromotionOwnedEffectDisplay::Init(const Character& character, bool first) {
    SetActive(true);
    m_character = &character;
    m_isFirst = first;
    // A hero never promoted shows only the promotion that comes next.
    if (first && CharacterModel::CharacterPromoteLevel(character.characterID) == 0) {
        SetActive(false);
        return;
    }
    UpdateUI();
    m_statsIcon->SetSprite(CharacterModel::characterConfig->GetStatsIcon(PlayerStats::ATK));
    ShowInfor(false);
}

// With two promotions held, the first tile shows 2 and is unlocked (2 >= 2), while the other shows
// 3 and is grey (2 < 3). After the next promotion the same sums give 3 and 4, so both tiles move
// on without a new Init.
void CharacterPromotionOwnedEffectDisplay::UpdateUI() {
    const int held = CharacterModel::CharacterPromoteLevel(m_character->characterID);
    const int shown = m_isFirst ? held : held + 1;
    const CharacterPromotion* promotion = CharacterModel::characterConfig->GetPromotion(shown);
    // At the highest promotion, held + 1 has no row, so the tile for the next one disappears.
    if (!promotion) {
        SetActive(false);
        return;
    }

    SetUnlocked(held >= promotion->promotionLevel);
    // Before the first promotion this tile stands alone, and counts the stars that the hero has.
    m_promoteLevelText->SetText(std::to_string(!m_isFirst && shown == 1 ? 0 : shown));
    m_promoteLevelUnlockText->SetText(fmt::format(R"({} <sprite name="icon_star"> {})",
                                                  GameUtils::GetLocalizedValueByKey("CONST_EFFECT_INCREASE_AT"),
                                                  promotion->promotionLevel));
    m_descriptionText->SetText(HeroLook::PromotionBonus(*promotion, *m_character));
}

void CharacterSkillOwnedEffectDisplay::Bind(Binder& bind) {
    BIND(m_statsIcon, m_unlockConditionObject, m_uniqueText, m_levelUnlockText, m_descriptionText);
}

// This display is not an OwnedEffectTile and has no RefreshOn, so it does the same hero check
// itself.
void CharacterSkillOwnedEffectDisplay::OnEnable() {
    CharacterOwnedEffectUI::OnEnable();
    ListenWhileEnabled(CharacterController::increaseCharacterLevelEvent, [this](const std::string& id) {
        if (m_character && m_character->characterID == id) UpdateUI();
    });
}

void CharacterSkillOwnedEffectDisplay::Init(const Character& character) {
    m_character = &character;
    // Overwritten even when the lookup finds nothing, so that a later level-up stops at the guard
    // in UpdateUI instead of reading the former hero's skill.
    m_unitSkill = CharacterModel::characterConfig->unitSkillConfig.GetUnitSkill(character.unitSkillId);
    if (!m_unitSkill) return;
    InitUI();
    UpdateUI();
}

void CharacterSkillOwnedEffectDisplay::InitUI() {
    HeroLook::ShowNative(*m_statsIcon, m_unitSkill->icon);
    m_descriptionText->SetText(m_unitSkill->LocalizedDescriptionString());
}

void CharacterSkillOwnedEffectDisplay::UpdateUI() {
    // A hero without a unique skill leaves the display as it was, and so do its level-ups: they would read the lock
    // and level of a skill that is not there.
    if (!m_unitSkill) return;
    m_unlock = m_unitSkill->IsUnlock(CharacterModel::CharacterLevel(m_character->characterID));
    m_unlockConditionObject->SetActive(!m_unlock);

    const UIConfig& ui = UIConfig::Get();
    m_uniqueText->SetText(ui.GetMutipleLanguageByType(ConstTitle::UniqueSkills, "Unique Skills"));
    Node& heading = m_uniqueText->node();
    // The text must be set before this, since the width is measured from it. A preferred width of
    // 140 makes the heading 160 wide; the height is kept.
    heading.SetSize({GameUtils::UpdatePreferredWidth(*m_uniqueText) + SKILL_HEADING_MARGIN, heading.size().y});
    m_levelUnlockText->SetText(ReplaceAll(ui.GetMutipleLanguageByType(ConstTitle::ItemLevel), "{level}",
                                          std::to_string(m_unitSkill->levelUnlock)));
}

void OwnedEffectSheet::Bind(Binder& bind) {
    BIND(m_ownedEffectDisplays, m_promotionOwnedEffectDisplays, m_skillOwnedEffectDisplay);
}

void OwnedEffectSheet::UpdateOwnedEffectDisplay(const Character& character) {
    // Every display is filled, not only one per effect of the hero: one past her last effect would go on showing the
    // effect of the hero looked at before, and an effect past the last display would have no display to fill.
    for (int index = 0; const auto& display : m_ownedEffectDisplays) display->Init(character, index++);
    // The comparison sees the index before it is raised, so the display at index 0 gets first =
    // true and shows the promotion held, and those after it get false and show the next.
    for (int index = 0; const auto& display : m_promotionOwnedEffectDisplays) display->Init(character, index++ == 0);
    m_skillOwnedEffectDisplay->Init(character);
}

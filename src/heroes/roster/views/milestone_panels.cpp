/*
 * Plays the full-screen reveal for a promotion, a bonus or a skill. A variant's Init puts the
 * panel on the popup stack, fills the texts and calls Reveal, which resets the pieces and starts
 * one routine. That routine waits for the variant's prelude, springs the pieces in one by one and
 * then sets m_canClose, the flag that CloseOnClick obeys.
 */
#include "heroes/roster/views/milestone_panels.h"

#include <fmt/format.h>

#include "core/game_constant.h"
#include "core/scene/ui_stack_manager.h"
#include "engine/particles/particle_system.h"
#include "engine/skeleton/skeleton.h"
#include "engine/tween/tween.h"
#include "engine/ui/widgets.h"
#include "heroes/roster/character_model.h"
#include "heroes/roster/views/hero_figure.h"
#include "heroes/roster/views/hero_look.h"
#include "services/sound_manager.h"

REGISTER_COMPONENT(PanelPromoteComplete);
REGISTER_COMPONENT(PanelActiveBonusEffect);
REGISTER_COMPONENT(PanelActiveSkillEffect);

namespace {

constexpr float PIECE_SECONDS = 0.3f;
constexpr double PIECE_INTERVAL = 0.1;
constexpr double LAST_WORD_SECONDS = 0.2;

constexpr double UNLOCK_PRELUDE_SECONDS = 0.5;
constexpr double PROMOTION_LEAP_SECONDS = 1;
constexpr float PROMOTION_RISE = 483.7f;
constexpr float PROMOTION_RISE_SECONDS = 0.5f;

}  // namespace

void MilestonePanel::Bind(Binder& bind) {
    BIND(m_skeleton, m_nameText, m_ownedEffectText, m_animatedObjects);
    BIND_ACTIONS(CloseOnClick, OnAndroidBack);
}

// Leaving the stack here rather than in Close also covers the hides that bypass Close, such as the
// roster's and the early one in PanelPromoteComplete's Init.
void MilestonePanel::OnDisable() {
    UIStackManager::RemovePopup(this);
}

void MilestonePanel::Open() {
    UIStackManager::AddPopup(this);
}

void MilestonePanel::DressFigure(const Character& character) {
    HeroFigure::Dress(*m_skeleton, character);
}

void MilestonePanel::Reveal(const Character& character) {
    // A panel hidden by the roster or filled again while shown keeps this set, and could then be shut before its
    // replayed reveal has ended.
    m_canClose = false;
    for (const Ref<Node>& piece : m_animatedObjects) {
        piece->SetScale(0);
        // A growth left over from an earlier reveal would bring the piece back before its turn.
        Tween::Kill(*piece);
    }
    OnReveal();
    // Left running, the earlier routine would spring pieces in out of step and allow closing too
    // soon.
    m_scaleCoroutine.Stop();
    m_scaleCoroutine = StartRoutine(IScaleObjects());
    HeroFigure::Leap(*m_skeleton, character);
}

Routine MilestonePanel::IScaleObjects() {
    co_await IPrelude();
    for (const Ref<Node>& piece : m_animatedObjects) {
        // A piece switched off takes no turn, so it leaves no gap in the rhythm. With four active
        // pieces a promotion can be closed after 1.5 + 4 × 0.1 + 0.2 = 2.1 seconds.
        if (!piece->active()) continue;
        Tween::Scale(piece, 1, PIECE_SECONDS).Ease(Ease::OutBack);
        co_await Seconds(PIECE_INTERVAL);
    }
    co_await Seconds(LAST_WORD_SECONDS);
    m_canClose = true;
}

void MilestonePanel::CloseOnClick() {
    if (!m_canClose) return;
    Close();
}

void MilestonePanel::Close() {
    m_canClose = false;
    Hide();
}

void PanelPromoteComplete::Bind(Binder& bind) {
    MilestonePanel::Bind(bind);
    BIND(m_skeletonRT, m_promoteLevelText, m_effectPromote);
}

void PanelPromoteComplete::Init(const Character& character) {
    Open();
    const int promoteLevel = CharacterModel::CharacterPromoteLevel(character.characterID);
    DressFigure(character);
    // A rise left running by the last promotion would carry the figure off the centre again.
    Tween::Kill(*m_skeletonRT);
    m_skeletonRT->SetAnchoredPosition({0, 0});
    m_nameText->SetText(character.characterName);
    m_promoteLevelText->SetText(std::to_string(promoteLevel));
    const CharacterPromotion* promotion = CharacterModel::characterConfig->GetPromotion(promoteLevel);
    // A promotion level without its row has no bonus to tell, so the panel shuts rather than read past the rows.
    if (!promotion) return Hide();
    m_ownedEffectText->SetText(HeroLook::PromotionBonus(*promotion, character));
    Reveal(character);
}

void PanelPromoteComplete::OnReveal() {
    m_effectPromote->Hide();
    m_effectPromote->Show();
}

Routine PanelPromoteComplete::IPrelude() {
    co_await Seconds(PROMOTION_LEAP_SECONDS);
    // The rise runs alongside the wait of equal length, so the first piece appears as the figure
    // arrives.
    Tween::AnchorPosY(m_skeletonRT, PROMOTION_RISE, PROMOTION_RISE_SECONDS);
    co_await Seconds(PROMOTION_RISE_SECONDS);
}

void UnlockPanel::Bind(Binder& bind) {
    MilestonePanel::Bind(bind);
    BIND(m_statsIcon, m_flash, m_audioUnlock);
}

// The description is asked for before this returns, so callers can capture their arguments by
// reference.
void UnlockPanel::Announce(const Character& character, const std::function<std::string()>& describe) {
    const int level = CharacterModel::CharacterLevel(character.characterID);
    DressFigure(character);
    m_nameText->SetText(fmt::format("LV {} {}", level, character.characterName));
    m_ownedEffectText->SetText(describe());
    SoundManager::PlaySound(m_audioUnlock);
    Reveal(character);
}

void UnlockPanel::OnReveal() {
    m_flash->Show();
}

Routine UnlockPanel::IPrelude() {
    co_await Seconds(UNLOCK_PRELUDE_SECONDS);
}

// Replaces the base close without calling it, so a step added there must be repeated here.
void UnlockPanel::Close() {
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    m_canClose = false;
    m_flash->Hide();
    Hide();
}

void PanelActiveBonusEffect::Init(const Character& character, const CharacterBonusEffect& bonusEffect) {
    Open();
    HeroLook::ShowNative(*m_statsIcon, CharacterModel::characterConfig->GetStatsIcon(bonusEffect.impactStats));
    Announce(character, [&] { return bonusEffect.GetColorfulDescription(); });
}

void PanelActiveSkillEffect::Init(const Character& character, const UnitSkill& unitSkill) {
    Open();
    // Unlike the bonus icon, this one keeps the image's present size.
    m_statsIcon->SetSprite(unitSkill.icon);
    Announce(character, [&] { return unitSkill.LocalizedDescriptionString(); });
}

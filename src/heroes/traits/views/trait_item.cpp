#include "heroes/traits/views/trait_item.h"

#include "core/game_constant.h"
#include "engine/animation/clip_player.h"
#include "engine/random/random.h"
#include "engine/tween/tween.h"
#include "engine/ui/widgets.h"
#include "heroes/traits/trait_controller.h"
#include "heroes/traits/trait_model.h"
#include "services/sound_manager.h"

REGISTER_COMPONENT(TraitItem);

namespace {

constexpr float HALF_FLIP_SECONDS = 0.15f;
constexpr float FLIP_PAUSE_SECONDS = 0.1f;
constexpr float SHAKE_SECONDS = 0.4f;
constexpr float SHAKE_STRENGTH = 20;

}  // namespace

void TraitItem::Bind(Binder& bind) {
    BIND(m_container, m_celebration, m_frame, m_rarityIcon, m_setIcon, m_lockIcon, m_descriptionText,
         m_claimRareTraitAnimation);
    BIND(m_frameSprites, m_lockSprites, m_setNullSprite, m_clipFirst, m_clipSecond, m_audioCollectS);
    bind.Field("audio-collect-ss", m_audioCollectSS);
    BIND_ACTIONS(OnClick, FirstAnimComplete, ClaimRareTraitComplete);
}

void TraitItem::OnEnable() {
    m_slotIndex = node().siblingIndex();
    UpdateTrait(false);
    UpdateLock();
    m_claimRareTraitAnimation->Stop();
    // A celebration cut off by the tab's closing never reaches its end, which hides it: it would stay over the card.
    m_celebration->Hide();
    m_changing = false;

    ListenWhileEnabled(TraitController::activateTraitLockEvent, [this](int slot) {
        if (slot == m_slotIndex) UpdateLock();
    });
    ListenWhileEnabled(TraitController::updateCurrentTraitEvent, [this](int slot, bool) {
        if (slot == m_slotIndex) UpdateTrait(true);
    });
}

// A flip or a shake cut off by the tab's closing ends there, square and in place, so that a quick return does not find
// the card still turning or shaking; the trait it was turning to is already the slot's, and the opening shows it.
void TraitItem::OnDisable() {
    Tween::Kill(node());
    node().SetScale(1);
    Tween::Kill(m_container);
    m_container->SetAnchoredPosition({0, 0});
}

void TraitItem::OnClick() {
    if (m_trait.empty() || m_changing || TraitModel::changingTrait) return;
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    TraitController::ActivateTraitLock(m_slotIndex, !m_lock);
}

void TraitItem::UpdateTrait(bool fromChange) {
    const TraitConfig& config = *TraitModel::config;
    m_trait = TraitModel::currentTraits().at(m_slotIndex);
    m_rarityIcon->SetActive(!m_trait.empty());
    m_descriptionText->SetActive(!m_trait.empty());
    if (m_trait.empty()) {
        m_setIcon->SetSprite(m_setNullSprite);
        return m_setIcon->SetNativeSize();
    }

    if (fromChange && m_trait.isRare()) PlayHighLevelEffect();
    m_rarityIcon->SetSprite(config.GetRarityIcon(m_trait.rarity));
    m_rarityIcon->SetNativeSize();
    m_setIcon->SetSprite(config.GetTraitSetIcon(static_cast<TraitSet>(m_trait.set)));
    m_setIcon->SetNativeSize();
    const TraitConfigByStats* record = config.GetTraitConfigByType(static_cast<TraitType>(m_trait.type));
    // The table is checked for nine records, not for one of each type: the words of a type left out would be read
    // through a missing record and crash the tab, so such a slot shows none.
    m_descriptionText->SetText(record ? record->GetDescription(m_trait.rarity) : "");
}

void TraitItem::UpdateLock() {
    m_lock = TraitModel::IsTraitLocked(m_slotIndex);
    const int look = m_lock && !m_trait.empty() ? 0 : 1;
    m_frame->SetSprite(m_frameSprites.at(look));
    m_lockIcon->SetSprite(m_lockSprites.at(look));
}

TraitItem::Outcome TraitItem::ChangeTrait(bool useEffect) {
    if (m_lock) return {};
    m_changing = true;

    // Rarity, set and type, drawn in that order; the slot's trait before plays no part.
    const int rarity = TraitModel::config->RandomTraitRarity();
    const TraitSet set = Random::Pick(ValuesOf<TraitSet>());
    const TraitType type = Random::Pick(ValuesOf<TraitType>());
    const Trait trait{rarity, static_cast<int>(set), static_cast<int>(type)};
    if (useEffect && !trait.isRare()) {
        Flip(trait);
        TraitController::PlaceTrait(m_slotIndex, trait);
    } else {
        TraitController::UpdateCurrentTrait(m_slotIndex, trait, /*isAuto=*/!useEffect);
    }
    return {.changed = true, .rare = trait.isRare()};
}

void TraitItem::Flip(Trait trait) {
    Tween::Kill(node());
    Tween::Sequence(&node())
        .Append(Tween::ScaleX(node(), 0, HALF_FLIP_SECONDS))
        .AppendInterval(FLIP_PAUSE_SECONDS)
        .Append(Tween::ScaleX(node(), 1, HALF_FLIP_SECONDS))
        .OnComplete(this, [this, trait] {
            m_changing = false;
            TraitController::UpdateCurrentTrait(m_slotIndex, trait, false);
        });
}

void TraitItem::PlayHighLevelEffect() {
    m_claimRareTraitAnimation->Stop();
    TraitController::ClaimRareTrait(true);
    m_claimRareTraitAnimation->PlayClip(m_clipFirst);
}

void TraitItem::FirstAnimComplete() {
    Tween::ShakePosition(m_container, SHAKE_SECONDS, Vec2{SHAKE_STRENGTH}).OnComplete(this, [this] {
        m_claimRareTraitAnimation->PlayClip(m_clipSecond);
        const bool best = m_trait.rarity == static_cast<int>(TraitRariy::SS);
        SoundManager::PlaySound(best ? m_audioCollectSS : m_audioCollectS);
    });
}

void TraitItem::ClaimRareTraitComplete() {
    TraitController::ClaimRareTrait(false);
    m_changing = false;
}

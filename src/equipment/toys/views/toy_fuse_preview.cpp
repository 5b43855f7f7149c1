#include "equipment/toys/views/toy_fuse_preview.h"

#include "core/game_utils.h"
#include "engine/ui/widgets.h"
#include "equipment/toys/toy_config.h"
#include "equipment/toys/toy_model.h"
#include "equipment/toys/views/toy_look.h"
#include "equipment/views/item_look.h"
#include "ui/ui_config.h"

REGISTER_COMPONENT(ToyFusePreview);

void ToyFusePreview::Bind(Binder& bind) {
    BIND(m_result, m_frame, m_icon, m_level, m_toyName, m_hero, m_unlockBuff);
    BIND(m_lastRarity, m_targetRarity, m_lastMaxLevel, m_targetMaxLevel, m_randomIcon, m_randomText);
}

void ToyFusePreview::UpdateTargetToy(const ToyData* target) {
    const Toy* definition = target ? target->GetToy() : nullptr;
    const bool random = definition && definition->rarity == ItemRarity::Exotic;
    m_randomText->SetActive(random);
    if (random) m_randomText->SetText(GameUtils::GetLocalizedStringByKey("CONST_RANDOM_FUSE_ACCESSORY"));
    // The block goes with the target's definition rather than the target alone: a saved target whose toy the
    // catalogue lacks draws nothing, and its block would read a toy that is not there.
    m_result->SetActive(definition != nullptr);
    m_drawn = nullptr;
    if (!definition) return;

    // The catalogue is checked on loading: every toy's fuse results are toys of its own.
    const Toy& result = *(m_drawn = target->GetTargetFuseToy());
    const Toy& current = *definition;
    const ToyConfig& config = *ToyModel::toyConfig;
    m_icon->SetSprite(random ? m_randomIcon : result.itemIcon);
    m_icon->SetNativeSize();
    m_frame->SetSprite(UIConfig::Get().GetRarityCircleFrame(result.rarity));
    if (target->toyEnhanceLevel > 0) {
        ItemLook::ShowLevel(target->toyEnhanceLevel, *m_level);
    } else {
        m_level->SetText("");
    }
    ToyLook::ShowName(result, *m_toyName);
    // The hero is the drawn result's, which the fused toy boosts: the target's own would name beside the promised toy
    // a hero it does not boost, and that the result popup and the toy panel then contradict.
    m_hero->SetText(ToyLook::PortraitAndName(ToyLook::TiedHero(result)));

    ItemLook::ShowLevel(target->GetMaxLevel(), *m_lastMaxLevel);
    ItemLook::ShowLevel(config.GetToyRarityConfig(result.rarity)->GetMaxLevel(), *m_targetMaxLevel);
    // For the single fuse result, which shows the rarity that the toy had.
    ToyModel::lastToyFusedRarity = current.rarity;
    m_lastRarity->SetText(current.GetLocalizedRarityString());
    m_lastRarity->SetColor(UIConfig::Get().GetRarityTextColor(current.rarity));
    m_targetRarity->SetText(result.GetLocalizedRarityString());
    m_targetRarity->SetColor(UIConfig::Get().GetRarityTextColor(result.rarity));
    m_unlockBuff->SetActive(std::ranges::count(config.buffUnlockConditions, result.rarity) > 0);
}

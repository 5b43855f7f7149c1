/*
 * Fills the detail card from a toy's record, its definition and the shared toy config. The card
 * keeps no toy between calls, and its three showing methods write separate parts, so a caller that
 * switches toys must call each one whose part should change.
 */
#include "equipment/toys/views/toy_card.h"

#include <fmt/format.h>

#include <cmath>

#include "core/config_loader.h"
#include "core/game_utils.h"
#include "engine/ui/widgets.h"
#include "equipment/main_stats/main_stats.h"
#include "equipment/toys/toy_config.h"
#include "equipment/toys/toy_model.h"
#include "equipment/toys/views/toy_look.h"
#include "heroes/roster/character_model.h"
#include "ui/ui_config.h"

REGISTER_COMPONENT(ToyCard);

void ToyCard::Bind(Binder& bind) {
    BIND(m_frame, m_icon, m_level, m_toyName, m_atk, m_hp, m_hero, m_lock, m_buffs, m_buffSample);
    BIND(m_heroColors);
}

void ToyCard::ShowToy(const ToyData& toyData) {
    // The toy must have a definition, as the pointer is used unchecked.
    const Toy& toy = *toyData.GetToy();
    m_icon->SetSprite(toy.GetIcon());
    m_icon->SetNativeSize();
    m_frame->SetSprite(UIConfig::Get().GetRarityFrame(toy.rarity));
    ToyLook::ShowLevelOrMax(toyData, *m_level);
    ToyLook::ShowName(toy, *m_toyName);
    m_atk->SetText("+" + GameUtils::DoubleToString(toyData.GetAttack()) + "%");
    m_hp->SetText("+" + GameUtils::DoubleToString(toyData.GetHP()) + "%");
    m_hero->SetText(ToyLook::PortraitAndName(ToyLook::TiedHero(toy)));
    // The comparison is the index: false takes colour 0, true colour 1. With fewer than two
    // colours bound, at() can throw.
    m_hero->SetColor(m_heroColors.at(toy.bonusUniqueSkillCharacterID == CharacterModel::currentCharacter()));
}

void ToyCard::ShowLock(bool locked) {
    m_lock->SetActive(locked);
}

void ToyCard::UpdateBuffDisplay(const ToyData& toyData) {
    const std::vector<ItemRarity>& slots = ToyModel::toyConfig->buffUnlockConditions;
    while (m_buffs->childCount() < std::ssize(slots)) m_buffSample.Instantiate(*m_buffs);

    for (int slot = 0; slot < std::ssize(slots); ++slot) {
        Label& title = *m_buffs->child(slot).Find("title")->Get<Label>();
        Label& value = *m_buffs->child(slot).Find("value")->Get<Label>();
        // Buffs fill the rows from the front: with five slots and two buffs, rows 0 and 1 show
        // values and rows 2 to 4 show the rarity that opens them.
        const bool unlocked = slot < std::ssize(toyData.buffs);
        // A row kept from the toy shown before would otherwise keep its number and its padlock.
        value.SetActive(unlocked);
        if (unlocked) {
            const ToyBuff& buff = toyData.buffs[slot];
            title.SetIcon("");
            title.SetText(ConfigLoader::instance().mainStatsConfig->GetStatsName(buff.impactStats));
            // The sign is dropped, so a value of -12.5 reads 12.5%. Seven significant digits hide
            // floating-point noise: 12.3000002 prints as 12.3.
            value.SetText(fmt::format("{:.7g}%", std::abs(buff.GetStatsValue(toyData.toyEnhanceLevel))));
        } else {
            // The art direction's locked look: a slot still closed carries a grey padlock.
            title.SetIcon("ui/lock-grey");
            GameUtils::UpdateLocalizeStringEvent(title, "UNLOCK_AT_RARITY");
            ToyLook::SetRarityVariables(slots[slot], title);
        }
    }
}

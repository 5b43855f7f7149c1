#include "equipment/toys/views/toy_look.h"

#include <fmt/format.h>

#include <cmath>

#include "core/game_utils.h"
#include "engine/ui/widgets.h"
#include "equipment/toys/toy_config.h"
#include "equipment/views/item_look.h"
#include "heroes/roster/character_config.h"
#include "heroes/roster/character_model.h"
#include "ui/ui_config.h"

const Character* ToyLook::TiedHero(const Toy& toy) {
    return CharacterModel::characterConfig->GetCharacter(toy.bonusUniqueSkillCharacterID);
}

std::string ToyLook::Portrait(const Character* hero) {
    // A toy whose hero the data no longer has shows no portrait: its avatar would be read through nothing and crash.
    return hero ? fmt::format("<sprite name=\"{}\">", std::string_view(hero->GetAvatarIcon())) : "";
}

std::string ToyLook::PortraitAndName(const Character* hero) {
    // No hero, no line: the name, like the portrait, would be read through nothing and crash.
    return hero ? Portrait(hero) + " " + hero->characterName : "";
}

void ToyLook::ShowName(const Toy& toy, Label& label) {
    label.SetKey(toy.itemName);
    label.SetColor(UIConfig::Get().GetRarityTextColor(toy.rarity));
}

void ToyLook::ShowLevelOrMax(const ToyData& toyData, Label& label) {
    if (toyData.toyEnhanceLevel >= toyData.GetMaxLevel()) return label.SetText("MAX");
    if (toyData.toyEnhanceLevel <= 0) return label.SetText("");
    ItemLook::ShowLevel(toyData.toyEnhanceLevel, label);
}

void ToyLook::SetRarityVariables(ItemRarity rarity, Label& label) {
    const Color color = UIConfig::Get().GetRarityTextColor(rarity);
    const auto byte = [](float channel) { return std::lround(channel * 255); };
    GameUtils::SetStringLocalVariable(
        label, "color", fmt::format("<color=#{:02X}{:02X}{:02X}>", byte(color.r), byte(color.g), byte(color.b)));
    GameUtils::SetStringLocalVariable(label, "localized-rarity",
                                      GameUtils::GetLocalizedStringByKey(UIConfig::Get().GetRarityLocaleKey(rarity)));
}

/*
 * Fills the widgets a caller hands in with a hero's icon, level, price or bonus phrase, and keeps
 * no state between calls.
 */
#include "heroes/roster/views/hero_look.h"

#include <fmt/format.h>

#include "core/config_loader.h"
#include "core/save/value_text.h"
#include "engine/ui/widgets.h"
#include "equipment/main_stats/main_stats.h"
#include "heroes/roster/character_model.h"
#include "ui/ui_config.h"

// The sprite is set first, since the native size comes from the sprite the image then holds.
void HeroLook::ShowNative(Image& image, std::string_view sprite) {
    image.SetSprite(sprite);
    image.SetNativeSize();
}

void HeroLook::ShowRarity(Image& badge, const Character& hero) {
    ShowNative(badge, CharacterModel::characterConfig->GetRarityIcon(hero.rarity));
}

void HeroLook::ShowLevel(Label& label, int level) {
    label.SetText(fmt::format("Lv {}", level));
}

void HeroLook::ShowPrice(Label& label, std::string_view price, bool affordable) {
    label.SetText(price);
    ShowAffordable(label, affordable);
}

// The colour tag stays open, so text appended to the phrase would take its colour too.
std::string HeroLook::PromotionBonus(const CharacterPromotion& promotion, const Character& hero) {
    return fmt::format("{}<color=#4EF837> +{}%",
                       ConfigLoader::instance().mainStatsConfig->GetStatsName(PlayerStats::ATK),
                       ToValueText(promotion.GetBonusStats(hero.rarity)));
}

#pragma once

#include <string>
#include <string_view>

class Character;
class Image;
class Label;
struct CharacterPromotion;

// The pictures and phrases that several hero screens have in common.
class HeroLook {
public:
    static void ShowNative(Image& image, std::string_view sprite);
    static void ShowRarity(Image& badge, const Character& hero);
    static void ShowLevel(Label& label, int level);
    // Red when the player cannot pay it.
    static void ShowPrice(Label& label, std::string_view price, bool affordable);
    static std::string PromotionBonus(const CharacterPromotion& promotion, const Character& hero);
};

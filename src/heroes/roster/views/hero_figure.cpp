#include "heroes/roster/views/hero_figure.h"

#include "core/scene/game_extension.h"
#include "engine/skeleton/skeleton.h"
#include "heroes/roster/character.h"

void HeroFigure::Dress(Skeleton& figure, const Character& hero) {
    GameExtension::SetMixSkin(figure, hero.GetSkin(), hero.GetWeaponSkin());
}

// A held level-up button comes here many times a second, which must not keep the figure on its first pose.
void HeroFigure::Idle(Skeleton& figure, const Character& hero) {
    Dress(figure, hero);
    if (figure.animationName() != hero.animationIdle) figure.SetAnimation(0, hero.animationIdle, true);
}

void HeroFigure::Celebrate(Skeleton& figure, const Character& hero) {
    Dress(figure, hero);
    Leap(figure, hero);
}

void HeroFigure::Leap(Skeleton& figure, const Character& hero) {
    figure.SetAnimation(0, hero.animationPromotion, false);
    figure.AddAnimation(0, hero.animationIdle, true);
}

#include "battle/units/leading_aim.h"

#include <cmath>

#include "battle/difficulty/difficulty_model.h"
#include "battle/game_logic.h"
#include "battle/units/enemy_base.h"

std::optional<LeadingAim> LeadingAim::Take(Ref<EnemyBase>& target, bool keepTarget, float shooterX, float bulletSpeed) {
    GameLogic& logic = GameLogic::instance();
    if (logic.enemies().empty()) return std::nullopt;
    if (!target || !keepTarget || target->IsDead()) target = logic.NearestEnemy(shooterX);
    // A list left with only the empty places of foes destroyed with their scene has nobody to aim at: going on would
    // read the centre of a foe that is gone, and crash.
    if (!target) return std::nullopt;

    const Vec2 center = target->Center();
    const float walk = DifficultyModel::config.basicEnemyStats.baseMoveSpeed;
    const float seconds = std::abs(center.x - shooterX) / (bulletSpeed + walk);
    return LeadingAim{{center.x - walk * seconds, center.y}, seconds};
}

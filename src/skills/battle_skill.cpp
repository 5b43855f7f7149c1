#include "skills/battle_skill.h"

#include "battle/field/battle_field_controller.h"
#include "core/main_model.h"
#include "equipment/rings/ring_model.h"
#include "services/sound_manager.h"
#include "skills/effects/area_strikes.h"

void BattleSkill::Cast(const std::string& id) {
    if (id != this->id) return;
    BeginCast();
}

void BattleSkill::BeginCast() {
    PlayCastClip();
    StartSkill();
}

// Played when the layout names one, as the cosmic invoker's is; a skill that has no cast clip of its own (the
// fields, the beams, the bomb, the lightning and more) names none. The check changes nothing that is heard: an empty
// name would reach the mixer, find no clip and sound nothing, without a warning, its empty player dropped a frame
// later.
void BattleSkill::PlayCastClip() const {
    if (!m_audioCast.empty()) SoundManager::PlaySound(m_audioCast, /*loop=*/false, /*battleSound=*/true);
}

double BattleSkill::CommonDamage() {
    using enum PlayerStats;
    const StatTotals& total = MainModel::totalStats;
    return total[ATK] * RingModel::GetTotalStatsRing(ATK) * (1 + total[AdvanceAttack] / 100) * total[SkillDamage] *
           total[EnhancementSkillSlots];
}

void BattleSkill::StrikeEach(const std::vector<Ref<Collider>>& colliders) const {
    for (const Ref<Collider>& collider : colliders) {
        if (EnemyBase* enemy = EnemyOf(collider)) GetTotalDamage().DealTo(enemy);
    }
}

Routine BattleSkill::IDropMeteors(Template meteor, std::function<Node&()> parent, int seed, int count, float delay) {
    for (const Vec2 point : BattleFieldController::instance()->GetRandomPosition(seed, count)) {
        const SkillHit hit = GetTotalDamage();
        meteor.Instantiate<MeteorSwarmSkillEffect>(parent()).Init(hit.damage, hit.critical, point);
        co_await Seconds(delay);
    }
    CastComplete();
}

std::function<void()> BattleSkill::Lasting(std::function<void()> action) {
    return [held = Hold(*this), action = std::move(action)] { action(); };
}

std::function<void()> BattleSkill::Completion() {
    return Lasting([this] { CastComplete(); });
}

Node& BattleSkill::ground() {
    return BattleFieldController::instance()->lastBattleField();
}

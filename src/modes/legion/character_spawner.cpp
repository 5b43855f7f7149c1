#include <cmath>

#include "battle/difficulty/difficulty_model.h"
#include "battle/field/battle_field_controller.h"
#include "battle/game_logic.h"
#include "battle/units/enemy_base.h"
#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/game_utils.h"
#include "core/main_model.h"
#include "core/scene/game_extension.h"
#include "engine/routine/routine.h"
#include "engine/scene/cloner.h"
#include "engine/skeleton/skeleton.h"
#include "engine/tween/tween.h"
#include "heroes/roster/character_model.h"
#include "modes/core/mode_controller.h"
#include "services/sound_manager.h"

// One hero of the legion squad who waits beside the fight, and shoots light shots into it.
class LegionCharacterItem : public Component {
public:
    enum class State { Idle, Run, Attack, Dead };

    void Bind(Binder& bind) override { BIND(m_animation, m_bulletHolder, m_shootPosition, m_audioAttack); }

    void OnCreate() override {
        Listen(GameController::joinBattleFieldEvent, &LegionCharacterItem::OnJoinBattleField);
        Listen(GameController::updateBattleSpeedEvent, &LegionCharacterItem::OnBattleSpeedChanged);
        Listen(GameController::changeBattleFieldEvent, &LegionCharacterItem::OnChangeBattleField);
    }

    void OnStart() override {
        Listen(m_animation->namedEvent, &LegionCharacterItem::OnAnimationEvent);
        Listen(m_animation->startEvent, &LegionCharacterItem::OnAnimationStart);
        OnBattleSpeedChanged(MainModel::battleSpeed);
    }

    void Init(const Character& hero) {
        m_config = &hero;
        GameExtension::SetMixSkin(*m_animation, hero.GetSkin(), hero.GetWeaponSkin());
        m_animAttack = hero.animationAttack;
        m_bulletHolder->DestroyChildren();
        // The catalogue may leave a hero's bullet out, and copying a template that names nothing would crash the
        // game: the shots then fly unseen.
        if (!hero.bulletPrefab.empty()) Template(hero.bulletPrefab).Instantiate(*m_bulletHolder);
        m_animation->SetMix(hero.animationRun, hero.animationIdle, 0.3f);
    }

private:
    void Enter(State state, const std::string& animation) {
        m_currentState = state;
        m_animation->SetAnimation(0, animation, true);
    }

    void OnChangeBattleField() { Enter(State::Run, m_config->animationRun); }

    void OnJoinBattleField(bool attack) {
        if (!attack) return Enter(State::Idle, m_config->animationIdle);
        if (m_currentState != State::Attack) Enter(State::Attack, m_animAttack);
    }

    // Every animation starts at the battle's speed.
    void OnAnimationStart(const std::string& /*animation*/) { m_animation->timeScale = MainModel::battleSpeed; }

    void OnBattleSpeedChanged(float speed) {
        m_animation->timeScale = speed;
        m_paused = speed == 0;
    }

    void OnAnimationEvent(const std::string& name) {
        if (name != "attack") return;
        SoundManager::PlaySound(m_audioAttack, /*loop=*/false, /*battleSound=*/true);
        Shoot();
    }

    // A flat hit of 1, which each foe scales by its own rule.
    void Shoot() {
        std::vector<Ref<EnemyBase>> enemies = GameLogic::instance().enemies();
        // A foe destroyed with its scene leaves an empty place in the list: aiming at it would read no position and
        // crash the game.
        std::erase_if(enemies, [](const Ref<EnemyBase>& enemy) { return !enemy; });
        if (enemies.empty()) return;
        const float x = node().position().x;
        EnemyBase* target = nullptr;
        float nearest = 0;
        for (const Ref<EnemyBase>& enemy : enemies) {
            const float distance = std::abs(x - enemy->node().position().x);
            if (!target || distance < nearest) target = &*enemy, nearest = distance;
        }
        m_target = target;
        const float v = DifficultyModel::config.basicEnemyStats.baseMoveSpeed;
        const Vec2 centre = target->Center();
        const float seconds = std::abs(centre.x - x) / (v + 1200);
        Node& field = BattleFieldController::instance()->currentBattleField();
        const Vec2 aim = field.transform().Inverse().Apply(Vec2{centre.x - v * seconds, centre.y});

        // Copied hidden, as the holder is, and then shown.
        Node& shot = Cloner::Instantiate(*m_bulletHolder, field);
        shot.SetActive(true);
        shot.SetPosition(m_shootPosition->position());
        Tween::LocalMoveX(shot, aim.x, seconds)
            .Ease(Ease::Linear)
            .TimeScale(MainModel::battleSpeed)
            .OnComplete(&shot, [shot = Ref<Node>(&shot), target = Ref<EnemyBase>(target)] {
                if (target) {
                    const double chance = MainModel::totalStats[PlayerStats::CriticalHitChance];
                    target->TakeDamage(1.0, GameUtils::GetRandomPercent(chance));
                }
                shot->Destroy();
            });
    }

    Ref<Skeleton> m_animation;
    const Character* m_config = nullptr;
    std::string m_animAttack;
    Ref<Node> m_bulletHolder;
    Ref<Node> m_shootPosition;
    SoundName m_audioAttack;
    State m_currentState = State::Idle;
    Ref<EnemyBase> m_target;
    bool m_paused = false;
};

REGISTER_COMPONENT(LegionCharacterItem);

// The row of the legion squad beside the hero, and the cloud of a hero switch.
class CharacterSpawner : public Component {
public:
    void Bind(Binder& bind) override { BIND(m_spawners, m_characterSample, m_fxEffectCloud); }

    void OnCreate() override {
        Listen(ModeController::renewLegionCharacterEvent, &CharacterSpawner::OnLegoinRenewSpawner);
        Listen(ModeController::updateLegionCharacterEvent, &CharacterSpawner::OnLegoinUpdateSpawner);
        Listen(ModeController::clearLegionCharacterEvent, &CharacterSpawner::OnLegionClearSpawner);
        Listen(ModeController::updateSwitchLegionCharacterEvent, &CharacterSpawner::OnUpdateSwitchLegionCharacter);
        Listen(GameController::playerInitPositionEvent, &CharacterSpawner::OnPlayerInitPosition);
    }

private:
    void OnLegoinRenewSpawner(const std::vector<std::string>& heroIds) {
        ClearAllSpawner();
        // A squad longer than the row, from a saved history of more heroes than the row has slots, leaves its last
        // heroes out of it: reaching past the last slot would crash the game.
        for (size_t i = 0; i < heroIds.size() && i < m_spawners.size(); ++i) {
            const Character* hero = CharacterModel::characterConfig->GetCharacter(heroIds[i]);
            // A hero the catalogue no longer holds, from a damaged saved squad, leaves its slot empty rather than
            // crash the game dressing a figure from no definition.
            if (!hero) continue;
            // Copied hidden, as the sample is, and then shown.
            Node& member = Cloner::Instantiate(m_characterSample.prototype(), *m_spawners[i]);
            member.SetActive(true);
            member.SetLocalPosition({0, 0});
            member.Get<LegionCharacterItem>()->Init(*hero);
        }
    }

    void OnLegoinUpdateSpawner(int slotIndex) {
        if (slotIndex >= 0 && slotIndex < std::ssize(m_spawners) && m_spawners[slotIndex]) {
            m_spawners[slotIndex]->DestroyChildren();
        }
    }

    void OnLegionClearSpawner() { ClearAllSpawner(); }

    void ClearAllSpawner() {
        for (const Ref<Node>& slot : m_spawners) {
            if (slot) slot->DestroyChildren();
        }
    }

    void OnUpdateSwitchLegionCharacter(Vec2 position, const std::function<void()>& callBack) {
        m_callBack = callBack;
        StartRoutine(IDelaySwitchLegionCharacter(position));
    }

    // Waits in real game time: the battle stands still meanwhile.
    Routine IDelaySwitchLegionCharacter(Vec2 position) {
        GameController::UpdateBattleSpeed(GameConstant::PAUSE_BATTLE_SPEED);
        if (m_callBack) m_callBack();
        // Copied hidden, as the sample is, and then shown.
        Ref<Node> cloud =
            &Cloner::Instantiate(m_fxEffectCloud.prototype(), *node().parent(), {.position = position + Vec2{0, 75}});
        cloud->SetActive(true);
        co_await Seconds(0.5);
        cloud->Destroy();
        co_await Seconds(0.25);
        GameController::UpdateBattleSpeed(GameConstant::DEFAULT_BATTLE_SPEED);
    }

    void OnPlayerInitPosition(Vec2 position) { node().SetPosition(position); }

    std::vector<Ref<Node>> m_spawners;
    Template m_characterSample;
    Template m_fxEffectCloud;
    std::function<void()> m_callBack;
};

REGISTER_COMPONENT(CharacterSpawner);

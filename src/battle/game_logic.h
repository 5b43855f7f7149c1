#pragma once

#include <memory>
#include <vector>

#include "core/singleton.h"
#include "core/types.h"
#include "engine/base/event.h"
#include "engine/base/geometry.h"
#include "engine/scene/object.h"

class EnemyBase;
struct EnemyData;
class ModeBase;
class Player;

// The battle loop. It moves nothing itself: it decides what a start, a kill, a death and a win mean, and tells
// skills and companions who is on the field.
class GameLogic : public Singleton<GameLogic> {
public:
    ~GameLogic();

    // The live enemies. Damaging one may change the list, so loop over a copy.
    std::vector<Ref<EnemyBase>>& enemies() { return m_enemies; }
    Player* player();
    // Null until the first mode starts. A mode may be replaced during a call into it, hence the shared pointer.
    std::shared_ptr<ModeBase> currentMode() const { return m_currentMode; }

    bool IsDead();
    // The hero's maximum health.
    static double GetPlayerHP();

    // The earliest of those least far away along x; null when there is none. Kept here beside the enemy list so that
    // the skills' first point, the hero's shots and the companions' shots all pick the same foe.
    EnemyBase* NearestEnemy(float x) const;
    // The targeting points are of the plane the battle is drawn on: the scene has no depth, so a third coordinate
    // would always be 0.
    Vec2 GetFirstPositionEnemy(Vec2 start) const;
    Vec2 GetRandomPositionEnemy() const;

    // Skill effects carry the tag "effect" and leave with the enemies, so no `ClearAllFXSkills` stands beside these:
    // it would have nothing to do.
    void ClearAllEnemies();
    static void ClearAllBullets();

private:
    friend Singleton;
    GameLogic();

    void OnStartMode(PlayMode playMode, int difficulty);
    void OnWinBattle(PlayMode playMode);
    void OnTriggerSpawner(const std::vector<EnemyData>& wave, bool boss);
    void OnEnemyKill(EnemyBase* enemy);
    void OnReadyBattleField();
    void OnChangeBattleField();
    static void OnChangeBattleFieldComplete();
    void OnPlayerDie();
    void OnCheatNextDay();
    void OnStageComplete();
    void CreditKill();
    void UpdateEnemyCoin();

    std::vector<Ref<EnemyBase>> m_enemies;
    Ref<Player> m_player;
    int m_currentEnemyamount = 0;
    std::shared_ptr<ModeBase> m_currentMode;
    double m_enemyCoin = 0;
    std::vector<Subscription> m_subscriptions;
};

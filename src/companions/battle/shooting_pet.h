#pragma once

#include <vector>

#include "companions/battle/object_pet_base.h"
#include "engine/tween/tween.h"

// The one way in which companions fight: a pooled shot for every attack, and a mini bomb when a relic asks for one.
// The named behaviours of pet_behaviours.cpp only choose how a shot is turned and whether the figure turns too, so
// their fields and steps are kept here once: fourteen copies of one design would drift apart with the first mend.
class ShootingPet : public ObjectPetBase {
public:
    // How a shot is turned, given the direction from the companion to the aim.
    enum class ShotTurn { Mirrored, Along, Reversed };

    explicit ShootingPet(ShotTurn shotTurn) : m_shotTurn(shotTurn) {}

    void Bind(Binder& bind) override;
    void OnCreate() override;
    void OnDestroy() override;

private:
    void Attack() override;
    void OnUpdateThrowMiniBomb(const std::vector<std::string>& companionTypes, double percentDamage) override;
    void OnBattleSpeedChanged(float speed) override;

    void UpdateTweenerBullets();
    Tween Launch(Node& shot, const LeadingAim& aim, float angle) const;
    float ShotAngle(Vec2 aimPoint) const;

    Ref<Node> m_shootPoint;
    Template m_bulletSample;
    Template m_miniBombSample;
    float m_bulletSpeed = 1000;
    // The flights of the mini bombs, which wait out a pause.
    std::vector<Tween> m_bulletTweener;

    // What a named behaviour chooses: how its shots and mini bombs are turned.
    ShotTurn m_shotTurn;
};

// A flier that keeps its nose on its target.
class TurningPet : public ShootingPet {
public:
    using ShootingPet::ShootingPet;

    void Bind(Binder& bind) override;
    void OnUpdate() override;

private:
    void LookAtTarget();

    // The share of the remaining turn that it makes each frame. It stands after the shooter's own fields, not between
    // its shot speed and its bomb flights, for only the fliers that turn have it.
    float m_lerpTime = 0.3f;
    // The last direction to the target is not kept (`m_lookDirection`): nothing reads it once the figure has turned.
};

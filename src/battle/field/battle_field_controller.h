#pragma once

#include <vector>

#include "core/event_payloads.h"
#include "core/scene/mono_singleton.h"

class BoxCollider;
class SpriteRenderer;

// The endless strip on which the battle happens: a few sections that scroll while the hero runs and are moved to
// the far end as they leave the view, the scenery behind them, the camera, and the start of the game itself.
class BattleFieldController : public MonoSingleton<BattleFieldController> {
public:
    void Bind(Binder& bind) override;
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

    // The section on which the hero stands, and the one at the far end. What is put under them scrolls along.
    Node& currentBattleField() const { return *m_battleFields[m_currentBattleFieldIndex]; }
    Node& lastBattleField() const { return *m_battleFields[m_lastBattleFieldIndex]; }

    // In the playable area, within which enemies can be aimed at.
    std::vector<Vec2> GetRandomPosition(int seed, int total) const;
    bool HasInsideCollider(Vec2 point) const;

private:
    // A band of scenery that stays before the camera and slides at a share of the ground's speed: the art direction
    // layers the scenery so, from the still sky to the dark foreground.
    struct Layer {
        Ref<SpriteRenderer> picture;
        float speed = 0;

        void Bind(Binder& bind);
    };

    Routine Open();
    Routine Recycle(int section, int behind);
    void Scroll(float distance);
    void SlideLayers(float distance);

    void ChangeBattleField();
    void OnUpdateBattleSpeed(float speed) { m_paused = speed == 0; }
    void OnStartBattleField();
    void OnUpdateRunWave(bool run);
    void OnChangeBackground(const BackgroundSprites& background);
    void RefreshMovementSpeed();

    // The camera's node, which is its transform as well, so no `m_cameraTranform` is kept beside it.
    Ref<Node> m_camera;
    float m_battleFieldDistance = 1072;
    float m_speedMove = 1200;
    float m_playerDistance = 200;
    float m_lerpTime = 4;
    Ref<BoxCollider> m_boxCollider2D;
    Ref<Node> m_effectRunwave;
    std::vector<Ref<Node>> m_battleFields;
    std::vector<Layer> m_layers;
    // The scene's flag for an opening cutscene (`m_hasStartCutscene`) is read by nothing and is left out, as is its
    // marker component (`GamePlayScene`).

    std::vector<Ref<SpriteRenderer>> m_battleFieldBGs;
    float m_movementSpeedBonus = 0;
    int m_currentBattleFieldIndex = 0;
    int m_lastBattleFieldIndex = 0;
    bool m_paused = false;
    bool m_move = false;
};

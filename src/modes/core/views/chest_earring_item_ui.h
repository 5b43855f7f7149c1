#pragma once

#include "engine/scene/component.h"
#include "equipment/items/earring_config.h"

class Skeleton;

// A chest dropped in the secret room: it jumps out of the fallen foe, waits, and flies to its counter, which counts
// it when it lands. The run has counted the chest already.
class ChestEarringItemUI : public Component {
public:
    void Bind(Binder& bind) override;
    void OnDestroy() override;

    // From the fallen foe, a point of the battle field, to the counter, a point of the screen.
    void Init(EarringChestType kind, Vec2 start, Vec2 end);

private:
    static constexpr int JUMP_TRIES = 1000;

    void OnComplete(const std::string& animation);

    Ref<Skeleton> m_chestAnimation;
    Ref<Node> m_ghost;
    float m_duration = 0.5f;
    float m_positionRadius = 150;
    SoundName m_soundClaim;
    bool m_rotate = false;
};

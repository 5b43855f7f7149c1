#include "engine/render/camera.h"
#include "engine/scene/component.h"
#include "services/sound_manager.h"

namespace {

// Lets an effect's layout bring its own sound and jolt, which come when it appears.
class EffectCue : public Component {
public:
    void Bind(Binder& bind) override { BIND(m_audio, m_shake); }

    void OnEnable() override {
        SoundManager::PlayBattleSound(m_audio);
        if (m_shake > 0) Camera::Shake(m_shake, SHAKE_SECONDS);
    }

private:
    static constexpr float SHAKE_SECONDS = 0.3f;

    SoundName m_audio;
    float m_shake = 0;
};
REGISTER_COMPONENT(EffectCue);

}  // namespace

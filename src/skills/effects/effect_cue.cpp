#include "engine/scene/component.h"
#include "services/sound_manager.h"

namespace {

// Lets an effect's layout bring its own sound, which comes when it appears.
class EffectCue : public Component {
public:
    void Bind(Binder& bind) override { BIND(m_audio); }

    void OnEnable() override { SoundManager::PlaySound(m_audio, /*loop=*/false, /*battleSound=*/true); }

private:
    SoundName m_audio;
};
REGISTER_COMPONENT(EffectCue);

}  // namespace

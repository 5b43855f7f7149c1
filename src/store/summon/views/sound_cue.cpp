/*
 * Plays the sound bound from the layout each time the component is enabled, not once at creation.
 */
#include "engine/scene/component.h"
#include "services/sound_manager.h"

// Gives an effect's layout its sound.
class SoundCue : public Component {
public:
    void Bind(Binder& bind) override { BIND(m_sound); }
    void OnEnable() override { SoundManager::PlaySound(m_sound); }

private:
    SoundName m_sound;
};
REGISTER_COMPONENT(SoundCue);

#include "core/game_controller.h"
#include "engine/base/lookup.h"
#include "engine/scene/component.h"
#include "services/sound_manager.h"

namespace {

struct ModeTrack {
    PlayMode mode = PlayMode::Normal;
    SoundName music;

    void Bind(Binder& bind) { BIND(mode, music); }
};

// Each mode beside the campaign has its own tune, as the sound design gives it (what plays over a mode is the
// sound's, not a rule of the modes); the campaign's comes back when it starts again.
class ModeMusic : public Component {
public:
    void Bind(Binder& bind) override { BIND(m_tracks, m_campaign); }

    void OnCreate() override {
        m_playing = m_campaign;
        Listen(GameController::startModeEvent, [this](PlayMode mode, int) {
            const ModeTrack* track = FindBy(m_tracks, &ModeTrack::mode, mode);
            const SoundName& music = track ? track->music : m_campaign;
            // The tune already playing goes on rather than starting over at each run of the same mode.
            if (music == m_playing) return;
            m_playing = music;
            SoundManager::PlaySound(music, /*loop=*/true, /*battleSound=*/true, /*music=*/true);
        });
    }

private:
    std::vector<ModeTrack> m_tracks;
    SoundName m_campaign;
    SoundName m_playing;
};

}  // namespace

REGISTER_COMPONENT(ModeMusic);

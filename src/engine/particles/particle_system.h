#pragma once

#include <vector>

#include "engine/particles/effect_data.h"
#include "engine/render/painted.h"

// Plays a file of data/effects at its node, in the world or on a canvas. Playing and stopping include the systems
// on the nodes below, and so does the wait for the end. Being disabled ends it without a word.
class ParticleSystem : public Painted {
public:
    // Emitting is over and the last particle has had its longest life, so it comes at the same time in every run.
    Event<> stoppedEvent;

    void Bind(Binder& bind) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void Draw(DrawList& list) override;

    // Does nothing while it is emitting.
    void Play();
    // Ends the emitting; what is in the air lives on.
    void Stop();
    void Restart();
    void Clear();
    bool playing() const { return m_playing; }
    size_t particleCount() const;

    void SetEffect(std::string_view name);

    bool autoplay = true;  // whenever it is enabled
    bool destroyOnStop = false;
    float timeScale = 1;
    float startRotation = 0;  // of every picture, in degrees

private:
    struct Particle {
        uint64_t seed;
        double birth;
        Vec2 origin;  // of the node in the world, at that time
    };
    struct Stream {
        std::vector<Particle> particles;
        int born = 0;  // in this pass
    };

    void Begin();
    void Emit();
    bool AnyPlayingBelow(const Node& parent) const;

    EffectName m_effect;
    const EffectData* m_data = nullptr;
    std::vector<Stream> m_streams;  // one for each emitter
    double m_time = 0;
    double m_passStart = 0;
    bool m_emitting = false;
    bool m_playing = false;
};

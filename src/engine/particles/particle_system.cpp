/*
 * Emits particles in timed passes and draws each from its seed and age. Begin loads the effect and
 * opens a pass; OnUpdate then advances the clock, has Emit add the births that are due and removes
 * the expired particles. `m_emitting` tells that births may still come, `m_playing` that the stop
 * has not been reported yet, so an effect plays on until its last particles are gone. Each stream
 * belongs to the emitter of the same index in `m_data`.
 */
#include "engine/particles/particle_system.h"

#include <cmath>

#include "engine/random/random.h"
#include "engine/time/time.h"

REGISTER_COMPONENT(ParticleSystem);
REGISTER_TAG("particles", ParticleSystem);

namespace {

template <typename Function>
void ForEachSystem(Node& root, Function function) {
    root.Visit([&](Node& node) {
        if (auto* system = node.Get<ParticleSystem>()) function(*system);
    });
}

}  // namespace

void ParticleSystem::Bind(Binder& bind) {
    Painted::Bind(bind);
    BIND(m_effect, autoplay, destroyOnStop, timeScale, startRotation);
    BIND_ACTIONS(Play, Stop, Restart);
}

void ParticleSystem::OnEnable() {
    if (autoplay) Begin();
}

void ParticleSystem::OnDisable() {
    m_emitting = m_playing = false;
    for (Stream& stream : m_streams) stream.particles.clear();
}

void ParticleSystem::OnUpdate() {
    // A stopped effect would report its stop again every frame, running its stop callbacks each time.
    if (!m_playing) return;
    m_time += Time::delta() * timeScale;
    Emit();
    for (size_t i = 0; i < m_streams.size(); ++i) {
        // Uses the longest life an emitter can pick. With a life of [0.5, 2] a particle is held
        // for 2 seconds, though DrawParticle stops showing it once its own life is over.
        const double oldest = m_time - m_data->emitters[i].life.high;
        std::erase_if(m_streams[i].particles, [&](const Particle& particle) { return particle.birth <= oldest; });
    }
    // Reporting the stop while particles fly or an effect below still plays would destroy them in mid-flight.
    if (m_emitting || particleCount() > 0 || AnyPlayingBelow(node())) return;

    // Cleared before the event, so that a subscriber that plays the effect again is not undone.
    m_playing = false;
    if (destroyOnStop) node().Destroy();
    stoppedEvent.Raise();
}

void ParticleSystem::Draw(DrawList& list) {
    if (!m_playing) return;
    const Affine local = list.state.transform;
    const Affine fromWorld = node().transform().Inverse();
    for (size_t i = 0; i < m_streams.size(); ++i) {
        const Emitter& emitter = m_data->emitters[i];
        for (const Particle& particle : m_streams[i].particles) {
            list.state.transform = local;
            // The origin was stored in world space at birth. Taking it through the node's inverse
            // and then the list's transform keeps the particle in place while the node moves;
            // rotation and scale still follow the node.
            if (emitter.world) list.state.transform.origin = local.Apply(fromWorld.Apply(particle.origin));
            emitter.DrawParticle(list, particle.seed, static_cast<float>(m_time - particle.birth), startRotation,
                                 color());
        }
    }
}

void ParticleSystem::Play() {
    ForEachSystem(node(), [](ParticleSystem& system) { system.Begin(); });
}

void ParticleSystem::Stop() {
    ForEachSystem(node(), [](ParticleSystem& system) { system.m_emitting = false; });
}

void ParticleSystem::Restart() {
    // Begin ignores a system that is still emitting, so it has to be stopped first. Particles in
    // flight remain.
    Stop();
    Play();
}

// Removes the particles in flight but leaves emission running.
void ParticleSystem::Clear() {
    ForEachSystem(node(), [](ParticleSystem& system) {
        for (Stream& stream : system.m_streams) stream.particles.clear();
    });
}

size_t ParticleSystem::particleCount() const {
    size_t count = 0;
    for (const Stream& stream : m_streams) count += stream.particles.size();
    return count;
}

void ParticleSystem::SetEffect(std::string_view name) {
    m_effect = EffectName(name);
    m_data = nullptr;
    m_streams.clear();
    // The flag is lowered first because Begin would otherwise return at once. An effect that was
    // not emitting waits for the next Play.
    if (std::exchange(m_emitting, false)) Begin();
}

// The first particles come with the next update, by when whoever made the effect has put it in its place.
void ParticleSystem::Begin() {
    // Begun again mid-pass it would fire its burst a second time; one outside the scene gets no updates to emit with.
    if (m_emitting || !node().activeInScene()) return;
    if (!m_data && !m_effect.empty()) {
        m_data = &EffectData::Get(m_effect);
        m_streams.resize(m_data->emitters.size());
        for (size_t i = 0; i < m_streams.size(); ++i) {
            const Emitter& emitter = m_data->emitters[i];
            // An estimate of how many are alive at once, to spare reallocations. Looping with a
            // burst of 10, a rate of 20, a life of 1 and a duration of 0.5 gives 4 passes, so 11 *
            // 4 + 20 * 1.5 = 74.
            const float passes = m_data->loop ? emitter.life.high / m_data->duration + 2 : 1;
            const float alive =
                (static_cast<float>(emitter.burst) + 1) * passes + emitter.rate * (emitter.life.high + 0.5f);
            m_streams[i].particles.reserve(static_cast<size_t>(alive));
        }
    }
    for (Stream& stream : m_streams) stream.born = 0;
    m_passStart = m_time;
    m_emitting = m_data != nullptr;
    // Set even without an effect: the next update then finds nothing to emit and reports the stop,
    // once no effect below is playing.
    m_playing = true;
}

void ParticleSystem::Emit() {
    // Catches up after a long frame, giving particles their due birth times. At a rate of 10
    // without burst or delay, a first step of 0.25 seconds gives births at 0, 0.1 and 0.2.
    while (m_emitting) {
        for (size_t i = 0; i < m_streams.size(); ++i) {
            Stream& stream = m_streams[i];
            while (const auto time = m_data->emitters[i].BirthTime(stream.born, m_data->duration)) {
                if (m_passStart + *time > m_time) break;
                stream.particles.push_back({Random::cosmetic().Next(), m_passStart + *time, node().position()});
                ++stream.born;
            }
        }
        if (m_time < m_passStart + m_data->duration) return;

        m_emitting = m_data->loop;
        // Advances by the duration instead of jumping to the current time, so passes do not drift
        // with the frame rate.
        m_passStart += m_data->duration;
        for (Stream& stream : m_streams) stream.born = 0;
    }
}

// Searches the whole subtree, also beneath children that have no system or a stopped one, but
// leaves out `parent` itself.
bool ParticleSystem::AnyPlayingBelow(const Node& parent) const {
    return std::ranges::any_of(parent.children(), [this](const auto& child) {
        const auto* system = child->template Get<ParticleSystem>();
        return (system && system->m_playing) || AnyPlayingBelow(*child);
    });
}

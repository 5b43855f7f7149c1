#include "battle/pool/pooled_object.h"
#include "engine/particles/particle_system.h"

namespace {

// An effect that goes back to the pool when its particles are gone.
class ParticleSystemPoolObject : public PooledObject {
public:
    void Bind(Binder& bind) override { BIND(m_particleSystem); }
    // The stop that a ParticleSystemCallBack would relay, heard at its source: an effect whose template carries no
    // relay still comes back.
    void OnCreate() override { Listen(m_particleSystem->stoppedEvent, &PooledObject::ReturnToPool); }

private:
    Ref<ParticleSystem> m_particleSystem;
};
REGISTER_COMPONENT(ParticleSystemPoolObject);

}  // namespace

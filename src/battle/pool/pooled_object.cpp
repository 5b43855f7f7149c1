#include "battle/pool/pooled_object.h"

#include "battle/pool/object_pool_manager.h"
#include "engine/tween/tween.h"

REGISTER_COMPONENT(UIMaterialPoolObject);

void PooledObject::OnDisable() {
    // A copy that goes with its parent is not queued: it could only be skipped later, and would hold a place in its
    // queue that a live copy could take.
    if (node().doomed()) return;
    // Disabled as the battle scene and its pool go away, the copy has no queue to join.
    if (ObjectPoolManager* pool = ObjectPoolManager::instance()) pool->AddObject(node().name(), this);
}

void PooledObject::ReturnToPool() {
    // The node is the copy's transform here; a kill of its tweens takes its components' along, and no pooled kind
    // tweens a component of its own, so only the transform's tweens stop.
    Tween::Kill(node());
    Hide();
}

#include "battle/pool/pooled_object.h"

#include "battle/pool/object_pool_manager.h"
#include "engine/tween/tween.h"

REGISTER_COMPONENT(UIMaterialPoolObject);

void PooledObject::OnDisable() {
    // A copy that goes with its parent is not queued: it could only be skipped later, and would hold a place in its
    // queue that a live copy could take.
    if (node().doomed()) return;
    if (ObjectPoolManager* pool = ObjectPoolManager::instance()) pool->AddObject(poolName(), this);
}

void PooledObject::ReturnToPool() {
    Tween::Kill(node());
    Hide();
}

#include "battle/pool/pooled_object.h"

#include "battle/pool/object_pool_manager.h"
#include "engine/tween/tween.h"

REGISTER_COMPONENT(UIMaterialPoolObject);

void PooledObject::OnDisable() {
    if (node().doomed()) return;
    if (ObjectPoolManager* pool = ObjectPoolManager::instance()) pool->AddObject(poolName(), this);
}

void PooledObject::ReturnToPool() {
    Tween::Kill(node());
    Hide();
}

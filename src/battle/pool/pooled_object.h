#pragma once

#include "engine/scene/component.h"

// Something that the object pool hands out. Deactivating it, in whatever way, hands it back.
class PooledObject : public Component {
public:
    void OnDisable() override;

    void ReturnToPool();
    void KillPool() { node().Destroy(); }
};

// The coins and gems that fly to the counters.
class UIMaterialPoolObject : public PooledObject {};

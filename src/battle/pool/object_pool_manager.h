#pragma once

#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "battle/pool/pooled_object.h"
#include "core/scene/mono_singleton.h"

// One kind of pooled object. The template's root carries a PooledObject.
struct PoolObjectConfig {
    std::string name;
    Template prefab;

    void Bind(Binder& bind) { BIND(name, prefab); }
    bool Contains(const std::string& other) const { return name == other; }
};

// Keeps idle copies of what a battle makes and discards many times a second, by the name of their kind.
class ObjectPoolManager : public MonoSingleton<ObjectPoolManager> {
public:
    static constexpr size_t M_LIMIT_POOL_A_TYPE = 20;

    void Bind(Binder& bind) override;
    void OnCreate() override;
    void OnDestroy() override;

    // A kind that is registered already gets the new template for its later copies.
    void UpdatePooledObject(const std::vector<PoolObjectConfig>& configs);

    // An active copy for the caller to parent and place; null for a kind that was never registered.
    PooledObject* GetObject(const std::string& name);
    template <typename T>
    T* GetObject(const std::string& name) {
        return dynamic_cast<T*>(GetObject(name));
    }
    void AddObject(const std::string& name, PooledObject* object);

    // Read by the tests alone, which see through it how many idle copies a kind keeps.
    size_t idleCount(const std::string& name) const;

private:
    int IndexOf(const std::string& name) const;
    // When the game quits, and when the pool itself goes.
    void KillPoolObjects(std::string_view occasion);

    // The scene's unused pooler transform (`m_pooler`), the name of the last request (`m_currentNameObject`) and a
    // by-name Contains are not kept: the template look-up takes the name it is given, and IndexOf answers whether a
    // kind is registered.
    std::vector<PoolObjectConfig> m_prefabs;
    std::map<std::string, std::deque<Ref<PooledObject>>> objects;
};

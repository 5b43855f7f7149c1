/*
 * Lends out copies of registered templates and takes them back for reuse. GetObject hands out the
 * longest idle copy of a kind and instantiates the template only when none is left; a deactivated
 * copy comes back through its OnDisable into AddObject. A copy in use is not tracked here.
 */
#include "battle/pool/object_pool_manager.h"

#include <algorithm>

#include "engine/app/application.h"
#include "engine/base/log.h"

REGISTER_COMPONENT(ObjectPoolManager);

void ObjectPoolManager::Bind(Binder& bind) {
    BIND(m_prefabs);
}

void ObjectPoolManager::OnCreate() {
    Listen(Application::quitEvent, [this] { KillPoolObjects("OnApplicationQuit"); });
}

void ObjectPoolManager::OnDestroy() {
    KillPoolObjects("OnDestroy");
}

void ObjectPoolManager::UpdatePooledObject(const std::vector<PoolObjectConfig>& configs) {
    for (const PoolObjectConfig& config : configs) {
        if (const int index = IndexOf(config.name); index >= 0) {
            // Idle copies of the old template stay queued and are handed out before the new one is
            // instantiated.
            m_prefabs[index] = config;
        } else {
            m_prefabs.push_back(config);
        }
    }
}

PooledObject* ObjectPoolManager::GetObject(const std::string& name) {
    if (const auto queue = objects.find(name); queue != objects.end()) {
        auto& idle = queue->second;
        while (!idle.empty()) {
            PooledObject* copy = idle.front();
            idle.pop_front();
            // A copy can be destroyed while it waits; its entry is dropped and the next one tried.
            if (!copy || copy->node().doomed()) continue;
            copy->Show();
            return copy;
        }
    }

    const int index = IndexOf(name);
    if (index < 0) {
        Log::Error("ObjectPoolManager - no kind is registered as \"{}\"", name);
        return nullptr;
    }
    Node& copy = m_prefabs[index].prefab.Instantiate(node());
    // PooledObject::OnDisable queues a copy under its node's name, so this must be the name it is
    // asked for by.
    copy.SetName(name);
    return copy.Get<PooledObject>();
}

void ObjectPoolManager::AddObject(const std::string& name, PooledObject* object) {
    if (!object) return;
    // Deactivating a copy that is still out has already brought it here; queued twice, it would later be handed to
    // two users at once.
    object->Hide();
    auto& idle = objects[name];
    if (std::ranges::find(idle, object, &Ref<PooledObject>::get) != idle.end()) return;
    // Tested before the append: with 20 idle a copy still joins as the 21st, and the next is
    // destroyed.
    if (idle.size() > M_LIMIT_POOL_A_TYPE) {
        object->KillPool();
    } else {
        idle.emplace_back(object);
    }
}

size_t ObjectPoolManager::idleCount(const std::string& name) const {
    const auto idle = objects.find(name);
    return idle == objects.end() ? 0 : idle->second.size();
}

int ObjectPoolManager::IndexOf(const std::string& name) const {
    const auto match = std::ranges::find_if(m_prefabs, [&](const auto& config) { return config.Contains(name); });
    return match == m_prefabs.end() ? -1 : static_cast<int>(match - m_prefabs.begin());
}

void ObjectPoolManager::KillPoolObjects(std::string_view occasion) {
    // Quitting empties the map, so a later OnDestroy stops here unless a copy has come back since.
    if (objects.empty()) return;
    Log::Info("ObjectPoolManager - {}", occasion);
    for (auto& [name, idle] : objects) {
        while (!idle.empty()) {
            PooledObject* copy = idle.front();
            idle.pop_front();
            if (copy) copy->KillPool();
        }
    }
    objects.clear();
}

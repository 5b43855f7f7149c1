#pragma once

#include <string>
#include <string_view>

#include "engine/base/log.h"
#include "engine/base/restart.h"
#include "engine/scene/component.h"
#include "engine/scene/scene.h"

// The base of a component with one instance, found in the scene or created on first use and kept across scenes.
// A class that overrides OnEnable or OnDisable calls this one's too.
template <class T>
class MonoSingleton : public Component {
public:
    // None while the component is disabled, so that nothing brings it back as the game shuts down.
    static T* instance() {
        if (m_disposed == Restart::generation()) return nullptr;
        if (!m_instance) FindOrCreate();
        return m_instance;
    }

    void OnEnable() override { m_disposed.reset(); }
    void OnDisable() override { m_disposed = Restart::generation(); }

private:
    static void FindOrCreate() {
        const std::vector<T*> found = Scene::root().GetAllInChildren<T>();
        m_instance = found.empty() ? nullptr : found.front();
        if (found.size() > 1) {
            Log::Error(
                "[MonoSingleton] Something went really wrong  - there should never be more than 1 singleton! "
                "Reopenning the scene might fix it.");
        } else if (found.empty()) {
            Node& node = Scene::root().CreateChild("");
            m_instance = node.Add<T>();
            node.SetName("(singleton) " + TypeName());
            node.KeepAcrossScenes();
            Log::Info(
                "[Singleton] An instance of {} is needed in the scene, so '{}' was created to survive scene loads.",
                TypeName(), node.name());
        } else {
            KeepWithItsTree(m_instance->node());
            Log::Info("[Singleton] Using instance already created: {}", m_instance->node().name());
        }
    }

    // Keeping a node lifts it to the top of the tree, which would tear a nested one out of its place and draw order.
    static void KeepWithItsTree(Node& node) {
        if (node.parent() == &Scene::root()) node.KeepAcrossScenes();
    }

    static std::string TypeName() {
        const std::string_view signature = __PRETTY_FUNCTION__;
        const size_t start = signature.find("T = ") + 4;
        return std::string(signature.substr(start, signature.find_first_of(";]", start) - start));
    }

    static inline Ref<T> m_instance;
    // The run in which the component was last disabled: a flag alone, set as the last game's scene went down, would
    // leave a game started anew without its instance.
    static inline std::optional<uint32_t> m_disposed;
};

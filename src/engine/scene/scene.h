#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/node.h"

// The points of a frame at which the engine's systems run, in order. Starts and updates follow Input; routines
// and tweens come before Animation, late updates and the deferred destruction before Layout.
enum class FramePhase { Input, Animation, Physics, Layout, End };

// `const FrameHook hook{FramePhase::Layout, [] { ... }};` runs the function in every frame.
struct FrameHook {
    FrameHook(FramePhase phase, void (*run)());
};

// The one tree of nodes, and the frame that drives it.
class Scene {
public:
    static Node& root();

    // Runs one frame that took this long.
    static void Step(double realSeconds);

    // Reads a scene's layout ahead of time, so that loading it is quick and cannot fail.
    static void Prepare(std::string_view layout);
    // At the start of the next frame, replaces all that is not kept across scenes.
    static void Load(std::string layout);
    static void LoadNow(std::string layout);
    static void Reload() { Load(name()); }
    static const std::string& name();

    // Destroys everything, and ends all routines and tweens.
    static void Clear();

    // Runs the function at the start of the next frame.
    static void Post(std::function<void()> action);

    // Among the nodes that are active in the scene.
    static Node* FindByName(std::string_view name);
    static Node* FindByTag(std::string_view tag);

    // Also on inactive nodes. It walks the whole tree, so keep the result.
    template <typename T>
    static T* Find() {
        return root().GetInChildren<T>();
    }

private:
    friend class Component;
    friend class Node;

    static void Schedule(Component& component);
    static void DestroyAtFrameEnd(Node& node);
    static void Bury(std::shared_ptr<Object> object);

    static void RunStarts();
    static void RunUpdates(void (Component::*update)());
    static void RunDestruction();
};

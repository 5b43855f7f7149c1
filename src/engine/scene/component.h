#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/base/event.h"
#include "engine/routine/routine.h"
#include "engine/scene/binder.h"
#include "engine/scene/node.h"

struct ComponentType;

// Behaviour on a node. Its constructor must have no effects: layouts keep one copy that never enters a scene.
class Component : public Object {
public:
    // Names the fields that layouts fill and clones copy, and the actions that they and messages may call.
    virtual void Bind(Binder&) {}

    // Once, when the node first is active in the scene.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    // Once, before the first update, when all that was made with it has been created.
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    // After the frame's routines and tweens.
    virtual void OnLateUpdate() {}
    virtual void OnDisable() {}
    // Only for a component that was created.
    virtual void OnDestroy() {}
    // For a component with ROLE_OUTLIVES_PARENTS: an ancestor of its node is about to be destroyed, and the node may
    // still move out of that tree.
    virtual void OnAncestorDestroyed() {}

    // The node's size changed; one of its children came, went, moved in the order, or changed activity or size.
    virtual void OnResized() {}
    virtual void OnChildrenChanged() {}

    Node& node() const { return *m_node; }
    void Show() { m_node->Show(); }
    void Hide() { m_node->Hide(); }
    void SetActive(bool active) { m_node->SetActive(active); }

    // A disabled component gets no updates, but its routines go on.
    bool enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    bool activeAndEnabled() const { return m_live; }
    bool created() const { return m_created; }

    // Disables and destroys this component alone, at once.
    void Remove();

    // Calls a bound action, and tells whether there is one of that name.
    bool Call(std::string_view action, const std::any& argument = {});

    // The handler is a method of this class or any function, and takes the whole payload or nothing. The
    // subscription lasts until this component is destroyed, or in the second form until it is next disabled.
    template <typename... Args, typename Handler>
    Subscription Listen(Event<Args...>& event, Handler handler) {
        return Keep(event.Subscribe(Guard(std::move(handler))), false);
    }
    template <typename... Args, typename Handler>
    Subscription ListenWhileEnabled(Event<Args...>& event, Handler handler) {
        return Keep(event.Subscribe(Guard(std::move(handler))), true);
    }
    // Ends every subscription of this component to the event: a handler has nothing to compare it by, so the latest
    // of them cannot be told from the others.
    template <typename... Args>
    void StopListening(Event<Args...>& event) {
        StopListening(event.list());
    }

    // Wraps a method or function as a callback that does nothing once this component is destroyed, even in a delivery
    // begun before it was: its null handles would throw. Callbacks that capture `this` and are handed on use it.
    template <typename Function>
    auto Guard(Function function) {
        return [self = Ref<Component>(this), function = std::move(function)]<typename... Args>(Args&&... args) mutable
            requires std::is_invocable_v<Function&, Args...>
        {
            if (self) function(std::forward<Args>(args)...);
        };
    }
    template <typename Class, typename Result, typename... Params>
    auto Guard(Result (Class::*method)(Params...)) {
        return Guard([self = static_cast<Class*>(this), method](Params... args) { (self->*method)(args...); });
    }

    // Runs the routine at once to its first wait. It ends when the node is deactivated or destroyed, and does not
    // begin on an inactive node.
    RoutineHandle StartRoutine(Routine routine);
    RoutineHandle After(double seconds, std::function<void()> action);
    void StopAllRoutines();

    uint32_t roles() const { return m_roles; }

    static constexpr uint32_t ROLE_OUTLIVES_PARENTS = 1u << 31;
    // A component that catches the pointer, and one that orders, deafens or clips what does: their changes are
    // counted in Node::hitShapeChanges. The second's subtree is all it has a say in, so that its node's own moves
    // and activity count only where they carry a component of the first along.
    static constexpr uint32_t ROLE_SHAPES_HITS = 1u << 30;
    static constexpr uint32_t ROLE_ORDERS_HITS = 1u << 29;

protected:
    // The engine's tree walks mark the components they look for with a bit, to spare a cast on every node.
    // Call it from the constructor.
    void AddRole(uint32_t role) { m_roles |= role; }

private:
    friend class Cloner;
    friend class LayoutBuilder;
    friend class Node;
    friend class Scene;
    friend struct ComponentType;

    struct Listening {
        Subscription subscription;
        bool endsOnDisable;
    };

    void Sync();
    void Finish();
    void Release();
    Subscription Keep(Subscription subscription, bool endsOnDisable);
    void StopListening(const Subscription::List* list);
    template <typename Predicate>
    void EndSubscriptions(Predicate ends);

    Node* m_node = nullptr;
    std::shared_ptr<Node> m_heldNode;
    const ComponentType* m_type = nullptr;
    std::vector<Listening> m_listening;
    std::vector<RoutineHandle> m_routines;
    uint32_t m_roles = 0;
    bool m_enabled = true;
    bool m_created = false;
    bool m_live = false;
    bool m_started = false;
    bool m_scheduled = false;
    bool m_finished = false;
};

// What the engine knows of a component class.
struct ComponentType {
    std::shared_ptr<Component> (*construct)();
    bool updates;

    template <typename T>
    static const ComponentType& Of() {
        using Inherited = void (Component::*)();
        constexpr bool IDLE = requires {
            requires std::is_same_v<decltype(&T::OnUpdate), Inherited>;
            requires std::is_same_v<decltype(&T::OnLateUpdate), Inherited>;
        };
        static constexpr ComponentType TYPE{Constructor<T>(), !IDLE};
        return TYPE;
    }

    template <typename T, typename... Args>
    static std::shared_ptr<Component> Make(Args&&... args) {
        std::shared_ptr<Component> component(static_cast<Component*>(new T(std::forward<Args>(args)...)));
        component->m_type = &Of<T>();
        return component;
    }

    // Null when no class is registered under the name.
    static const ComponentType* Find(std::string_view name);
    static bool Register(std::string_view name, const ComponentType& type);

    // The component names that a layout element stands for; empty when it is no such tag.
    static std::string_view FindTag(std::string_view tag);
    static bool RegisterTag(std::string_view tag, std::string_view components);

private:
    template <typename T>
    static constexpr auto Constructor() -> std::shared_ptr<Component> (*)() {
        if constexpr (std::is_default_constructible_v<T>) return &Make<T>;
        return nullptr;
    }
};

template <typename T, typename... Args>
T& Node::Add(Args&&... args) {
    const std::shared_ptr<Component> component = ComponentType::Make<T>(std::forward<Args>(args)...);
    Attach(component);
    return static_cast<T&>(*component);
}

// In the class's .cpp file: lets layouts say component="Class".
#define REGISTER_COMPONENT(Class) \
    [[maybe_unused]] static const bool registered##Class = ComponentType::Register(#Class, ComponentType::Of<Class>())

// REGISTER_TAG("label", Label) lets layouts say <label/> for a node with that component, or with several.
#define REGISTER_TAG(tag, First, ...) \
    [[maybe_unused]] static const bool tagged##First = ComponentType::RegisterTag(tag, #First " " #__VA_ARGS__)

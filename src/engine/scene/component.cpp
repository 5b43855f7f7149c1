#include "engine/scene/component.h"

#include <map>

#include "engine/scene/scene.h"

namespace {

std::map<std::string_view, const ComponentType*>& Types() {
    static std::map<std::string_view, const ComponentType*> types;
    return types;
}

std::map<std::string_view, std::string_view>& Tags() {
    static std::map<std::string_view, std::string_view> tags;
    return tags;
}

Routine RunAfter(double seconds, std::function<void()> action) {
    co_await Seconds(seconds);
    action();
}

}  // namespace

const ComponentType* ComponentType::Find(std::string_view name) {
    const auto entry = Types().find(name);
    return entry == Types().end() ? nullptr : entry->second;
}

bool ComponentType::Register(std::string_view name, const ComponentType& type) {
    return Types().emplace(name, &type).second;
}

std::string_view ComponentType::FindTag(std::string_view tag) {
    const auto entry = Tags().find(tag);
    return entry == Tags().end() ? std::string_view() : entry->second;
}

bool ComponentType::RegisterTag(std::string_view tag, std::string_view components) {
    return Tags().emplace(tag, components).second;
}

template <typename Predicate>
void Component::EndSubscriptions(Predicate ends) {
    std::erase_if(m_listening, [&](Listening& entry) {
        if (ends(entry)) entry.subscription.End();
        return entry.subscription.ended();
    });
}

void Component::SetEnabled(bool enabled) {
    if (enabled != m_enabled && m_roles & ROLE_ORDERS_HITS && m_node->activeInScene()) Node::CountHitShapeChange();
    m_enabled = enabled;
    if (m_created) Sync();
}

// Brings the component in line with its node. Every step may change the node again, so each looks afresh.
void Component::Sync() {
    if (!m_node->activeInScene()) StopAllRoutines();
    if (!m_created && !m_finished && m_node->activeInScene()) {
        m_created = true;
        OnCreate();
    }
    const bool live = m_enabled && !m_finished && m_node->activeInScene();
    // Enabled again, a component would run OnEnable a second time and subscribe its handlers twice.
    if (live == m_live) return;
    m_live = live;
    if (m_roles & ROLE_SHAPES_HITS) Node::CountHitShapeChange();
    if (live) {
        Scene::Schedule(*this);
        OnEnable();
    } else {
        EndSubscriptions([](const Listening& entry) { return entry.endsOnDisable; });
        OnDisable();
    }
}

void Component::Finish() {
    // Finished twice, a component would run OnDestroy a second time and hand back what it handed back already.
    if (m_finished) return;
    m_finished = true;
    Sync();
    if (m_created) OnDestroy();
}

void Component::Release() {
    // Released twice, it would be buried a second time and take a new hold on a node that is gone.
    if (destroyed()) return;
    m_finished = true;
    StopAllRoutines();
    EndSubscriptions([](const Listening&) { return true; });
    MarkDestroyed();
    m_heldNode = Hold(*m_node);
    Scene::Bury(shared_from_this());
}

void Component::Remove() {
    if (m_roles & ROLE_ORDERS_HITS && m_node->activeInScene()) Node::CountHitShapeChange();
    Finish();
    Release();
    std::erase_if(m_node->m_components, [this](const auto& component) { return component.get() == this; });
    m_node->RefreshRoles();
}

bool Component::Call(std::string_view action, const std::any& argument) {
    const Binder::Invoker invoke = Binder::Of(*this).FindAction(action);
    if (invoke) invoke(*this, argument);
    return invoke != nullptr;
}

Subscription Component::Keep(Subscription subscription, bool endsOnDisable) {
    if (m_listening.size() == m_listening.capacity()) EndSubscriptions([](const Listening&) { return false; });
    m_listening.push_back({subscription, endsOnDisable});
    return subscription;
}

void Component::StopListening(const Subscription::List* list) {
    EndSubscriptions([list](const Listening& entry) { return entry.subscription.BelongsTo(list); });
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // Started on an ended or sleeping component, a routine would run while its screen is gone or hidden, and its
    // disabling, which stops routines, has passed already.
    if (m_finished || !m_node->activeInScene()) return {};
    std::erase_if(m_routines, [](const RoutineHandle& handle) { return !handle.running(); });

    // It is listed before it runs, so that it can be stopped from inside its own first step.
    const RoutineHandle handle = Routines::Prepare(std::move(routine));
    m_routines.push_back(handle);
    Routines::Begin(handle);
    return handle;
}

RoutineHandle Component::After(double seconds, std::function<void()> action) {
    return StartRoutine(RunAfter(seconds, std::move(action)));
}

void Component::StopAllRoutines() {
    for (const RoutineHandle& handle : m_routines) handle.Stop();
    m_routines.clear();
}

/*
 * Holds the one tree of nodes together with queues of pending work, and runs a frame over them in
 * a fixed order. Nodes and components enter the queues through Schedule, DestroyAtFrameEnd and
 * Bury, and Step drains them at set points between the hooks of the engine's systems. The
 * starting, updating and doomed queues hold handles, so an object destroyed while it waits reads
 * as null and is passed over. A scene asked for with Load waits until the next Step.
 */
#include "engine/scene/scene.h"

#include <optional>

#include "engine/scene/component.h"
#include "engine/scene/layouts.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"

namespace {

struct State {
    std::shared_ptr<Node> root;
    std::string name;
    std::optional<std::string> nextScene;
    std::vector<std::pair<FramePhase, void (*)()>> hooks;
    std::vector<std::function<void()>> posted;
    std::vector<Ref<Component>> starting;
    std::vector<Ref<Component>> updating;
    std::vector<Ref<Node>> doomed;
    std::vector<std::shared_ptr<Object>> graveyard;
};

// Never destructed: at exit, components must not outlive the other statics that they refer to.
State& GetState() {
    // Made on first use, so a FrameHook built during static initialisation can register whatever
    // the order of the files.
    static State& state = *new State;
    return state;
}

void RunHooks(FramePhase phase) {
    for (const auto& [hookPhase, run] : GetState().hooks) {
        if (hookPhase == phase) run();
    }
}

template <typename Predicate>
Node* FindActive(Node& node, Predicate matches) {
    if (!node.activeInScene()) return nullptr;
    if (matches(node)) return &node;
    for (const auto& child : node.children()) {
        if (Node* match = FindActive(*child, matches)) return match;
    }
    return nullptr;
}

}  // namespace

FrameHook::FrameHook(FramePhase phase, void (*run)()) {
    GetState().hooks.emplace_back(phase, run);
}

Node& Scene::root() {
    std::shared_ptr<Node>& root = GetState().root;
    if (!root) {
        root = std::make_shared<Node>();
        root->m_activeInScene = true;
    }
    return *root;
}

void Scene::Step(double realSeconds) {
    State& state = GetState();

    // Input comes between two frames and counts as part of the former, so that one is wound up again.
    RunDestruction();
    RunHooks(FramePhase::Layout);

    Time::Advance(realSeconds);
    // The request is taken out before loading, so a Load made meanwhile stays for the next frame.
    if (auto next = std::exchange(state.nextScene, std::nullopt)) LoadNow(*next);
    RunStarts();
    // Swapped out first: an action may post another, which then runs next frame instead of growing
    // the list being walked.
    for (const auto& action : std::exchange(state.posted, {})) action();
    RunHooks(FramePhase::Input);

    RunUpdates(&Component::OnUpdate);
    Routines::Update();
    Tween::UpdateAll(Time::delta());
    RunHooks(FramePhase::Animation);
    RunHooks(FramePhase::Physics);
    RunUpdates(&Component::OnLateUpdate);
    RunDestruction();

    // Routines that waited for the end of the frame see it laid out, and may change it once more.
    RunHooks(FramePhase::Layout);
    if (Routines::UpdateEndOfFrame()) {
        RunStarts();
        RunDestruction();
        RunHooks(FramePhase::Layout);
    }
    RunHooks(FramePhase::End);
    state.graveyard.clear();
}

void Scene::Prepare(std::string_view layout) {
    Layouts::Prototype(layout);
}

void Scene::Load(std::string layout) {
    GetState().nextScene = std::move(layout);
}

void Scene::LoadNow(std::string layout) {
    // Fetched before anything is destroyed, so a layout that fails to load leaves the present
    // scene standing.
    const Node& prototype = Layouts::Prototype(layout);
    for (const auto& child : std::vector(root().children())) {
        if (!child->keptAcrossScenes()) child->DestroyNow();
    }
    GetState().name = std::move(layout);
    prototype.Clone(root());
}

const std::string& Scene::name() {
    return GetState().name;
}

void Scene::Clear() {
    while (root().childCount() > 0) root().child(root().childCount() - 1).DestroyNow();
    Routines::StopAll();
    Tween::KillAll();

    State& state = GetState();
    state.name.clear();
    state.nextScene.reset();
    state.posted.clear();
    state.starting.clear();
    state.updating.clear();
    state.doomed.clear();
    state.graveyard.clear();
}

void Scene::Post(std::function<void()> action) {
    GetState().posted.push_back(std::move(action));
}

Node* Scene::FindByName(std::string_view name) {
    return FindActive(root(), [name](const Node& node) { return node.name() == name; });
}

Node* Scene::FindByTag(std::string_view tag) {
    return FindActive(root(), [tag](const Node& node) { return node.tag() == tag; });
}

void Scene::Schedule(Component& component) {
    if (!component.m_started) GetState().starting.emplace_back(component);
    // A component switched off and on again before the next clean-up in RunUpdates is still
    // marked, so it gets no second entry and no double update.
    if (component.m_type->updates && !std::exchange(component.m_scheduled, true)) {
        GetState().updating.emplace_back(component);
    }
}

void Scene::DestroyAtFrameEnd(Node& node) {
    GetState().doomed.emplace_back(node);
}

void Scene::Bury(std::shared_ptr<Object> object) {
    GetState().graveyard.push_back(std::move(object));
}

void Scene::RunStarts() {
    auto& starting = GetState().starting;
    // By index, with the size read anew: OnStart may schedule more components, which can move the
    // list and start in this same pass.
    for (size_t i = 0; i < starting.size(); ++i) {
        Component* component = starting[i];
        if (component && component->m_live && !std::exchange(component->m_started, true)) component->OnStart();
    }
    starting.clear();
}

void Scene::RunUpdates(void (Component::*update)()) {
    RunStarts();
    auto& updating = GetState().updating;
    // Unmarks what is no longer live, so that Schedule can list it again.
    std::erase_if(updating, [](const Ref<Component>& component) {
        if (component) component->m_scheduled = component->m_live;
        return !component || !component->m_scheduled;
    });
    // The count is fixed first: a component scheduled by an update waits for the next call. One
    // scheduled in OnUpdate thus starts below and gets its first OnLateUpdate in the same frame.
    for (size_t i = 0, count = updating.size(); i < count; ++i) {
        Component* component = updating[i];
        if (component && component->m_live && component->m_started) (component->*update)();
    }
    RunStarts();
}

void Scene::RunDestruction() {
    auto& doomed = GetState().doomed;
    // A node doomed twice, or already gone with its parent, reads as null here.
    for (size_t i = 0; i < doomed.size(); ++i) {
        if (Node* node = doomed[i]) node->DestroyNow();
    }
    doomed.clear();
}

#include "engine/routine/routine.h"

#include <vector>

#include "engine/time/time.h"

struct RoutineState {
    explicit RoutineState(Routine routine) : root(std::move(routine)) {}

    Routine root;
    // The innermost of the routines that wait for each other.
    Routine::Handle current;
    Wait::Kind kind = Wait::Kind::Frames;
    double due = 0;
    int64_t since = 0;
    const std::function<bool()>* condition = nullptr;
    bool waiting = false;
    bool ended = false;
};

namespace {

// Sums of frame times fall a hair short of whole seconds.
constexpr double TOLERANCE = 1e-6;

// Never destructed: at exit, what the routines hold may be gone already.
std::vector<std::shared_ptr<RoutineState>>& All() {
    static auto& all = *new std::vector<std::shared_ptr<RoutineState>>;
    return all;
}

double Reading(Wait::Kind kind) {
    if (kind == Wait::Kind::Frames) return static_cast<double>(Time::frame());
    return kind == Wait::Kind::RealTime ? Time::real() : Time::now();
}

void Resume(RoutineState& state) {
    state.waiting = false;
    while (!state.waiting && state.current) {
        const Routine::Handle running = state.current;
        running.resume();
        if (running.done()) state.current = running.promise().caller;
    }
    if (!state.current) state.ended = true;
}

bool IsDue(const RoutineState& state) {
    // An ended routine resumed would crash, one waiting for the frame's end would wake before it is drawn, and a
    // wait begun this frame would not wait at all.
    if (state.ended || state.kind == Wait::Kind::EndOfFrame || state.since == Time::frame()) return false;
    return state.kind == Wait::Kind::Condition ? (*state.condition)() : Reading(state.kind) + TOLERANCE >= state.due;
}

}  // namespace

void Routine::await_suspend(Handle caller) {
    promise_type& promise = m_handle.promise();
    promise.caller = caller;
    promise.state = caller.promise().state;
    promise.state->current = m_handle;
}

void Wait::await_suspend(Routine::Handle routine) {
    RoutineState& state = *routine.promise().state;
    const double now = Reading(m_kind);
    const bool follows = state.kind == m_kind && now - state.due < m_amount;
    state.due = (follows && m_kind != Kind::Frames ? state.due : now) + m_amount;
    state.kind = m_kind;
    state.since = Time::frame();
    state.condition = &m_condition;
    state.waiting = true;
}

bool RoutineHandle::running() const {
    const auto state = m_state.lock();
    return state && !state->ended;
}

void RoutineHandle::Stop() const {
    if (const auto state = m_state.lock()) state->ended = true;
}

RoutineHandle Routines::Start(Routine routine) {
    const RoutineHandle handle = Prepare(std::move(routine));
    Begin(handle);
    return handle;
}

RoutineHandle Routines::Prepare(Routine routine) {
    const auto state = std::make_shared<RoutineState>(std::move(routine));
    state->current = state->root.m_handle;
    state->current.promise().state = state.get();
    All().push_back(state);
    return RoutineHandle(state);
}

void Routines::Begin(const RoutineHandle& handle) {
    Resume(*handle.m_state.lock());
}

void Routines::Update() {
    auto& all = All();
    for (size_t i = 0; i < all.size(); ++i) {
        if (IsDue(*all[i])) Resume(*all[i]);
    }
    std::erase_if(all, [](const auto& state) { return state->ended; });
}

bool Routines::UpdateEndOfFrame() {
    auto& all = All();
    bool ran = false;
    for (size_t i = 0, count = all.size(); i < count; ++i) {
        // An ended routine resumed would crash; any other wait would be cut short.
        if (all[i]->ended || all[i]->kind != Wait::Kind::EndOfFrame) continue;
        Resume(*all[i]);
        ran = true;
    }
    return ran;
}

void Routines::StopAll() {
    All().clear();
}

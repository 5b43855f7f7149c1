#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <utility>

struct RoutineState;

// A function that waits: `co_await Seconds(1);`. It can wait for the types below, a tween, another Routine (which
// it then runs) or a RoutineHandle. Start it with Component::StartRoutine.
//
// Take parameters by value and never write a routine as a capturing lambda: references and captures are gone
// after the first wait.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        RoutineState* state = nullptr;
        Handle caller;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        // Passed on to whoever resumed it: kept here, a failing routine would end as if it had finished its work.
        void unhandled_exception() { throw; }
    };

    Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Routine& operator=(Routine&&) = delete;
    ~Routine() {
        if (m_handle) m_handle.destroy();
    }

    bool await_ready() const { return false; }
    void await_suspend(Handle caller);
    void await_resume() const {}

private:
    friend class Routines;

    explicit Routine(Handle handle) : m_handle(handle) {}

    Handle m_handle;
};

// Suspends a routine until a later frame.
class Wait {
public:
    enum class Kind { Frames, EndOfFrame, GameTime, RealTime, Condition };

    Wait(Kind kind, double amount) : m_kind(kind), m_amount(amount) {}
    explicit Wait(std::function<bool()> condition) : m_kind(Kind::Condition), m_condition(std::move(condition)) {}

    bool await_ready() const { return m_condition && m_condition(); }
    void await_suspend(Routine::Handle routine);
    void await_resume() const {}

private:
    Kind m_kind;
    double m_amount = 0;
    std::function<bool()> m_condition;
};

inline Wait Frames(int count) {
    return {Wait::Kind::Frames, static_cast<double>(count)};
}
inline Wait NextFrame() {
    return Frames(1);
}
inline Wait EndOfFrame() {
    return {Wait::Kind::EndOfFrame, 0};
}

// A timed wait that follows another counts from when that one was due, so a loop of them does not drift.
inline Wait Seconds(double seconds) {
    return {Wait::Kind::GameTime, seconds};
}
inline Wait RealSeconds(double seconds) {
    return {Wait::Kind::RealTime, seconds};
}

// Goes on at once if the condition already holds.
inline Wait Until(std::function<bool()> condition) {
    return Wait(std::move(condition));
}

// A started routine. A handle to one that has ended is harmless.
class RoutineHandle {
public:
    RoutineHandle() = default;

    bool running() const;

    // From inside the routine's own call chain, it runs on to its next wait.
    void Stop() const;

    Wait operator co_await() const {
        return Until([handle = *this] { return !handle.running(); });
    }

private:
    friend class Routines;

    explicit RoutineHandle(std::weak_ptr<RoutineState> state) : m_state(std::move(state)) {}

    std::weak_ptr<RoutineState> m_state;
};

class Routines {
public:
    // For a routine that belongs to no component and lasts until the game ends.
    static RoutineHandle Start(Routine routine);

    // The two halves of Start.
    static RoutineHandle Prepare(Routine routine);
    static void Begin(const RoutineHandle& handle);

    static void Update();
    // Tells whether any routine ran.
    static bool UpdateEndOfFrame();
    static void StopAll();
};

#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <vector>

struct TweenState {
    struct Hook {
        Ref<const Object> owner;
        Tween::Callback callback;

        // The callback runs on a copy, because it may replace itself.
        void operator()() const {
            if (callback && !owner.expired()) Tween::Callback{callback}();
        }
    };
    struct Step {
        double at;
        std::shared_ptr<TweenState> tween;
    };

    bool alive() const { return !killed && !finished && target; }
    double length() const { return delay + duration * std::max(loops, 1); }

    void Seek(double time);
    void Show(double position, bool silent);
    void Rewind();

    Ref<const Object> target;
    std::function<void(float, bool)> apply;
    std::vector<Step> steps;
    Hook onStart, onUpdate, onStep, onComplete;
    double duration = 0;
    double delay = 0;
    double elapsed = 0;
    double lastAppendedAt = 0;
    float timeScale = 1;
    int loops = 1;
    int loopsDone = 0;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool started = false;
    bool applied = false;
    bool paused = false;
    bool nested = false;
    bool finished = false;
    bool killed = false;
};

namespace {

// Sums of frame times fall a hair short of round durations.
constexpr double TOLERANCE = 1e-6;

// Never destructed: at exit, what the callbacks hold may be gone already.
std::vector<std::shared_ptr<TweenState>>& All() {
    static auto& all = *new std::vector<std::shared_ptr<TweenState>>;
    return all;
}

}  // namespace

// Moves on to a time counted from the tween's creation, through every loop on the way.
void TweenState::Seek(double time) {
    time -= delay;
    // Within its delay it has not begun; a killed one would move a target that was let go, perhaps destroyed.
    if (time + TOLERANCE < 0 || !alive()) return;
    if (!std::exchange(started, true)) onStart();

    while (alive() && time + TOLERANCE >= duration * (loopsDone + 1)) {
        Show(duration, false);
        // A step's callback may have killed it; going on would run its completion after the kill.
        if (!alive()) return;
        const bool last = ++loopsDone == loops;
        if (last) onUpdate();
        onStep();
        if (last && alive()) {
            finished = true;
            onComplete();
        }
        // An endless loop of no length would never leave this loop and hang the frame.
        if (last || duration <= 0) return;
        for (const Step& step : steps) step.tween->Rewind();
    }
    if (alive()) Show(time - duration * loopsDone, false);
    if (alive()) onUpdate();
}

// Poses the tween at a position within its present loop. A sequence on its way back calls nothing.
void TweenState::Show(double position, bool silent) {
    const bool backwards = loopType == LoopType::Yoyo && loopsDone % 2 == 1;
    float progress = duration > 0 ? static_cast<float>(position / duration) : 1;
    progress = Eased(ease, backwards ? 1 - progress : progress);
    if (apply) {
        const float lap = loopType == LoopType::Incremental ? static_cast<float>(loopsDone) : 0;
        apply(progress + lap, !std::exchange(applied, true));
    }

    const double time = ease == Ease::Linear ? (backwards ? duration - position : position) : progress * duration;
    // A step's callback may kill the sequence or destroy its target; the steps after it are then not played.
    for (size_t i = 0; i < steps.size() && !killed && target; ++i) {
        const Step& step = steps[backwards || silent ? steps.size() - 1 - i : i];
        TweenState& inner = *step.tween;
        // Shown backwards or silently, a step whose target is gone would write into the destroyed object through its
        // setter.
        if (!backwards && !silent) {
            inner.Seek(time - step.at);
        } else if (inner.target && time < step.at + inner.length() + TOLERANCE) {
            inner.Show(std::clamp(time - step.at - inner.delay, 0.0, inner.duration), true);
        }
    }
}

void TweenState::Rewind() {
    started = finished = false;
    loopsDone = 0;
    for (const Step& step : steps) step.tween->Rewind();
}

template <typename Change>
Tween Tween::With(Change change) const {
    if (const auto state = m_state.lock()) change(*state);
    return *this;
}

Tween Tween::Custom(const Object* target, float seconds, std::function<void(float, bool)> apply) {
    const auto state = std::make_shared<TweenState>();
    state->target = target;
    state->duration = seconds > 0 ? seconds : 0;
    state->apply = std::move(apply);
    All().push_back(state);
    return Tween(state);
}

Tween Tween::DelayedCall(const Object* target, float seconds, Callback callback) {
    return Custom(target, seconds, nullptr).OnComplete(target, std::move(callback));
}

Tween Tween::Sequence(const Object* target) {
    return Custom(target, 0, nullptr).Ease(::Ease::Linear);
}

Tween Tween::Insert(float at, const Tween& tween) const {
    const auto inner = tween.m_state.lock();
    return With([&](TweenState& state) {
        // A tween already gone has no state to nest; using it would dereference nothing.
        if (!inner) return;
        inner->nested = true;
        state.steps.push_back({at, inner});
        state.duration = std::max(state.duration, at + inner->length());
    });
}

Tween Tween::Append(const Tween& tween) const {
    return With([](TweenState& state) { state.lastAppendedAt = state.duration; }).Join(tween);
}

Tween Tween::Join(const Tween& tween) const {
    return With([&](TweenState& state) { Insert(static_cast<float>(state.lastAppendedAt), tween); });
}

Tween Tween::AppendInterval(float seconds) const {
    return With(
        [=](TweenState& state) { state.lastAppendedAt = std::exchange(state.duration, state.duration + seconds); });
}

Tween Tween::AppendCallback(Callback callback) const {
    return With([&](TweenState& state) { Append(DelayedCall(state.target, 0, std::move(callback))); });
}

Tween Tween::Ease(::Ease ease) const {
    return With([=](TweenState& state) { state.ease = ease; });
}

Tween Tween::Delay(float seconds) const {
    return With([=](TweenState& state) { state.delay = seconds; });
}

Tween Tween::Loops(int count, LoopType type) const {
    return With([=](TweenState& state) {
        state.loops = count == 0 ? 1 : count;
        state.loopType = type;
    });
}

Tween Tween::TimeScale(float scale) const {
    return With([=](TweenState& state) { state.timeScale = scale; });
}

Tween Tween::OnStart(const Object* owner, Callback callback) const {
    return With([&](TweenState& state) { state.onStart = {owner, std::move(callback)}; });
}

Tween Tween::OnUpdate(const Object* owner, Callback callback) const {
    return With([&](TweenState& state) { state.onUpdate = {owner, std::move(callback)}; });
}

Tween Tween::OnStepComplete(const Object* owner, Callback callback) const {
    return With([&](TweenState& state) { state.onStep = {owner, std::move(callback)}; });
}

Tween Tween::OnComplete(const Object* owner, Callback callback) const {
    return With([&](TweenState& state) { state.onComplete = {owner, std::move(callback)}; });
}

bool Tween::active() const {
    const auto state = m_state.lock();
    return state && state->alive();
}

bool Tween::playing() const {
    return active() && !m_state.lock()->paused;
}

float Tween::elapsed() const {
    const auto state = m_state.lock();
    return state ? static_cast<float>(std::max(0.0, state->elapsed - state->delay)) : 0;
}

void Tween::Pause() const {
    With([](TweenState& state) { state.paused = true; });
}

void Tween::Play() const {
    With([](TweenState& state) { state.paused = false; });
}

void Tween::Kill() const {
    With([](TweenState& state) { state.killed = true; });
}

void Tween::Complete() const {
    With([](TweenState& state) {
        // From a callback of its last loop it is completing already: killing it here would drop the completion
        // that is about to run.
        if (state.loopsDone == state.loops) return;
        if (state.loops > 0) state.Seek(state.length());
        state.killed = true;
    });
}

void Tween::Kill(const Object* target, bool complete) {
    const auto* node = dynamic_cast<const Node*>(target);
    const auto matches = [&](const Object* other) {
        const auto isOther = [other](const auto& component) { return component.get() == other; };
        return other == target || (node && std::ranges::any_of(node->components(), isOther));
    };
    auto& all = All();
    for (size_t i = 0, count = all.size(); i < count; ++i) {
        // A step belongs to its sequence: killed alone, it would leave the sequence playing with a hole in it.
        if (all[i]->nested || !matches(all[i]->target)) continue;
        complete ? Tween(all[i]).Complete() : Tween(all[i]).Kill();
    }
}

void Tween::KillAll() {
    All().clear();
}

// Tweens made by a callback wait for the next frame.
void Tween::UpdateAll(float seconds) {
    auto& all = All();
    for (size_t i = 0, count = all.size(); i < count; ++i) {
        TweenState& state = *all[i];
        // A step is advanced by its sequence and would else move twice a frame; a paused or stopped one would run
        // its update callback every frame without moving.
        if (state.nested || state.paused || (state.timeScale <= 0 && state.length() > 0)) continue;
        state.elapsed += static_cast<double>(seconds) * state.timeScale;
        state.Seek(state.elapsed);
    }
    std::erase_if(all, [](const auto& state) { return state->nested || !state->alive(); });
}

size_t Tween::count() {
    return All().size();
}

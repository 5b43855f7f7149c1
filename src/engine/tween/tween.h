#pragma once

#include <functional>
#include <memory>

#include "engine/base/geometry.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/tween/ease.h"

struct TweenState;

enum class LoopType { Restart, Yoyo, Incremental };

// A handle to a value that changes over game time. A tween takes its start value when it first runs, after its
// delay; it eases OutQuad unless told otherwise, goes on while its target is inactive and dies with it.
// A handle to one that has ended is harmless, and so is a null target.
class Tween {
public:
    using Callback = std::function<void()>;

    Tween() = default;

    // In the world, from the parent's pivot, and from the anchors.
    static Tween Move(NodeArg node, Vec2 to, float seconds);
    static Tween MoveX(NodeArg node, float to, float seconds);
    static Tween MoveY(NodeArg node, float to, float seconds);
    static Tween LocalMove(NodeArg node, Vec2 to, float seconds);
    static Tween LocalMoveX(NodeArg node, float to, float seconds);
    static Tween LocalMoveY(NodeArg node, float to, float seconds);
    static Tween AnchorPos(NodeArg node, Vec2 to, float seconds);
    static Tween AnchorPosX(NodeArg node, float to, float seconds);
    static Tween AnchorPosY(NodeArg node, float to, float seconds);

    static Tween Scale(NodeArg node, Vec2 to, float seconds);
    static Tween Scale(NodeArg node, float to, float seconds) { return Scale(node, Vec2{to}, seconds); }
    static Tween ScaleX(NodeArg node, float to, float seconds);
    static Tween ScaleY(NodeArg node, float to, float seconds);
    // Through every degree between, so 360 is a whole turn.
    static Tween Rotate(NodeArg node, float toDegrees, float seconds);
    static Tween SizeDelta(NodeArg node, Vec2 to, float seconds);
    static Tween Offsets(NodeArg node, Vec2 toMin, Vec2 toMax, float seconds);

    // These swing out and end where they began. Vibrato is swings a second; elasticity is the share of a punch
    // that swings back past the start.
    static Tween PunchScale(NodeArg node, Vec2 punch, float seconds, int vibrato = 10, float elasticity = 1);
    static Tween PunchPosition(NodeArg node, Vec2 punch, float seconds, int vibrato = 10, float elasticity = 1);
    static Tween PunchRotation(NodeArg node, float punch, float seconds, int vibrato = 10, float elasticity = 1);
    static Tween ShakePosition(NodeArg node, float seconds, Vec2 strength, int vibrato = 10);
    static Tween ShakeScale(NodeArg node, float seconds, Vec2 strength, int vibrato = 10);
    static Tween ShakeRotation(NodeArg node, float seconds, float strength, int vibrato = 10);

    // To a place in the world, or from the parent's pivot, in arcs of the given height.
    static Tween Jump(NodeArg node, Vec2 to, float height, int jumps, float seconds);
    static Tween LocalJump(NodeArg node, Vec2 to, float height, int jumps, float seconds);

    // For a pointer or handle to any component with alpha(), color() or fill() and the matching setter.
    template <typename Pointer>
    static Tween Fade(const Pointer& target, float to, float seconds) {
        auto* on = Address(target);
        return To<float>(on, [on] { return on->alpha(); }, [on](float value) { on->SetAlpha(value); }, to, seconds);
    }
    template <typename Pointer>
    static Tween Tint(const Pointer& target, Color to, float seconds) {
        auto* on = Address(target);
        return To<Color>(on, [on] { return on->color(); }, [on](Color value) { on->SetColor(value); }, to, seconds);
    }
    template <typename Pointer>
    static Tween Fill(const Pointer& target, float to, float seconds) {
        auto* on = Address(target);
        return To<float>(on, [on] { return on->fill(); }, [on](float value) { on->SetFill(value); }, to, seconds);
    }

    // Any float, double, Vec2 or Color.
    template <typename T, typename Getter, typename Setter>
    static Tween To(const Object* target, Getter get, Setter set, T to, float seconds) {
        return Custom(target, seconds, [get, set, to, from = T{}](float progress, bool first) mutable {
            if (first) from = get();
            set(progress == 1 ? to : from + (to - from) * progress);
        });
    }
    template <typename T, typename Setter>
    static Tween Value(const Object* target, T from, std::type_identity_t<T> to, float seconds, Setter set) {
        return To<T>(target, [from] { return from; }, std::move(set), to, seconds);
    }
    static Tween Custom(const Object* target, float seconds, std::function<void(float progress, bool first)> apply);
    static Tween DelayedCall(const Object* target, float seconds, Callback callback);

    // A sequence takes over the tweens put into it. Join starts one together with the one appended last.
    static Tween Sequence(const Object* target);
    Tween Append(const Tween& tween) const;
    Tween Join(const Tween& tween) const;
    Tween Insert(float at, const Tween& tween) const;
    Tween AppendInterval(float seconds) const;
    Tween AppendCallback(Callback callback) const;

    Tween Ease(::Ease ease) const;
    Tween Delay(float seconds) const;
    // -1 for ever.
    Tween Loops(int count, LoopType type = LoopType::Restart) const;
    // 0 freezes it.
    Tween TimeScale(float scale) const;

    // A callback is dropped once its owner, usually `this`, is destroyed.
    Tween OnStart(const Object* owner, Callback callback) const;
    Tween OnUpdate(const Object* owner, Callback callback) const;
    Tween OnStepComplete(const Object* owner, Callback callback) const;
    Tween OnComplete(const Object* owner, Callback callback) const;

    // Neither complete nor killed.
    bool active() const;
    bool playing() const;
    float elapsed() const;
    void Pause() const;
    void Play() const;
    void Kill() const;
    // Jumps to the end, callbacks included.
    void Complete() const;

    // Waits until it is complete or killed.
    Wait operator co_await() const {
        return Until([tween = *this] { return !tween.active(); });
    }

    // For a node, also the tweens of its components.
    static void Kill(const Object* target, bool complete = false);
    static void Kill(const Object& target, bool complete = false) { Kill(&target, complete); }
    static void KillAll();
    static void UpdateAll(float seconds);
    static size_t count();

private:
    explicit Tween(std::weak_ptr<TweenState> state) : m_state(std::move(state)) {}

    template <typename Change>
    Tween With(Change change) const;

    template <typename T>
    static T* Address(T* target) {
        return target;
    }
    template <typename T>
    static T* Address(const Ref<T>& target) {
        return target.get();
    }

    std::weak_ptr<TweenState> m_state;
};

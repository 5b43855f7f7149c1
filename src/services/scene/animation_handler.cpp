/*
 * Turns an Animator's state changes into clips on a skeleton, with the state's layer serving as
 * the animation track. StateMachineHandler listens to both Animator events and passes them on;
 * AnimationHandler looks the state up by name, starts one of its clips, by way of a bridging clip
 * if one fits, then relays the message to an optional node. A state without an entry plays and
 * sends nothing, yet entering it still clears triggers.
 */
#include "services/scene/animation_handler.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/animation/animator.h"
#include "engine/random/random.h"
#include "engine/skeleton/skeleton.h"

REGISTER_COMPONENT(AnimationHandler);
REGISTER_COMPONENT(StateMachineHandler);

namespace {

constexpr float LAYER_FADE_SECONDS = 0.1f;

}  // namespace

void AnimationHandler::Bind(Binder& bind) {
    BIND(m_skeleton, m_statesAndAnimations, m_stateTransitions);
    BIND_OPTIONAL(m_stateEnter, m_stateExit);
}

// The state machine names its states as they are, so no hash (`StringToHash`) stands between a state and its entry.
const AnimationHandler::StateNameToAnimationReference* AnimationHandler::FindState(const std::string& state) const {
    const auto found = std::ranges::find(m_statesAndAnimations, state, &StateNameToAnimationReference::stateName);
    return found == m_statesAndAnimations.end() ? nullptr : &*found;
}

void AnimationHandler::OnStateEnter(const std::string& state, int layer) {
    const StateNameToAnimationReference* entry = FindState(state);
    if (!entry) return;
    if (!entry->animations.empty()) {
        const int pick = Random::Range(0, static_cast<int>(entry->animations.size()));
        PlayNewAnimation(entry->animations[pick], layer, entry->loop, entry->mixTime);
    } else if (layer != 0) {
        // A listed state without clips empties an upper layer with a 0.1 s fade; on layer 0 the
        // running clip is left as it is.
        m_skeleton->AddEmptyAnimation(layer, LAYER_FADE_SECONDS);
    }
    if (m_stateEnter) m_stateEnter->SendMessage("OnStateEnter", state);
}

void AnimationHandler::OnStateExit(const std::string& state, int) {
    if (FindState(state) && m_stateExit) m_stateExit->SendMessage("OnStateExit", state);
}

void AnimationHandler::PlayNewAnimation(const std::string& target, int track, bool loop, float mixTime) {
    const std::string_view current = m_skeleton->animationName(track);
    for (const AnimationTransition& bridge : m_stateTransitions) {
        // The first bridge that fits wins, and an empty track takes none. With from "run", to
        // "idle" and transition "stop", asking for "idle" during "run" plays "stop" once and
        // queues "idle"; mixTime is not used then.
        if (current.empty() || bridge.from != current || bridge.to != target) continue;
        m_skeleton->SetAnimation(track, bridge.transition, false);
        m_skeleton->AddAnimation(track, target, loop);
        return;
    }
    const Skeleton::Entry entry = m_skeleton->SetAnimation(track, target, loop);
    // A mix time within a float's rounding of 0 counts as none.
    if (std::abs(mixTime) >= 8 * std::numeric_limits<float>::epsilon()) entry->mixDuration = mixTime;
}

void AnimationHandler::SetFlip(float horizontal) {
    // Zero keeps the last facing, so a figure that stops does not turn.
    if (horizontal != 0) m_skeleton->flipX = horizontal < 0;
}

void StateMachineHandler::Bind(Binder& bind) {
    BIND(m_animator, m_ignoreTriggerAutoClear, m_animationHandler);
}

void StateMachineHandler::OnCreate() {
    Listen(m_animator->stateEnterEvent, &StateMachineHandler::OnStateEnter);
    Listen(m_animator->stateExitEvent,
           [this](const std::string& state, int layer) { m_animationHandler->OnStateExit(state, layer); });
}

void StateMachineHandler::OnStateEnter(const std::string& state, int layer) {
    m_animationHandler->OnStateEnter(state, layer);
    // The loop walks a copy, since resetting a trigger may change the set itself.
    for (const std::string& trigger : std::set(m_animator->triggers())) {
        if (std::ranges::count(m_ignoreTriggerAutoClear, trigger) == 0) m_animator->ResetTrigger(trigger);
    }
}

/*
 * Tracks the current state name of each layer and tells listeners of changes; outside code sets
 * triggers, and the update spends them on transitions in listed order.
 */
#include "engine/animation/animator.h"

REGISTER_COMPONENT(Animator);

void Animator::OnStart() {
    for (int layer = 0; std::cmp_less(layer, m_entryStates.size()); ++layer) {
        if (m_current[layer].empty()) Play(m_entryStates[layer], layer);
    }
}

void Animator::OnUpdate() {
    for (const Transition& transition : m_transitions) {
        const bool applies = transition.from.empty() || transition.from == m_current[transition.layer];
        // Only a transition that fits the current state erases its trigger; otherwise it stays
        // set.
        if (applies && m_triggers.erase(transition.trigger)) Play(transition.to, transition.layer);
    }
}

void Animator::Play(const std::string& state, int layer) {
    const std::string left = std::exchange(m_current[layer], state);
    if (!left.empty()) stateExitEvent.Raise(left, layer);
    stateEnterEvent.Raise(state, layer);
}

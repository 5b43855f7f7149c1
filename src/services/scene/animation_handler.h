#pragma once

#include "engine/scene/component.h"

class Animator;
class Skeleton;

// Plays a skeleton's animations for the states of a state machine, with an optional clip between two of them.
class AnimationHandler : public Component {
public:
    void Bind(Binder& bind) override;

    // States come by name, as the engine's state machine raises them: it keeps no name hashes, so there is none to
    // take here and no `StringToHash` to make one.
    void OnStateEnter(const std::string& state, int layer);
    void OnStateExit(const std::string& state, int layer);
    // Faces right for a positive value and left for a negative one.
    void SetFlip(float horizontal);

private:
    struct StateNameToAnimationReference {
        std::string stateName;
        // One of them is picked at random.
        std::vector<std::string> animations;
        bool loop = false;
        float mixTime = 0;

        void Bind(Binder& bind) { BIND(stateName, animations, loop, mixTime); }
    };
    struct AnimationTransition {
        std::string from;
        std::string to;
        std::string transition;

        void Bind(Binder& bind) { BIND(from, to, transition); }
    };

    const StateNameToAnimationReference* FindState(const std::string& state) const;
    void PlayNewAnimation(const std::string& target, int track, bool loop, float mixTime);

    Ref<Skeleton> m_skeleton;
    std::vector<StateNameToAnimationReference> m_statesAndAnimations;
    std::vector<AnimationTransition> m_stateTransitions;
    Ref<Node> m_stateEnter;
    Ref<Node> m_stateExit;
};

// Passes the states of its node's Animator on to the AnimationHandler there, and keeps triggers from piling up. It
// stands on the whole state machine rather than on chosen states, so every state of it is passed on.
class StateMachineHandler : public Component {
public:
    void Bind(Binder& bind) override;
    void OnCreate() override;

private:
    void OnStateEnter(const std::string& state, int layer);

    Ref<Animator> m_animator;
    std::vector<std::string> m_ignoreTriggerAutoClear;
    // The one beside the animator on this node, found as the layout is read: it is in place before the first state,
    // so a look-up on first use would find the same one.
    Ref<AnimationHandler> m_animationHandler;
};

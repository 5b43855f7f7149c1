#pragma once

#include <map>
#include <set>

#include "engine/scene/component.h"

// A state machine of named states, one current on each layer, that moves along its transitions when their triggers
// are set. What a state looks like is up to those who listen.
class Animator : public Component {
public:
    // The state's name and its layer.
    Event<std::string, int> stateEnterEvent;
    Event<std::string, int> stateExitEvent;

    void Bind(Binder& bind) override { BIND(m_entryStates, m_transitions); }
    void OnStart() override;
    void OnUpdate() override;

    void Play(const std::string& state, int layer = 0);
    // A trigger stays set until a transition uses it up or it is reset.
    void SetTrigger(const std::string& name) { m_triggers.insert(name); }
    void ResetTrigger(const std::string& name) { m_triggers.erase(name); }
    const std::set<std::string>& triggers() const { return m_triggers; }

private:
    struct Transition {
        // Empty for any state.
        std::string from;
        std::string to;
        std::string trigger;
        int layer = 0;

        void Bind(Binder& bind) { BIND(from, to, trigger, layer); }
    };

    // By layer.
    std::vector<std::string> m_entryStates;
    std::vector<Transition> m_transitions;
    std::map<int, std::string> m_current;
    std::set<std::string> m_triggers;
};

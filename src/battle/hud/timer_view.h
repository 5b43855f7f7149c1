#pragma once

#include "core/types.h"
#include "engine/scene/component.h"

class Label;

// The countdown of the timed modes. It fails the mode when it runs out.
class TimerView : public Component {
public:
    void Bind(Binder& bind) override;
    void OnCreate() override;

private:
    static constexpr float M_DURATION_WARNING = 5;
    static constexpr const char* M_DEFAULT_COLOR = "#FFFFFF";
    static constexpr const char* M_RED_COLOR = "red";

    void OnStartMode(PlayMode mode);
    // A won or lost run stops the countdown.
    void OnWinBattle(PlayMode /*mode*/) { StopAllRoutines(); }
    void OnFailBattle(PlayMode /*mode*/) { StopAllRoutines(); }
    void OnUpdateBattleSpeed(float speed) { m_isPause = speed == 0; }
    // The running mode starts its time again.
    void OnRenewTimePlayMode();
    Routine ITimer(float delay);

    Ref<Node> m_containerTimer;
    Ref<Label> m_textTimer;
    // The last battle speed received was 0.
    bool m_isPause = false;
};

#include "core/main_model.h"
#include "engine/scene/component.h"
#include "engine/time/time.h"

// Three unseen buttons that show the debug panel when tapped left, centre, right in quick succession, provided that
// the cheat code has been entered in this run. The modal layer and the settings popup each include one row, so the
// counter, the handlers and the reset timer live here once instead of twice in SecondZoneManager and PopupSettings.
class CheatTaps : public Component {
public:
    void Bind(Binder& bind) override {
        BIND(m_cheat);
        BIND_ACTIONS(CheatLeftOnclick, CheatCenterOnclick, CheatRightOnclick);
    }

    // Closing the popup stops the reset timer; without this, a counter left at the centre step would stay there, and
    // a later single right tap, any time after, would open the panel.
    void OnEnable() override {
        const double left = m_lastTap + LONGEST_PAUSE - Time::now();
        if (left > 0) {
            m_reset = StartRoutine(DelayResetCheat(left));
        } else {
            m_cheatCounter = IDLE;
        }
    }

private:
    // The counter's steps: idle, after the left tap, after the centre tap.
    static constexpr int IDLE = -1;
    static constexpr int AFTER_LEFT = 0;
    static constexpr int AFTER_CENTER = 1;

    static constexpr double LONGEST_PAUSE = 1;

    void CheatLeftOnclick() { Advance(IDLE, AFTER_LEFT); }
    void CheatCenterOnclick() { Advance(AFTER_LEFT, AFTER_CENTER); }

    void CheatRightOnclick() {
        // In the modal layer too: the panel hands out resources, and unseen taps alone would open it to any player.
        if (m_cheatCounter != AFTER_CENTER || !MainModel::canActiveCheat) return;
        m_cheatCounter = IDLE;
        m_reset.Stop();
        m_cheat->Show();
    }

    void Advance(int from, int to) {
        if (m_cheatCounter != from) return;
        m_reset.Stop();
        m_cheatCounter = to;
        m_lastTap = Time::now();
        m_reset = StartRoutine(DelayResetCheat(LONGEST_PAUSE));
    }

    Routine DelayResetCheat(double seconds) {
        co_await Seconds(seconds);
        m_cheatCounter = IDLE;
    }

    Ref<Node> m_cheat;
    int m_cheatCounter = IDLE;
    double m_lastTap = 0;
    RoutineHandle m_reset;
};

REGISTER_COMPONENT(CheatTaps);

#pragma once

#include "core/types.h"
#include "engine/scene/component.h"

// Owns the real-time countdowns of the game scene and the roll-over at midnight, passes on the back key, and saves
// when the game goes to the background or quits.
class GameTimerManager : public Component {
public:
    void OnStart() override;
    void OnUpdate() override;

private:
    void StartCountdowns();
    void Relaunch(RoutineHandle& timer, Routine routine);

    void OnRemoveAd(int seconds);
    void OnUpdateDailyLogin(bool newDay);
    void OnEnhanceResearchNode(const std::string& nodeName);
    void OnSkipEnhance();
    void OnSummonAdCountdown(SummonType type);
    void OnApplicationPause(bool paused);
    void OnApplicationQuit();

    RoutineHandle m_removeAdTimer;
    RoutineHandle m_dailyTimer;
    RoutineHandle m_researchTimer;
    RoutineHandle m_talismanAdTimer;
    RoutineHandle m_gearAdTimer;
    RoutineHandle m_skillAdTimer;
    RoutineHandle m_companionAdTimer;
};

#pragma once

#include <vector>

#include "engine/scene/component.h"

class Canvas;
class ClipPlayer;

// Requests to the cutscene player, and its signals.
class CutsceneController {
public:
    static inline Event<int> startEvent;
    static inline Event<bool> pauseEvent;
    static inline Event<> skipCutsceneEvent;
    static inline Event<float> transitionEvent;
    static inline Event<> finishEvent;
    // A cutscene holds the screen: guides wait for it to end, or the quest pointer would cover the intro's skip and
    // lose its pause when the intro gives the battle back.
    static inline bool playing = false;

    static void StartCutscene(int index) { startEvent.Raise(index); }
    static void PauseCutscene(bool toPause) { pauseEvent.Raise(toPause); }
    static void SkipCutscene() { skipCutsceneEvent.Raise(); }
    static void DoCutsceneTransition(float duration) { transitionEvent.Raise(duration); }
    static void FinishCutscene() { finishEvent.Raise(); }
};

struct Cutscene {
    Ref<ClipPlayer> playable;
    Ref<Node> cutsceneObject;

    void Bind(Binder& bind);
};

// Holds the battle still while a cutscene runs, and is driven by the signals on its timeline. It plays at most one.
class CutscenePlayer : public Component {
public:
    enum class CutsceneState { None, Begin, Finish };

    void Bind(Binder& bind) override;
    void OnCreate() override;
    void OnDestroy() override;

    void OnReachSkipPoint();
    void PlayGame();
    void OnFinish();

private:
    // The skip button's: a request to whichever player plays.
    void SkipOnClick() { CutsceneController::SkipCutscene(); }
    void Start(int index);
    void Pause(bool toPause);
    void Skip();
    // A skip request, as the skip button's; left to the screen beneath, the key would open the quit question unseen.
    void OnAndroidBack() { CutsceneController::SkipCutscene(); }
    void SetInterfaceShown(bool shown);

    bool m_stopMusic = true;
    // A layout may set it (none does); the player does not consult it.
    bool m_canSkip = true;
    std::vector<Cutscene> m_cutscenes;
    std::vector<Ref<Node>> m_disableOnPlay;
    std::vector<Ref<Canvas>> m_graphicGraycasters;

    CutsceneState m_state = CutsceneState::None;
    Cutscene m_current;
    bool m_ending = false;
    float m_lastBattleSpeed = 1;
};

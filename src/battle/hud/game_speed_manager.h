#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

class Image;
class Label;

// The double-speed button: a boost with a countdown, free once and then for a video, or a plain switch while ads
// are removed. Whoever pauses the battle sets the speed back to 1, and the boost is then put on again from here.
class GameSpeedManager : public Component {
public:
    void Bind(Binder& bind) override;
    void OnStart() override;

    void OnClick();
    void Activate(bool on, int time);
    void UpdateUI();
    // Marks the free use spent.
    void UpdateFreeX2();

private:
    void OnUpdateBattleSpeed(float speed);
    void OnRemoveAdExpired() { Activate(false, 0); }
    void OnUpdateRemoveAdTime(int seconds);
    // A stage or a quest completed may meet either rule.
    void OnCompleteDifficulty() { CheckUnlocks(); }
    void OnCompleteQuest() { CheckUnlocks(); }
    void CheckUnlocks();
    void StartCountdown();
    Routine CountDown();

    Ref<Node> m_inactiveObject;
    Ref<Node> m_activeObject;
    Ref<Label> m_removeAdButtonText;
    Ref<Label> m_timerText;
    // Normal, then boosted.
    std::vector<SpriteName> m_sprites;
    int m_time = 900;
    float m_fastSpeed = 1.5f;
    SoundName m_audioSpeedUp;
    // The unlock rule is the named rule "double-speed" of the unlock table, in place of `m_conditionType` and
    // `m_conditionValue`, and the free use's rule is "free-double-speed", in place of `m_conditionTypeFreeX2` and
    // `m_conditionValueFreeX2`: both are tested through `GameUtils::CheckUnlocked`.
    Ref<Node> m_maskLock;
    Ref<Node> m_handObject;
    Ref<Image> m_image;

    // A flag of readiness to click (`m_readyToClick`) would be set by nothing and read by nothing, so there is none.
    bool m_unlockFreex2 = false;
    // Set while Activate raises the fast speed itself, which the handler's restart of the count is not for: with no
    // time left, a count started there would end the boost inside Activate, and whoever hears the speed after this
    // button would hear 1.5 after the 1 that ended it.
    bool m_activating = false;
    int m_remainTime = 0;
    RoutineHandle m_timer;
    bool m_unlocked = false;
};

#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/ui/pointer_target.h"
#include "ui/widgets/value_punch.h"

class ClipPlayer;

// The base of a screen whose upgrade button repeats while it is held. It decides when a step happens and gives the
// feedback; the screen performs the upgrade when it hears onUpgradeComplete. The button says
// on-down="OnPointerEnter" on-exit="OnPointerExit", and a screen that overrides Bind, OnUpdate or OnDisable calls
// this one's too.
class ButtonAuto : public Component {
public:
    static constexpr double M_AUTO_UPGRADE_DURATION = 0.075;

    // Shared by all such buttons, so listen only while shown.
    static inline Event<> onUpgradeComplete;
    static inline Event<> onUpgradeFail;

    void Bind(Binder& bind) override;
    void OnUpdate() override;
    void OnDisable() override;

    virtual bool HasEnoughMoney() const { return false; }
    // Something is selected, and it is below its highest level.
    virtual bool IsReadyToUpgrade() const { return false; }
    // The toast for a shortage.
    virtual std::string GetNotification() const;

    // The press and the release, which a screen may extend, each with the pointer's data.
    virtual void OnPointerEnter(const PointerEvent& eventData);
    virtual void OnPointerExit(const PointerEvent& /*eventData*/) { ResetUpgrade(); }

protected:
    virtual void AutoUpgrade();
    virtual void ResetUpgrade();

private:
    Routine IUpgrade();

    Ref<ClipPlayer> m_animationButton;
    Ref<Node> m_valueTextTransform;
    float m_timeActiveAuto = 0.3f;
    SoundName m_audioUpgrade;

    bool m_pointerEnter = false;
    bool m_isAuto = false;
    float m_autoTimer = 0;
    RoutineHandle m_autoUpgradeCoroutine;
    // Its punch and settle live in ValuePunch, shared with the main-stat rows, whose held buttons jump alike.
    ValuePunch m_scaleValueTextTweener;
};

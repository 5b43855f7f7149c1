#pragma once

#include "core/types.h"
#include "core/unlocks.h"
#include "engine/scene/component.h"

class Label;

// One entry of the castle hub: opens its screen, shows that screen's notice dots and, while the player has not come
// far enough, a lock cover that takes the tap.
class CastleSelecter : public Component {
public:
    void Bind(Binder& bind) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    void EnterOnClick();
    bool unlocked() const { return m_unlocked; }

private:
    void CheckUnlock();
    void UpdateNotice();
    void OnCloseSecondZonePopup(SecondZonePopupType type, bool anim);
    void OnUpdateResource(ResourceType type, double amount);
    void OnStageComplete();

    // The entry's rule, its type and value in one (`m_conditionType` and `m_conditionValue`), set in the layout.
    UnlockRule m_unlock;
    UnlockConditionType m_conditionType = UnlockConditionType::Difficulty;
    int m_conditionValue = 0;
    SecondZonePopupType m_popupCastleCard = SecondZonePopupType::CastleCard;
    Ref<Node> m_noti;
    Ref<Node> m_notice;
    Ref<Node> m_lock;
    Ref<Label> m_lockText;
    bool m_unlocked = false;
};

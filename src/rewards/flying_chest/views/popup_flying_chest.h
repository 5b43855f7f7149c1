#pragma once

#include <string>
#include <vector>

#include "engine/base/event.h"
#include "engine/scene/binder.h"
#include "rewards/flying_chest/flying_chest_type.h"
#include "ui/popups/modal_popup.h"

class Label;

// What a flying chest holds, for a video: gems, coins or ten minutes of shorter skill cooldowns.
class PopupFlyingChest : public ModalPopup {
public:
    // A chest's reward was claimed: its kind and amount, as the popup showed them.
    static inline Event<FlyingChestType, double> claimFlyingChestEvent;

    PopupFlyingChest() : ModalPopup(SecondZonePopupType::FlyingChest) {}

    void Bind(Binder& bind) override;
    void OnCreate() override;

private:
    FlyingChestType type() const { return static_cast<FlyingChestType>(m_rewardType); }

    void Init();
    void ShowRamadan(bool show);
    void ClaimOnClick();
    void ClaimReward();
    void CloseOnClick();
    void OnAndroidBack() override;

    Ref<Label> m_descriptionText;
    // The chest's looks in type order, as on the flying chest.
    std::vector<Ref<Node>> m_skins;
    Ref<Node> m_ramadanDecor;
    // A localized key per type; the plain descriptions beside them (`m_rewardDescriptions`) are read by nothing.
    std::vector<std::string> m_rewardDescriptionLocaleKeys;
    std::vector<Ref<Node>> m_rewardDisplayObjects;
    int m_rewardType = 0;
    double m_rewardValue = 0;
    bool m_claimed = false;
};

#pragma once

#include <deque>
#include <vector>

#include "engine/scene/component.h"
#include "rewards/coupons/coupon_controller.h"

class Image;
class Label;

// Shows the rewards of a coupon one after the other, each until it is tapped away.
class CouponRewardDisplay : public Component {
public:
    void Bind(Binder& bind) override;

    void AddReward(ResourceType resourceType, int value);
    // The node's own Show stays reachable beside the reward's.
    using Component::Show;
    void Show(ResourceType resourceType, int value);
    void CancelOnclick();

private:
    void OnAndroidBack() { CancelOnclick(); }

    Ref<Node> m_rewardContainer;
    Ref<Image> m_rewardIcon;
    Ref<Label> m_rewardText;
    std::vector<Ref<Node>> m_effects;
    SoundName m_audioClaimReward;
    Ref<Node> m_panel;

    // The first is the one on show.
    std::deque<CouponReward> m_rewards;
    bool m_canClose = false;
    // The running scale tween is the container's own; each pop kills it by its target, so no handle is kept.
};

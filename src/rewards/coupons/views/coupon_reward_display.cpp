/*
 * Shows queued coupon rewards one at a time. The first reward added to an empty queue opens the
 * panel at once, and later ones wait until a tap closes the one before. A flag shared by the pop
 * and the tap handler holds off closing until the reward has grown to full size.
 */
#include "rewards/coupons/views/coupon_reward_display.h"

#include <fmt/format.h>

#include "core/config_loader.h"
#include "core/game_constant.h"
#include "core/resource_config.h"
#include "core/scene/ui_stack_manager.h"
#include "engine/ui/widgets.h"
#include "services/sound_manager.h"
#include "ui/popups/pop.h"

REGISTER_COMPONENT(CouponRewardDisplay);

namespace {

constexpr float POP_SECONDS = 0.3f;

}  // namespace

void CouponRewardDisplay::Bind(Binder& bind) {
    BIND(m_rewardContainer, m_rewardIcon, m_rewardText, m_effects, m_audioClaimReward, m_panel);
    BIND_ACTIONS(CancelOnclick, OnAndroidBack);
}

void CouponRewardDisplay::AddReward(ResourceType resourceType, int value) {
    m_rewards.push_back({resourceType, value});
    // Three rewards added in a row give sizes 1, 2 and 3, so just the first is shown here and
    // CancelOnclick brings up the others.
    if (m_rewards.size() == 1) Show(resourceType, value);
}

void CouponRewardDisplay::Show(ResourceType resourceType, int value) {
    UIStackManager::AddPopup(this);
    m_panel->Show();
    m_canClose = false;
    if (!m_audioClaimReward.empty()) SoundManager::PlaySound(m_audioClaimReward);
    for (const Ref<Node>& effect : m_effects) effect->Show();

    const ResourceConfig& resources = *ConfigLoader::instance().resourceConfig;
    m_rewardIcon->SetSprite(resources.GetIconResource(resourceType));
    m_rewardIcon->SetNativeSize();
    m_rewardText->SetText(fmt::format("x{}", value));
    // The closing of the reward before stops here, or it would hide the panel under this reward once it ended.
    Tween::Kill(*m_rewardContainer);
    m_rewardContainer->SetScale(0);
    Tween::Scale(*m_rewardContainer, 1, POP_SECONDS).Ease(Ease::OutBack).OnComplete(this, [this] {
        m_canClose = true;
    });
}

void CouponRewardDisplay::CancelOnclick() {
    // Also stops a second tap after the last reward has closed, when pop_front would run on an
    // empty queue.
    if (!m_canClose) return;
    SoundManager::PlaySound(GameConstant::AUDIO_UI_CLOSE);
    UIStackManager::RemovePopup(this);
    m_canClose = false;
    Pop::Out(*m_panel, *m_rewardContainer, POP_SECONDS);

    // Removed at the tap, not when shown, so a reward added meanwhile finds the queue occupied and
    // waits.
    m_rewards.pop_front();
    if (!m_rewards.empty()) Show(m_rewards.front().resourceType, m_rewards.front().value);
}

#include <cstdio>
#include <optional>
#include <vector>

#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/game_utils.h"
#include "core/main_model.h"
#include "engine/random/random.h"
#include "engine/ui/widgets.h"
#include "rewards/lucky_spin/lucky_spin_controller.h"
#include "rewards/lucky_spin/lucky_spin_model.h"
#include "rewards/reward_grant.h"
#include "services/ads_manager.h"
#include "services/sound_manager.h"
#include "ui/popups/modal_popup.h"

namespace {

constexpr const char* AD_PLACEMENT = "WATCH_AD_LUCKY_SPIN";
constexpr const char* REMAIN_VARIABLE = "lucky-spin-remain";
constexpr double LIGHT_STEP = 0.05;

// One slot of the wheel.
struct LuckySpinReward {
    ResourceType resourceType = ResourceType::Gem;
    SpriteName rewardIcon;
    int value = 0;
    float ratio = 0;

    void Bind(Binder& bind) { BIND(resourceType, rewardIcon, value, ratio); }
};

}  // namespace

// The wheel: five spins a day, the first free, the rest for a video, a cooldown between them. A light runs round
// the eight slots and stops on one drawn by weight, which is paid at once.
class PopupLuckySpin : public ModalPopup {
public:
    PopupLuckySpin() : ModalPopup(SecondZonePopupType::LuckySpin) {}

    void Bind(Binder& bind) override {
        ModalPopup::Bind(bind);
        BIND(m_rewards, m_rewardItems, m_light, m_notiFree, m_buttonSpin, m_buttonSpinDisable, m_buttonClose,
             m_spinCooldownText, m_spinText, m_remainSpinAdText, m_audioSpin, m_audioSpinReward);
        BIND_ACTIONS(SpinOnClick, SpinDisableOnClick, CloseOnClick);
    }

    void OnCreate() override {
        // The slots show the icon and amount of their own records, so that what is drawn is what is paid. Walked only
        // as far as both lists go: a wheel authored with fewer records than slots would read a record past its end.
        for (size_t slot = 0; slot < m_rewardItems.size() && slot < m_rewards.size(); ++slot) {
            const LuckySpinReward& reward = m_rewards[slot];
            Node& item = *m_rewardItems[slot];
            item.FindDescendant("icon")->Get<Image>()->SetSprite(reward.rewardIcon);
            item.FindDescendant("amount")->Get<Label>()->SetText("x" + std::to_string(reward.value));
        }
        ShowButtons();
        m_remainSpinAdText->SetVariable(REMAIN_VARIABLE, LuckySpinModel::spinAdDailyRemain());
        WriteButtons();
        m_light->SetActive(false);
        Listen(LuckySpinController::updateSpinEvent, &PopupLuckySpin::OnUpdateSpin);
        Listen(LuckySpinController::updateSpinCooldownEvent, &PopupLuckySpin::OnUpdateSpinCooldown);
    }

private:
    void OnAndroidBack() override {
        m_spinRoutine.Stop();
        Close();
    }

    // Which of the spin button and its greyed twin shows.
    void ShowButtons() {
        const int left = LuckySpinModel::spinAdDailyRemain();
        const bool spinShown = (left > 0 && LuckySpinModel::spinCooldown() <= 0) || !LuckySpinModel::freeUsed();
        m_buttonSpin->SetActive(spinShown);
        m_buttonSpinDisable->SetActive(!spinShown && left > 0);
    }

    // What the shown button says: the spin, with a video or free, or the cooldown left.
    void WriteButtons() {
        if (m_buttonSpin->active()) {
            m_spinWithAd = LuckySpinModel::freeUsed() && !MainModel::removeAd();
            GameUtils::UpdateLocalizeStringEvent(*m_spinText, m_spinWithAd ? "CONST_SPIN_AD" : "CONST_SPIN");
            m_notiFree->SetActive(!m_spinWithAd);
        } else if (m_buttonSpinDisable->active()) {
            WriteCooldown();
        }
    }

    // Only while a cooldown runs: the greyed button shows only then, and the counting writes only then.
    void WriteCooldown() {
        const auto seconds = static_cast<int>(LuckySpinModel::spinCooldown());
        char text[16];
        std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
        m_spinCooldownText->SetText(text);
    }

    void OnUpdateSpinCooldown() {
        ShowButtons();
        WriteButtons();
        if (LuckySpinModel::spinCooldown() > 0) WriteCooldown();
    }

    void OnUpdateSpin(bool /*spinWithAd*/) {
        const int left = LuckySpinModel::spinAdDailyRemain();
        GameUtils::SetLocalizationIntVariable(REMAIN_VARIABLE, left);
        if (left > 0) return;
        m_buttonClose->SetActive(true);
        m_buttonSpin->SetActive(false);
        m_buttonSpinDisable->SetActive(false);
    }

    void SpinOnClick() {
        if (m_spinning) return;
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        if (!m_spinWithAd) return Spin(false);
        AdsManager::ShowVideoReward(AD_PLACEMENT, Guard([this] { Spin(true); }));
    }

    void SpinDisableOnClick() { SoundManager::PlaySound(GameConstant::AUDIO_CLICK_DISABLE); }

    void Spin(bool spinWithAd) {
        // The payout of a second video, asked for by a tap before the first one played, would run a second light over
        // the first, and the wheel would book and pay two spins.
        if (m_spinning) return;
        m_spinning = true;
        m_light->SetActive(true);
        m_notiFree->SetActive(false);

        std::vector<float> ratios;
        for (const LuckySpinReward& reward : m_rewards) ratios.push_back(reward.ratio);
        const int target = LuckySpinController::PickSlot(ratios, Random::Range(0, 100));
        const int slots = static_cast<int>(m_rewardItems.size());
        const int rounds = Random::Range(3, 5);
        const int steps = ((target - m_currentLightPos) % slots + slots) % slots + slots * rounds;
        m_spinRoutine = StartRoutine(ISpin(steps, spinWithAd));
    }

    Routine ISpin(int steps, bool spinWithAd) {
        m_light->SetRotation(m_rewardItems[m_currentLightPos]->rotation());
        for (int step = 0; step < steps; ++step) {
            co_await Seconds(LIGHT_STEP);
            m_currentLightPos = (m_currentLightPos + 1) % static_cast<int>(m_rewardItems.size());
            m_light->SetRotation(m_rewardItems[m_currentLightPos]->rotation());
            SoundManager::PlaySound(m_audioSpin);
        }
        co_await NextFrame();
        m_reward = m_rewards[m_currentLightPos];
        SpinComplete(spinWithAd);
        co_await Seconds(1);
        ShowReward();
    }

    // The spin is booked and paid in one step, so that a game that ends now keeps both or neither. Its icons fly a
    // second later, with the claim.
    void SpinComplete(bool spinWithAd) {
        SoundManager::PlaySound(m_audioSpinReward);
        LuckySpinController::UpdateSpin(spinWithAd);
        m_remainSpinAdText->SetVariable(REMAIN_VARIABLE, LuckySpinModel::spinAdDailyRemain());
        RewardOptions options;
        options.trackGems = false;
        RewardGrant::Pay(Reward::Of(m_reward->resourceType, m_reward->value), options);
    }

    // What the reward's claim (`ClaimReward`) keeps once the spin has paid it: the icons, the overlay and the close.
    void ShowReward() {
        FlyReward();
        GameController::ShowReceiveResource({{m_reward->resourceType, m_reward->value}}, "");
        m_spinRoutine.Stop();
        Close();
    }

    // The icons of what the spin paid fly from the wheel to their counter; a gem or coin flight reads no amount.
    void FlyReward() const {
        ResourceType resource = m_reward->resourceType;
        if (resource == ResourceType::IdleGold) resource = ResourceType::Coin;
        const bool counted = resource == ResourceType::Gem || resource == ResourceType::Coin;
        GameController::UpdateResourceUI(resource, node().position(), counted ? 0 : m_reward->value, nullptr,
                                         CurrencyEffectPosition::Zone2);
    }

    // Closing while the light runs cancels the spin.
    void CloseOnClick() {
        m_spinRoutine.Stop();
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        Close();
    }

    std::vector<LuckySpinReward> m_rewards;
    // The slot transforms; the slots' own display (`m_rewardDisplay`) is read by nothing, so it has no field.
    std::vector<Ref<Node>> m_rewardItems;
    Ref<Node> m_light;
    int m_currentLightPos = 0;
    Ref<Node> m_notiFree;
    Ref<Node> m_buttonSpin;
    Ref<Node> m_buttonSpinDisable;
    Ref<Node> m_buttonClose;
    Ref<Label> m_spinCooldownText;
    // Each label is its own localized text, so no component is kept beside it (`m_spinLocalizeString`,
    // `m_remainLocalizeString`).
    Ref<Label> m_spinText;
    Ref<Label> m_remainSpinAdText;
    SoundName m_audioSpin;
    SoundName m_audioSpinReward;
    bool m_spinning = false;
    std::optional<LuckySpinReward> m_reward;
    bool m_spinWithAd = false;
    RoutineHandle m_spinRoutine;
};

REGISTER_COMPONENT(PopupLuckySpin);

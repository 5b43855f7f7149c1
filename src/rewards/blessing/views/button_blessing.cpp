#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/game_utils.h"
#include "core/main_model.h"
#include "engine/ui/widgets.h"
#include "events/diary/event_diary_controller.h"
#include "rewards/blessing/blessing_controller.h"
#include "rewards/blessing/blessing_model.h"
#include "services/remote_config.h"
#include "services/sound_manager.h"

namespace {

constexpr int LAST_MINUTE = 60;

// The stat a blessing raises, and whether it counts down rather than up.
PlayerStats StatOf(BlessingType type) {
    switch (type) {
        case BlessingType::Plutus: return PlayerStats::GoldBonus;
        case BlessingType::Hercules: return PlayerStats::ATK;
        case BlessingType::Hermes: return PlayerStats::SkillCooldown;
    }
    return PlayerStats::ATK;
}

float SignOf(BlessingType type) {
    return type == BlessingType::Hermes ? -1.0f : 1.0f;
}

}  // namespace

// The blessings' HUD button: three emblems lit while their blessing runs and blinking in its last minute. It owns
// the countdowns, books and removes the bonuses, renews them while they are automatic, and raises the VIP level.
class ButtonBlessing : public Component {
public:
    void Bind(Binder& bind) override {
        BIND(m_conditionType, m_conditionValue, m_button, m_hand, m_notiFree, m_iconAd, m_typeIcons, m_blessingTimes,
             m_audioReceive);
        BIND_ACTIONS(OnClick);
    }

    void OnCreate() override {
        m_unlocked = GameUtils::CheckUnlocked(m_conditionType, m_conditionValue);
        m_button->SetActive(m_unlocked);
        if (m_unlocked && BlessingModel::unlockHandShowed() != 1) m_hand->SetActive(true);
        if (m_unlocked && RemoteConfig::changeBlessingTimeCalculation) ApplyTimeAway();
        for (BlessingType type : ValuesOf<BlessingType>())
            if (BlessingModel::BlessingActivating(type)) StartTimer(type, BlessingModel::Timer(type));
        UpdateNotiFree();
        UpdateIconAd();

        Listen(BlessingController::updateBlessingTimerEvent, [this](int type, int delta) {
            if (delta > 0) StartTimer(static_cast<BlessingType>(type), delta);
        });
        Listen(BlessingController::claimFreeBlessingEvent, [this](int type) {
            UpdateNotiFree();
            ActiveBlessing(static_cast<BlessingType>(type));
        });
        Listen(BlessingController::updateBlessingAdEvent,
               [this](int type) { ActiveBlessing(static_cast<BlessingType>(type)); });
        Listen(BlessingController::activeAutoBlessingEvent, [this] { m_notiFree->SetActive(false); });
        const auto retest = [this] {
            if (m_unlocked) return;
            m_unlocked = GameUtils::CheckUnlocked(m_conditionType, m_conditionValue);
            m_button->SetActive(m_unlocked);
            if (m_unlocked && BlessingModel::unlockHandShowed() != 1) m_hand->SetActive(true);
        };
        Listen(GameController::questCompletedEvent, retest);
        Listen(GameController::stageCompleteEvent, retest);
        Listen(GameController::rewardedAdWatchedEvent, [] { UpdateVIP(); });
    }

private:
    enum class Look { Off, On, Blink };

    void OnClick() {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        GameController::OpenSecondZonePopup(SecondZonePopupType::Blessing, true);
        m_hand->SetActive(false);
        BlessingModel::unlockHandShowed.Set(1);
    }

    // Time spent away counts down the blessings, each ending at the latest a second after the start. The seconds
    // are held within a timer's range, so that years away or a damaged last play time cannot wrap, and a last play
    // time in the future (a clock set back) was never waited and adds nothing.
    static void ApplyTimeAway() {
        const double away = std::trunc(MainModel::GetLastTimePlay().seconds);
        const int elapsed = static_cast<int>(std::clamp(away, 0.0, double{INT32_MAX}));
        const int entries = static_cast<int>(BlessingModel::m_blessingTimers().size());
        for (int key = 0; key < entries; ++key) {
            const auto& timers = BlessingModel::m_blessingTimers();
            const auto found = timers.find(key);
            if (found == timers.end() || found->second < 3) continue;
            BlessingController::UpdateBlessingTimer(key, 1 - std::min(found->second, elapsed));
        }
    }

    void ActiveBlessing(BlessingType type) {
        SoundManager::PlaySound(m_audioReceive);
        GameController::UpdateBonusStats(StatsSource::Blessing, StatOf(type),
                                         SignOf(type) * BlessingModel::CurrentValue(type));
        BlessingController::UpdateBlessingTimer(static_cast<int>(type), Duration(type));
    }

    void DeactiveBlessing(BlessingType type) {
        GameController::UpdateBonusStats(StatsSource::Blessing, StatOf(type),
                                         -SignOf(type) * BlessingModel::CurrentValue(type));
    }

    // The layout gives every blessing its run time.
    int Duration(BlessingType type) const { return m_blessingTimes[static_cast<size_t>(type)]; }

    void StartTimer(BlessingType type, int seconds) {
        RoutineHandle& timer = m_timers[static_cast<size_t>(type)];
        timer.Stop();
        timer = StartRoutine(ITimer(type, seconds));
    }

    Routine ITimer(BlessingType type, int seconds) {
        UpdateIconAd();
        int remaining = seconds;
        SetLook(type, remaining > LAST_MINUTE || BlessingModel::autoBlessing() ? Look::On : Look::Blink);
        while (remaining > 0) {
            co_await Seconds(1);
            BlessingController::UpdateBlessingTimer(static_cast<int>(type), -1);
            --remaining;
            if (remaining <= LAST_MINUTE && !BlessingModel::autoBlessing()) SetLook(type, Look::Blink);
        }
        UpdateIconAd();
        DeactiveBlessing(type);
        if (BlessingModel::autoBlessing()) {
            BlessingController::UpdateBlessingAd(static_cast<int>(type), 1);
            EventDiaryController::UpdateProcessQuest(EventDiaryQuestPropertyType::RecieveBlessing, 1);
        } else {
            SetLook(type, Look::Off);
        }
    }

    // The emblems are pictures rather than skeletons: lit, grey and blinking stand for the looping animations on,
    // off and on-off (`ANIM_ON`, `ANIM_OFF`, `ANIM_BLINK`: "onl", "off", "onl_off"), so no animation is named.
    void SetLook(BlessingType type, Look look) {
        // The button holds an emblem picture for each blessing.
        const auto index = static_cast<size_t>(type);
        Image& image = *m_typeIcons.at(index)->Get<Image>();
        m_blinks[index].Stop();
        image.SetGrey(look == Look::Off);
        image.SetAlpha(1);
        if (look == Look::Blink) m_blinks[index] = StartRoutine(IBlink(m_typeIcons[index]));
    }

    // Ends with its emblem: a blink that kept on after its emblem went would write through a node no longer there.
    static Routine IBlink(Ref<Node> icon) {
        for (bool dim = true; icon; dim = !dim) {
            icon->Get<Image>()->SetAlpha(dim ? 0.35f : 1);
            co_await Seconds(0.5);
        }
    }

    void UpdateNotiFree() {
        if (BlessingModel::autoBlessing()) return;
        bool open = false;
        for (BlessingType type : ValuesOf<BlessingType>()) open = open || !BlessingModel::IsFreeClaimed(type);
        m_notiFree->SetActive(open);
    }

    void UpdateIconAd() {
        bool idle = false;
        for (BlessingType type : ValuesOf<BlessingType>()) idle = idle || !BlessingModel::BlessingActivating(type);
        m_iconAd->SetActive(idle && !MainModel::removeAd() && !m_notiFree->active() && !BlessingModel::autoBlessing());
    }

    // At VIP 10 the check still runs on every video; the level-up finds nothing to do.
    static void UpdateVIP() {
        const int need = BlessingModel::VIPNeed();
        if (need <= BlessingModel::VIPProgress()) BlessingController::LevelUpVIP();
    }

    UnlockConditionType m_conditionType{};
    int m_conditionValue = 0;
    Ref<Node> m_button;
    Ref<Node> m_hand;
    Ref<Node> m_notiFree;
    Ref<Node> m_iconAd;
    std::vector<Ref<Node>> m_typeIcons;
    std::vector<int> m_blessingTimes;
    SoundName m_audioReceive;
    // One countdown per type, by type value (`m_plutusTimer`, `m_herculesTimer`, `m_hermesTimer`).
    std::array<RoutineHandle, 3> m_timers;
    std::array<RoutineHandle, 3> m_blinks;
    bool m_unlocked = false;
};

REGISTER_COMPONENT(ButtonBlessing);

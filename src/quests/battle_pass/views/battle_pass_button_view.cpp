#include <fmt/format.h>

#include <functional>
#include <vector>

#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/main_model.h"
#include "core/scene/unlock_condition.h"
#include "engine/base/log.h"
#include "engine/time/clock.h"
#include "engine/time/time.h"
#include "engine/ui/widgets.h"
#include "quests/battle_pass/battle_pass_controller.h"
#include "quests/battle_pass/views/pass_time_text.h"
#include "services/sound_manager.h"

// A season's button on the battle screen: shown while the feature is open for a season that ran when the game
// started, with a badge while something can be claimed and the time the season has left. It runs the season clock,
// and at a start after the season has ended it hands out, one by one, whatever the season still owes.
class BattlePassButtonView : public UnlockCondition {
public:
    void Bind(Binder& bind) override {
        UnlockCondition::Bind(bind);
        BIND(m_panel, battlePassId, icon, m_noti, m_timeRemaining);
        BIND_ACTIONS(OpenBattlePassOnclick);
    }

    void OnCreate() override {
        UnlockCondition::OnCreate();
        Listen(BattlePassController::updateCustomTimerEvent, &BattlePassButtonView::OnUpdateCustomTimer);
        Listen(BattlePassController::updateCompleteQuestEvent, &BattlePassButtonView::OnCompleteQuestBP);
        Listen(BattlePassController::updateEffectQuestEvent, &BattlePassButtonView::OnUpdateEffectBP);
        Listen(BattlePassController::updateRewardBattlePassEvent, &BattlePassButtonView::OnUpdateRewardBP);
        Listen(BattlePassController::updateCollectionQuestEvent, &BattlePassButtonView::OnUpdateCollectionQuest);
        // A premium pack adds levels, and with them rewards to claim: without this the badge would stay dark over
        // them until the next claim.
        Listen(BattlePassController::updatePremiumPackEvent, &BattlePassButtonView::OnUpdateNoti);
        Listen(GameController::startModeEvent, &BattlePassButtonView::OnStartMode);
        // Seasons are dates of the calendar, not stamps.
        m_hasEvent = BattlePassModel::IsStartEventBattlePass(battlePassId, Clock::Now());
        m_panel->SetActive(unlock() && m_hasEvent);
        OnUpdateBattlePasses(battlePassId, m_hasEvent);
        OnUpdateNoti();
        UpdatePassRewardFinishBattlePass();
    }

private:
    // Only a season that ran when the button was made has a clock; one that starts later shows at the next start.
    void OnUpdateBattlePasses(const std::string& id, bool running) {
        if (id != battlePassId || !running) return;
        StopAllRoutines();
        StartRoutine(ITimer());
    }

    // The season clock: the one source of the pass's three countdowns. The time is read from the clock every
    // second: a count lowered by itself would run slow by every second the game spent in the background, and show
    // more time left than the season has. Past midnight the season's dates are read afresh. Its sums are the model's,
    // because the pass screen makes the same ones to show the time left as it opens, before the clock's next tick.
    Routine ITimer() {
        const std::string id = battlePassId;
        while (true) {
            // The calendar's dates and days, which the raw clock tells. The end is that of the run in force, not of
            // the season's first run: a season that comes round again would count down to an end long past.
            const DateTime end = BattlePassModel::GetRunningEndEventBattlePass(id, Clock::Now());
            const DateTime today = Clock::Now().date();
            while (Clock::Now().date() == today) {
                const PassCountdowns left = BattlePassModel::GetCountdowns(id, end, Clock::Now());
                BattlePassController::UpdateDailyTimer(id, left.daily);
                BattlePassController::UpdateWeeklyTimer(id, left.weekly);
                BattlePassController::UpdateCustomTimer(id, left.season);
                co_await RealSeconds(1);
            }
        }
    }

    void OnUpdateNoti() {
        if (!unlock() || !m_hasEvent) return;
        m_noti->SetActive(BattlePassModel::IsCheckQuestByBattlePass(battlePassId) ||
                          BattlePassModel::IsCheckRewardByBattlePass(battlePassId));
    }

    void OnCompleteQuestBP(const std::string& /*seasonId*/, const std::string& /*questId*/) { OnUpdateNoti(); }
    void OnUpdateEffectBP(Vec2 /*position*/, int /*count*/, const std::function<void()>& /*complete*/) {
        OnUpdateNoti();
    }
    void OnUpdateRewardBP(const std::string& /*seasonId*/, PassRewardState /*state*/) { OnUpdateNoti(); }
    void OnUpdateCollectionQuest(const std::string& /*questId*/) { OnUpdateNoti(); }

    void OnStartMode(PlayMode mode, int /*difficulty*/) {
        m_panel->SetActive(unlock() && m_hasEvent && mode == PlayMode::Normal);
    }

    void OnCompleteQuest() override { ShowIfOpen(); }
    void OnCompleteDifficulty() override { ShowIfOpen(); }

    // The badge is looked at again too: its last test came while the button was locked and showed nothing, so a
    // reward or quest ready to claim would go without its badge until the next pass event.
    void ShowIfOpen() {
        m_panel->SetActive(unlock() && m_hasEvent);
        OnUpdateNoti();
    }

    void OnUpdateCustomTimer(const std::string& id, TimeSpan left) {
        if (battlePassId.empty() || id != battlePassId) return;
        m_timeRemaining->SetText(PassTimeText(left));
    }

    void OpenBattlePassOnclick() {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        BattlePassController::ShowBattlePassEvent(battlePassId, true);
    }

    // What an ended season still owes is shown once the screen is free; each entry is marked claimed as it is
    // shown, so whatever a quit leaves unshown is found again at the next start.
    void UpdatePassRewardFinishBattlePass() {
        // Which seasons have ended, by the calendar's dates.
        m_rewardPasses = BattlePassModel::CheckPassRewardBattlePass(battlePassId, Clock::Now());
        if (m_rewardPasses.empty()) return;
        Log::Info("[DEBUG] - {0}", m_rewardPasses.size());
        StartRoutine(IPassReward());
    }

    Routine IPassReward() {
        for (int frame = 0; frame < 3; ++frame) co_await NextFrame();
        co_await Until(
            [] { return !MainModel::hasFirstZonePopupDisplayed && !MainModel::hasSecondZonePopupDisplayed; });
        m_callBack = Guard([this] { ShowNext(); });
        m_callBack();
    }

    void ShowNext() {
        if (m_rewardPasses.empty()) return;
        Log::Info("Time = {0} - [DEBUG] - Show case {1}!!", Time::real(), m_rewardPasses.size());
        const PassRewardOwed entry = m_rewardPasses.front();
        m_rewardPasses.erase(m_rewardPasses.begin());
        BattlePassController::ShowPassRewardFinishBattlePass(battlePassId, entry, m_callBack);
    }

    Ref<Node> m_panel;
    std::string battlePassId;
    // The season's icon is set in the scene with the button: there is no editor here to pick it by season id (no
    // `m_dictBattlePass` with its `DebugDropDown`).
    Ref<Image> icon;
    Ref<Node> m_noti;
    Ref<Label> m_timeRemaining;
    std::vector<PassRewardOwed> m_rewardPasses;
    std::function<void()> m_callBack;
    bool m_hasEvent = false;
};

REGISTER_COMPONENT(BattlePassButtonView);

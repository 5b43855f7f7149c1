#include <algorithm>
#include <string>

#include "castle/looting/loot_controller.h"
#include "castle/research/research_controller.h"
#include "castle/research/research_model.h"
#include "castle/treasures/treasure_controller.h"
#include "castle/treasures/treasure_model.h"
#include "core/game_controller.h"
#include "core/main_model.h"
#include "core/unlocks.h"
#include "engine/scene/component.h"
#include "equipment/rings/ring_controller.h"
#include "events/diary/event_diary_controller.h"
#include "events/diary/event_diary_model.h"
#include "events/grow_up/event_grow_up_model.h"
#include "events/guide/event_guide_model.h"
#include "events/login/event_login_controller.h"
#include "events/login/event_login_model.h"
#include "heroes/roster/character_controller.h"
#include "heroes/roster/character_model.h"
#include "quests/tutorial/tutorial_model.h"
#include "relics/relics/relic_controller.h"
#include "relics/relics/relic_model.h"
#include "rewards/login7days/login7days_controller.h"
#include "rewards/vip_sweep/vip_sweep_controller.h"

namespace {

// Nothing else is on the screen: no popup of either zone and no tutorial step.
bool ScreenClear() {
    return !MainModel::hasCustomZonePopupDisplayed && !MainModel::hasPopupDisplayed() && !TutorialModel::hasTutorial;
}

// Held within 0 and the largest count: a level that a damaged save makes negative would set a progress below 0, and a
// count past the largest, narrowed to the diary's 32 bits, would wrap round to a negative one.
void ReportDiary(EventDiaryQuestPropertyType kind, int64_t amount) {
    EventDiaryController::UpdateProcessQuest(kind, static_cast<int>(std::clamp<int64_t>(amount, 0, INT32_MAX)));
}

// The events' part of the game scene: the bonuses that wait for a clear screen at the start, the unlocks of the
// events as the player progresses, the progress of the castle, the heroes, the gear and the relics as the diary and
// the grow-up chain count it, and the league's results, which open the league's own screens.
class EventManager : public Component {
public:
    void Bind(Binder& bind) override { BIND(m_threeWeeksLoginCondition, m_growUpCondition, m_guideCondition); }

    void OnCreate() override {
        EventLoginModel::UpdateEventIsValid();
        Listen(GameController::questCompletedEvent, &EventManager::OnQuestComplete);
        Listen(GameController::stageCompleteEvent, &EventManager::OnStageComplete);
        Listen(GameController::upgradeMainStatsEvent, &EventManager::OnUpgradeMainStatsEvent);
        Listen(GameController::updateDailyLoginEvent, &EventManager::OnUpdateDataQuestNewDay);
        Listen(ResearchController::increaseResearchNodeLevelEvent, &EventManager::OnIncreaseResearchNode);
        Listen(RelicController::updateFindRelicEvent, &EventManager::OnFindRelic);
        Listen(RelicController::upgradeRelicEvent, &EventManager::OnUpgradeRelic);
        Listen(CharacterController::increaseCharacterLevelEvent, &EventManager::OnIncreaseCharacterLevel);
        Listen(RingController::enhanceRingEvent, &EventManager::OnEnhanceRing);
        Listen(RingController::dismantleRingEvent, &EventManager::OnDismantleRing);
        Listen(TreasureController::onBuyTreasureEvent, &EventManager::OnBuyTreasure);
        Listen(TreasureController::onUpgradeTreasureEvent, &EventManager::OnEnhanceTreasure);
        Listen(GameController::winBattleEvent, &EventManager::OnWinBattle);
        Listen(GameController::failBattleEvent, &EventManager::OnFailBattle);
        Listen(LootController::levelUpLootingEvent, &EventManager::OnReachLooting);
        Listen(EventLoginController::renewLoginDayEvent, &EventManager::OnRenewLoginDay);
    }

    void OnStart() override { StartRoutine(IStart()); }

private:
    static bool LoginClaimWaits() { return EventLoginModel::isReadyClaim() && EventLoginModel::IsValidEvent; }

    Routine IStart() {
        Login7DaysController::EventLogin7Days();
        while (!ScreenClear()) co_await NextFrame();
        VipSweepController::ClaimDailyBonusVip();
        m_threeWeeksLoginUnlocked = m_threeWeeksLoginCondition.IsMet();
        if (m_threeWeeksLoginUnlocked && LoginClaimWaits()) {
            while (!ScreenClear()) co_await NextFrame();
            GameController::OpenSecondZonePopup(SecondZonePopupType::EventLogin, true);
        }
        if (m_threeWeeksLoginUnlocked) UnlockLogin();
        m_growUpUnlocked = m_growUpCondition.IsMet();
        if (m_growUpUnlocked) UnlockGrowUp();
        m_guideUnlocked = m_guideCondition.IsMet();
        if (m_guideUnlocked) UnlockGuide();
    }

    // Only a status that was never set moves: a finished event never starts again.
    static void UnlockLogin() {
        if (EventLoginModel::eventStatus() == EventStatus::InValid)
            EventLoginModel::UpdateEventStatus(EventStatus::UnLocked);
    }

    static void UnlockGrowUp() {
        if (EventGrowUpModel::eventStatus() == EventStatus::InValid)
            EventGrowUpModel::eventStatus.Set(EventStatus::Valid);
    }

    static void UnlockGuide() {
        if (EventGuideModel::eventStatus() == EventStatus::InValid)
            EventGuideModel::UpdateEventStatus(EventStatus::Valid);
    }

    void OnQuestComplete() { RecheckUnlocks(false); }
    void OnStageComplete() { RecheckUnlocks(true); }

    void RecheckUnlocks(bool stageCompleted) {
        // The calendar also shows itself when a claim waits as it opens up.
        if (!m_threeWeeksLoginUnlocked) {
            m_threeWeeksLoginUnlocked = m_threeWeeksLoginCondition.IsMet();
            if (m_threeWeeksLoginUnlocked) {
                if (LoginClaimWaits()) StartRoutine(IShowEventLogin());
                UnlockLogin();
            }
        }
        if (!m_growUpUnlocked) {
            m_growUpUnlocked = m_growUpCondition.IsMet();
            if (m_growUpUnlocked) UnlockGrowUp();
        }
        if (!m_guideUnlocked) {
            m_guideUnlocked = m_guideCondition.IsMet();
            if (m_guideUnlocked) UnlockGuide();
        } else if (stageCompleted && EventGuideModel::eventStatus() == EventStatus::Valid) {
            EventGuideModel::UpdateQuestCurrent();
        }
    }

    void OnRenewLoginDay() {
        if (m_threeWeeksLoginUnlocked && EventLoginModel::IsValidEvent && EventLoginModel::isReadyClaim()) {
            StartRoutine(IShowEventLogin());
        }
    }

    static Routine IShowEventLogin() {
        while (!ScreenClear()) co_await NextFrame();
        GameController::OpenSecondZonePopup(SecondZonePopupType::EventLogin, true);
    }

    // Stats beyond double shot have no diary quests; the seven before follow the stats' own order. The hub hands the
    // stat index as the stat itself, and its number is the index.
    static void OnUpgradeMainStatsEvent(PlayerStats stat) {
        static_assert(static_cast<int>(EventDiaryQuestPropertyType::EnhanceDoubleShot) -
                          static_cast<int>(EventDiaryQuestPropertyType::EnhanceATK) ==
                      static_cast<int>(PlayerStats::DoubleShot));
        const int index = static_cast<int>(stat);
        if (index < 0 || index > static_cast<int>(PlayerStats::DoubleShot)) return;
        ReportDiary(
            static_cast<EventDiaryQuestPropertyType>(index + static_cast<int>(EventDiaryQuestPropertyType::EnhanceATK)),
            MainModel::GetStatsLevel(stat));
    }

    void OnUpdateDataQuestNewDay(bool newDay) {
        if (!newDay) return;
        EventDiaryModel::UpdateDaysPassed();
        // A day that begins while the game is open, or in the background, pays the VIP list as a start would: the
        // roll-over clears only its mark, and a player who never restarts must not go without the day. A claim still
        // waiting for the screen from a day before is dropped: the list pays once a day, so one claim is all the day
        // takes, and a second waiting beside it would only raise the renewal once more for nothing.
        m_vipDailyBonus.Stop();
        m_vipDailyBonus = StartRoutine(IClaimDailyBonusVip());
    }

    static Routine IClaimDailyBonusVip() {
        while (!ScreenClear()) co_await NextFrame();
        VipSweepController::ClaimDailyBonusVip();
    }

    static void OnIncreaseResearchNode(const std::string&) {
        const int completed = ResearchModel::GetAmountResearchCompleted();
        ReportDiary(EventDiaryQuestPropertyType::CompletedAtleast7Researches, completed);
        EventGrowUpModel::UpdateProgressQuest(EventGrowUpQuestPropertyType::ResearchComplete, completed);
    }

    static void OnFindRelic(const std::string& id) {
        if (!id.empty())
            ReportDiary(EventDiaryQuestPropertyType::ObtainedAnyRelic5, std::ssize(RelicModel::collections()));
    }

    static void OnUpgradeRelic(const std::string& id) {
        if (!id.empty()) ReportDiary(EventDiaryQuestPropertyType::EnhanceRelic20, 1);
    }

    static void OnIncreaseCharacterLevel(const std::string& id) {
        int highest = 0;
        for (const auto& [hero, level] : CharacterModel::characterLevels()) highest = std::max(highest, level);
        ReportDiary(EventDiaryQuestPropertyType::EnhanceHeroLevel, highest);
        if (id == EventGrowUpModel::config->characterIdTarget) {
            EventGrowUpModel::UpdateProgressQuest(EventGrowUpQuestPropertyType::ReachTargetHeroLevel,
                                                  CharacterModel::CharacterLevel(id));
        }
    }

    static void OnEnhanceRing(const std::string&) { ReportDiary(EventDiaryQuestPropertyType::Enhancering, 1); }
    static void OnDismantleRing(const std::string&) { ReportDiary(EventDiaryQuestPropertyType::DismantleRing, 1); }

    static void OnBuyTreasure(const std::string&) {
        ReportDiary(EventDiaryQuestPropertyType::ObtainedAnyTreasure, std::ssize(TreasureModel::collections()));
    }

    static void OnEnhanceTreasure(const std::string& id) {
        if (!id.empty()) ReportDiary(EventDiaryQuestPropertyType::EnhanceTreasure, 1);
    }

    static void OnReachLooting(int level) {
        ReportDiary(EventDiaryQuestPropertyType::ReachLooting, int64_t{level} + 1);
    }

    static void OnWinBattle(PlayMode mode) {
        if (mode == PlayMode::Legion) ReportDiary(EventDiaryQuestPropertyType::TryHeroLegion, 1);
        if (mode == PlayMode::AngryGiantNewbie) {
            GameController::OpenSecondZonePopup(SecondZonePopupType::AngryGiantNewbieWin, true);
        }
    }

    static void OnFailBattle(PlayMode mode) {
        if (mode != PlayMode::AngryGiantNewbie) return;
        GameController::OpenSecondZonePopup(SecondZonePopupType::AngryGiantNewbieLeague, true);
        GameController::StartMode(PlayMode::Normal, -1);
    }

    // Each rule's type and value in one (`m_threeWeeksLoginConditionType` and `m_threeWeeksLoginConditionValue`, and
    // likewise for the grow-up chain and the guide), set in the scene.
    UnlockRule m_threeWeeksLoginCondition, m_growUpCondition, m_guideCondition;
    bool m_threeWeeksLoginUnlocked = false;
    bool m_growUpUnlocked = false;
    bool m_guideUnlocked = false;
    RoutineHandle m_vipDailyBonus;
};
REGISTER_COMPONENT(EventManager);

}  // namespace

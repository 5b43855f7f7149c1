#include "core/scene/game_timer_manager.h"

#include <algorithm>

#include "castle/looting/loot_model.h"
#include "castle/research/research_controller.h"
#include "castle/research/research_model.h"
#include "core/config_loader.h"
#include "core/game_controller.h"
#include "core/game_utils.h"
#include "core/main_model.h"
#include "core/save/save_service.h"
#include "core/scene/ui_stack_manager.h"
#include "engine/app/application.h"
#include "engine/time/clock.h"
#include "engine/ui/input.h"
#include "modes/angry_giant/angry_giant_model.h"
#include "modes/core/mode_controller.h"
#include "platform/platform.h"
#include "quests/tutorial/tutorial_model.h"
#include "services/tracking_manager.h"

REGISTER_COMPONENT(GameTimerManager);

namespace {

// A saved time at or below this counts as none.
constexpr double UNSET = 0.5;

// The stamps never move backwards: with the clock set back, now goes on from the latest moment taken. By the raw
// clock, one set back in play and put right while the game is away would have the next start count the time it was
// set back by as time away, and cut every countdown short by it.
double EpochNow() {
    return Clock::Latest().epochSeconds();
}

// A countdown that also runs while the game is closed: it saves what remains together with the moment at which
// that was true.
struct CatchUp {
    // Read at the start, after the clock: the stamp, then the remaining time.
    std::function<double()> remain;
    std::function<std::optional<double>()> stamp;
    std::function<void(double remain)> store;
    std::function<void()> step;
    std::function<void(double now)> storeStamp;
    std::function<void()> complete;
};

// Each second of play is counted once, by a step, and moves the stamp on by that second; the time in the
// background or closed is counted once, at the next start. A stamp ahead of now (left by a game killed with the
// clock set back) adds nothing and stays, so that the seconds counted since it are not counted again.
Routine CountDown(CatchUp timer) {
    const double now = EpochNow();
    double stamp = timer.stamp().value_or(now);
    double remain = timer.remain() - std::max(0.0, now - stamp);
    stamp = std::max(stamp, now);
    timer.store(remain);
    timer.storeStamp(stamp);
    for (; remain > 0; --remain) {
        // Real seconds: game time stands still while a video plays.
        co_await RealSeconds(1);
        timer.step();
        stamp = std::max(stamp + 1, EpochNow());
        timer.storeStamp(stamp);
    }
    timer.complete();
}

std::optional<double> Above(double limit, double time) {
    return time > limit ? std::optional(time) : std::nullopt;
}

Routine CountDownRemoveAd() {
    if (MainModel::removeAdForever()) co_return;
    // In this routine's frame, which outlives the countdown that it waits for.
    double stored = 0;
    co_await CountDown({
        .remain =
            [&stored] {
                stored = MainModel::removeAdRemainTime();
                return Above(UNSET, stored).value_or(0);
            },
        .stamp = [] { return Above(UNSET, MainModel::removeAdStartTime()); },
        .store = GameController::SetRemoveAdRemainTime,
        .step = [] { GameController::UpdateRemoveAdTime(-1); },
        .storeStamp = [](double now) { MainModel::removeAdStartTime.Set(now); },
        // Without ad-free time nothing runs out: the expiry would otherwise switch off a speed boost the player is
        // running at every start and every return to the game.
        .complete = [&stored] { GameController::ResetRemoveAd(/*expired=*/stored > 0); },
    });
}

void FinishResearch() {
    const std::string nodeName = ResearchModel::enhancingNodeName();
    if (!nodeName.empty()) ResearchController::IncreaseResearchNodeLevel(nodeName, 1);
}

Routine IResearch(bool delay) {
    if (delay) co_await Frames(2);
    co_await CountDown({
        .remain = [] { return Above(UNSET, ResearchModel::enhanceRemainTime()).value_or(0); },
        .stamp = [] { return Above(UNSET, ResearchModel::researchStartTime()); },
        // The time left is told as it is stored, before the stamp, as every catch-up countdown stores its start.
        .store =
            [](double remain) {
                ResearchController::SetResearchRemainTime(remain);
                ResearchController::UpdateEnhanceRemainTime(0);
            },
        .step = [] { ResearchController::UpdateEnhanceRemainTime(-1); },
        .storeStamp = [](double now) { ResearchModel::researchStartTime.Set(now); },
        .complete = FinishResearch,
    });
}

Routine CountDownAdSummon(SummonType type) {
    return CountDown({
        .remain = [type] { return MainModel::summonWithAdRemainTime().Get(type); },
        .stamp = [type] { return Above(0, MainModel::summonWithAdStartTime().Get(type)); },
        .store = [type](double remain) { GameController::SetSummonWithAdRemainTime(type, remain); },
        .step = [type] { GameController::UpdateSummonWithAdRemainTime(type, -1); },
        .storeStamp = [type](double now) { MainModel::SetSummonWithAdStartTime(type, now); },
        .complete = [type] { GameController::CountdownSummonWithAdComplete(type); },
    });
}

TimeSpan WholeSecondsToEndOf(DateTime day, DateTime now) {
    const int64_t ticks = (GameUtils::EndOfDay(day) - now).ticks;
    return {ticks - ticks % TimeSpan::TICKS_PER_SECOND};
}

void AnnounceTimeLeft(DateTime now, DateTime firstDayOfSeason, DateTime lastDayOfSeason) {
    const TimeSpan day = WholeSecondsToEndOf(now, now);
    GameController::UpdateDailyTimer(day);
    GameController::UpdateWeeklyTimer(day + TimeSpan::FromDays((7 - now.dayOfWeek()) % 7));
    GameController::UpdateMonthlyTimer(day +
                                       TimeSpan::FromDays(DateTime::DaysInMonth(now.year(), now.month()) - now.day()));
    // A clock set back before the first season would otherwise count years to a season of days.
    ModeController::UpdateSeasonalTimer(WholeSecondsToEndOf(lastDayOfSeason, std::max(now, firstDayOfSeason)));
}

// Each step asks the clock, so neither slow frames nor a sleeping machine can put midnight off.
Routine CountDownDays() {
    while (true) {
        // Days are the calendar's, by the raw clock; a clock set back renews nothing, as the stored day never goes
        // back.
        const DateTime endOfDay = GameUtils::EndOfDay(Clock::Now());
        const DateTime firstDayOfSeason = AngryGiantModel::config->GetDateStartSeasonal();
        const DateTime lastDayOfSeason = AngryGiantModel::config->GetDateFinishSeasonal();
        for (DateTime now = Clock::Now(); now <= endOfDay; now = Clock::Now()) {
            AnnounceTimeLeft(now, firstDayOfSeason, lastDayOfSeason);
            co_await RealSeconds(1);
        }
        GameController::UpdateDailyLogin();
        // A new day has started this routine afresh. A midnight that renews nothing (the clock set back) goes on
        // counting here: stopped, the countdowns would stand still until the next return to the game.
        if (MainModel::loginNewDay) co_return;
    }
}

}  // namespace

void GameTimerManager::OnStart() {
    TrackingManager::InGameStart();
    StartCountdowns();

    Listen(GameController::updateRemoveAdEvent, &GameTimerManager::OnRemoveAd);
    Listen(GameController::updateDailyLoginEvent, &GameTimerManager::OnUpdateDailyLogin);
    Listen(ResearchController::enhanceResearchNodeEvent, &GameTimerManager::OnEnhanceResearchNode);
    Listen(ResearchController::skipEnhanceEvent, &GameTimerManager::OnSkipEnhance);
    Listen(GameController::countdownSummonWithAdEvent, &GameTimerManager::OnSummonAdCountdown);
    Listen(Application::pauseEvent, &GameTimerManager::OnApplicationPause);
    Listen(Application::quitEvent, &GameTimerManager::OnApplicationQuit);
}

void GameTimerManager::OnUpdate() {
    if (Input::backPressed() && !TutorialModel::hasTutorial) UIStackManager::PeekPopup();
}

void GameTimerManager::StartCountdowns() {
    // Midnight may have passed in the background, or since the loading screen looked: the day's count would run to
    // the new day's end and leave that day unrenewed until the next midnight.
    if (!MainModel::IsLoginDateToday()) GameController::UpdateDailyLogin();

    Relaunch(m_removeAdTimer, CountDownRemoveAd());
    Relaunch(m_dailyTimer, CountDownDays());
    Relaunch(m_researchTimer, IResearch(/*delay=*/false));
    for (SummonType type : {SummonType::Talisman, SummonType::Gear, SummonType::Skill, SummonType::Companion}) {
        OnSummonAdCountdown(type);
    }
}

void GameTimerManager::Relaunch(RoutineHandle& timer, Routine routine) {
    timer.Stop();
    timer = StartRoutine(std::move(routine));
}

void GameTimerManager::OnRemoveAd(int seconds) {
    if (seconds > 0) Relaunch(m_removeAdTimer, CountDownRemoveAd());
}

void GameTimerManager::OnUpdateDailyLogin(bool newDay) {
    if (newDay) Relaunch(m_dailyTimer, CountDownDays());
}

void GameTimerManager::OnEnhanceResearchNode(const std::string& /*nodeName*/) {
    Relaunch(m_researchTimer, IResearch(/*delay=*/true));
}

void GameTimerManager::OnSkipEnhance() {
    Relaunch(m_researchTimer, IResearch(/*delay=*/false));
}

void GameTimerManager::OnSummonAdCountdown(SummonType type) {
    switch (type) {
        case SummonType::Gear: return Relaunch(m_gearAdTimer, CountDownAdSummon(type));
        case SummonType::Skill: return Relaunch(m_skillAdTimer, CountDownAdSummon(type));
        case SummonType::Companion: return Relaunch(m_companionAdTimer, CountDownAdSummon(type));
        case SummonType::Talisman: return Relaunch(m_talismanAdTimer, CountDownAdSummon(type));
        case SummonType::Toy: return;
    }
}

void GameTimerManager::OnApplicationPause(bool paused) {
    if (paused) {
        // By the clock of the stamps, which never goes back, so that the time away at the next start is only time
        // that passed.
        MainModel::UpdateLastTimePlay(Clock::Latest().ticks());
        // The save gate may be shut (from a wave's end to the next kill, or under a held upgrade): a game killed in the
        // background would lose all that the gate has held in memory since its last write.
        ConfigLoader::instance().cloudSave().Flush();
        // A save damaged while the game is away can then cost no more than the copy made here.
        Platform::Get().KeepCopyOfSave();
        return;
    }
    StopAllRoutines();
    StartCountdowns();
    LootModel::UpdateDataAfterOff();
}

// The background's steps first: left unstamped behind a shut save gate, this run's changes could lose the sync below to
// a cloud copy made before them.
void GameTimerManager::OnApplicationQuit() {
    OnApplicationPause(true);
    ConfigLoader::instance().cloudSave().SyncData();
}

/*
 * Runs the services that outlive a scene against a scripted platform and checks what they do to
 * the model, the saved values, the sounds and the platform's journal. The fixture instantiates the
 * services' layout; a test then sets the platform's answers, raises a signal, lets frames pass and
 * reads the journal's lines by their prefix. Starting again stands for a new launch: saved values
 * carry over, which tells a cached value from one that was merely fetched. The journal's files and
 * the reader of overlay files are also tested on their own, without the services.
 */
#include <gmock/gmock.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include "engine/app/headless.h"
#include "engine/app/raw_input.h"
#include "engine/localization/localization.h"
#include "engine/scene/layouts.h"
#include "engine/scene/scene.h"
#include "engine/time/time.h"
#include "engine/ui/input.h"
#include "platform/device.h"
#include "platform/local/local_remote_values.h"
#include "platform/platform.h"
#include "platform/rewarded_video.h"
#include "platform/service_journal.h"
#include "quests/main/quest_controller.h"
#include "quests/main/quest_model.h"
#include "services/ads_manager.h"
#include "services/localization_manager.h"
#include "services/remote_config.h"
#include "services/sound_manager.h"
#include "services/system_controller.h"
#include "services/tracking_bridge.h"
#include "services/tracking_manager.h"
#include "services/wrappers/in_app_review_manager.h"
#include "support/game_fixture.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The objects that live across scenes, without a scene around them.
class ServicesTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Wake();
    }

    static void Wake() { Layouts::Instantiate("services/services", Scene::root()); }
    // Restarting alone wakes no services, so the two steps go together. A test that has to change
    // something in between takes them one by one.
    void StartAgain() {
        Restart();
        Wake();
    }
    // The signal only starts the work; the frames give the answers time to arrive. An answer
    // delayed beyond 0.2 seconds needs more frames from the test.
    static void Raise(void (*signal)()) {
        signal();
        Headless::Run(0.2);
    }

    // The journal's lines since the last call that begin so.
    static std::vector<std::string> Sent(std::string_view start) {
        std::vector<std::string> lines;
        for (const std::string& line : platform().journal->recentLines()) {
            if (line.starts_with(start)) lines.push_back(line.substr(start.size()));
        }
        // Forgets every line, not just those returned. A second call with another prefix finds
        // nothing of the same moment, so a test that needs several kinds of line has to take them
        // in one call.
        platform().journal->ForgetRecentLines();
        return lines;
    }

    static Platform& platform() { return Platform::Get(); }

    LogCapture log;
};

TEST_F(ServicesTest, RemoteValuesGoFromBuiltInToFetchedAndAreCachedForTheNextStart) {
    platform().remoteOverrides = {{"FLYING_CHEST_GEM", "1,2,3"},
                                  {"IAP_DIFFICULTY", " "},
                                  {"DURATION_HOLD_ENHANCE_STATS", "1.5"},
                                  {"SHOW_BATTLE_PASS", R"({"data": [{"event_name": "spring", "odd": 1}]})"}};
    EXPECT_FALSE(RemoteConfig::activateLogInAccount);
    // Built in, the idle rate has no table, so every stage reads the rate outside every row; the kill rate has its own.
    EXPECT_TRUE(RemoteConfig::welcombackCoinRateConfig.data.empty());
    EXPECT_EQ(RemoteConfig::welcombackCoinRateConfig.GetCoinPerMinute(0), 400);
    EXPECT_GT(RemoteConfig::coinStageRemoteConfig.GetCoinPerUnit(0), 0);

    Raise(SystemController::InitAnalytics);
    EXPECT_FALSE(RemoteConfig::welcombackCoinRateConfig.data.empty());
    EXPECT_TRUE(RemoteConfig::FirstTimeFetched && RemoteConfig::activateLogInAccount &&
                RemoteConfig::showCutsceneStart);
    EXPECT_THAT(RemoteConfig::iapDifficulty, ElementsAre("-1", "1"));
    EXPECT_EQ(RemoteConfig::coinStageCustomRemoteConfig.GetCoinPerUnit(0), -1);
    EXPECT_EQ(RemoteConfig::couponRemoteConfig.GetCoupon("FIREFLY").size(), 2u);
    // Codes are matched by case, and one that isn't found gives an empty list instead of an error.
    EXPECT_THAT(RemoteConfig::couponRemoteConfig.GetCoupon("firefly"), IsEmpty());

    // A fetch that brings nothing wipes nothing.
    auto device = Platform::InMemory();
    // The preferences are all that goes over to the fresh device, so the overridden values found
    // after Wake come from the cache. They are moved out before Install, after which platform() is
    // the new device.
    device->preferences = std::move(platform().preferences);
    ::Restart::ResetEverything();
    Platform::Install(std::move(device));
    Wake();
    platform().answers.SetFailing(ServiceCall::RemoteFetch);
    // The first pass reads what the cache gave at the start, the second what is left after a
    // failed fetch. showCutsceneStart was on after the good fetch but is off here, as it isn't
    // cached.
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_FALSE(RemoteConfig::showCutsceneStart);
        EXPECT_TRUE(RemoteConfig::activateLogInAccount);
        EXPECT_THAT(RemoteConfig::flyingChestGemReward, ElementsAre("1", "2", "3"));
        EXPECT_EQ(RemoteConfig::timeChangeUpgradeStep, 1.5f);
        EXPECT_EQ(RemoteConfig::eventBattlePassConfig.data.at(0).event_name, "spring");
        Raise(SystemController::InitAnalytics);
    }
}

TEST_F(ServicesTest, ARemoteValueThatDoesNotParseKeepsThePreviousOneAndIsNotCached) {
    platform().remoteOverrides = {{"STATS_HP", R"({"values": [{"level": 2}]})"}, {"COUNT_SHOW_SUGGEST_LOSE", "4"}};
    Raise(SystemController::InitAnalytics);
    // A number past the range of its value is as malformed as a torn table.
    for (const char* broken : {"{ torn", "[1]", R"({"values": [{"level": "two"}]})", "2147483648", "-9999999999"}) {
        // Every broken text is given to a table and to a whole number; 2147483648 is one more than
        // a 32-bit int can hold. The good flag beside them must still arrive, so one bad value
        // doesn't spoil the fetch.
        platform().remoteOverrides = {
            {"STATS_HP", broken}, {"COUNT_SHOW_SUGGEST_LOSE", broken}, {"SHOW_NOTI_MODE_ADS", "true"}};
        Raise(SystemController::InitAnalytics);
        EXPECT_TRUE(RemoteConfig::showNotiModeRemainAds);
        // No fetch follows this start, so the 2 and the 4 of the good fetch can come only from the
        // cache, which a broken text must not have reached.
        StartAgain();
        EXPECT_EQ(RemoteConfig::statsHpRemoteConfig.values.at(0).level, 2);
        EXPECT_EQ(RemoteConfig::countShowSuggestLose, 4);
    }
}

TEST_F(ServicesTest, TheShippedStageTablesAreNotShadowedByAnOldCache) {
    platform().preferences->SetString("STAGE_MONSTER_DIFFICULTY", R"({"enemyDatas": [{"hp": 1}]})");
    StartAgain();
    EXPECT_EQ(RemoteConfig::enemyStatsRemoteConfig.enemyDatas.size(), 1u);
    Raise(SystemController::InitAnalytics);
    EXPECT_GT(RemoteConfig::enemyStatsRemoteConfig.enemyDatas.size(), 100u);
}

TEST_F(ServicesTest, ACachedFlagIsOnOnlyWhenItIsOne) {
    // In the cache the word true leaves the flag off, although the same word switches on the
    // remote flag SHOW_NOTI_MODE_ADS.
    for (const auto& [text, on] : {std::pair{"1", true}, {"0", false}, {"2", false}, {"true", false}, {"", false}}) {
        platform().preferences->SetString("ACTIVATE_GIFT_CODE", text);
        StartAgain();
        EXPECT_EQ(RemoteConfig::activateGiftCode, on) << '"' << text << '"';
    }
}

TEST_F(ServicesTest, EventsWaitForTheServiceAndThenLeaveOneAFrameInOrder) {
    // This failure keeps analytics from getting ready, so the events wait until the flag is set by
    // hand below.
    platform().answers.SetFailing(ServiceCall::RemoteDependencies);
    TrackingManager::CompleteQuest(50);
    TrackingManager::CompleteQuest(51);
    TrackingManager::Impression("summon_tab");
    // Names are put into upper case letter by letter: the dotless i becomes a plain I, and ß
    // stays, as it has no single capital in Unicode's simple mapping.
    TrackingManager::Error("poción_ĳ_ñandú_łódź_ıß_щё");
    Raise(SystemController::InitAnalytics);
    EXPECT_THAT(Sent("analytics "), IsEmpty());

    SystemVariable::analyticsReady = true;
    Headless::Step();
    // One step sends one event, here to analytics and attribution alike. Quest 50 also has an
    // event with its number in the name, which quest 51 lacks, and it leaves in a later frame.
    EXPECT_THAT(Sent(""), ElementsAre("push register", "analytics COMPLETE_QUEST m_quest=50",
                                      "attribution COMPLETE_QUEST m_quest=50"));
    Headless::Run(0.2);
    EXPECT_THAT(Sent("analytics "), ElementsAre("COMPLETE_QUEST_50", "COMPLETE_QUEST m_quest=51",
                                                "IMPRESSION_SUMMON_TAB", "ERROR_POCIÓN_Ĳ_ÑANDÚ_ŁÓDŹ_Iß_ЩЁ"));
}

TEST_F(ServicesTest, EconomyEventsGoOutTwiceWithTheirKindOfItem) {
    SystemVariable::analyticsReady = true;
    // The balance is the model's 70, not reduced by the amount. Stage 12 appears only in the
    // campaign copy of the event; the quest copy carries level 0.
    MainModel::totalGem.Set(70);
    MainModel::currentStage.Set(12);
    TrackingManager::ResourceSinkCostCenterV2("gem", 2.5, CostCenterItemSink::skill_x35);
    Headless::Run(0.1);
    const std::string rest = " name=gem amount=2.5 balance=70 item=skill_x35 item_type=summon_skill booster=0";
    EXPECT_THAT(Sent("analytics resource_sink "),
                ElementsAre("play_mode=campaign level=12" + rest, "play_mode=quest level=0" + rest));

    // The last number has no name, so it stands for the item itself, with 0 as its type.
    const std::pair<int, const char*> sources[] = {{2, "item=welcomeback item_type=free"},
                                                   {8, "item=welcomeback_ad item_type=rewarded_ad"},
                                                   {18, "item=flyingchest_gem item_type=rewarded_ad"},
                                                   {33, "item=iap_battlepass_premium_plus item_type=iap"},
                                                   {34, "item=34 item_type=0"}};
    for (const auto& [source, text] : sources) {
        TrackingManager::ResourceSourceCostCenterV2("coin", 1, static_cast<CostCenterItemSource>(source));
        Headless::Run(0.1);
        EXPECT_THAT(Sent("analytics ").at(0), testing::HasSubstr(text));
    }
}

TEST_F(ServicesTest, TheFunnelNamesItsEventsFromTheGroupOfTheCurrentQuest) {
    // The group is found by questId, not by place: quest 0 is current, and its group is listed
    // second. Gear applied with 4 matches two entries there, giving q0_gear and, for the counter,
    // q0_gear_4. SummonSkill is in the group but has no description, and the X2 video matches
    // nothing in it, so neither yields an event. For a mode's video, false reports it shown and
    // true completed.
    TrackingBrige::Init(Table<TrackingConfig>(R"({
        "trackingDescriptions": [
            {"type": "SummonGear", "description": "q{0}_gear", "descriptionCounter": "q{0}_gear_{1}"},
            {"type": "GoldRush", "descriptionAdShow": "q{0}_show", "descriptionAdCompleted": "q{0}_done"}],
        "trackingGroups": [
            {"questId": "1", "trackingTypes": [{"type": "SummonGear"}]},
            {"questId": "0", "trackingTypes": [{"type": "SummonGear"}, {"type": "SummonGear", "isCounter": true},
                                               {"type": "GoldRush"}, {"type": "SummonSkill"}]}]})"));
    TrackingBrige::ApplyTracking(TrackingType::SummonGear, false, 4);
    TrackingBrige::ApplyTracking(TrackingType::SummonSkill, false, 4);
    TrackingBrige::UpdateTrackingModeAd("WATCH_AD_MODE_GOLDRUSH", false);
    TrackingBrige::UpdateTrackingModeAd("WATCH_AD_X2SPEED", true);
    TrackingBrige::UpdateTrackingModeAd("WATCH_AD_MODE_GOLDRUSH", true);
    EXPECT_THAT(TrackingManager::QueuedEventNames(), ElementsAre("Q0_GEAR", "Q0_GEAR_4", "Q0_SHOW", "Q0_DONE"));
}

TEST_F(ServicesTest, AVideoStopsTheGameAndPaysOnlyWhenWatchedToItsEnd) {
    Raise(SystemController::InitAds);
    int paid = 0;
    AdsManager::ShowVideoReward("WATCH_AD_X2SPEED", [&] { ++paid; });
    Headless::Run(0.1);
    const double gameTime = Time::now();
    // 2.8 seconds in all are still short of the video's end, and 0.5 more pass it. The waits of
    // 3.2 seconds in these tests are meant to cover one whole video.
    Headless::Run(2.7);
    EXPECT_EQ(Time::now(), gameTime);
    EXPECT_NE(Input::HitTest({-530, -950}), nullptr);
    EXPECT_EQ(paid, 0);
    Headless::Run(0.5);
    EXPECT_EQ(paid, 1);
    EXPECT_GT(Time::now(), gameTime);
    EXPECT_THAT(Sent("analytics "), ElementsAre("WATCH_AD_X2SPEED"));
    EXPECT_THAT(TrackingManager::QueuedEventNames(),
                ElementsAre("ad_impression", "ad_impression_tinkerfall", "ad_revenue_sdk", "ad_revenue_sdk"));

    // The back key closes it early, and reaches nothing behind it.
    AdsManager::ShowVideoReward("WATCH_AD_X2SPEED", [&] { ++paid; });
    Headless::Run(1);
    Input::Handle({.kind = RawInput::Kind::Back});
    EXPECT_FALSE(Input::backPressed());
    Headless::Run(4);
    EXPECT_EQ(paid, 1);

    // This reward adds 10, so a late payment for the video closed early would show as 12 instead
    // of 11. The closed one isn't counted as watched either.
    AdsManager::ShowVideoReward("", [&] { paid += 10; });
    Headless::Run(3.2);
    EXPECT_EQ(paid, 11);
    EXPECT_THAT(Sent("analytics "), IsEmpty());
    EXPECT_EQ(MainModel::rewardedAdWatched(), 2);
}

// A reward that asks for the next video keeps that video's own reward and placement.
TEST_F(ServicesTest, ARewardThatAsksForTheNextVideoLeavesThatVideoItsOwn) {
    Raise(SystemController::InitAds);
    int first = 0, second = 0;
    // The second request is made while the first video is still paying. The manager must have let
    // go of the first reward and placement before it calls the reward, or it would wipe out those
    // of the second.
    AdsManager::ShowVideoReward("WATCH_AD_X2SPEED", [&] {
        ++first;
        AdsManager::ShowVideoReward("WATCH_AD_GET_HERO", [&] { ++second; });
    });
    Headless::Run(3.2);
    EXPECT_EQ(first, 1);
    EXPECT_THAT(Sent("analytics "), ElementsAre("WATCH_AD_X2SPEED"));
    Headless::Run(3.2);
    EXPECT_EQ(second, 1);
    EXPECT_THAT(Sent("analytics "), ElementsAre("WATCH_AD_GET_HERO"));
}

// What a video pays is on the device with its frame, also while the save gate waits for a wave's last coin.
TEST_F(ServicesTest, AVideosRewardIsOnTheDeviceWithItsFrameEvenWithTheSaveGateShut) {
    Raise(SystemController::InitAds);
    // With the gate shut, the reward and the count of watched videos can't wait for a later save:
    // both have to be readable after Kill.
    MainModel::canSaveCoinAndStatsLevel = false;
    AdsManager::ShowVideoReward("WATCH_AD_X2SPEED", [] { GameController::UpdateResource(ResourceType::Tear, 5); });
    Headless::Run(3.2);
    GameFixture::Kill();
    EXPECT_EQ(MainModel::GetResource(ResourceType::Tear), 5);
    EXPECT_EQ(MainModel::rewardedAdWatched(), 1);
}

TEST_F(ServicesTest, WithoutAVideoThereIsANoticeAndOnlyTheAdFreeArePaid) {
    int paid = 0, notices = 0;
    GameController::noticeEvent.Subscribe([&] { ++notices; });
    const auto ask = [&](bool force = false) {
        AdsManager::ShowVideoReward("WATCH_AD_GEM_SHOP", [&] { ++paid; }, force);
        Headless::Run(3.2);
    };
    // Four notices follow, each for its own reason: ads not started, a video that fails to show,
    // no network, and an ad-free player for whom force still demands a real video while offline.
    // Without force that player is paid with neither video nor notice.
    ask();
    Raise(SystemController::InitAds);
    platform().answers.SetFailing(ServiceCall::AdsShow);
    ask();
    platform().device->SetNetworkReachable(false);
    ask();
    MainModel::RemoveAdForever();
    ask(true);
    EXPECT_EQ(std::pair(paid, notices), std::pair(0, 4));
    ask();
    EXPECT_EQ(std::pair(paid, notices), std::pair(1, 4));
}

TEST_F(ServicesTest, TheAdServiceStartsOnlyOnceTheConsentAllowsAds) {
    // The answers are set before the start, so that they already hold when consent is asked. Clear
    // drops what the previous call had set.
    const auto startWith = [&](bool refused, double consentDelay) {
        platform().answers.Clear();
        platform().answers.SetFailing(ServiceCall::ConsentUpdate, refused);
        platform().answers.SetDelay(ServiceCall::ConsentUpdate, consentDelay);
        StartAgain();
        Raise(SystemController::InitAds);
    };
    int paid = 0, notices = 0;
    const auto ask = [&] {
        AdsManager::ShowVideoReward("WATCH_AD_GEM_SHOP", [&] { ++paid; });
        Headless::Run(3.2);
    };

    // Refused: the start signal leaves the service alone, for good.
    startWith(/*refused=*/true, 0);
    GameController::noticeEvent.Subscribe([&] { ++notices; });
    Headless::Run(5);
    EXPECT_FALSE(platform().ads->IsVideoAvailable());
    ask();
    EXPECT_EQ(std::pair(paid, notices), std::pair(0, 1));

    // Given after the signal: the service starts then.
    startWith(/*refused=*/false, 2);
    GameController::noticeEvent.Subscribe([&] { ++notices; });
    EXPECT_FALSE(platform().ads->IsVideoAvailable());
    // The signal has used 0.2 of the 2 seconds that the answer takes. 2.5 more bring it in, and
    // the service starts without a second signal.
    Headless::Run(2.5);
    EXPECT_TRUE(platform().ads->IsVideoAvailable());
    ask();
    EXPECT_EQ(std::pair(paid, notices), std::pair(1, 1));
}

TEST_F(ServicesTest, ThePermissionIsAskedOnEverySixthStartAndTheReminderScheduledOnce) {
    std::vector<int> asked, scheduled;
    // The fixture has already made the first start, so each round looks at the current one and
    // then begins the next. Asked at 1 and 7 means a gap of six, while the reminder is remembered
    // from one start to the next.
    for (int start = 1; start <= 7; ++start) {
        Headless::Step();
        for (const std::string& line : Sent("")) {
            if (line.starts_with("device permission")) asked.push_back(start);
            if (line.starts_with("notification send 1000 notification-18h")) scheduled.push_back(start);
        }
        StartAgain();
    }
    EXPECT_THAT(asked, ElementsAre(1, 7));
    EXPECT_THAT(scheduled, ElementsAre(1));
}

TEST_F(ServicesTest, AReviewThatFailsOpensTheStorePage) {
    // The first review opens and is counted as an impression. The second fails, adds no impression
    // and opens the store page, so one entry of each kind is left.
    Raise(InAppReviewManager::Rate);
    platform().answers.SetFailing(ServiceCall::ReviewLaunch);
    Raise(InAppReviewManager::Rate);
    EXPECT_THAT(TrackingManager::QueuedEventNames(), ElementsAre("IMPRESSION_IN_APP_REVIEW"));
    EXPECT_THAT(Sent("device open "), ElementsAre(testing::EndsWith("com.tinkerfall.marrowfen")));
}

TEST_F(ServicesTest, BattleSoundsFadeWithTheBattleVolumeUnlessTheyAreMuted) {
    const Sound battle = SoundManager::PlaySound("fuse_loop", /*loop=*/true, /*battleSound=*/true);
    const Sound plain = SoundManager::PlaySound("fuse_loop", true);
    const Sound music = SoundManager::PlaySound("music_battle", true, true, true);
    GameController::AdjustBattleVolume(0.2f);
    Headless::Run(0.2);
    // The volume fades instead of jumping: after 0.2 seconds it is still above its goal, and after
    // 0.6 it has arrived.
    EXPECT_GT(battle.volume(), 0.2f);
    SoundManager::MuteMusic(true);
    Headless::Run(0.4);
    EXPECT_FLOAT_EQ(battle.volume(), 0.2f);
    EXPECT_EQ(plain.volume(), 1);
    EXPECT_EQ(music.volume(), 0);

    SoundManager::MuteSound(true);
    GameController::AdjustBattleVolume(1);
    Headless::Run(0.6);
    EXPECT_EQ(battle.volume(), 0);
    // New music ends the tune before it, even while music is muted, and the old handle turns
    // false.
    SoundManager::PlaySound("music_boss", true, true, true);
    EXPECT_FALSE(music);

    StartAgain();
    EXPECT_FALSE(SoundManager::IsSoundOn());
    EXPECT_TRUE(SoundManager::IsVibrateOn());

    // Switched on under a popup, every live effect, a plain one too, and the music take the lowered battle volume.
    GameController::AdjustBattleVolume(0.2f);
    const Sound effect = SoundManager::PlaySound("fuse_loop", true);
    const Sound tune = SoundManager::PlaySound("music_battle", true, false, true);
    EXPECT_EQ(effect.volume(), 0);
    EXPECT_EQ(tune.volume(), 0);
    // No frame runs between these calls and the checks, so switching on must set the volume at
    // once, with no fade.
    SoundManager::MuteSound(false);
    SoundManager::MuteMusic(false);
    EXPECT_FLOAT_EQ(effect.volume(), 0.2f);
    EXPECT_FLOAT_EQ(tune.volume(), 0.2f);
}

TEST_F(ServicesTest, SoundsEndWithTheirClipAndAFloodOfThemSparesTheLoops) {
    const Sound coin = SoundManager::PlaySound("collect-coin");
    EXPECT_TRUE(coin);
    // This clip isn't started again while it has only just begun. Once it has run out, its handle
    // turns false and it may play again.
    EXPECT_FALSE(SoundManager::PlaySound("collect-coin"));
    Headless::Run(0.5);
    EXPECT_FALSE(coin);
    EXPECT_TRUE(SoundManager::PlaySound("collect-coin"));
    EXPECT_FALSE(SoundManager::PlaySound("no-such-sound"));
    // Music left unset in the data leaves the tune that plays alone.
    const Sound music = SoundManager::PlaySound("music_battle", true, true, true);
    EXPECT_FALSE(SoundManager::PlaySound("", true, true, true));
    EXPECT_TRUE(music);

    Sound warning = SoundManager::PlaySound("boss_warning_loop", /*loop=*/true, /*battleSound=*/true);
    // Eighty short sounds start in one frame, and each has to get a handle without pushing out the
    // loop. After 3 seconds the warning is the one effect still held; the music isn't counted.
    for (const char* clip : {"hit", "shot", "zap", "ice", "fire", "wind", "roar", "slash"}) {
        for (int i = 0; i < 10; ++i) ASSERT_TRUE(SoundManager::PlaySound(clip, /*loop=*/false, /*battleSound=*/true));
    }
    Headless::Run(3);
    EXPECT_TRUE(warning);
    EXPECT_EQ(SoundManager::heldEffectCount(), 1u);
    warning.Stop();
    EXPECT_FALSE(warning);
}

TEST_F(ServicesTest, AChosenLanguageIsSavedBeforeItIsAnnouncedAndInForceAtTheNextStart) {
    std::vector<std::string> savedAtCompletion;
    MFLocalizationManager::changeLanguageCompleteEvent.Subscribe(
        [&] { savedAtCompletion.push_back(SavedText("localization-current-locale")); });
    // All three come in one frame. 99 is no locale, and 0, asked right behind 1, is dropped as
    // well, so one completion is announced. The listener reads the saved text at that moment,
    // which shows that saving comes first.
    for (const int locale : {99, 1, 0}) MFLocalizationManager::ChangeLanguage(locale);
    Headless::Run(0.1);
    EXPECT_THAT(savedAtCompletion, ElementsAre("1"));

    Restart();
    // Set between the two steps of a new start, so that locale 1 afterwards can only come from the
    // saved choice.
    Localization::SetLocale(0);
    Wake();
    EXPECT_EQ(Localization::locale(), 1);
}

// Passing through the other locale, unsaved, refreshes every text; only the saved one is written.
TEST_F(ServicesTest, ReapplyingTheSavedLanguagePassesThroughAnotherWithoutSavingIt) {
    for (const int saved : {0, 1}) {
        MFLocalizationManager::currentLocale.Set(saved);
        std::vector<std::pair<int, std::string>> seen;
        // For a saved 1 the listener sees locale 0, then 1, with 1 saved both times. It is ended
        // within the round, as it refers to that round's list.
        Subscription listener = Localization::changedEvent.Subscribe(
            [&] { seen.emplace_back(Localization::locale(), SavedText("localization-current-locale")); });
        MFLocalizationManager::instance()->ForceUpdateLocale();
        Headless::Run(0.1);
        listener.End();
        const std::string text = std::to_string(saved);
        EXPECT_THAT(seen, ElementsAre(std::pair(1 - saved, text), std::pair(saved, text))) << saved;
    }
}

TEST_F(ServicesTest, TheLanguageOfThePulledSaveHoldsAtTheBootAndOtherwiseFromTheNextStart) {
    // Imitates a pulled save: the locale is written first, so it is in place when the event
    // reaches the listeners.
    const auto pull = [](int locale) {
        MFLocalizationManager::currentLocale.Set(locale);
        GameController::cloudSaveProcessEvent.Raise(true);
    };
    pull(1);
    EXPECT_EQ(Localization::locale(), 1);
    // A link in the settings pulls another save; the game starts again before its language holds.
    pull(0);
    EXPECT_EQ(Localization::locale(), 1);
    StartAgain();
    EXPECT_EQ(Localization::locale(), 0);
}

TEST(ServiceJournalTest, TheLogStaysWithinItsSize) {
    const TempFolder folder;
    for (int run = 0; run < 3; ++run) {
        // Each run opens the log anew and writes about 400 kB. file_size throws for a missing
        // file, so the test also fails if no log.1 was ever made.
        ServiceJournal journal(folder / "log");
        for (int line = 0; line < 400; ++line) journal.Write(std::string(1000, 'x'));
    }
    for (const char* name : {"log", "log.1"}) {
        EXPECT_LE(std::filesystem::file_size(folder / name), ServiceJournal::MAX_FILE_BYTES);
    }
}

// A moment of full disk cuts the line being written, and the log goes on after it with whole lines.
TEST(ServiceJournalTest, ALineCutByAFullDiskLeavesTheNextLinesWhole) {
    const TempFolder folder;
    ServiceJournal journal(folder / "log");
    journal.Write("before");
    rlimit roomy{};
    getrlimit(RLIMIT_FSIZE, &roomy);
    // The log holds 7 bytes and may now grow to 17, so the next line breaks off after 10 of its
    // 101 bytes. Only the soft limit is lowered, as a process may raise that again up to rlim_max.
    const rlimit full{std::filesystem::file_size(folder / "log") + 10, roomy.rlim_max};
    // Passing the limit raises SIGXFSZ, which ends the process by default; ignored, it lets the
    // write fail instead. Limit and handler belong to the whole process, so both are put back
    // before anything is checked.
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &full);
    journal.Write(std::string(100, 'x'));
    journal.Write("while full");
    setrlimit(RLIMIT_FSIZE, &roomy);
    std::signal(SIGXFSZ, handler);
    journal.Write("after");
    journal.Write("and after");

    EXPECT_EQ(folder.Read("log"), "before\nafter\nand after\n");
    // The recent lines still include the two that the file lost.
    EXPECT_EQ(journal.recentLines().size(), 5u);
}

TEST_F(ServicesTest, ATurnedInQuestIsReportedAndOneOfThemAsksForAReview) {
    // A requirement of 0 lets a quest be turned in without a battle, and a loop of 3 makes three
    // quests of one entry.
    QuestModel::Init(Table<QuestConfig>(R"({
        "collectQuestType": [], "questTypes": [{"id": "kill", "condition": "EnemyKillCount"}],
        "questRewards": [{"id": "gem", "rewardType": "Gem"}],
        "questGroups": [{"id": "a", "loop": 3, "questData": [
            {"questId": "kill", "requirementValue": 0, "rewardId": "gem", "rewardAmount": 5}]}]})"));
    Raise(SystemController::InitAnalytics);
    SystemVariable::analyticsReady = true;
    // Set after the fetch, which could replace it. With 2, the review is asked for at the second
    // quest and not at the first or third.
    RemoteConfig::questShowInAppRating = 2;

    for (int quest = 1; quest <= 3; ++quest) {
        QuestController::instance().TryTurnInQuest();
        Headless::Run(2);
        const std::vector<std::string> sent = Sent("analytics ");
        EXPECT_THAT(sent, testing::Contains(fmt::format("COMPLETE_QUEST m_quest={}", quest)));
        EXPECT_THAT(sent, testing::Contains(testing::StartsWith("resource_source ")));
        EXPECT_EQ(std::ranges::count(sent, "IMPRESSION_IN_APP_REVIEW"), quest == 2 ? 1 : 0) << quest;
    }
}

}  // namespace

TEST(RemoteOverlayTest, AFileOfRemoteValuesIsReadWhole) {
    const TempFolder folder;
    folder.Write("remote.json", R"({"COUNT_SHOW_SUGGEST_LOSE": 4, "STATS_HP": {"values": [{"level": 2}]}, "A": "x"})");
    // Values come out as text: a number by its digits, a string without quotes, a table as JSON
    // with its spaces gone.
    const TextMap values = LocalRemoteValues::ReadOverlay(folder / "remote.json");
    EXPECT_EQ(values,
              (TextMap{{"A", "x"}, {"COUNT_SHOW_SUGGEST_LOSE", "4"}, {"STATS_HP", R"({"values":[{"level":2}]})"}}));
}

// Whatever is named, the answer is a clear refusal: never a crash, a wait or a read without end.
TEST(RemoteOverlayTest, OnlyAModestRegularFileIsRead) {
    const TempFolder folder;
    const int depth = 200'000;
    // The brackets are balanced, so it is the depth that has to be refused: a parser that recursed
    // once per bracket could run out of stack.
    folder.Write("deep.json", R"({"STATS_HP": )" + std::string(depth, '[') + std::string(depth, ']') + "}");
    folder.Write("large.json", R"({"A": ")" + std::string(5 << 20, 'x') + R"("})");
    // Opening a pipe that nobody writes to blocks a reader, and /dev/zero never ends, so the kind
    // of file has to be known before any reading.
    ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0);
    const std::pair<std::filesystem::path, const char*> cases[] = {
        {folder / "deep.json", "nested deeper"}, {folder / "large.json", "larger than"},
        {folder / "pipe", "not a regular file"}, {"/dev/zero", "not a regular file"},
        {folder.path(), "not a regular file"},   {folder / "missing.json", "cannot be read"},
    };
    for (const auto& [file, reason] : cases) {
        EXPECT_THAT([&] { LocalRemoteValues::ReadOverlay(file); },
                    testing::ThrowsMessage<DataError>(testing::HasSubstr(reason)))
            << file;
    }
}

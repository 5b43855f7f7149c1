/*
 * Checks the hub that changes the model and tells listeners about it, together with the facade
 * over it, the stack of popups and the singletons of a scene. Most tests subscribe listeners that
 * write to one shared list, call the hub, and compare the whole list, so the order of events is
 * checked along with their number. Where a listener also writes down the model's value, the test
 * proves that the model had changed before the event was raised.
 */
#include <set>
#include <utility>

#include "core/module_bridge.h"
#include "core/scene/mono_singleton.h"
#include "core/scene/ui_stack_manager.h"
#include "engine/scene/scene.h"
#include "quests/tutorial/tutorial_model.h"
#include "services/remote_config.h"
#include "support/game_fixture.h"

namespace {

using Lines = std::vector<std::string>;

class HubTest : public GameFixture {
protected:
    // Drops the event's arguments and writes just the name. The name is captured as a pointer, so
    // it has to outlive the subscription, as the string literals passed here do.
    template <class... Args>
    void Record(Event<Args...>& event, const char* name) {
        event.Subscribe([this, name] { m_heard.push_back(name); });
    }

    Lines m_heard;
};

TEST_F(HubTest, TheModelChangesFirstAndFollowUpsComeLast) {
    MainModel::totalGem.Set(300);
    Record(GameController::showSubTutorialEvent, "sub-tutorial");
    Record(GameController::showTutorialEvent, "tutorial");
    GameController::updateTotalGemEvent.Subscribe(
        [&](double added) { m_heard.push_back(fmt::format("{} leaves {}", added, MainModel::totalGem())); });

    // Taking 500 from 300 stops at 0, while the listener is still given the full -500 that was
    // asked for.
    GameController::UpdateTotalGem(-500);
    EXPECT_EQ(m_heard, (Lines{"-500 leaves 0", "tutorial", "sub-tutorial"}));
}

TEST_F(HubTest, ATutorialCheckRaisedInsideAnotherIsDeliveredWholeFirst) {
    bool nested = false;
    GameController::showTutorialEvent.Subscribe([&] {
        m_heard.push_back(nested ? "inner tutorial" : "outer tutorial");
        // The exchange gives false the first time alone, so the coin update that starts a second
        // tutorial check is made once. Without this guard the listener would call itself without
        // end.
        if (!std::exchange(nested, true)) GameController::UpdateTotalCoin(1);
    });
    GameController::showSubTutorialEvent.Subscribe([&] { m_heard.push_back("sub-tutorial"); });
    GameController::ShowTutorial();
    // The inner check delivers both of its events before the outer one goes on, so the first
    // sub-tutorial belongs to the inner check and the second to the outer.
    EXPECT_EQ(m_heard, (Lines{"outer tutorial", "inner tutorial", "sub-tutorial", "sub-tutorial"}));
}

TEST_F(HubTest, TheBattlesModeSpeedAndVolumeAreSetBeforeAnyListenerHears) {
    GameController::startModeEvent.Subscribe([&](PlayMode mode, int) {
        m_heard.push_back(fmt::format("{} {}", NameOf(mode), NameOf(MainModel::currentPlayMode)));
    });
    GameController::updateBattleSpeedEvent.Subscribe(
        [&](float speed) { m_heard.push_back(fmt::format("speed {} {}", speed, MainModel::battleSpeed)); });
    GameController::adjustBattleVolumeEvent.Subscribe(
        [&] { m_heard.push_back(fmt::format("volume {}", MainModel::battleVolume)); });

    // Starts from another mode, so that the second Normal in the list can come only from StartMode
    // having set the model before raising the event.
    MainModel::currentPlayMode = PlayMode::BossRush;
    GameController::StartMode(PlayMode::Normal, -1);
    GameController::UpdateBattleSpeed(0);
    GameController::AdjustBattleVolume(0.2f);
    EXPECT_EQ(m_heard, (Lines{"Normal Normal", "speed 0 0", "volume 0.2"}));
}

TEST_F(HubTest, SpilledIconsAreThreeOrFourUnlessTheCountIsExact) {
    std::vector<int> counts;
    GameController::collectItemUIEffectEvent.Subscribe(
        [&](const SpriteName&, int count, Vec2) { counts.push_back(count); });
    // The 9 asked for plays no part without the exact flag. A hundred calls give both 3 and 4
    // ample chance to turn up, and the set comparison needs both.
    for (int spill = 0; spill < 100; ++spill) GameController::CollectItemUIEffect(SpriteName("resources/gem"), 9, {});
    EXPECT_EQ(std::set<int>(counts.begin(), counts.end()), (std::set<int>{3, 4}));

    counts.clear();
    // With the exact flag a count of 0 is passed on as well: the listener is called with 0 rather
    // than left out.
    GameController::CollectItemUIEffect(SpriteName("resources/gem"), 0, {}, true);
    GameController::CollectItemUIEffect(SpriteName("resources/gem"), 9, {}, true);
    EXPECT_EQ(counts, (std::vector<int>{0, 9}));
}

TEST_F(HubTest, ASlotOutsideTheSkillBarRaisesNothing) {
    Record(GameController::equipSkillEvent, "equip");
    GameController::EquipSkill("eddy", -1, true);
    GameController::EquipSkill("eddy", 6, true);
    EXPECT_TRUE(m_heard.empty());
    EXPECT_FALSE(MainModel::HasSkillEquipped());
}

TEST_F(HubTest, TheFacadeCreditsTheFloatItIsGivenAndLendsTheSkillBarItself) {
    double credited = 0;
    GameController::updateTotalCoinEvent.Subscribe([&](double added) { credited = added; });
    ModuleBridge::UpdateCoin(0.1f);
    // 0.1f widened to a double is about 0.1000000015, not 0.1. The credit has to be that widened
    // value, with no rounding on the way.
    EXPECT_EQ(credited, static_cast<double>(0.1f));
    EXPECT_NE(credited, 0.1);
    // Comparing addresses shows that the facade hands out the model's own skill bar and not a
    // copy.
    EXPECT_EQ(&ModuleBridge::GetCurrentSkill(), &MainModel::currentSkills());

    // A bonus booked through the facade reaches the total before the hub's listeners hear of it.
    const double atk = MainModel::totalStats[PlayerStats::ATK];
    // Starts at the old value, so that a listener that never ran would fail the check for an
    // increase below.
    double heard = atk;
    GameController::updateBonusStatsEvent.Subscribe(
        [&](PlayerStats stat, float) { heard = MainModel::totalStats[stat]; });
    ModuleBridge::UpdateBonusStats(StatsSource::Trait, PlayerStats::ATK, 50);
    EXPECT_GT(heard, atk);
    EXPECT_EQ(heard, MainModel::totalStats[PlayerStats::ATK]);
}

TEST_F(HubTest, TheOfferFollowsEveryNthDefeat) {
    Record(GameController::showSuggestLoseEvent, "offer");
    // Pairs of the configured interval and the offers expected from seven defeats. An interval of
    // 3 gives offers at the third and sixth defeat, 0 turns them off, and -1 gives one at every
    // defeat.
    for (const auto& [every, offers] : {std::pair{3, 2}, {0, 0}, {-1, 7}}) {
        m_heard.clear();
        MainModel::timesDiedInModeNormal = 0;
        RemoteConfig::countShowSuggestLose = every;
        for (int defeat = 0; defeat < 7; ++defeat) GameController::UpdateTimesDiedInModeNormal();
        EXPECT_EQ(std::ssize(m_heard), offers) << every;
    }
}

TEST_F(HubTest, TheEndOfAdFreeTimeIsKeptQuietDuringATutorialOrWhenItIsForEver) {
    Record(GameController::removeAdExpiredEvent, "expired");
    GameController::ResetRemoveAd();
    TutorialModel::hasTutorial = true;
    GameController::ResetRemoveAd();
    // Ends the tutorial first, so that the silence of the last reset is due to the purchase alone.
    // Of the three resets, just the first one is heard.
    TutorialModel::hasTutorial = false;
    GameController::BuyRemoveAdForever();
    GameController::ResetRemoveAd();
    EXPECT_EQ(m_heard, Lines{"expired"});
}

TEST_F(HubTest, ASyncReportsToThoseWhoListenedWhenItBegan) {
    Record(GameController::cloudSaveProcessEvent, "early");
    // The snapshot is taken between the two subscriptions, so calling it leaves out the later
    // listener although that one is subscribed by then.
    const auto onComplete = GameController::cloudSaveProcessEvent.Snapshot();
    Record(GameController::cloudSaveProcessEvent, "late");
    onComplete(true);
    EXPECT_EQ(m_heard, Lines{"early"});
}

// A popup that writes its node's name when the back key reaches it, which tells the test who was
// on top.
class Panel : public Component {
public:
    explicit Panel(Lines& heard) : m_heard(heard) {}
    void Bind(Binder& bind) override { BIND_ACTIONS(OnAndroidBack); }
    void OnAndroidBack() { m_heard.push_back(node().name()); }

private:
    Lines& m_heard;
};

TEST_F(HubTest, TheBackKeyReachesTheTopmostPopupThatIsStillOpen) {
    // The return type is spelled out because a plain auto would drop the reference and try to copy
    // the node.
    auto open = [&](const char* name) -> Node& {
        Node& node = Scene::root().CreateChild(name);
        UIStackManager::AddPopup(node.Add<Panel>(m_heard));
        return node;
    };
    Node& bottom = open("bottom");
    Node& middle = open("middle");
    Node& top = open("top");
    // The top popup is added a second time, now by its node instead of its panel. The single
    // removal further down must still take it away completely, or the second peek would reach it
    // again.
    UIStackManager::AddPopup(top);

    UIStackManager::RemovePopup(middle);
    UIStackManager::PeekPopup();
    UIStackManager::RemovePopup(top);
    // A popup destroyed without being removed must be passed over, so the next peek falls through
    // to the bottom one.
    open("destroyed").DestroyNow();
    UIStackManager::PeekPopup();
    UIStackManager::RemovePopup(bottom);
    Record(GameController::androidBackEvent, "back");
    // With no popup left, the key goes to the hub's own back event.
    UIStackManager::PeekPopup();
    EXPECT_EQ(m_heard, (Lines{"top", "bottom", "back"}));
}

TEST(UIStack, RefusesToOverflowOrUnderflow) {
    UIStack<int> stack;
    EXPECT_THROW(stack.Pop(), std::logic_error);
    for (int entry = 1; entry <= 100; ++entry) stack.Push(entry);
    EXPECT_THROW(stack.Push(101), std::logic_error);
    // The top is still 100, so the refused push of 101 left nothing behind.
    EXPECT_EQ(stack.Pop(), 100);
}

class Keeper : public MonoSingleton<Keeper> {};

TEST_F(HubTest, ASceneSingletonIsCreatedOnceAndIsNoneWhileDisabled) {
    const Ref<Keeper> keeper = Keeper::instance();
    EXPECT_TRUE(keeper->node().keptAcrossScenes());
    const std::string& name = keeper->node().name();
    // Checks just the two ends of the name, so a qualifier in front of the class name is allowed.
    EXPECT_TRUE(name.starts_with("(singleton) ") && name.ends_with("Keeper")) << name;
    EXPECT_EQ(Scene::root().GetAllInChildren<Keeper>().size(), 1U);
    keeper->SetEnabled(false);
    EXPECT_EQ(Keeper::instance(), nullptr);
    keeper->SetEnabled(true);
    EXPECT_EQ(Keeper::instance(), keeper.get());

    Restart();
    EXPECT_NE(Keeper::instance(), nullptr);
}

}  // namespace

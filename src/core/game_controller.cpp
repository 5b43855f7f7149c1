/*
 * Carries changes and requests between features by raising static events. Where a method changes a
 * model and raises an event, the model is written first, so a listener that reads it finds the new
 * value; many other methods just forward their arguments. Some go on to further calls once the
 * event has been delivered: currency and resource changes run the tutorial check, and equipping
 * announces the stats it may have moved. The methods keep nothing between calls, since the state
 * is in the models and the subscribers are in the events. Texts, lists and callbacks go out as
 * references to the caller's objects, so a listener that needs one later has to copy it.
 */
#include "core/game_controller.h"

#include "battle/enemy_data.h"
#include "castle/treasures/treasure_bridge.h"
#include "core/game_constant.h"
#include "core/main_model.h"
#include "engine/random/random.h"
#include "engine/scene/node.h"
#include "equipment/equippable_item.h"
#include "events/diary/event_diary_controller.h"

#include "quests/daily/daily_quest_controller.h"
#include "quests/tutorial/tutorial_model.h"
#include "relics/magic_items/magic_item_model.h"
#include "relics/relics/relic_bridge.h"
#include "rewards/reward_grant.h"
#include "services/remote_config.h"
#include "services/sound_manager.h"
#include "ui/ui_config.h"

namespace {

// Shared by the summon types: `UpdateSummonWithAdCount` passes it on without looking at the type.
constexpr double AD_SUMMON_COOLDOWN = 15;

// The common path for the five kinds of item that have a level event of their own. The level is
// stored before either event, then the kind's event goes out, then the general one, so by the time
// a general listener runs, the kind's own listeners have already reacted.
void SetItemLevel(const Event<const std::string&, int>& eventOfKind, const std::string& itemID, int targetLevel) {
    MainModel::UpdateEquippableLevel(itemID, targetLevel);
    eventOfKind.Raise(itemID, targetLevel);
    GameController::updateEquippableLevelEvent.Raise(itemID, targetLevel);
}

}  // namespace

// The value is not examined: a negative or zero change plays the sound and runs the tutorial check
// as a gain does.
void GameController::UpdateTotalCoin(double value) {
    SoundManager::PlaySound(GameConstant::AUDIO_COLLECT_COIN_GEM);
    MainModel::UpdateTotalCoin(value);
    updateTotalCoinEvent.Raise(value);
    // Last, so that the tutorial listeners find both the new balance and whatever the coin
    // listeners did with it.
    ShowTutorial();
}

// The same order as for coins: sound, model, event, tutorial check.
void GameController::UpdateTotalGem(double value) {
    SoundManager::PlaySound(GameConstant::AUDIO_COLLECT_COIN_GEM);
    MainModel::UpdateTotalGem(value);
    updateTotalGemEvent.Raise(value);
    ShowTutorial();
}

// Plays no sound, unlike coins and gems. The tween is asked for after the update event, so that
// listeners have heard of the new amount before the display is told to animate.
void GameController::UpdateResource(ResourceType resourceType, double value, bool tweenResourceDisplay) {
    MainModel::UpdateResource(resourceType, value);
    updateResourceEvent.Raise(resourceType, value);
    if (tweenResourceDisplay) TweenResourceDisplay(resourceType);
    ShowTutorial();
}

// Changes no amount, so a caller can make several updates with the flag off and then ask for one
// animation.
void GameController::TweenResourceDisplay(ResourceType resourceType) {
    tweenResourceDisplayEvent.Raise(resourceType);
}

// The form without a target sends `std::nullopt` and not a zero point, so that (0, 0) remains
// usable as a real target.
void GameController::UpdateResourceUI(ResourceType resource, Vec2 startPos, double value, const Action& callBack,
                                      CurrencyEffectPosition currencyEffectPosition) {
    UpdateResourceUI(resource, startPos, std::nullopt, value, callBack, currencyEffectPosition);
}

// No model is touched here, and the callback is handed on without being called. Each subscriber
// receives the same callback, so the gain would be credited twice if two of them ran it.
void GameController::UpdateResourceUI(ResourceType resource, Vec2 startPos, std::optional<Vec2> endPos, double value,
                                      const Action& callBack, CurrencyEffectPosition currencyEffectPosition) {
    updateResourceUiEvent.Raise(resource, startPos, endPos, value, callBack, currencyEffectPosition);
}

// The amount given to the model is fixed at 1. The event names the stat but not its level, which a
// listener has to read from the model.
void GameController::UpgradeMainStats(PlayerStats statsIndex) {
    MainModel::UpdateStatsLevel(statsIndex, 1);
    upgradeMainStatsEvent.Raise(statsIndex);
}

// Writes no model, so calling it without `UpgradeMainStats` changes no level.
void GameController::FinishUpgradeMainStats(PlayerStats statsIndex, bool forceRefesh) {
    finishMainStatsUpgradeEvent.Raise(statsIndex, forceRefesh);
}

// The source goes to the model but not into the event: a listener learns which stat was touched,
// not whether a weapon, an armor or something else touched it.
void GameController::UpdateBonusStats(StatsSource statsSource, PlayerStats statsIndex, float value) {
    MainModel::UpdateBonusStats(statsSource, statsIndex, value);
    updateBonusStatsEvent.Raise(statsIndex, value);
}

// Raises an event of its own, so listeners to `updateBonusStatsEvent` do not hear of this change.
void GameController::UpdateBonusMainStats(PlayerStats stats, float value) {
    MainModel::UpdateBonusMainStats(stats, value);
    updateBonusMainStatsEvent.Raise(stats, value);
}

void GameController::EquipWeapon(const std::string& weaponID, bool toEquip) {
    toEquip ? MainModel::EquipWeapon(weaponID) : MainModel::UnequipWeapon(weaponID);
    // Goes out for putting on and for taking off alike; the flag tells the two apart.
    equipWeaponEvent.Raise(weaponID, toEquip);
    // The 0 brings no amount with it. The call is made so that `updateBonusStatsEvent` goes out
    // for ATK, and whoever shows or uses that stat hears of the swap without listening to the
    // equip events.
    UpdateBonusStats(StatsSource::Weapon, PlayerStats::ATK, 0);
}

// Armor announces two stats where the weapon, talisman and earring announce ATK alone. The bonus
// event carries one stat, hence the two calls.
void GameController::EquipArmor(const std::string& armorID, bool toEquip) {
    toEquip ? MainModel::EquipArmor(armorID) : MainModel::UnequipArmor(armorID);
    equipArmorEvent.Raise(armorID, toEquip);
    UpdateBonusStats(StatsSource::Armor, PlayerStats::HP, 0);
    UpdateBonusStats(StatsSource::Armor, PlayerStats::HPRecovery, 0);
}

void GameController::EquipSkill(const std::string& skillID, int slot, bool toEquip) {
    // Leaves before anything is stored or raised, so the steps below can count on a slot that the
    // model accepts.
    if (!MainModel::IsSkillSlot(slot)) return;
    // A copy taken before the change, because the bonus update needs the skills as they were; read
    // after the next line, the list would already be the new one.
    const std::vector<std::string> before = MainModel::currentSkills();
    toEquip ? MainModel::EquipSkill(skillID, slot) : MainModel::UnequipSkill(skillID, slot);
    // The magic items, relics and treasures are told before the event, so that a listener to
    // `equipSkillEvent` runs after they have dealt with the new set of skills.
    MagicItemModel::UpdateEquippedSkillBonusStats(before);
    RelicBridge::UpdateRelicWithCondition(toEquip);
    TreasureBridge::UpdateWithCondition(toEquip);
    equipSkillEvent.Raise(skillID, slot, toEquip);
}

// Announces ATK as the weapon and the earring do, so the bonus event alone cannot tell which of
// the three was changed; the equip event can.
void GameController::EquipTalisman(const std::string& talismanID, bool toEquip) {
    toEquip ? MainModel::EquipTalisman(talismanID) : MainModel::UnequipTalisman(talismanID);
    equipTalismanEvent.Raise(talismanID, toEquip);
    UpdateBonusStats(StatsSource::Talisman, PlayerStats::ATK, 0);
}

void GameController::EquipEarring(const std::string& earringID, bool toEquip) {
    toEquip ? MainModel::EquipEarring(earringID) : MainModel::UnequipEarring(earringID);
    equipEarringEvent.Raise(earringID, toEquip);
    UpdateBonusStats(StatsSource::Earring, PlayerStats::ATK, 0);
}

// The id has to be a weapon's. Nothing here checks it: with an armor's id the level would still go
// to the model, but the weapon listeners would be told instead of the armor ones. The same holds
// for the four methods below.
void GameController::UpdateWeaponLevel(const std::string& itemID, int targetLevel) {
    SetItemLevel(updateWeaponLevelEvent, itemID, targetLevel);
}

void GameController::UpdateArmorLevel(const std::string& itemID, int targetLevel) {
    SetItemLevel(updateArmorLevelEvent, itemID, targetLevel);
}

void GameController::UpdateSkillLevel(const std::string& itemID, int targetLevel) {
    SetItemLevel(updateSkillLevelEvent, itemID, targetLevel);
}

void GameController::UpdateTalismanLevel(const std::string& itemID, int targetLevel) {
    SetItemLevel(updateTalismanLevelEvent, itemID, targetLevel);
}

void GameController::UpdateEarringLevel(const std::string& itemID, int targetLevel) {
    SetItemLevel(updateEarringLevelEvent, itemID, targetLevel);
}

// Companions have no level event of their own, so this does not go through `SetItemLevel`. The
// general event goes out once, and a listener has to recognise a companion by its id.
void GameController::UpdateCompanionLevel(const std::string& companionID, int targetLevel) {
    MainModel::UpdateEquippableLevel(companionID, targetLevel);
    updateEquippableLevelEvent.Raise(companionID, targetLevel);
}

// Announces the merge without touching the model, so the change of the items is for the caller to
// make.
void GameController::MergeEquippableItem(const std::string& itemID) {
    mergeEquippableItemEvent.Raise(itemID);
}

void GameController::UpdateCollectEquipableItem() {
    collectEquipableItemEvent.Raise();
}

void GameController::CollectEquippableItem(const std::string& itemID, int value) {
    MainModel::CollectEquippableItem(itemID, value);
    // The refresh names neither the item nor the count, so listeners read again what they show. It
    // comes after the model's change for that reason.
    UpdateCollectEquipableItem();
}

// The pointer is passed on as given, null included, and the hub takes no ownership of it.
void GameController::UpdateEquippableItemNotification(const EquippableItem* equippableItem) {
    updateNotiEquippableItemEvent.Raise(equippableItem);
}

void GameController::CompanionEnhance() {
    companionEnhanceEvent.Raise();
}

void GameController::UpdateSummonLevel(SummonType summonType, int targetLevel) {
    MainModel::UpdateSummonLevel(summonType, targetLevel);
    updateSummonLevelEvent.Raise(summonType, targetLevel);
}

void GameController::UpdateSummonWithAdAmount(SummonType summonType, int value) {
    MainModel::UpdateSummonWithAdAmount(summonType, value);
    updateSummonWithAdAmountEvent.Raise(summonType, value);
}

// This and `SetSummonWithAdRemainTime` raise the same event, which leaves the time out: a listener
// reads it from the model and need not know which of the two was called.
void GameController::UpdateSummonWithAdRemainTime(SummonType summonType, double value) {
    MainModel::UpdateSummonWithAdRemainTime(summonType, value);
    updateSummonWithAdRemainTimeEvent.Raise(summonType);
}

void GameController::SetSummonWithAdRemainTime(SummonType summonType, double value) {
    MainModel::SetSummonWithAdRemainTime(summonType, value);
    updateSummonWithAdRemainTimeEvent.Raise(summonType);
}

void GameController::UpdateSummonWithAdCount(SummonType summonType, int value) {
    MainModel::UpdateSummonWithAdCount(summonType, value);
    // Goes through the raiser and not straight to the model, so that the cooldown is announced.
    // That is the one event of this method, and it comes when both the count and the cooldown are
    // stored, so a display of the count can refresh on it.
    UpdateSummonWithAdRemainTime(summonType, AD_SUMMON_COOLDOWN);
}

void GameController::CountdownSummonWithAd(SummonType summonType) {
    countdownSummonWithAdEvent.Raise(summonType);
}

// Both times are cleared before the event, so a listener that asks the model finds no countdown
// left. The model is written directly: `SetSummonWithAdRemainTime` would also raise the
// remaining-time event, and here the completion event alone goes out.
void GameController::CountdownSummonWithAdComplete(SummonType summonType) {
    MainModel::SetSummonWithAdStartTime(summonType, 0);
    MainModel::SetSummonWithAdRemainTime(summonType, 0);
    countdownsummonWithAdCompleteEvent.Raise(summonType);
}

void GameController::RewardedAdWatched() {
    MainModel::RewardedAdWatched();
    // The quests and the diary count the video before the event, so a listener that reads their
    // progress finds it included. `StageCompleted` has the opposite order.
    DailyQuestController::UpdateCollectDailyQuest(DailyQuestPropertyType::WatchAds, 1);
    EventDiaryController::UpdateProcessQuest(EventDiaryQuestPropertyType::WatchAds, 1);
    rewardedAdWatchedEvent.Raise();
    // The video's reward goes to the device with this frame, as every grant does: the save gate may be shut until a
    // wave's last coin, and a game ended before then would lose what the video paid.
    RewardGrant::SaveWithThisFrame();
}

// Listeners get an amount from `UpdateRemoveAdTime`, while the methods that set, end or make
// permanent the ad-free time send 0. A listener that needs the time left has to ask the model.
void GameController::RefreshUIRemoveAd(int value) {
    updateRemoveAdEvent.Raise(value);
}

void GameController::UpdateRemoveAdTime(int value) {
    MainModel::UpdateRemoveAdTime(value);
    RefreshUIRemoveAd(value);
}

void GameController::SetRemoveAdRemainTime(double seconds) {
    MainModel::SetRemoveAdTime(seconds);
    RefreshUIRemoveAd(0);
}

void GameController::BuyRemoveAdForever() {
    MainModel::RemoveAdForever();
    RefreshUIRemoveAd(0);
}

void GameController::ResetRemoveAd(bool expired) {
    MainModel::ResetRemoveAd();
    RefreshUIRemoveAd(0);
    // Checked after the reset and the refresh, so the counters are up to date whether or not the
    // expiry is announced. For a player who has removed ads for good, a call with `expired` true
    // refreshes the display and stops there.
    if (expired && !MainModel::removeAdForever() && !TutorialModel::hasTutorial) removeAdExpiredEvent.Raise();
}

void GameController::ClaimFreeDailyGem() {
    MainModel::ClaimDailyGem();
    claimFreeDailyGemEvent.Raise();
}

// No hub event goes with the reset, so a view that shows the count has to read it again.
void GameController::RenewDailyFreeTalisman() {
    MainModel::dailyTalismanClaimed.Set(0);
}

void GameController::StartMode(PlayMode playMode, int difficulty) {
    // Set before the event, so that a listener asking the model gets the mode being started and
    // not the one before.
    MainModel::currentPlayMode = playMode;
    startModeEvent.Raise(playMode, difficulty);
}

// Leaves `currentPlayMode` as it was; the mode the listeners get is the caller's argument.
void GameController::WinBattle(PlayMode playMode) {
    winBattleEvent.Raise(playMode);
}

void GameController::FailBattle(PlayMode playMode) {
    failBattleEvent.Raise(playMode);
}

void GameController::ChangeBattleField() {
    changeBattleFieldEvent.Raise();
}

// The list belongs to the caller and is lent for the length of the raise, so a listener that
// spawns over later frames needs a copy.
void GameController::TriggerSpawner(const std::vector<EnemyData>& enemyDatas, bool boss) {
    triggerSpawnerEvent.Raise(enemyDatas, boss);
}

// The enemy is neither owned nor destroyed here; the pointer is just passed along.
void GameController::EnemyKill(EnemyBase* enemy) {
    enemyKillEvent.Raise(enemy);
}

void GameController::ReadyBattleField() {
    onReadyBattleFieldEvent.Raise();
}

void GameController::ChangeBattleFieldComplete() {
    changeBattleFieldCompleteEvent.Raise();
}

void GameController::JoinBattleField(bool attack) {
    joinBattleFieldEvent.Raise(attack);
}

void GameController::StartBattleField() {
    startBattleFieldEvent.Raise();
}

void GameController::UpdateRunWave(bool runwave) {
    onUpdateRunWaveEvent.Raise(runwave);
}

// The daily quest is given a step of 1, the diary a stage number read after the listeners have
// run. If a listener moves the stage from 12 to 13, the diary is given 13.
void GameController::StageCompleted() {
    // The listeners' unlock checks run before the daily quests and the diary count the stage.
    stageCompleteEvent.Raise();
    DailyQuestController::UpdateCollectDailyQuest(DailyQuestPropertyType::ClearStage, 1);
    // The diary keeps the stage itself: its stage quests ask for a stage reached.
    EventDiaryController::UpdateProcessQuest(EventDiaryQuestPropertyType::ClearStage, MainModel::currentStage());
}

void GameController::PlayerTakeDamage(double damage) {
    playerTakeDamage.Raise(damage);
}

void GameController::PlayerDie() {
    playerDieEvent.Raise();
}

// Forwarded without scaling or clamping, so the callers and the listeners have to agree on the
// range.
void GameController::PlayerHeal(float percent) {
    playerHealEvent.Raise(percent);
}

void GameController::FinishBossWave(bool completed) {
    finishBossWaveEvent.Raise(completed);
}

void GameController::CastSkill(const std::string& skillID) {
    castSkillEvent.Raise(skillID);
}

void GameController::ResetCastSkill() {
    resetCastSkillEvent.Raise();
}

void GameController::SkillCastComplete(const std::string& skillID) {
    skillCastCompleteEvent.Raise(skillID);
}

void GameController::ReduceCDBestSkill(const std::string& skillId) {
    reduceCDBestSkillEvent.Raise(skillId);
}

void GameController::PlayerInitPosition(Vec2 playerPos) {
    playerInitPositionEvent.Raise(playerPos);
}

// For example, 2 is raised to listeners A, B and C, and B answers by calling this with 1. All
// three hear 1 in the inner call, then C still hears the outer 2. The stored 1 differs from 2, so
// the last line raises 1 again and all three end on it.
void GameController::UpdateBattleSpeed(float speed) {
    // Stored before the raise: an inner call from a listener then overwrites it, which is what the
    // comparison below detects. Stored afterwards, it would undo the listener's choice.
    MainModel::battleSpeed = speed;
    updateBattleSpeedEvent.Raise(speed);

    // A listener has set another speed, and those after it were then told the old one last: they would go on at it
    // while the rest of the battle moves at the new one.
    if (MainModel::battleSpeed != speed) updateBattleSpeedEvent.Raise(MainModel::battleSpeed);
}

void GameController::UpdateLevelText(PlayMode playMode, const std::string& content) {
    updateLevelTextEvent.Raise(playMode, content);
}

void GameController::AdjustBattleVolume(float value) {
    // The event has no argument, so the volume has to be in the model before listeners come to
    // read it.
    MainModel::battleVolume = value;
    adjustBattleVolumeEvent.Raise();
}

void GameController::ChangeBackground(const BackgroundSprites& background) {
    changeBackgroundEvent.Raise(background);
}

void GameController::UpdateTimesDiedInModeNormal() {
    // Incremented before the test so that this defeat is included. With the old count, a first
    // defeat would test 0, which is a multiple of anything.
    const int defeats = ++MainModel::timesDiedInModeNormal;
    const int every = RemoteConfig::countShowSuggestLose;
    // With `every` at 3, defeats 3, 6 and 9 raise the suggestion and defeat 4 does not, as 4 % 3
    // is 1. Zero turns the suggestion off and has to be tested first, since a remainder by zero is
    // undefined.
    if (every != 0 && defeats % every == 0) showSuggestLoseEvent.Raise();
}

void GameController::OpenPopup(PopupType popupType) {
    openPopopEvent.Raise(popupType);
}

void GameController::ClosePopup(PopupType popupType) {
    closePopupEvent.Raise(popupType);
}

void GameController::FakePopupClick(PopupType popupType, const PopupData& data) {
    fakePopupClickEvent.Raise(popupType, data);
}

void GameController::FakeCloseAllPopupClick() {
    fakeCloseAllPopupClickEvent.Raise();
}

void GameController::OpenSecondZonePopup(SecondZonePopupType popupType, bool playAnim) {
    openSecondZonePopupEvent.Raise(popupType, playAnim);
}

void GameController::CloseSecondZonePopup(SecondZonePopupType popupType, bool anim) {
    closeSecondZonePopupEvent.Raise(popupType, anim);
}

void GameController::ShowNotice(const std::string& message) {
    noticeEvent.Raise(message);
}

void GameController::ShowNotification(const std::string& content, int startPosHeight) {
    showNotificationEvent.Raise(content, startPosHeight);
}

void GameController::ShowNotificationItem(const SpriteName& icon, int amount, const std::string& message) {
    showNotificationItemEvent.Raise(icon, amount, message);
}

// `data` holds the callbacks for summoning again, and it is lent by reference as the list is. A
// screen that stays open after this call needs its own copy. The items are plain pointers and are
// not owned by the list.
void GameController::ShowSummonResult(const std::vector<const EquippableItem*>& result, const SummonData& data,
                                      bool center, bool allowContinue) {
    summonResultEvent.Raise(result, data, center, allowContinue);
}

void GameController::SummonResultComplete(const EquippableItem* item) {
    summonResultCompleteEvent.Raise(item);
}

void GameController::ShowEnhanceResult(const std::vector<EnhanceResult>& result) {
    showEnhanceResultEvent.Raise(result);
}

void GameController::ShowFuseEquippableItem(const std::vector<FuseItemData>& results,
                                            const std::vector<FuseResult>& fuseResults,
                                            const std::vector<EnhanceResult>& enhanceResults) {
    showFuseEquippableItemEvent.Raise(results, fuseResults, enhanceResults);
}

// `complete` is not called here: what the caller wants done afterwards depends on a listener
// running it.
void GameController::ShowResourceReward(ResourceRewardType type, const std::string& title, const Action& complete,
                                        const std::vector<MaterialReward>& materialRewards) {
    showResourceRewardEvent.Raise(type, title, complete, materialRewards);
}

void GameController::ShowResultBoxSummon(BoxSummonType boxSummonType) {
    showResultBoxSummonEvent.Raise(boxSummonType);
}

void GameController::CloseResultBoxSummon() {
    closeResultBoxSummonEvent.Raise();
}

void GameController::ShowDescription(DescriptionType type, Vec2 pos) {
    showDescriptionEvent.Raise(type, pos);
}

void GameController::ShowEquippableDescription(const std::string& itemID, EquippableItemType itemType) {
    showEquippableDescriptionEvent.Raise(itemID, itemType);
}

// Grants nothing: the model is untouched, so the items have to be credited separately. The same
// goes for `ShowReceiveResource`.
void GameController::ShowReceiveItem(const ReceivedItems& datas) {
    showReceiveItemEvent.Raise(datas);
}

void GameController::ShowReceiveResource(const ReceivedResources& datas, const std::string& title) {
    showReceiveResourceEvent.Raise(datas, title);
}

void GameController::CollectItemUIEffect(const SpriteName& icon, int amount, Vec2 startPos, bool exactlyAmount) {
    // Without `exactlyAmount` the caller's amount is dropped for a random count drawn with the
    // bounds 3 and 5, so a gain of 500 sends out a handful of icons. An exact amount is passed on
    // uncapped.
    if (!exactlyAmount) amount = Random::Range(3, 5);
    collectItemUIEffectEvent.Raise(icon, amount, startPos);
}

void GameController::ActivateLoadingMask(bool active) {
    activeLoadingEvent.Raise(active);
}

void GameController::AndroidBack() {
    androidBackEvent.Raise();
}

// Neither waits for `duration` nor runs the callback; both are left to the listener.
void GameController::SceneTransition(float duration, const Action& callBack) {
    onSceneTransitionEvent.Raise(duration, callBack);
}

void GameController::SuggestIAP(const std::string& data) {
    suggestIAPEvent.Raise(data);
}

void GameController::UpdateReferenceTutorial(int tutorialIndex, const std::vector<Ref<Node>>& refObject) {
    updateReferenceTutorialEvent.Raise(tutorialIndex, refObject);
}

// The flags carry no keys, so the sender and the listener have to agree on their positions.
void GameController::UpdateStateEnhanceTutorial(const std::vector<bool>& states) {
    updateStateEnhanceTutorialEvent.Raise(states);
}

void GameController::UpdateStateDungeonTutorial(const std::vector<bool>& states) {
    updateStateDungeonTutorialEvent.Raise(states);
}

void GameController::UpdateTimeEnhanceTutorial(float duration) {
    updateTimeEnhanceTutorialEvent.Raise(duration);
}

// The main tutorial's listeners run before the sub-tutorial's. As each coin, gem or resource
// change ends here, listeners have to cope with being told often and with nothing new to show. One
// that grants coins from its handler comes back into this method before the first call has
// finished.
void GameController::ShowTutorial() {
    showTutorialEvent.Raise();
    showSubTutorialEvent.Raise();
}

void GameController::UpdateProgressQuest() {
    updateProgressQuestEvent.Raise();
}

// The callback is lent for the raise, so a listener that ties it to a later press has to copy it.
void GameController::AddActionButtonTutorial(int eventId, const Action& callBack) {
    addActionTutorialEvent.Raise(eventId, callBack);
}

void GameController::SnapElementEnhance(int elementIndex, bool showHandTutorial) {
    onSnapElementEnhanceEvent.Raise(elementIndex, showHandTutorial);
}

void GameController::SnapElementDungeon(int elementIndex, bool showHandTutorial) {
    onSnapElementDungeonEvent.Raise(elementIndex, showHandTutorial);
}

void GameController::WaitSummonTutorial(bool wait) {
    waitSummonTutorialEvent.Raise(wait);
}

void GameController::CompleteTutorial() {
    completeTutorialEvent.Raise();
}

void GameController::ActiveTutorial(int tutorialId) {
    activeTutorialEvent.Raise(tutorialId);
}

void GameController::QuestCompleted() {
    questCompletedEvent.Raise();
}

// The completion is stored before the progress event, so that quest listeners can see it. No
// tutorial check follows, unlike the sub-tutorial form below.
void GameController::UpdateTutorialCompleted(const std::string& keyTutorialId, std::pair<bool, bool> stats) {
    TutorialModel::UpdateTutorialCompleted(keyTutorialId, stats);
    UpdateProgressQuest();
}

void GameController::UpdateSubTutorialCompleted(const std::string& tutorialId, int questId,
                                                std::pair<bool, bool> stats) {
    TutorialModel::UpdateSubTutorialCompleted(tutorialId, questId, stats);
    // Runs the check once the completion is stored, so the listeners decide what to show next with
    // this one already counted.
    ShowTutorial();
}

void GameController::UpdateDailyLogin() {
    MainModel::UpdateDailyLogin();
    // The flag is read after the model's update, which therefore has to come first.
    updateDailyLoginEvent.Raise(MainModel::loginNewDay);
}

// The hub keeps no clock: the span is the caller's, here and in the weekly and monthly forms.
void GameController::UpdateDailyTimer(TimeSpan timeSpan) {
    updateDailyTimerEvent.Raise(timeSpan);
}

void GameController::UpdateWeeklyTimer(TimeSpan timeSpan) {
    updateWeeklyTimerEvent.Raise(timeSpan);
}

void GameController::UpdateMonthlyTimer(TimeSpan timeSpan) {
    updateMonthlyTimerEvent.Raise(timeSpan);
}

void GameController::CheatNextDay() {
    MainModel::CheatNextDay();
    cheatNextDayEvent.Raise();
}

// Raises no event, so code waiting for the configs gets no signal from the hub.
void GameController::LoadConfig() {
    MainModel::LoadConfig();
}

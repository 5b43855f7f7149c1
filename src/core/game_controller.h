/*
 * Declares the events that features subscribe to, grouped by area, together with the static
 * methods that raise them. The feature that causes a change calls the method, and those that react
 * subscribe to the event, so neither has to include the other. The events are static, one instance
 * for the whole program, and so outlive the screens and battles that listen: a listener has to be
 * off the list before it is destroyed. No object of the class is needed. Most payloads are bare
 * numbers, flags and texts, so the meaning of each argument is found in the signature of the
 * method that raises the event.
 */
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/event_payloads.h"
#include "core/forward.h"
#include "core/types.h"
#include "engine/base/event.h"
#include "engine/base/geometry.h"
#include "engine/time/date_time.h"

// Declared instead of included: the signatures below use nodes only inside references, for which
// an incomplete type is enough. Code that opens the list has to include the real headers.
class Node;
template <class T>
class Ref;

// The hub through which features tell each other about changes. Each raiser changes the model that owns the state,
// delivers its event to the subscribers in order, and then runs its follow-ups. Stat indices and summon types travel
// as their enumerations, which keep their numbers, not as bare ints: a handler could otherwise take a stat for a summon
// type without a word from the compiler. Points travel as flat Vec2: the field has no depth.
class GameController {
public:
    // Currencies and resources. A change event carries the amount added, never the new total.
    static inline Event<double> updateTotalCoinEvent;
    // Coins and gems have events apart from the resource one: `UpdateTotalCoin` and
    // `UpdateTotalGem` do not raise `updateResourceEvent`, so a listener that follows all
    // currencies needs all three.
    static inline Event<double> updateTotalGemEvent;
    // One event for all the resource types, so a listener that shows one of them has to filter by
    // the first argument.
    static inline Event<ResourceType, double> updateResourceEvent;
    static inline Event<ResourceType> tweenResourceDisplayEvent;
    // The start point is always given by the raisers, so it travels as a plain point; only the end point may be none.
    static inline Event<ResourceType, Vec2, std::optional<Vec2>, double, const Action&, CurrencyEffectPosition>
        updateResourceUiEvent;

    // The hub does not ask whether the balance covers a negative value, so a caller that spends
    // has to check beforehand.
    static void UpdateTotalCoin(double value);
    static void UpdateTotalGem(double value);
    // With the default flag the amount changes and no animation is asked for.
    static void UpdateResource(ResourceType resourceType, double value, bool tweenResourceDisplay = false);
    static void TweenResourceDisplay(ResourceType resourceType);
    // Only flies icons to a counter (or to endPos); the callback credits the gain.
    static void UpdateResourceUI(ResourceType resource, Vec2 startPos, double value, const Action& callBack,
                                 CurrencyEffectPosition currencyEffectPosition);
    // The third argument picks the overload: a point or `std::nullopt` there selects this one, and
    // the amount selects the shorter one.
    static void UpdateResourceUI(ResourceType resource, Vec2 startPos, std::optional<Vec2> endPos, double value,
                                 const Action& callBack, CurrencyEffectPosition currencyEffectPosition);

    // Stats.
    static inline Event<PlayerStats> upgradeMainStatsEvent;
    // Unlike `upgradeMainStatsEvent`, it does not imply that a level has just changed. The flag is
    // `forceRefesh`.
    static inline Event<PlayerStats, bool> finishMainStatsUpgradeEvent;
    // The number is what the raiser passed, which is 0 after an item is put on or taken off, so it
    // must not be taken for the stat's total.
    static inline Event<PlayerStats, float> updateBonusStatsEvent;
    static inline Event<PlayerStats, float> updateBonusMainStatsEvent;

    static void UpgradeMainStats(PlayerStats statsIndex);
    static void FinishUpgradeMainStats(PlayerStats statsIndex, bool forceRefesh);
    static void UpdateBonusStats(StatsSource statsSource, PlayerStats statsIndex, float value);
    static void UpdateBonusMainStats(PlayerStats stats, float value);

    // Items.
    static inline Event<const std::string&, bool> equipWeaponEvent;
    // The text is the item's id, and the flag is true for putting on and false for taking off, as
    // in the other equip events.
    static inline Event<const std::string&, bool> equipArmorEvent;
    // The number is the slot, already accepted by the model. When this goes out, the bonuses that
    // depend on the equipped skills have been told of the change.
    static inline Event<const std::string&, int, bool> equipSkillEvent;
    static inline Event<const std::string&, bool> equipTalismanEvent;
    static inline Event<const std::string&, bool> equipEarringEvent;
    // Each of the five events by kind is followed by `updateEquippableLevelEvent` with the same id
    // and level, so a listener subscribed to both handles one change twice.
    static inline Event<const std::string&, int> updateWeaponLevelEvent;
    static inline Event<const std::string&, int> updateArmorLevelEvent;
    static inline Event<const std::string&, int> updateSkillLevelEvent;
    static inline Event<const std::string&, int> updateTalismanLevelEvent;
    static inline Event<const std::string&, int> updateEarringLevelEvent;
    // Covers all six kinds, and is the one level event that companions have.
    static inline Event<const std::string&, int> updateEquippableLevelEvent;
    static inline Event<const std::string&> mergeEquippableItemEvent;
    // Says that the collection has changed, not what was added, so a handler has to look at the
    // whole of what it shows.
    static inline Event<> collectEquipableItemEvent;
    static inline Event<const EquippableItem*> updateNotiEquippableItemEvent;
    static inline Event<> companionEnhanceEvent;

    static void EquipWeapon(const std::string& weaponID, bool toEquip);
    static void EquipArmor(const std::string& armorID, bool toEquip);
    // For a slot that the model does not accept, nothing changes and no event goes out. There is
    // no return value, so a caller that has to know must test the slot itself.
    static void EquipSkill(const std::string& skillID, int slot, bool toEquip);
    static void EquipTalisman(const std::string& talismanID, bool toEquip);
    static void EquipEarring(const std::string& earringID, bool toEquip);
    static void UpdateWeaponLevel(const std::string& itemID, int targetLevel);
    static void UpdateArmorLevel(const std::string& itemID, int targetLevel);
    static void UpdateSkillLevel(const std::string& itemID, int targetLevel);
    static void UpdateTalismanLevel(const std::string& itemID, int targetLevel);
    static void UpdateEarringLevel(const std::string& itemID, int targetLevel);
    static void UpdateCompanionLevel(const std::string& companionID, int targetLevel);
    static void MergeEquippableItem(const std::string& itemID);
    static void CollectEquippableItem(const std::string& itemID, int value);
    // Called by `CollectEquippableItem` itself, so it is needed on its own just after changes that
    // went straight to the model.
    static void UpdateCollectEquipableItem();
    static void UpdateEquippableItemNotification(const EquippableItem* equippableItem);
    static void CompanionEnhance();

    // Summon counters.
    static inline Event<SummonType, int> updateSummonLevelEvent;
    static inline Event<SummonType, int> updateSummonWithAdAmountEvent;
    // Raised when the remaining time is updated or set, and so also when an ad summon is counted.
    static inline Event<SummonType> updateSummonWithAdRemainTimeEvent;
    static inline Event<SummonType> countdownSummonWithAdEvent;
    // The end of what `countdownSummonWithAdEvent` starts. The model's start and remaining times
    // are already 0 when it goes out.
    static inline Event<SummonType> countdownsummonWithAdCompleteEvent;

    static void UpdateSummonLevel(SummonType summonType, int targetLevel);
    static void UpdateSummonWithAdAmount(SummonType summonType, int value);
    static void UpdateSummonWithAdRemainTime(SummonType summonType, double value);
    static void SetSummonWithAdRemainTime(SummonType summonType, double value);
    // Counts one ad summon, whatever the value, and starts its cooldown.
    static void UpdateSummonWithAdCount(SummonType summonType, int value);
    // The hub has no timer: a listener runs the countdown, and `CountdownSummonWithAdComplete` has
    // to be called at its end for the stored times to be cleared.
    static void CountdownSummonWithAd(SummonType summonType);
    static void CountdownSummonWithAdComplete(SummonType summonType);

    // Rewarded videos and the ad-free period.
    static inline Event<> rewardedAdWatchedEvent;
    // The number may be 0 although the ad-free state has changed, so a handler must not skip its
    // refresh on 0.
    static inline Event<int> updateRemoveAdEvent;
    // Held back for a player who has removed ads for good and while `TutorialModel::hasTutorial`
    // is set. The hub does not keep a held-back expiry to raise it later.
    static inline Event<> removeAdExpiredEvent;

    // To be called once for each video watched, since each call adds 1 to the daily quest and to
    // the diary.
    static void RewardedAdWatched();
    static void RefreshUIRemoveAd(int value);
    static void UpdateRemoveAdTime(int value);
    static void SetRemoveAdRemainTime(double seconds);
    static void BuyRemoveAdForever();
    // `expired` is false when there was no ad-free time to run out: its expiry would otherwise switch off the speed
    // boost the player is running at every start.
    static void ResetRemoveAd(bool expired = true);

    // The day's free gems, and the day's free talismans, which the daily roll-over renews.
    static inline Event<> claimFreeDailyGemEvent;

    static void ClaimFreeDailyGem();
    static void RenewDailyFreeTalisman();

    // The flow of a battle.
    static inline Event<PlayMode, int> startModeEvent;
    // Raised for all the play modes, as `failBattleEvent` is, so a listener that belongs to one
    // mode has to compare the argument.
    static inline Event<PlayMode> winBattleEvent;
    static inline Event<PlayMode> failBattleEvent;
    static inline Event<> changeBattleFieldEvent;
    // The flag is `boss`, and it describes the whole list, not a single enemy in it.
    static inline Event<const std::vector<EnemyData>&, bool> triggerSpawnerEvent;
    // The enemy is not const, so what one listener changes on it is seen by those after it.
    static inline Event<EnemyBase*> enemyKillEvent;
    static inline Event<> onReadyBattleFieldEvent;
    static inline Event<> changeBattleFieldCompleteEvent;
    static inline Event<bool> joinBattleFieldEvent;
    static inline Event<> startBattleFieldEvent;
    static inline Event<bool> onUpdateRunWaveEvent;
    static inline Event<> stageCompleteEvent;
    static inline Event<double> playerTakeDamage;
    static inline Event<> playerDieEvent;
    static inline Event<float> playerHealEvent;
    static inline Event<bool> finishBossWaveEvent;
    static inline Event<const std::string&> castSkillEvent;
    static inline Event<> resetCastSkillEvent;
    static inline Event<const std::string&> skillCastCompleteEvent;
    static inline Event<const std::string&> reduceCDBestSkillEvent;
    // Two axes: the field is flat and a node here has no depth, so a third coordinate would place nothing.
    static inline Event<Vec2> playerInitPositionEvent;
    // Can reach a listener more than once for one change, when another listener answers with a
    // different speed. A handler should therefore assign the speed and not add to or multiply what
    // it had.
    static inline Event<float> updateBattleSpeedEvent;
    static inline Event<PlayMode, const std::string&> updateLevelTextEvent;
    static inline Event<> adjustBattleVolumeEvent;
    // `BackgroundSprites` is known here by its forward declaration alone, which a reference
    // allows; a subscriber that reads the sprites has to include its definition.
    static inline Event<const BackgroundSprites&> changeBackgroundEvent;
    static inline Event<> showSuggestLoseEvent;

    // The mode is kept in the model, but the hub stores the difficulty nowhere: a listener that
    // needs it later in the battle has to keep it from the event.
    static void StartMode(PlayMode playMode, int difficulty);
    static void WinBattle(PlayMode playMode);
    static void FailBattle(PlayMode playMode);
    static void ChangeBattleField();
    static void TriggerSpawner(const std::vector<EnemyData>& enemyDatas, bool boss);
    static void EnemyKill(EnemyBase* enemy);
    static void ReadyBattleField();
    static void ChangeBattleFieldComplete();
    static void JoinBattleField(bool attack);
    static void StartBattleField();
    static void UpdateRunWave(bool runwave);
    static void StageCompleted();
    static void PlayerTakeDamage(double damage);
    static void PlayerDie();
    static void PlayerHeal(float percent);
    static void FinishBossWave(bool completed);
    static void CastSkill(const std::string& skillID);
    static void ResetCastSkill();
    static void SkillCastComplete(const std::string& skillID);
    static void ReduceCDBestSkill(const std::string& skillId);
    static void PlayerInitPosition(Vec2 playerPos);
    // A pause takes this path too, with `GameConstant::PAUSE_BATTLE_SPEED`, which is 0, so a
    // handler that divides by the speed has to expect it.
    static void UpdateBattleSpeed(float speed);
    static void UpdateLevelText(PlayMode playMode, const std::string& content);
    static void AdjustBattleVolume(float value);
    static void ChangeBackground(const BackgroundSprites& background);
    // Each call counts one defeat, so a second call for the same defeat would bring the suggestion
    // forward.
    static void UpdateTimesDiedInModeNormal();

    // Popups, screens and overlays.
    static inline Event<PopupType> openPopopEvent;
    static inline Event<PopupType> closePopupEvent;
    // A handler has to test which alternative the data holds before reading it: `std::get` throws
    // for one that is not there.
    static inline Event<PopupType, const PopupData&> fakePopupClickEvent;
    static inline Event<> fakeCloseAllPopupClickEvent;
    static inline Event<SecondZonePopupType, bool> openSecondZonePopupEvent;
    static inline Event<SecondZonePopupType, bool> closeSecondZonePopupEvent;
    static inline Event<const std::string&> noticeEvent;
    static inline Event<const std::string&, int> showNotificationEvent;
    static inline Event<const SpriteName&, int, const std::string&> showNotificationItemEvent;
    // The two flags are `center` and then `allowContinue`. Both are plain bools, so swapping them
    // in a handler would compile without complaint.
    static inline Event<const std::vector<const EquippableItem*>&, const SummonData&, bool, bool> summonResultEvent;
    static inline Event<const EquippableItem*> summonResultCompleteEvent;
    static inline Event<const std::vector<EnhanceResult>&> showEnhanceResultEvent;
    static inline Event<const std::vector<FuseItemData>&, const std::vector<FuseResult>&,
                        const std::vector<EnhanceResult>&>
        showFuseEquippableItemEvent;
    static inline Event<ResourceRewardType, const std::string&, const Action&, const std::vector<MaterialReward>&>
        showResourceRewardEvent;
    static inline Event<BoxSummonType> showResultBoxSummonEvent;
    static inline Event<> closeResultBoxSummonEvent;
    static inline Event<DescriptionType, Vec2> showDescriptionEvent;
    static inline Event<const std::string&, EquippableItemType> showEquippableDescriptionEvent;
    static inline Event<const ReceivedItems&> showReceiveItemEvent;
    static inline Event<const ReceivedResources&, const std::string&> showReceiveResourceEvent;
    // The number counts the icons to fly and may have been drawn at random, so it is not the
    // amount gained and must not be credited or shown as such.
    static inline Event<const SpriteName&, int, Vec2> collectItemUIEffectEvent;
    static inline Event<bool> activeLoadingEvent;
    static inline Event<> androidBackEvent;
    // A listener has to run the action for whatever was meant to follow the transition to happen.
    static inline Event<float, const Action&> onSceneTransitionEvent;
    // The offer key is always one of the `IAPSuggestionName` texts, so it travels as text rather than as any object.
    static inline Event<const std::string&> suggestIAPEvent;

    static void OpenPopup(PopupType popupType);
    static void ClosePopup(PopupType popupType);
    // The default `{}` is `std::monostate`, the first alternative of the variant: a click with
    // nothing more to ask.
    static void FakePopupClick(PopupType popupType, const PopupData& data = {});
    static void FakeCloseAllPopupClick();
    static void OpenSecondZonePopup(SecondZonePopupType popupType, bool playAnim = true);
    static void CloseSecondZonePopup(SecondZonePopupType popupType, bool anim = true);
    static void ShowNotice(const std::string& message);
    static void ShowNotification(const std::string& content, int startPosHeight = 0);
    static void ShowNotificationItem(const SpriteName& icon, int amount, const std::string& message);
    static void ShowSummonResult(const std::vector<const EquippableItem*>& result, const SummonData& data, bool center,
                                 bool allowContinue);
    static void SummonResultComplete(const EquippableItem* item);
    static void ShowEnhanceResult(const std::vector<EnhanceResult>& result);
    static void ShowFuseEquippableItem(const std::vector<FuseItemData>& results,
                                       const std::vector<FuseResult>& fuseResults,
                                       const std::vector<EnhanceResult>& enhanceResults);
    static void ShowResourceReward(ResourceRewardType type, const std::string& title, const Action& complete,
                                   const std::vector<MaterialReward>& materialRewards);
    static void ShowResultBoxSummon(BoxSummonType boxSummonType);
    static void CloseResultBoxSummon();
    static void ShowDescription(DescriptionType type, Vec2 pos);
    static void ShowEquippableDescription(const std::string& itemID, EquippableItemType itemType);
    static void ShowReceiveItem(const ReceivedItems& datas);
    static void ShowReceiveResource(const ReceivedResources& datas, const std::string& title);
    // `amount` counts only when `exactlyAmount` is true; with the default it is replaced.
    static void CollectItemUIEffect(const SpriteName& icon, int amount, Vec2 startPos, bool exactlyAmount = false);
    static void ActivateLoadingMask(bool active);
    static void AndroidBack();
    static void SceneTransition(float duration, const Action& callBack);
    static void SuggestIAP(const std::string& data);

    // Tutorial and quests.
    // The element kind goes as its number (`TutorialUIType`).
    static inline Event<int, const std::vector<Ref<Node>>&> updateReferenceTutorialEvent;
    static inline Event<const std::vector<bool>&> updateStateEnhanceTutorialEvent;
    static inline Event<const std::vector<bool>&> updateStateDungeonTutorialEvent;
    static inline Event<float> updateTimeEnhanceTutorialEvent;
    static inline Event<> showTutorialEvent;
    // Raised straight after `showTutorialEvent` by the same method, so a listener to both is
    // called twice for one check.
    static inline Event<> showSubTutorialEvent;
    static inline Event<> updateProgressQuestEvent;
    // The number tells which event the action belongs to; a handler that serves one of them has to
    // compare it before taking the action.
    static inline Event<int, const Action&> addActionTutorialEvent;
    static inline Event<int, bool> onSnapElementEnhanceEvent;
    static inline Event<int, bool> onSnapElementDungeonEvent;
    static inline Event<bool> waitSummonTutorialEvent;
    static inline Event<> completeTutorialEvent;
    static inline Event<int> activeTutorialEvent;
    static inline Event<> questCompletedEvent;

    static void UpdateReferenceTutorial(int tutorialIndex, const std::vector<Ref<Node>>& refObject);
    static void UpdateStateEnhanceTutorial(const std::vector<bool>& states);
    static void UpdateStateDungeonTutorial(const std::vector<bool>& states);
    static void UpdateTimeEnhanceTutorial(float duration);
    static void ShowTutorial();
    static void UpdateProgressQuest();
    static void AddActionButtonTutorial(int eventId, const Action& callBack);
    static void SnapElementEnhance(int elementIndex, bool showHandTutorial);
    static void SnapElementDungeon(int elementIndex, bool showHandTutorial);
    static void WaitSummonTutorial(bool wait);
    static void CompleteTutorial();
    static void ActiveTutorial(int tutorialId);
    static void QuestCompleted();
    // The two flags of the pair have no names here and go to `TutorialModel` as they are, so their
    // order is the caller's to get right.
    static void UpdateTutorialCompleted(const std::string& keyTutorialId, std::pair<bool, bool> stats);
    static void UpdateSubTutorialCompleted(const std::string& tutorialId, int questId, std::pair<bool, bool> stats);

    // Days and saves.
    static inline Event<bool> updateDailyLoginEvent;
    // The daily, weekly and monthly timers share one payload type, so a handler subscribed to the
    // wrong one would still compile.
    static inline Event<TimeSpan> updateDailyTimerEvent;
    static inline Event<TimeSpan> updateWeeklyTimerEvent;
    static inline Event<TimeSpan> updateMonthlyTimerEvent;
    // No raiser: a sync or a sign-in is handed `Snapshot()`, which tells those who listen at that moment.
    static inline Event<bool> cloudSaveProcessEvent;
    static inline Event<> cheatNextDayEvent;

    // The event goes out on each call, whether or not a day has passed. A handler that renews
    // daily things has to test the flag, or it would renew them on the same day again.
    static void UpdateDailyLogin();
    static void UpdateDailyTimer(TimeSpan timeSpan);
    static void UpdateWeeklyTimer(TimeSpan timeSpan);
    static void UpdateMonthlyTimer(TimeSpan timeSpan);
    // Raises `cheatNextDayEvent` and not the daily login event, so a feature that has to follow
    // the cheat listens to it separately.
    static void CheatNextDay();
    static void LoadConfig();
};

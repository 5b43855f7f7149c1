#pragma once

#include <string>

#include "castle/looting/loot_config.h"
#include "engine/base/event.h"
#include "engine/base/geometry.h"
#include "engine/base/ordered_map.h"

class Node;

// The looting commands, and the events through which the looting screens follow the state.
class LootController {
public:
    using Rewards = OrderedMap<ResourceType, int>;

    static inline Event<> updateXPLevelLootingEvent;
    static inline Event<LootAreaName> levelUpAreaEvent;
    static inline Event<int> levelUpLootingEvent;  // The new stored level.
    static inline Event<> updateAreaDataWithLevelUpEvent;
    static inline Event<> updateUIQuestCompletedEvent;
    static inline Event<> renewUIQuestEvent;
    static inline Event<> updateTimeBoostEvent;
    static inline Event<> updateTimeRemaingEvent;
    static inline Event<Node*> selectAreaEvent;
    static inline Event<> showSelectCharacterEvent;
    static inline Event<std::string> selectCharacterUIEvent;
    static inline Event<> updateCharacterAreaEvent;
    static inline Event<LootAreaName> claimResourceEvent;
    static inline Event<Rewards, int> rewardClaimDisplayEvent;  // Offerings before pack bonuses, XP.
    static inline Event<> restartAreaLootingEvent;
    static inline Event<LootAreaName> updateStorageCurrentEvent;
    static inline Event<LootAreaName> fullStorageEvent;
    static inline Event<ResourceType, int, Vec2> showEffectResourceEvent;
    static inline Event<LootAreaName> gotoAreaEvent;
    static inline Event<Node*> scrollToQuestEvent;
    static inline Event<> closePopupAreaInfoEvent;

    static void UpdateXPLevelLooting(int xp);
    static void UpgradeArea(LootAreaName area, ResourceType resourceType, int price);
    static void RenewQuest();
    static void UpdateTimeBoostEnd(double seconds);
    static void UnlockFirstPackBonus();
    static void UnlockSecondPackBonus();

    // Sends the hero to the area, or home when it works there already. The hero selection's Loot button carries it
    // out; it lives here so that the tests and the screen tour can send a hero without opening the popup.
    static void ToggleCharacter(const LootAreaConfig& area, const std::string& heroId);
    // Books one finished cycle of the live production, which the castle hub runs; whether another cycle follows, or
    // the area stops with its store full (the hub then stops its cycle and gives the notice). The booking sits here
    // rather than in the hub's cycle so that the looting checks and the screen bench can book a cycle without a hub.
    static bool CompleteCycle(const LootAreaConfig& area);
    // Both pay at once, so that nothing is lost if the game closes while the claim is on display. The area card's
    // claim and the receive button's carry them out; they live here so that the tests can claim without the screen.
    static void ClaimArea(LootAreaName area);
    static void ClaimAllAreas();
    // What follows the closing of a reward display; `origin` is where the icons fly from. The claim display runs it on
    // its close; it sits here beside the claim's credit, whose amounts it flies.
    static void ShowClaimEffects(const Rewards& rewards, Vec2 origin);
    // A box is opened here; any other level reward was paid by LevelUpLooting.
    static void ShowLevelReward(int storedLevel, Vec2 origin);
    // The display of a level closed: what the level still owes is paid, once. The level-up display runs it on its
    // close; both live here with the levels still owed, which the looting popup and the castle hub settle as well.
    static void ClaimLevelReward(int storedLevel, Vec2 origin);
    // Pays every level still waiting for its display: its box opens now, or waits in the save for the next start.
    static void PayPendingLevelRewards(bool openNow);
    // The quest reward display runs it on its close; it lives here so that the tests can pay a quest without it.
    static void PayQuestReward(LootQuestRewardType type, int amount, Vec2 origin);

    // Pays the level's resources at once: its display waits in a queue that ends with the screen.
    static void LevelUpLooting(int level);
    static void UpdateAreaDataWithLevelUp();
    static void UpdateUIQuestCompleted();
    static void UpdateTimeRemaining();
    static void SelectArea(const LootAreaConfig& areaConfig, Node& rect);
    static void ShowSelectCharacter();
    static void SelectCharacterUI(const std::string& heroId);
    static void UpdateCharacterArea();
    static void ClaimResource(LootAreaName area);
    static void RewardClaimDisplay(const Rewards& rewards, int xp);
    static void RestartAreaLooting();
    static void UpdateStorageCurrent(LootAreaName area);
    static void NotiFullStorage(LootAreaName area);
    static void ShowEffectResource(ResourceType type, int amount, Vec2 startPos);
    static void GotoArea(LootAreaName area);
    static void ScrollToQuest(Node& rect);
    static void ClosePopupAreaInfo();
};

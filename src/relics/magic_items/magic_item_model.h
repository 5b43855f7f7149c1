#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/saved.h"
#include "relics/magic_items/magic_item_config.h"
#include "relics/magic_items/magic_item_data.h"

struct MagicItemFuseProposal {
    bool fuseable = false;
    MagicItemRef target;
    MagicItemList materials;
};

// A stat bonus that counts only while a skill or a companion type is equipped.
struct MagicItemBoundBonus {
    std::string id;
    PlayerStats stat{};
    float value = 0;
};

// The magic item inventory, its six slots, and the grade effects of what is equipped.
class MagicItemModel {
public:
    using Ids = std::vector<std::string>;

    static inline const MagicItemConfig* config = nullptr;

    // The saved keys (`MagicItemConstant`) stand at the members that keep them: nothing else names them.
    // Keyed by the slot's MagicItemType, whose number the save keeps, for the reason given at the item's `typeIndex`.
    static inline Saved<OrderedMap<MagicItemType, std::string>> equippedItems{"magic-item-equippeds"};
    static inline Saved<bool> firstBonusDiamondGiven{"magic-item-first-bonus"};
    static inline Saved<bool> firstEquipped{"magic-item-first-equipped"};
    static inline Saved<bool> firstSummon{"magic-item-first-summon"};

    static inline MagicItemList tempDatas;     // Waiting for the receive overlay.
    static inline MagicItemList newItemDatas;  // Not yet seen on the magic item screen.
    static inline MagicItemList fuseableItems;
    static inline MagicItemList fuseAllTargets;
    static inline MagicItemList fuseAllMaterials;

    // Rebuilt from the equipped items at every load.
    static inline OrderedMap<std::string, float> specifiedSkillsDamage;
    static inline OrderedMap<std::string, float> heroUniqueSkillsDamage;
    static inline OrderedMap<std::string, float> companionTypesDamage;
    static inline std::vector<MagicItemBoundBonus> bonusStatsWithSkillList;
    static inline std::vector<MagicItemBoundBonus> bonusStatsWithCompanionTypeList;
    static inline std::vector<std::pair<std::string, float>> autoCastSkills;
    static inline Ids doubleSkillsCast;

    static void Init(const MagicItemConfig& magicItemConfig);
    static void LoadData();
    static void InitEmptyData();

    static const MIDataContainer& magicItemDataContainer();
    static void SaveInventory();

    // The rarity and the type come as their enumerations, whose numbers are the ones the id is written with, so that
    // one cannot be passed for the other, or for a level, without a word from the compiler.
    static MagicItemRef CreateItem(const std::string& itemID, MagicItemRarity step, MagicItemType type);
    static void CollectItem(const MagicItemRef& item, bool save);
    static void RemoveItem(MagicItemRef item, bool save);
    static void SetOldItem(MagicItemRef item);
    static bool IsNewItem(const MagicItemRef& item);
    static bool IsItemEquipped(const MagicItemRef& item);
    static MagicItemRef GetItem(const std::string& dataID);
    // The slot here and the step at SetItemRarity come as their enumerations, for the reason given at CreateItem.
    static MagicItemRef GetEquippedItem(MagicItemType type);
    static int GetItemLevel(const std::string& dataID);
    static int GetItemLevel(const MagicItemRef& item);
    static bool IsItemMaxLevel(const std::string& dataID);
    static void SetItemLevel(const MagicItemRef& item, int level);
    static void SetItemRarity(const MagicItemRef& item, MagicItemRarity step);
    // The dot on the bottom bar: something is new, or nothing was ever equipped though something could be. The bar's
    // rule, kept here beside the lists it reads, since the play driver asks it too.
    static bool HasNotice();

    static bool EquipMagicItem(const MagicItemRef& item, bool force);
    static bool UnequipMagicItem(const MagicItemRef& item);
    static bool EnhanceMagicItem(const MagicItemRef& item);
    static bool RollbackItemLevel(const MagicItemRef& item);

    static MagicItemList GetAvailableMaterial(const MagicItemRef& target, const MagicItemFuseCondition& condition);
    static MagicItemFuseProposal ItemFuseable(const MagicItemRef& item);
    static void UpdateFuseableItem();
    // False for a kit and at the top step.
    static bool CanRiseInRarity(const MagicItemRef& item);
    static void FuseMagicItem(const MagicItemRef& target);
    static MagicItemList GetResultRollbackItems(const MagicItemRef& item);
    // Hands out what waits in tempDatas in exchange for the item.
    static bool RollbackItemGrade(const MagicItemRef& item);

    static void ActivateGradeEffect(const MagicItemGradeEffect& effect, bool active);
    static float GetBonusSkillDamage(const std::string& skillID);
    static float GetBonusUniqueSkillDamage(const std::string& uniqueSkillID);
    static float GetCompanionTypeBonusAtk(const Ids& companionTypes);
    static float GetGradeBonusStats(PlayerStats stat);
    static void UpdateEquippedSkillBonusStats(const Ids& oldSkills);
    static void UpdateEquippedCompanionTypeBonusStats(const Ids& oldCompanions);
    // The same for a change of the types themselves, as when a star gives a companion a tag.
    static void UpdateCompanionTypeBonusStats(const Ids& oldTypes);
    static Ids GetCompanionTypesOf(const Ids& companions);
    static void ReloadEffectData();
    // Takes the items alone: equipping one looks its definition up again, which ReloadEffectData has found there.
    static void ReloadData(const MagicItemList& equipped);
    static void ClearEffectTables();

private:
    static const MagicItem* DefinitionOf(const MagicItemRef& item);
    static void BookEquippedEffect(const MagicItem& definition, float change);
    static float EquippedEffectOf(const MagicItem& definition, const MagicItemData& item);
    static void ChangeLevel(const MagicItem& definition, const MagicItemRef& item, int level);
};

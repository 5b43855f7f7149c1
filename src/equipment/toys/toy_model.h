#pragma once

#include <string>
#include <string_view>

#include "core/saved.h"
#include "engine/base/ordered_map.h"
#include "equipment/toys/toy_data.h"

class Character;
struct ToyConfig;

struct ToyConstant {
    static constexpr const char* KEY_TOY_DATAS = "toy-datas";
    static constexpr const char* KEY_EQUIPPED_TOYS = "equipped-toys";
    static constexpr const char* KEY_FIRST_SUMMON_TOY = "first-summon-toy";
    static constexpr const char* KEY_TOY_NOTICE_STATUS = "toy-notice-status";
};

// The kept toys and which hero wears which. The Toy stat source always holds the ATK and HP of every
// kept toy plus the buffs of those that are worn. Operations on a toy that is not kept do nothing.
class ToyModel {
public:
    static inline const ToyConfig* toyConfig = nullptr;
    // Hero id to toyDataID, empty for a hero who wears none. It reads once and caches, so there is no
    // `m_equippedToys` behind it.
    static inline Saved<OrderedMap<std::string, std::string>> equippedToys{ToyConstant::KEY_EQUIPPED_TOYS};
    static inline Saved<bool> firstSummonToy{ToyConstant::KEY_FIRST_SUMMON_TOY};
    // Set for good once the player has put a toy on or taken one off.
    static inline Saved<bool> toyNoticeStatus{ToyConstant::KEY_TOY_NOTICE_STATUS};
    // Passed from the fuse screens to their result popup.
    static inline ItemRarity lastToyFusedRarity = ItemRarity::Common;

    static void Init(const ToyConfig& config);
    static void InitEmptyData();

    static const ToyDataContainer& toyDataContainer();
    static void SetToyDataContainer(ToyDataContainer container);
    // Throws for text that is not a toy document.
    static ToyDataContainer StringToCurrentToys(std::string_view text);
    static std::string CurerntToysToString(const ToyDataContainer& container);

    static bool unlocked();
    static bool HasToy();
    static bool GetToyNoticeStatus();
    static bool GetFirstSummonToyStatus();
    static void UpdateFirstSummonToyStatus();

    static ToyHandle GetToyData(const std::string& toyDataID);
    static ToyHandle GetEquippedToy(const std::string& characterID);
    static bool IsToyEquipped(const std::string& toyDataID);
    static bool IsToyEquippedOnCurrentCharacter(const std::string& toyDataID);
    static const Character* GetToyEquippedCharacter(const ToyData& toy);

    static void CollectToy(const ToyHandle& toy);
    // These two leave saving the container to the caller.
    static void RemoveToy(ToyHandle toy);
    static void FuseToy(const ToyHandle& toy, const Toy* result = nullptr);

    // The levels and the cost are those of ToyData::CheckEnhanceable.
    static void EnhanceToy(const ToyHandle& toy, int addtitiveValue, int cost);
    static void UnlockToyBuff(const ToyHandle& toy);
    static void ActivateToyLock(const ToyHandle& toy, bool toLock);
    static void EquipToy(const std::string& toyDataID, const std::string& characterID);
    static void UnequipToy(const std::string& toyDataID, const std::string& characterID);
};

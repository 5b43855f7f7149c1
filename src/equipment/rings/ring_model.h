#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/saved.h"
#include "equipment/rings/ring_data.h"

struct RingConfig;

struct RingConstant {
    static constexpr const char* KEY_RING_DATAS = "ring-datas";
    static constexpr const char* KEY_EQUIPPED_RING = "equiped-ring";
    static constexpr const char* KEY_RING_NOTICE_STATUS = "ring-notice-status";
};

// The skill that the worn ring strengthens, and the factor on its damage.
struct RingSkillBonus {
    std::string skillID;
    float factor = 1;
};

// The kept rings, the worn one, and the ring that a legion run is forging. Pointers to kept rings
// last until a ring is collected or dismantled: hold on to the ringDataID instead.
class RingModel {
public:
    static inline const RingConfig* ringConfig = nullptr;
    static inline Saved<std::string> equippedRingID{RingConstant::KEY_EQUIPPED_RING};
    // Set for good once the player has equipped or removed a ring.
    static inline Saved<bool> ringNoticeStatus{RingConstant::KEY_RING_NOTICE_STATUS};

    // The state of the legion run; never saved.
    static inline std::optional<RingData> currentRing;
    // Keyed by the stat itself rather than its number, as the core's stat tables are.
    static inline std::map<PlayerStats, double> totalStatsRing;
    static inline int legionCurrentWave = 0;
    static inline bool hasLastOption = false;

    static void Init(const RingConfig& config);
    static void LoadData();

    static const RingDataContainer& ringDatasContainer();
    static void SetRingDatasContainer(RingDataContainer container);
    // Throws for text that is not a ring document.
    static RingDataContainer StringToRingDataContainer(std::string_view text);
    static std::string RingDataToString(const RingDataContainer& ringDataContainer);

    // The ring panel's cells find their ring by its id; the look-up sits with the kept rings it searches.
    static const RingData* GetRingData(const std::string& ringDataID);
    // Found from the saved id at each call, so it is never a ring that has gone; none while the id names no kept ring.
    static const RingData* equippedRing();
    static bool HasRing();
    static bool GetRingNoticeStatus();
    // The ring panel's two dismantle-selection rules, kept here beside the kept rings and the worn one that they read.
    // No stronger than the worn ring or, while none is worn, any ring but the strongest.
    static bool IsOutclassed(const std::string& ringDataID);
    // What dismantling these rings would return.
    static double GetPowderOf(const std::vector<std::string>& ringDataIDs);

    static void CreateNewRing(int startRarity, int startLevel);
    static void AddRingOption(const RingOption& ringOption);
    static void AddRingBattleOption(const RingBattleOption& ringBattleOption);
    static bool IncreaseRingGrade();
    static void CollectRing(RingData& ringData);
    static void ClearRing();

    // The cost is that of a successful RingData::CheckEnhanceable.
    static void EnhanceRing(const std::string& ringDataID, int cost);
    static void DismantleRing(const std::string& ringDataID);
    static void EquipRing(const std::string& ringDataID);
    static void UnequipRing(const std::string& ringDataID);

    // The multiplier that this run's battle options give a stat; 1 outside a run.
    static double GetTotalStatsRing(PlayerStats playerStats);
    static RingSkillBonus GetImpactSkillBonus();
};

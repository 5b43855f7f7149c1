#pragma once

#include <string>

#include "engine/base/event.h"
#include "equipment/rings/ring_data.h"

// The ring operations of the legion screens and the ring panel, and the events that follow them.
class RingController {
public:
    static inline Event<> collectRingEvent;
    static inline Event<std::string> enhanceRingEvent;
    static inline Event<std::string> dismantleRingEvent;
    static inline Event<std::string, bool> equipRingEvent;  // ringDataID, toEquip

    static void CreateNewRing(int startRarity, int startLevel);
    static bool IncreaseRingGrade();
    static void AddRingOption(const RingOption& ringOption);
    static void AddRingBattleOption(const RingBattleOption& ringBattleOption);
    static void CollectRing(RingData& ringData);
    static void ClearCurrentRing();

    // Ids come by value, as the ring that a caller read its id from may be gone before the event.
    static void EnhanceRing(std::string ringDataID, int cost);
    static void DismantleRing(std::string ringDataID);
    static void EquipRing(std::string ringDataID, bool toEquip);
};

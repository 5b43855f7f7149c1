#pragma once

#include <string>
#include <vector>

#include "core/saved.h"

class Companion;
struct CompanionConfig;
struct CompanionTypeConfig;

struct CompanionConstant {
    static constexpr const char* DATA_KEY_CURRENT_COMPANIONS = "current-companions";
    static constexpr const char* DEFAULT_COMPANIONS = "none,none,none,none,none";
};

// Which companion stands in which slot. Levels and copies are MainModel's, like any item's.
class CompanionModel {
public:
    static inline const CompanionConfig* config = nullptr;
    // One id per slot, "none" for an empty one. It reads once and caches, so there is no `m_currentCompanions` behind
    // it.
    static inline Saved<std::vector<std::string>> currentCompanions{CompanionConstant::DATA_KEY_CURRENT_COMPANIONS};

    // Brings a damaged saved list back to five slots that are empty or hold a known companion: a shorter list, or an
    // id that the catalogue lacks, would leave a slot that shows empty and that nothing can fill.
    static void RepairSlots();

    static bool HasSlot(int slotIndex);
    static void EquipCompanion(const std::string& companionID, int slotIndex);
    static void UnequipCompanion(const std::string& companionID, int slotIndex);
    static std::string GetSlotCompanion(int slotIndex);
    static bool HasCompanionEquipped();
    static bool IsCompanionEquipped(const std::string& companionID);
    static bool IsCompanionCollected(const std::string& companionID);
    static bool IsSlotAvailable(int slotIndex);

    static const Companion* GetCompanion(const std::string& companionId);
    static const CompanionTypeConfig* GetCompanionType(const std::string& typeID);
    // Its own types, and the one that a star lends it.
    static std::vector<std::string> GetCompanionTypes(const std::string& companionId);
    static std::vector<const Companion*> GetCompanionByType(const std::string& companionType);
    static bool HasEquippedType(const std::string& typeID);
    static bool HasEnhanceableCompanion();
};

#pragma once

#include <string_view>

#include "core/types.h"

class Hands;
class LineUp;
class PacingLog;
struct GearKind;

// Turns gems into summons, and keeps the best of what they give worn, placed and enhanced.
class Outfitter {
public:
    Outfitter(Hands& hands, PacingLog& log) : m_hands(hands), m_log(log) {}

    // For the quest if it asks, and otherwise a big pack from the open banner that has had the fewest.
    void Summon();
    // The free talismans of the day.
    void ClaimTalismans();
    // Toys for the heart gems that the castle pays.
    void SummonToys();
    void Equip();

private:
    void Draw(std::string_view button);
    void EnhanceAll(std::string_view screen);
    void EquipGear(const GearKind& kind);
    void FillLineUp(const LineUp& lineUp, std::string_view name, std::string_view screen);
    void WearFirst(std::string_view name);

    Hands& m_hands;
    PacingLog& m_log;
    bool m_triedAutoSummon = false;
};

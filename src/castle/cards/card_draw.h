#pragma once

#include <string>
#include <vector>

#include "castle/cards/card_config.h"

class Gear;

// The draws of the card board, apart from the screen so that their odds can be checked.
struct CardDraw {
    // The first entry after whose rate the roll (0 to 99) has fallen to 0 or below; none when the rates run out.
    template <class Entry>
    static const Entry* PickByRate(const std::vector<Entry>& entries, int roll) {
        for (const Entry& entry : entries) {
            roll -= entry.rate;
            if (roll <= 0) return &entry;
        }
        return nullptr;
    }

    static const CardInfo* PickKind(const CardConfig& config, int roll);
    // The last table whose flip count is reached; none when no table's is.
    static const CaseValue* PickTable(const CardInfo& card, int flipTime);
    // The amount that the roll picks from the table; 0 when its walk picks nothing.
    static int PickValue(const CaseValue& table, int roll);
    // The amount of the last table whose flip count is reached; 0 when none is or its walk picks nothing.
    static int PickAmount(const CardInfo& card, int flipTime, int roll);
    // A collected weapon for a chest, drawn from all but the last weapon and redrawn until more than `redrawLimit`
    // redraws were made; none when every draw misses.
    static const Gear* PickChestWeapon(int redrawLimit);
};

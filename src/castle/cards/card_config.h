#pragma once

#include <vector>

#include "core/types.h"
#include "engine/assets/data_node.h"

NAMED_ENUM(FlipCardMode, Bomb = 0, Pickaxe, Drill);
NAMED_ENUM(CardType, EXPShard = 0, OreCude, Gem, Bomb, Pickaxe, Drill, Chest, Null);

struct ValueWithRate {
    int value = 0;
    int rate = 0;

    void Read(const DataNode& in);
};

// The amounts a card can hold once the player has flipped a given number of times.
struct CaseValue {
    int flipTimeCondition = 0;
    std::vector<ValueWithRate> valueWithRate;

    void Read(const DataNode& in);
};

struct CardInfo {
    CardType cardType{};
    SpriteName cardIcon;
    int rate = 0;
    std::vector<CaseValue> caseValues;

    void Read(const DataNode& in);
};

// What the cards of the castle's board can hide, and when the board opens.
struct CardConfig {
    UnlockConditionType conditionType = UnlockConditionType::Difficulty;
    int conditionValue = 0;
    std::vector<CardInfo> listCards;

    void Read(const DataNode& in);
};

#pragma once

#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "core/forward.h"
#include "core/types.h"
#include "engine/assets/asset_name.h"

// The plain records that the hub's events carry from one feature to another.

using Action = std::function<void()>;

// What a shortcut asks of the popup that it opens: nothing, a tab by number, or a panel by name.
using PopupData = std::variant<std::monostate, int, std::string>;

// The summon behind a reveal, so that the reveal screen can offer it again. The summon popup's record, kept with the
// hub's payloads: the hub's `ShowSummonResult` carries it, and the core does not reach into the summon screens.
struct SummonData {
    int smallAmount = 0;
    int bigAmount = 0;
    int smallPackPrice = 0;
    int bigPackPrice = 0;
    Action smallPackCallback;
    Action bigPackCallback;
    // The draws to highlight.
    std::vector<int> firstValuableIndexs;
};

// One cell of the resource reward overlay.
struct MaterialReward {
    SpriteName box;
    SpriteName icon;
    int amount = 0;
};

class EquippableItem;
using ReceivedItems = std::vector<std::pair<const EquippableItem*, int>>;
using ReceivedResources = std::vector<std::pair<ResourceType, int>>;

#pragma once

#include <string>
#include <utility>
#include <vector>

#include "castle/cards/card_config.h"
#include "engine/base/event.h"
#include "engine/base/geometry.h"

// The one way to grant or spend card tickets, and the signals between the board and its cards. Quests and tutorial
// targets go straight through the module facade: the castle has no `CastleBridge` in between.
class CastleController {
public:
    using ResourceAmounts = std::vector<std::pair<ResourceType, int>>;

    // Row, column, world position.
    static inline Event<int, int, Vec2> handleFlipCardEvent;
    static inline Event<> handleCardDestroyEvent;
    static inline Event<FlipCardMode> updateCardTicketEvent;
    // Start position, item icon.
    static inline Event<Vec2, std::string> updateItemWithBoxEvent;
    static inline Event<Vec2, ResourceAmounts> updateEffectResourceEvent;
    static inline Event<int> quickFlippingCardEvent;
    static inline Event<> updateCardWatchAdTodayEvent;

    // The mode comes as its enum rather than a bare int, so that a number naming no tool cannot add a count to the map.
    static void UpdateCardTicket(FlipCardMode flipCardMode, int addValue);
    static void ResetCardWatchAdToday();
    static void UpdateCardWatchAdToday();

    static void HandleFlipCard(int indexRow, int indexCol, Vec2 position);
    static void HandleCardDestroy();
    static void UpdateItemWithBox(Vec2 position, const std::string& icon);
    static void UpdateEffectResource(Vec2 position, const ResourceAmounts& resourceDatas);
    static void QuickFlippingCard(int amount);
    // No forwards of the castle's own to the quests and the tutorial: the board calls the module bridge directly.
};

#pragma once

#include <string>
#include <vector>

#include "castle/astrology/astrology_config.h"
#include "engine/base/event.h"
#include "engine/base/geometry.h"

class Node;
class StarView;

// One observation: the option drawn and, for a star option, its star.
struct ObserverResult {
    const ObserverOption* option = nullptr;
    const Star* star = nullptr;
    // The star had been discovered before this batch. Asked of the model when the card is drawn, after the claim,
    // every star would read as discovered, and a new star's card would call it an old one.
    bool known = false;
};

// The astrology commands. A batch of observations is drawn, resolved, charged and booked at once; the screen only
// shows it afterwards, so leaving the show changes nothing.
class AstrologyController {
public:
    using Batch = std::vector<const ObserverOption*>;

    static inline Event<std::string> discoverStarEvent;
    // Star, item, placed or taken off.
    static inline Event<std::string, std::string, bool> updateItemOnStarEvent;
    static inline Event<int> updateAstrologyExpEvent;
    static inline Event<int> updateAstrologyLevelEvent;
    // Companion, tag, given or taken.
    static inline Event<std::string, std::string, bool> updateAstrologyCompanionTagEvent;
    // The batch, claimed already, and whether a video paid for it.
    static inline Event<std::vector<ObserverResult>, bool> observeEvent;
    static inline Event<> updateObserveTimeEvent;
    static inline Event<Node*, bool> focusConstellationEvent;
    static inline Event<StarView*, bool> focusStarEvent;
    static inline Event<StarEligible, bool> selectStarEquipmentItemEvent;

    static void DiscoverStar(const std::string& starID);
    static void EquipItemOnStar(const std::string& starID, const std::string& itemID);
    static void UnequipItemOnStar(const std::string& starID, const std::string& itemID);
    static void UpdateAstrologyCompanionTag(const std::string& equippedID, const std::string& tag, bool toEquip);
    static void UpdateAstrologyLevel(int targetLevel);
    static void UpdateAstrologyExp(int value);
    static void UpdateObseverTime(int value);

    static void Observe(int observeTime, bool isAd);
    static std::vector<ObserverResult> ResolveObservations(const Batch& options);
    // Resource icons fly from the middle of the screen, where the popup stands (and where a video's batch lands even
    // after the popup has closed).
    static void ClaimAllObserverResults(const std::vector<ObserverResult>& results);

    // Leaving a view passes no node.
    static void FocusConstellation(Node* rect, bool zoomIn);
    static void FocusStar(StarView* star, bool zoomIn);
    static void SelectStarEquipmentItem(const StarEligible& equipment, bool canEquip);
};

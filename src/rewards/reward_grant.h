#pragma once

#include <map>
#include <optional>
#include <vector>

#include "engine/scene/object.h"
#include "rewards/reward.h"

class DisplayableItem;
class Node;

// How one place pays its rewards: where their icons fly from and land, and how gems are booked for analytics.
// What a reward pays never depends on these.
struct RewardOptions {
    // Icons fly from here; with neither this nor a start, nothing flies.
    Ref<Node> origin;
    // Or from this point of the screen, in place of the origin's.
    std::optional<Vec2> start;
    // Where the icons of each row of a list start instead, one to a row that pays, in the list's order (the guide
    // pass's cells); a row past the end starts at the origin.
    std::vector<Ref<Node>> rowOrigins;
    // Where a resource's icons land; any other lands on its own counter.
    std::map<ResourceType, Ref<Node>> landing;
    // Gems with no source of their own are reported with this one, unless trackGems is off.
    CostCenterItemSource gemSource = CostCenterItemSource::iap_otherpack;
    bool trackGems = true;
    // Card tickets go to the castle's model alone, without the castle's ticket event.
    bool quietCardTickets = false;
    // Coins and gems go to the balances alone, without the hub's sound and event, for a place that counts its
    // counters up later itself (GameController::UpdateTotalCoin or UpdateTotalGem with 0).
    bool quietBalances = false;
    // Whether bonuses for a first purchase apply.
    bool firstGrant = false;
    // The card board plays the icons of everything but coins, for offers shown over it.
    bool castleEffects = false;
    // Whether the items gained are shown in the overlay; a place that shows them itself turns this off.
    bool showItems = true;
    // Reward boxes wait in the queue, to be shown by whoever paid them (RewardBoxes::showQueuedEvent), instead of
    // opening at once.
    bool holdBoxes = false;
};

// The one place that pays rewards of every kind: packs, and whatever else hands out resources, items or boxes.
class RewardGrant {
public:
    // Pays every line in order, flies the icons, and shows the items gained in one overlay.
    static void Pay(const std::vector<Reward>& rewards, const RewardOptions& options = {});
    static void Pay(const Reward& reward, const RewardOptions& options = {}) { Pay(std::vector{reward}, options); }
    // A reward earned goes to the device with the frame that earned it, whatever the save gate says, in the frame's
    // one write with what it cost and what it booked: paid while the gate is shut (from a wave's end to the next
    // kill, or under a held upgrade), it would sit in memory only, and a game killed or crashing before the next
    // gated write would lose it; a quit or a pause writes it. Pay asks for it; every grant that pays by other means
    // does too.
    static void SaveWithThisFrame();

    // The catalogue entry that an item, hero or toy line names; none for other lines and unknown names.
    static const DisplayableItem* Find(const Reward& reward);
};

// How one reward line looks on a card or in the store: an icon, and a text in the player's language.
struct RewardLook {
    SpriteName icon;
    std::string text;
    // The amount alone, "x6000", for a small label under the icon.
    std::string amount;
};

RewardLook LookOf(const Reward& reward, bool firstGrant = false);

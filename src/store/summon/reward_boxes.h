#pragma once

#include <array>
#include <optional>
#include <vector>

#include "core/forward.h"
#include "core/saved.h"
#include "core/types.h"
#include "engine/base/event.h"

// What one reward box gave, in the order of the draws.
struct RewardBoxDraw {
    BoxSummonType type = BoxSummonType::SummonBox;
    std::vector<const EquippableItem*> result;
    // The draws that brought a new item above Rare, by kind.
    std::vector<int> fisrtValuableGear;
    std::vector<int> fisrtValuableSkill;
    std::vector<int> fisrtValuableCompanion;

    bool IsHighlighted(int position) const;
};

struct SummonRateValue;

// The rate rows a box draws by: gear and skills at their summon levels, companions at theirs. None for a banner the
// summon table lacks.
struct RewardBoxRates {
    const SummonRateValue* gear = nullptr;
    const SummonRateValue* skill = nullptr;
    const SummonRateValue* companion = nullptr;

    static RewardBoxRates AtCurrentLevels();
};

// Reward boxes: free batches of gear, skill and companion draws that other features hand out. They wait in the
// save until they are opened, so that a box won just before the game ends is still there at the next start.
class RewardBoxes {
public:
    static inline Saved<std::vector<int>> queue{"summon-box-queue"};
    // Asks the reveal to open the boxes that wait, for a screen that queued them earlier and has shown its claim.
    static inline Event<> showQueuedEvent;

    // 15, 35 or 105; nothing for a type that is not a box.
    static int DrawCount(BoxSummonType type);

    static void Queue(BoxSummonType type);
    static std::optional<BoxSummonType> Next();

    // Draws and collects the first queued box and takes it off the queue, in one write.
    static std::optional<RewardBoxDraw> OpenNext(const RewardBoxRates& rates = RewardBoxRates::AtCurrentLevels());

    // Draws by the given rows and collects what it draws; box draws count no summons.
    static RewardBoxDraw Draw(BoxSummonType type, const RewardBoxRates& rates = RewardBoxRates::AtCurrentLevels());
};

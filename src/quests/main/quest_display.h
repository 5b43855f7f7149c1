#pragma once

#include <string>

#include "engine/assets/asset_name.h"
#include "engine/scene/component.h"

// What the quest rules ask of the HUD's quest card, so that they need not know the view. Rewards fly from its node.
class QuestDisplay : public Component {
public:
    // At the end of the chain the amount is 0 and the icon empty.
    virtual void UpdateQuestInfoView(int questNumber, const std::string& description, int rewardAmount,
                                     const SpriteName& rewardIcon) = 0;
    virtual void UpdateCompletionStatus(bool complete) = 0;
};

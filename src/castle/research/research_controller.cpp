/*
 * Changes the research state in ResearchModel and then raises events, so listeners read the new
 * state. A research starts in EnhanceResearchNode, has its time shortened or set, and ends in
 * IncreaseResearchNodeLevel, which leaves the node as the waiting result until ClaimResult books
 * its gain.
 */
#include "castle/research/research_controller.h"

#include <algorithm>

#include "castle/research/research_model.h"
#include "core/game_controller.h"
#include "core/module_bridge.h"
#include "quests/main/quest_config.h"

void ResearchController::EnhanceResearchNode(const std::string& nodeName, double enhanceTime) {
    // The model clears a running research first, so starting another drops its remaining time. No
    // cost is taken here.
    ResearchModel::EnhanceNode(nodeName, enhanceTime);
    enhanceResearchNodeEvent.Raise(nodeName);
}

void ResearchController::IncreaseResearchNodeLevel(std::string nodeName, int additiveValue) {
    // An unknown node or one at its last level stops here, with no waiting result, quest progress
    // or event.
    if (!ResearchModel::IncreaseResearchLevel(nodeName, additiveValue)) return;
    ResearchModel::SetJustEnhanceNode(nodeName);

    const Research& tree = *ResearchModel::config;
    const ResearchNode& node = *tree.GetNode(nodeName);
    const auto unlocked = [&](const ResearchNode* child) { return tree.IsNodeUnlocked(child); };
    // A child with another unfinished parent does not count, so completing this node alone may
    // open no further row.
    if (tree.IsNodeMaxLevel(nodeName) && std::ranges::any_of(tree.GetAllChildren(node), unlocked)) {
        ResearchModel::UpdateHighestGen(node.GetGeneration() + 1);
    }

    // Quest progress, like the screen's tutorial targets, goes straight through the module facade: the research has
    // no bridge of its own (`ResearchBridge`) in between.
    ModuleBridge::UpdateQuestCollection(QuestPropertyType::ResearchComplete, 1);
    increaseResearchNodeLevelEvent.Raise(nodeName);
}

void ResearchController::UpdateEnhanceRemainTime(double value) {
    ResearchModel::UpdateRemainEnhanceTime(value);
    updateEnhanceRemainTimeEvent.Raise();
}

void ResearchController::SetResearchRemainTime(double value) {
    // Ignored by the model while nothing is being researched, and no event follows.
    ResearchModel::SetRemainEnhanceTime(value);
}

void ResearchController::SkipEnhance(double time) {
    // The model stops at zero: 600 seconds left and a skip of -1800 leave 0.
    ResearchModel::UpdateRemainEnhanceTime(time);
    skipEnhanceEvent.Raise();
}

void ResearchController::SkipEnhanceWithAd(double time) {
    SkipEnhance(time);
    ResearchModel::UpdateSkipResearchWithAd(1);
    updateSkipResearchWithAdEvent.Raise();
}

void ResearchController::ResetResearchSkipWithAd() {
    ResearchModel::ResetResearchSkipWithAd();
    updateSkipResearchWithAdEvent.Raise();
}

void ResearchController::ClaimResult() {
    const ResearchNode* node = ResearchModel::config->GetNode(ResearchModel::justEnhanceNode());
    // No result waits (one naming a node the tree has lost is dropped at load): reading the gain of no node would
    // crash.
    if (!node) return;
    const int level = ResearchModel::GetNodeLevel(node->name);
    // Values are totals, so only the difference is booked: with rows 5 and 8, level 0 adds 5 and
    // level 1 adds 3.
    const float gain = node->GetImpactValue(level) - node->GetImpactValue(level - 1);
    if (node->IsPercentage()) {
        GameController::UpdateBonusStats(StatsSource::Research, node->GetImpactStats(), gain);
    } else {
        GameController::UpdateBonusMainStats(node->GetImpactStats(), gain);
    }
    ClaimEnhancedNode();
}

// Books no stat itself: called without ClaimResult, it drops the waiting gain.
void ResearchController::ClaimEnhancedNode() {
    ResearchModel::SetJustEnhanceNode("");
    claimEnhancedNodeEvent.Raise();
}

void ResearchController::SelectResearchNode(const ResearchNode* researchNode) {
    selectResearchNodeEvent.Raise(researchNode);
}

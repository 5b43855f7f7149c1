#include "heroes/mastery/mastery_model.h"

#include "engine/base/lookup.h"
#include "engine/base/restart.h"
#include "heroes/mastery/mastery_bridge.h"

namespace {

// The table belongs to the loader, which a restart empties.
const OnRestart reset{[] { MasteryModel::config = nullptr; }};

// From the deepest row to the root's. Taken before a reset, the list is not disturbed by the nodes that it locks.
Mastery::Nodes UnlockedNodesDeepestFirst(const Mastery& tree) {
    Mastery::Nodes nodes;
    for (int generation = tree.GetMaxGeneration(); generation >= 0; --generation) {
        std::ranges::copy(tree.GetUnlockedNodesSameGeneration(generation), std::back_inserter(nodes));
    }
    return nodes;
}

// 0 when no open node passes.
template <class Test>
int DeepestGenerationWith(const Mastery& tree, Test test) {
    for (const MasteryNode* node : UnlockedNodesDeepestFirst(tree)) {
        if (test(*node)) return node->GetGeneration();
    }
    return 0;
}

}  // namespace

MasteryModel::NodeLevels& MasteryModel::LevelsOf(MasteryTab tab) {
    return tab == MasteryTab::Common ? commonLevels : promotionLevels;
}

// One setter for both trees, in place of `UpdateCommonNodeLevel` and `UpdatePromotionNodeLevel`. The callers give the
// new level, which cannot fall below 0: an upgrade adds one and a refund sets 0.
void MasteryModel::SetLevel(MasteryTab tab, const std::string& name, int level) {
    LevelsOf(tab).Edit([&](auto& levels) { levels[name] = level; });
}

void MasteryModel::UnlockPromotion() {
    if (!unlockPromotion()) unlockPromotion.Set(true);
}

const Mastery& MasteryModel::GetCurrentMastery(MasteryTab tab) {
    if (tab == MasteryTab::Common) return config->commonMastery;
    return config->promotionMastery;
}

ResourceType MasteryModel::GetPointResource(MasteryTab tab) {
    return tab == MasteryTab::Common ? ResourceType::CommonMasteryPoint : ResourceType::PromotionMasteryPoint;
}

// A damaged save's negative level reads as none, as no level is ever saved below 0: bought up from there, it would
// book a bonus for each level below 1, which no reset ever takes back.
int MasteryModel::GetMasteryNodeLevel(MasteryTab tab, const std::string& name) {
    return std::max(LevelsOf(tab)().Get(name), 0);
}

bool MasteryModel::IsNodeUnlocked(MasteryTab tab, const std::string& name) {
    const Mastery& tree = GetCurrentMastery(tab);
    return tree.IsNodeUnlocked(tree.GetNode(name));
}

bool MasteryModel::IsNodeMaxLevel(MasteryTab tab, const std::string& name) {
    return GetCurrentMastery(tab).IsNodeMaxLevel(name);
}

int MasteryModel::FindGenerationResetNode(const Mastery& tree) {
    return DeepestGenerationWith(
        tree, [&](const MasteryNode& node) { return node.IsNodeRequired() && tree.IsNodeMaxLevel(node.GetName()); });
}

bool MasteryModel::IsResetMasteryTree(MasteryTab tab) {
    const Mastery& tree = GetCurrentMastery(tab);
    const auto hasLevels = [&](const MasteryNode& node) { return GetMasteryNodeLevel(tab, node.GetName()) > 0; };
    return DeepestGenerationWith(tree, hasLevels) != FindGenerationResetNode(tree);
}

bool MasteryModel::IsEnhanceMasteryTree(MasteryTab tab, ResourceType resourceType) {
    const Mastery& tree = GetCurrentMastery(tab);
    const double balance = MasteryBridge::GetResource(resourceType);
    return std::ranges::any_of(UnlockedNodesDeepestFirst(tree), [&](const MasteryNode* node) {
        return !tree.IsNodeMaxLevel(node->GetName()) && balance >= node->GetCost();
    });
}

const MasteryNode* MasteryModel::ChooseCurrentNode(MasteryTab tab) {
    const Mastery& tree = GetCurrentMastery(tab);
    const MasteryNode* chosen = nullptr;
    for (const MasteryNode* node : UnlockedNodesDeepestFirst(tree)) {
        if (chosen && node->GetGeneration() < chosen->GetGeneration()) break;
        if (tree.IsNodeMaxLevel(node->GetName())) continue;
        if (!chosen || GetMasteryNodeLevel(tab, node->GetName()) > GetMasteryNodeLevel(tab, chosen->GetName()))
            chosen = node;
    }
    return chosen;
}

void MasteryModel::UpgradeLevelCommonNode(const std::string& name, const Materials& materials) {
    UpgradeLevelNode(MasteryTab::Common, name, materials);
}

void MasteryModel::UpgradeLevelPromotionNode(const std::string& name, const Materials& materials) {
    UpgradeLevelNode(MasteryTab::Promotion, name, materials);
}

void MasteryModel::UpgradeLevelNode(MasteryTab tab, const std::string& name, const Materials& materials) {
    const MasteryNode* node = GetCurrentMastery(tab).GetNode(name);
    // A name that the tree does not hold has no stat to book, and would be paid for and levelled for nothing.
    if (!node || materials.empty()) return;

    for (const auto& [resource, amount] : materials) MasteryBridge::UpdateResource(resource, -amount);
    // Held at the largest number: a damaged save's level there would otherwise wrap round below 0.
    const int level = SaturatingAdd(GetMasteryNodeLevel(tab, name), 1);
    SetLevel(tab, name, level);
    const auto [first, further] = node->GetImpactValue();
    MasteryBridge::UpdateAllBonusStats({{node->GetImpactStats(), level == 1 ? first : further}});
}

void MasteryModel::ResetCommonNode() {
    const int kept = FindGenerationResetNode(config->commonMastery);
    for (const MasteryNode* node : UnlockedNodesDeepestFirst(config->commonMastery)) {
        if (node->GetGeneration() > kept) RefundNode(MasteryTab::Common, *node);
    }
}

void MasteryModel::ResetPromotionNode() {
    for (const MasteryNode* node : UnlockedNodesDeepestFirst(config->promotionMastery)) {
        if (!node->IsNodeRequired()) RefundNode(MasteryTab::Promotion, *node);
    }
}

void MasteryModel::RefundNode(MasteryTab tab, const MasteryNode& node) {
    const int level = GetMasteryNodeLevel(tab, node.GetName());
    const double spent = node.GetCost() * level;
    if (spent <= 0) return;

    MasteryBridge::UpdateResource(GetPointResource(tab), spent);
    RemoveBonusMasteryNode(node, level);
    SetLevel(tab, node.GetName(), 0);
}

void MasteryModel::RemoveBonusMasteryNode(const MasteryNode& node, int level) {
    MasteryBridge::UpdateAllBonusStats({{node.GetImpactStats(), -node.GetBonus(level)}});
}

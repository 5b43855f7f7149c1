#include "heroes/mastery/mastery_model.h"

#include <optional>

#include "core/module_bridge.h"
#include "engine/base/lookup.h"
#include "engine/base/restart.h"
#include "heroes/mastery/mastery_bridge.h"

namespace {

// The table belongs to the loader, which a restart empties.
const OnRestart reset{[] { MasteryModel::config = nullptr; }};

// The deepest generation whose open nodes hold one that passes, a generation's open nodes taken as its turn comes;
// none when none does.
template <class Test>
std::optional<int> DeepestPassing(const Mastery& tree, Test test) {
    for (int generation = tree.GetMaxGeneration(); generation >= 0; --generation) {
        const Mastery::Nodes nodes = tree.GetUnlockedNodesSameGeneration(generation);
        if (std::ranges::any_of(nodes, [&](const MasteryNode* node) { return test(*node); })) return generation;
    }
    return std::nullopt;
}

// 0 when none does.
template <class Test>
int DeepestGenerationWith(const Mastery& tree, Test test) {
    return DeepestPassing(tree, test).value_or(0);
}

// Every open node of each generation from the deepest down to `lowest`, a generation's open nodes taken as its turn
// comes.
template <class Refund>
void RefundDownTo(const Mastery& tree, int lowest, Refund refund) {
    for (int generation = tree.GetMaxGeneration(); generation >= lowest; --generation) {
        for (const MasteryNode* node : tree.GetUnlockedNodesSameGeneration(generation)) refund(*node);
    }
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
    const int reset = FindGenerationResetNode(tree);
    // The deepest generation whose open nodes hold at least one level between them.
    int levelled = 0;
    for (int generation = tree.GetMaxGeneration(); generation >= 0; --generation) {
        // Summed wide: two levels held at the largest int would overflow an int sum and read as none.
        int64_t levels = 0;
        for (const MasteryNode* node : tree.GetUnlockedNodesSameGeneration(generation))
            levels += GetMasteryNodeLevel(tab, node->GetName());
        if (levels >= 1) {
            levelled = generation;
            break;
        }
    }
    return levelled != reset;
}

bool MasteryModel::IsEnhanceMasteryTree(MasteryTab tab, ResourceType resourceType) {
    const Mastery& tree = GetCurrentMastery(tab);
    const double balance = MasteryBridge::GetResource(resourceType);
    const auto buyable = [&](const MasteryNode& node) {
        return !tree.IsNodeMaxLevel(node.GetName()) && balance >= node.GetCost();
    };
    return DeepestPassing(tree, buyable).has_value();
}

const MasteryNode* MasteryModel::ChooseCurrentNode(MasteryTab tab) {
    const Mastery& tree = GetCurrentMastery(tab);
    for (int generation = tree.GetMaxGeneration(); generation >= 0; --generation) {
        const MasteryNode* chosen = nullptr;
        for (const MasteryNode* node : tree.GetUnlockedNodesSameGeneration(generation)) {
            if (tree.IsNodeMaxLevel(node->GetName())) continue;
            if (!chosen || GetMasteryNodeLevel(tab, node->GetName()) > GetMasteryNodeLevel(tab, chosen->GetName()))
                chosen = node;
        }
        if (chosen) return chosen;
    }
    return nullptr;
}

void MasteryModel::UpgradeLevelCommonNode(const std::string& name, const Materials& materials) {
    UpgradeLevelNode(MasteryTab::Common, name, materials);
}

void MasteryModel::UpgradeLevelPromotionNode(const std::string& name, const Materials& materials) {
    UpgradeLevelNode(MasteryTab::Promotion, name, materials);
}

void MasteryModel::UpgradeLevelNode(MasteryTab tab, const std::string& name, const Materials& materials) {
    if (materials.empty()) return;
    const MasteryNode* node = GetCurrentMastery(tab).GetNode(name);
    // A name that the tree does not hold has no stat to book, and would be paid for and levelled for nothing.
    if (!node) return;

    for (const auto& [resource, amount] : materials) ModuleBridge::UpdateResource(resource, -amount);
    // Held at the largest number: a damaged save's level there would otherwise wrap round below 0.
    const int level = SaturatingAdd(GetMasteryNodeLevel(tab, name), 1);
    SetLevel(tab, name, level);
    const auto [first, further] = node->GetImpactValue();
    MasteryBridge::UpdateAllBonusStats({{node->GetImpactStats(), level == 1 ? first : further}});
}

void MasteryModel::ResetCommonNode() {
    const int kept = FindGenerationResetNode(config->commonMastery);
    RefundDownTo(config->commonMastery, kept + 1,
                 [](const MasteryNode& node) { RefundNode(MasteryTab::Common, node); });
}

void MasteryModel::ResetPromotionNode() {
    RefundDownTo(config->promotionMastery, 0, [](const MasteryNode& node) {
        if (!node.IsNodeRequired()) RefundNode(MasteryTab::Promotion, node);
    });
}

void MasteryModel::RefundNode(MasteryTab tab, const MasteryNode& node) {
    const int level = GetMasteryNodeLevel(tab, node.GetName());
    const double spent = node.GetCost() * level;
    if (spent <= 0) return;

    ModuleBridge::UpdateResource(GetPointResource(tab), spent);
    RemoveBonusMasteryNode(node, level);
    SetLevel(tab, node.GetName(), 0);
}

void MasteryModel::RemoveBonusMasteryNode(const MasteryNode& node, int level) {
    MasteryBridge::UpdateAllBonusStats({{node.GetImpactStats(), -node.GetBonus(level)}});
}

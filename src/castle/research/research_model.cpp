#include "castle/research/research_model.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/main_model.h"
#include "engine/base/restart.h"

namespace {

constexpr int NOT_RESEARCHED = -1;
constexpr double SHORT_SKIP_SECONDS = 1800;
constexpr int SHORT_SKIP_GEMS = 200;
constexpr int SKIP_GEMS_PER_MINUTE = 10;

const OnRestart reset{[] { ResearchModel::config = nullptr; }};

}  // namespace

void ResearchModel::Init(const Research& research) {
    config = &research;
    LoadData();
}

void ResearchModel::LoadData() {
    InitEmptyLevel();

    // Research on a level that the tree has lost could never finish, and would block all other research; a result
    // that names a lost node could never be claimed, and would keep the castle's notice on.
    const std::string running = enhancingNodeName();
    if (!running.empty() && (!config->GetNode(running) || config->IsNodeMaxLevel(running))) ClearEnhancingNode();
    if (HasJustEnhanceNode() && !config->GetNode(justEnhanceNode())) SetJustEnhanceNode("");
}

void ResearchModel::InitEmptyLevel() {
    nodeLevels.Edit([](auto& levels) {
        for (const ResearchNode& node : config->GetAllNodes()) levels.emplace(node.name, NOT_RESEARCHED);
    });
}

int ResearchModel::GetNodeLevel(const std::string& nodeName) {
    const int level = nodeLevels().Get(nodeName, NOT_RESEARCHED);
    const ResearchNode* node = config->GetNode(nodeName);
    // A damaged level is held to the node's rows: past them its progress bar would overfill and its count read more
    // levels than the node has.
    return node ? std::clamp(level, NOT_RESEARCHED, node->GetMaxLevel()) : level;
}

double ResearchModel::GetEnhancingTime() {
    return enhanceRemainTime();
}

int ResearchModel::GetSkipEnhanceCost() {
    if (!HasNodeEnhancing()) return 0;
    if (enhanceRemainTime() <= SHORT_SKIP_SECONDS) return SHORT_SKIP_GEMS;
    // A damaged remaining time asks the most gems that there are, not a wrapped number.
    const double minutes = std::min(std::floor(enhanceRemainTime() / 60), double{INT32_MAX / SKIP_GEMS_PER_MINUTE});
    return static_cast<int>(minutes) * SKIP_GEMS_PER_MINUTE;
}

bool ResearchModel::IsNodeEnhancing(const std::string& nodeName) {
    return HasNodeEnhancing() && enhancingNodeName() == nodeName;
}

bool ResearchModel::HasNodeEnhancing() {
    return !enhancingNodeName().empty();
}

bool ResearchModel::HasJustEnhanceNode() {
    return !justEnhanceNode().empty();
}

bool ResearchModel::HasNodeEnhanceable() {
    return std::ranges::any_of(config->GetAllNodes(), [](const ResearchNode& node) {
        const int level = GetNodeLevel(node.name);
        const auto atMax = [](const std::string& parent) { return config->IsNodeMaxLevel(parent); };
        return level < node.GetMaxLevel() && std::ranges::all_of(node.GetParents(), atMax) &&
               node.GetCost(level) <= MainModel::GetResource(ResourceType::MineCube);
    });
}

float ResearchModel::GetCostEnhanceRootNode() {
    const ResearchNode* root = config->GetRootNode();
    return root->GetCost(GetNodeLevel(root->name));
}

int ResearchModel::GetAmountResearchCompleted() {
    // A damaged level below -1 counts as none, where it would take completed levels off the count; the sum is wide
    // and stops at what an int holds, where damaged levels would wrap it below nothing.
    long long completed = 0;
    for (const auto& [name, level] : nodeLevels()) completed += std::max(level, -1) + 1LL;
    return static_cast<int>(std::min<long long>(completed, std::numeric_limits<int>::max()));
}

// A name that the tree lacks gains nothing: the new level could never be shown, and the result that it would leave
// waiting names no node to claim.
bool ResearchModel::IncreaseResearchLevel(const std::string& nodeName, int additiveValue) {
    if (!config->GetNode(nodeName) || config->IsNodeMaxLevel(nodeName)) return false;
    nodeLevels.InMemory()[nodeName] = GetNodeLevel(nodeName) + additiveValue;
    ClearEnhancingNode();
    nodeLevels.Save();
    return true;
}

void ResearchModel::EnhanceNode(const std::string& nodeName, double time) {
    ClearEnhancingNode();
    enhancingNodeName.Set(nodeName);
    enhanceRemainTime.Set(time);
}

void ResearchModel::ClearEnhancingNode() {
    enhancingNodeName.Set("");
    enhanceRemainTime.Set(0);
    researchStartTime.Set(0);
}

void ResearchModel::UpdateRemainEnhanceTime(double value) {
    enhanceRemainTime.Set(std::max(enhanceRemainTime() + value, 0.0));
}

void ResearchModel::SetRemainEnhanceTime(double value) {
    if (HasNodeEnhancing()) enhanceRemainTime.Set(std::max(value, 0.0));
}

void ResearchModel::UpdateSkipResearchWithAd(int value) {
    researchSkipWithAd.Add(value);
}

void ResearchModel::ResetResearchSkipWithAd() {
    researchSkipWithAd.Set(0);
}

void ResearchModel::SetJustEnhanceNode(const std::string& value) {
    justEnhanceNode.Set(value);
}

void ResearchModel::UpdateHighestGen(int value) {
    if (value > highestGen()) highestGen.Set(value);
}

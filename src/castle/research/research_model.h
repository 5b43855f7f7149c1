#pragma once

#include <string>

#include "castle/research/research.h"
#include "core/saved.h"

struct ResearchConstant {
    static constexpr int MAX_RESEARCH_SKIP_AD_PER_DAY = 4;
    static constexpr double SECONDS_SKIPPED_PER_AD = 1800;
};

// The levels of the research tree, the one research that runs and the one result that waits to be claimed.
class ResearchModel {
public:
    static inline const Research* config = nullptr;

    static inline Saved<OrderedMap<std::string, int>> nodeLevels{"research-levels"};
    static inline Saved<std::string> enhancingNodeName{"research-enhancing-node"};
    static inline Saved<double> enhanceRemainTime{"research-remain-time"};
    // The moment up to which the remaining time has been counted; 0 right after a start.
    static inline Saved<double> researchStartTime{"research-start-time"};
    static inline Saved<int> researchSkipWithAd{"research-skip-with-ad-today"};
    static inline Saved<std::string> justEnhanceNode{"research-just-enhance-node"};
    static inline Saved<int> highestGen{"research-highest-gen"};

    static void Init(const Research& research);
    static void LoadData();
    static void InitEmptyLevel();

    static int GetNodeLevel(const std::string& nodeName);
    static double GetEnhancingTime();
    static int GetSkipEnhanceCost();
    static bool IsNodeEnhancing(const std::string& nodeName);
    static bool HasNodeEnhancing();
    static bool HasJustEnhanceNode();
    static bool HasNodeEnhanceable();
    static bool HasNotice();
    static float GetCostEnhanceRootNode();
    static int GetAmountResearchCompleted();
    // The node that the research screen opens on.
    static const ResearchNode* GetOpeningNode();

    static bool IncreaseResearchLevel(const std::string& nodeName, int additiveValue);
    static void EnhanceNode(const std::string& nodeName, double time);
    static void ClearEnhancingNode();
    static void UpdateRemainEnhanceTime(double value);
    static void SetRemainEnhanceTime(double value);
    static void UpdateSkipResearchWithAd(int value);
    static void ResetResearchSkipWithAd();
    static void SetJustEnhanceNode(const std::string& nodeName);
    static void UpdateHighestGen(int value);
};

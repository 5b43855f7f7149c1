/*
 * Keeps the state of the research feature in static members, so the code that includes it shares
 * one copy and needs no instance. A pointer leads to the fixed tree, while the Saved values hold
 * what changes: levels, the running node with its time, the ad skips used and a finished node. The
 * research screen reads these values directly and asks ResearchController for changes.
 */
#pragma once

#include <string>

#include "castle/research/research.h"
#include "core/saved.h"

struct ResearchConstant {
    // Each key is handed to one Saved value below, so the keys must stay distinct, and a renamed
    // key no longer leads to what a player has stored.
    static constexpr const char* KEY_RESEARCH_LEVELS = "research-levels";
    static constexpr const char* KEY_RESEARCH_ENHANCING_NODE = "research-enhancing-node";
    static constexpr const char* KEY_RESEARCH_REMAIN_TIME = "research-remain-time";
    static constexpr const char* KEY_RESEARCH_START_TIME = "research-start-time";
    static constexpr const char* KEY_RESEARCH_SKIP_WITH_AD_TODAY = "research-skip-with-ad-today";
    static constexpr const char* KEY_RESEARCH_JUST_ENHANCE_NODE = "research-just-enhance-node";
    static constexpr const char* KEY_RESEARCH_HIGHEST_GEN = "research-highest-gen";
    static constexpr int MAX_RESEARCH_SKIP_AD_PER_DAY = 4;
    // In seconds, so four ads a day take off at most 4 * 1800 = 7200, two hours.
    static constexpr double SECONDS_SKIPPED_PER_AD = 1800;
};

// The levels of the research tree, the one research that runs and the one result that waits to be claimed.
class ResearchModel {
public:
    // Null until a tree is set, and not owned. The screen dereferences it without a check, so the
    // tree must be set first and outlive its readers.
    static inline const Research* config = nullptr;

    static inline Saved<OrderedMap<std::string, int>> nodeLevels{ResearchConstant::KEY_RESEARCH_LEVELS};
    static inline Saved<std::string> enhancingNodeName{ResearchConstant::KEY_RESEARCH_ENHANCING_NODE};
    static inline Saved<double> enhanceRemainTime{ResearchConstant::KEY_RESEARCH_REMAIN_TIME};
    // The moment up to which the remaining time has been counted; 0 right after a start.
    static inline Saved<double> researchStartTime{ResearchConstant::KEY_RESEARCH_START_TIME};
    // Counts the skips used, not those left: a value of 1 shows as 3/4 on the screen.
    static inline Saved<int> researchSkipWithAd{ResearchConstant::KEY_RESEARCH_SKIP_WITH_AD_TODAY};
    // Saved, so a result that came while the screen was closed is still there when it next opens.
    static inline Saved<std::string> justEnhanceNode{ResearchConstant::KEY_RESEARCH_JUST_ENHANCE_NODE};
    static inline Saved<int> highestGen{ResearchConstant::KEY_RESEARCH_HIGHEST_GEN};

    static void Init(const Research& research);
    static void LoadData();
    static void InitEmptyLevel();
    static int GetNodeLevel(const std::string& nodeName);
    static bool IncreaseResearchLevel(const std::string& nodeName, int additiveValue);
    static void EnhanceNode(const std::string& nodeName, double time);
    static void ClearEnhancingNode();
    static void UpdateRemainEnhanceTime(double value);
    static void SetRemainEnhanceTime(double value);
    static double GetEnhancingTime();
    static int GetSkipEnhanceCost();
    static bool IsNodeEnhancing(const std::string& nodeName);
    static bool HasNodeEnhancing();
    static bool HasJustEnhanceNode();
    static bool HasNodeEnhanceable();
    static float GetCostEnhanceRootNode();
    static int GetAmountResearchCompleted();
    static void UpdateSkipResearchWithAd(int value);
    static void ResetResearchSkipWithAd();
    static void SetJustEnhanceNode(const std::string& value);
    static void UpdateHighestGen(int value);
};

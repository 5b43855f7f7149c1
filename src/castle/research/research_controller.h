#pragma once

#include <string>

#include "engine/base/event.h"

class ResearchNode;

// Starts, shortens, finishes and claims research. The countdown itself belongs to GameTimerManager.
class ResearchController {
public:
    static inline Event<std::string> enhanceResearchNodeEvent;
    static inline Event<std::string> increaseResearchNodeLevelEvent;
    static inline Event<> claimEnhancedNodeEvent;
    static inline Event<const ResearchNode*> selectResearchNodeEvent;
    static inline Event<> updateEnhanceRemainTimeEvent;
    static inline Event<> updateSkipResearchWithAdEvent;
    static inline Event<> skipEnhanceEvent;

    static void EnhanceResearchNode(const std::string& nodeName, double enhanceTime);
    // Takes a copy: the name passed is usually the running one, which this clears.
    static void IncreaseResearchNodeLevel(std::string nodeName, int additiveValue);
    static void UpdateEnhanceRemainTime(double value);
    static void SetResearchRemainTime(double value);
    // `time` is a negative number of seconds.
    static void SkipEnhance(double time);
    static void SkipEnhanceWithAd(double time);
    static void ResetResearchSkipWithAd();
    // Books the stat gain of the finished level, then calls ClaimEnhancedNode. The research screen's result panel is
    // its only caller; the booking sits here rather than in that panel so that the stat ledger's checks can claim
    // without a screen.
    static void ClaimResult();
    static void ClaimEnhancedNode();
    static void SelectResearchNode(const ResearchNode* researchNode);
};

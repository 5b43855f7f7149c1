#pragma once

#include <string>

#include "engine/base/event.h"
#include "heroes/evolution/evolution_model.h"

class EvolutionNodeUI;
class Node;

// Selecting and buying the nodes of the target's tree.
class EvolutionController {
public:
    static inline Event<EvolutionNodeUI*> selectNodeEvent;
    // The cell to centre, and the seconds that it may take.
    static inline Event<Node*, float> scrollToNodeEvent;
    static inline Event<std::string, EvolutionType> nodeCompletedEvent;

    static void SelectNode(EvolutionNodeUI* cell, Node* cellRect, float duration) {
        selectNodeEvent.Raise(cell);
        scrollToNodeEvent.Raise(cellRect, duration);
    }

    // The caller has taken the price.
    static void NodeCompleted(const std::string& nodeName, EvolutionType type) {
        EvolutionModel::UpdateNodeCompleted(nodeName, type);
        nodeCompletedEvent.Raise(nodeName, type);
    }
};

#pragma once

#include <string>
#include <vector>

#include "core/module_bridge.h"
#include "heroes/roster/character_controller.h"

// The door between the roster and the facade, through which other features grant and show heroes.
class CharacterBridge {
public:
    static void CollectionCharacter(const std::string& id) { CharacterController::CollectCharacter(id); }
    static void ShowInformationCharacter(const std::string& id) { CharacterController::ShowInformationCharacter(id); }
    static void UpdateReferenceTutorial(int index, const std::vector<Ref<Node>>& references) {
        ModuleBridge::UpdateReferenceTutorial(index, references);
    }
    static void CloseCollectCharacterEffect() { ModuleBridge::CloseCollectCharacterEffect(); }
};

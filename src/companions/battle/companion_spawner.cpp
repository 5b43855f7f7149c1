/*
 * Fills the anchors around the hero with companions in answer to game events. An equip event
 * rebuilds one slot: its anchor is emptied, then the companion's prefab is instantiated there and
 * initialised with its definition and the hero's present state. Placing the hero and clearing the
 * legion squad both go through CompanionBridge to bring companions in, while the squad's arrival
 * and the next-day cheat empty every anchor.
 */
#include "battle/game_logic.h"
#include "companions/battle/object_pet_base.h"
#include "companions/companion.h"
#include "companions/companion_bridge.h"
#include "companions/companion_controller.h"
#include "companions/companion_model.h"
#include "core/game_controller.h"
#include "modes/core/mode_controller.h"

namespace {

// Keeps one companion standing on the anchor of each equipped slot, around the hero.
class CompanionSpawner : public Component {
public:
    void Bind(Binder& bind) override { BIND(m_positionSpawner); }

    void OnCreate() override {
        Listen(CompanionController::equipCompanionEvent, &CompanionSpawner::OnEquipCompanion);
        Listen(GameController::playerInitPositionEvent, &CompanionSpawner::OnPlayerInitPosition);
        Listen(ModeController::renewLegionCharacterEvent, &CompanionSpawner::OnLegoinRenewSpawner);
        Listen(ModeController::clearLegionCharacterEvent, &CompanionSpawner::OnLegionClearSpawner);
        Listen(GameController::cheatNextDayEvent, &CompanionSpawner::OnCheatNextDay);
    }

private:
    void OnEquipCompanion(int slotId, const std::string& companionId, bool toEquip) {
        // The slot id is the index of the anchor: with three anchors, slot 2 is the last one
        // filled and slot 3 is ignored.
        if (slotId >= std::ssize(m_positionSpawner)) return;
        Node& anchor = *m_positionSpawner[slotId];
        // Emptied before the checks, so that an unequip or an unknown id leaves the anchor bare
        // and a new companion replaces the old one.
        anchor.DestroyChildren();
        const Companion* companion = CompanionModel::GetCompanion(companionId);
        if (!companion || !toEquip) return;

        auto& pet = Template(companion->companionPrefab).Instantiate<ObjectPetBase>(anchor);
        pet.Init(slotId, *companion, static_cast<int>(GameLogic::instance().player()->CurrentState()));
        pet.node().SetLocalPosition({});
    }

    void OnPlayerInitPosition(Vec2 playerPos) {
        node().SetPosition(playerPos);
        CompanionBridge::InitCurrentCompanions();
    }

    // The legion squad fights without companions.
    void OnLegoinRenewSpawner(const std::vector<std::string>& /*characterIds*/) { DismissAll(); }

    // The companions come back from the saved slots.
    void OnLegionClearSpawner() { CompanionBridge::InitCurrentCompanions(); }

    void OnCheatNextDay() { DismissAll(); }

    void DismissAll() {
        for (const Ref<Node>& anchor : m_positionSpawner) anchor->DestroyChildren();
    }

    std::vector<Ref<Node>> m_positionSpawner;
};
REGISTER_COMPONENT(CompanionSpawner);

}  // namespace

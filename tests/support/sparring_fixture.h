#pragma once

#include "companions/companion_bridge.h"
#include "engine/scene/scene.h"
#include "heroes/roster/character.h"
#include "heroes/roster/character_controller.h"
#include "heroes/roster/character_model.h"
#include "support/battle_fixture.h"

// A fight that goes on for ever: harmless foes of great health, no critical hits, and a hero whose own shots do
// nothing, so that all the damage is that of the thing under test. ATK is 100.
class SparringFixture : public BattleFixture {
protected:
    static constexpr double FOE_HEALTH = 1e9;

    void OpenSparring(int stage, int wave = 0) {
        MainModel::currentStage.Set(stage);
        MainModel::currentWave.Set(wave);
        SetFoes(FOE_HEALTH, 0, FOE_HEALTH, 0);
        SetStats();
        OpenField();
    }

    // Booking a bonus works the totals out anew.
    static void SetStats() {
        Stat(PlayerStats::ATK) = 100;
        Stat(PlayerStats::BasicAttackDamage) = 0;
        Stat(PlayerStats::CriticalHitChance) = 0;
    }

    static double Dealt() {
        double total = 0;
        for (const EnemyBase* enemy : logic().enemies()) total += FOE_HEALTH - enemy->health();
        return total;
    }

    // The damage of the first frame in which there is any.
    static double NextBlow(double seconds = 5) {
        const double before = Dealt();
        RunUntil([&] { return Dealt() != before; }, seconds);
        return Dealt() - before;
    }

    static void Equip(int slot, const std::string& id, bool toEquip = true) {
        CompanionBridge::EquipCompanion(slot, id, toEquip, false);
        SetStats();
    }

    // To another one whose unique skill is still locked.
    static void ChangeHero() {
        const bool first = CharacterModel::GetCurrentCharacter()->characterID == "character-1";
        const std::string next = first ? "character-2" : "character-1";
        CharacterController::CollectCharacter(next);
        CharacterController::ChangeCharacter(next);
        ASSERT_EQ(CharacterModel::GetCurrentCharacter()->characterID, next);
        SetStats();
    }

    // The objects on the field that were made from layouts under this folder.
    static int CountShown(std::string_view folder) {
        int count = 0;
        Scene::root().Visit(
            [&](Node& node) { count += node.activeInScene() && node.layoutName().starts_with(folder); });
        return count;
    }
};

/*
 * Builds the save of an advanced player by calling the game's own models and controllers, with the
 * varying amounts drawn from one seeded generator. Saved values are written first, then the game
 * boots, then funds, items, trinkets, heroes and treasures are granted in turn, and the driver
 * quits last. The helpers share the generator by reference, so adding, dropping or moving a draw
 * changes what later steps grant for the same seed.
 */
#include "drive/faults/rich_save.h"

#include <cmath>

#include "castle/treasures/treasure_controller.h"
#include "castle/treasures/treasure_model.h"
#include "companions/companion_config.h"
#include "companions/companion_controller.h"
#include "companions/companion_model.h"
#include "core/config_loader.h"
#include "core/game_controller.h"
#include "core/main_model.h"
#include "drive/driver.h"
#include "drive/faults/checkup.h"
#include "engine/random/random.h"
#include "equipment/items/earring_config.h"
#include "equipment/items/gear_config.h"
#include "equipment/items/skill_config.h"
#include "equipment/items/talisman_config.h"
#include "equipment/rings/ring_controller.h"
#include "equipment/rings/ring_model.h"
#include "equipment/toys/toy_config.h"
#include "equipment/toys/toy_controller.h"
#include "equipment/toys/toy_model.h"
#include "heroes/roster/character_config.h"
#include "heroes/roster/character_controller.h"
#include "heroes/roster/character_model.h"

namespace {

// Gives most of the items, and returns those in a random order.
template <typename Item>
std::vector<const Item*> GrantMost(std::vector<const Item*> items, RandomGenerator& random) {
    // Shuffling before the cut makes the dropped items random, and lets callers take the first
    // entries as a random choice among the granted ones.
    random.Shuffle(items);
    // Integer division rounds down: 12 items lose 2 and keep 10, while 4 lose none. A list that
    // has items therefore never ends up empty.
    items.resize(items.size() - items.size() / 5);
    // About one item in five gets a huge count, the rest a small one.
    for (const Item* item : items) item->Grant(random.Value() < 0.2 ? 100'000 : random.Range(1, 40));
    return items;
}

void GrantFunds(RandomGenerator& random) {
    // Drawing the exponent instead of the amount spreads the funds over orders of magnitude: a
    // draw of 6 gives 1,000,000.
    MainModel::UpdateTotalCoin(std::pow(10, random.Range(6, 40)));
    MainModel::UpdateTotalGem(std::pow(10, random.Range(4, 8)));
    for (const ResourceType resource : ValuesOf<ResourceType>()) {
        // The comparison goes by the order of the enum, so moving a type across Coin changes
        // whether it is granted here.
        if (resource < ResourceType::Coin) MainModel::UpdateResource(resource, std::pow(10, random.Range(2, 8)));
    }
}

void GrantItems(RandomGenerator& random) {
    const ConfigLoader& configs = ConfigLoader::instance();
    // Calling front() needs at least one configured item of the kind. What it returns has just
    // been granted, so nothing is equipped that was not given first.
    GameController::EquipWeapon(GrantMost(configs.gearConfig->GetAllWeapons(), random).front()->itemID, true);
    GameController::EquipArmor(GrantMost(configs.gearConfig->GetAllArmors(), random).front()->itemID, true);
    GameController::EquipEarring(GrantMost(configs.earringConfig->GetAllEarrings(), random).front()->itemID, true);
    GameController::EquipTalisman(GrantMost(configs.talismanConfig->GetAllTalismans(), random).front()->itemID, true);

    const auto skills = GrantMost(configs.skillConfig->GetAllSkills(), random);
    const auto companions = GrantMost(CompanionModel::config->GetAllCompanions(), random);
    // With fewer than four granted skills or companions, at() throws. Four configured ones are
    // enough, since the cut takes none from a list of four.
    for (int slot = 0; slot < 4; ++slot) {
        GameController::EquipSkill(skills.at(slot)->itemID, slot, true);
        CompanionController::EquipCompanion(slot, companions.at(slot)->itemID, true);
    }
    MainModel::AutoCastSkill(true);
}

void GrantTrinkets(RandomGenerator& random) {
    for (int left = random.Range(3, 12); left > 0; --left) {
        RingController::CreateNewRing(random.Range(0, 6), random.Range(1, 60));
        // The ring is collected through currentRing, so one must have been created just before,
        // and it is cleared before the next round creates another.
        RingController::CollectRing(*RingModel::currentRing);
        RingController::ClearCurrentRing();
    }
    const ToyConfig& toys = *ToyModel::toyConfig;
    // One run in five creates as many toys as maxToyAmount, the others 30. The draw happens once,
    // before the loop.
    for (int left = random.Value() < 0.2 ? toys.maxToyAmount : 30; left > 0; --left) {
        // Many are alike, so that they can be fused.
        const int kinds = left % 2 == 0 ? 1 : static_cast<int>(toys.toys.size());
        // On even counts kinds is 1, which leaves index 0 alone to draw. Of 30 toys, at least 15
        // are thus the first kind.
        ToyController::CreateToy(toys.toys[random.Range(0, kinds)]);
    }
}

// Some heroes stand at the level where promotion and evolution begin.
void GrantHeroes(RandomGenerator& random) {
    const CharacterConfig& config = *CharacterModel::characterConfig;
    for (const Character& hero : config.characters) {
        // Leaves out about three heroes in ten, so that the roster has gaps.
        if (random.Value() < 0.3) continue;
        CharacterController::CollectCharacter(hero.characterID);
        const int top = config.MaxUnPromoteLevel();
        // This is a number of levels to add, not a level to reach. If top were 100, a hero
        // starting at level 1 would need 99.
        const int levels = random.Value() < 0.5 ? top - 1 : random.Range(0, 20);
        CharacterController::IncreaseCharacterLevel(hero.characterID, levels);
        // Several heroes may pass this draw in one run, or none, so the call can happen
        // repeatedly.
        if (random.Value() < 0.3) CharacterController::ChangeCharacter(hero.characterID);
    }
}

// Most treasures are bought and some upgraded, and the first owned of each group is worn.
void GrantTreasures(RandomGenerator& random) {
    for (const ResourceType offering :
         {ResourceType::CopperOffering, ResourceType::SilverOffering, ResourceType::GoldOffering}) {
        // Raised before the loop below, so that the purchases and upgrades start from ample
        // offerings.
        MainModel::UpdateResource(offering, 1e9);
    }
    for (const TreasureGroup& group : TreasureModel::config->treasureGroups) {
        for (const std::string& treasureId : group.treasureGroups) {
            if (random.Value() < 0.2) continue;
            TreasureController::BuyTreasure(treasureId);
            // Asks before each upgrade whether another is possible, so a treasure that reaches its
            // limit ends the loop before the drawn number is used up.
            for (int levels = random.Range(0, 12); levels > 0 && TreasureModel::IsUpgradeTreasure(treasureId);
                 --levels) {
                TreasureController::UpgradeTreasure(treasureId);
            }
            // Checked after each purchase, so a later treasure leaves the worn one in place. A
            // group whose treasures were all skipped gets nothing to wear.
            if (TreasureModel::GetOutfit(group.treasureGroupId).empty()) {
                TreasureController::EquipTreasure(group.treasureGroupId, treasureId);
            }
        }
    }
}

}  // namespace

void MakeRich(Driver& driver, uint64_t seed) {
    RandomGenerator random(seed);
    // These values are set before the boot so that the game starts with them, whereas the grants
    // below call controllers and configs of a game already running.
    driver.SetSaved("total-quest-completed", std::to_string(random.Range(70, 200)));
    driver.SetSaved("highest-stage", "400");
    driver.SetSaved("current-stage", std::to_string(random.Range(0, 200)));
    Checkup::Boot(driver);

    GrantFunds(random);
    GrantItems(random);
    GrantTrinkets(random);
    GrantHeroes(random);
    GrantTreasures(random);
    driver.Quit();
}

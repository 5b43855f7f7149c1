/*
 * Plays long runs of random moves on items, rings and toys, then takes everything off and checks
 * that the booked bonuses match what mere ownership gives. The moves go through the game's
 * controllers and leave their results in the models, which the rounds share, so later rounds build
 * on earlier ones. Each round plays, restarts, strips and compares, in that order. The expected
 * figures are worked out afresh from the items and toys owned at that moment.
 */
#include "companions/companion_config.h"
#include "companions/companion_controller.h"
#include "companions/companion_model.h"
#include "engine/random/random.h"
#include "equipment/items/earring_config.h"
#include "equipment/items/gear_config.h"
#include "equipment/items/skill_config.h"
#include "equipment/items/talisman_config.h"
#include "equipment/rings/ring_config.h"
#include "equipment/rings/ring_controller.h"
#include "equipment/rings/ring_model.h"
#include "equipment/toys/toy_config.h"
#include "equipment/toys/toy_controller.h"
#include "equipment/toys/toy_model.h"
#include "heroes/roster/character_config.h"
#include "heroes/roster/character_model.h"
#include "support/game_fixture.h"

// Bonuses are booked as differences and never replayed, so one missed booking would stay in a save for ever.
namespace {

using Bonuses = std::map<std::pair<StatsSource, PlayerStats>, double>;

// Returns the full tables, owned or not. The pointers lead into the loaded configs, so callers
// fetch a new list each time and keep none across a restart.
std::vector<const MergeableItem*> AllItems() {
    const ConfigLoader& loader = ConfigLoader::instance();
    std::vector<const MergeableItem*> items;
    const auto add = [&](const auto& more) { items.insert(items.end(), more.begin(), more.end()); };
    add(loader.gearConfig->GetAllGears());
    add(loader.earringConfig->GetAllEarrings());
    add(loader.talismanConfig->GetAllTalismans());
    add(loader.skillConfig->GetAllSkills());
    add(CompanionModel::config->GetAllCompanions());
    return items;
}

// The slot matters only to skills and companions, whose calls take it in a different order. The
// default stands for companions, so an item with a new stats source needs its own case here.
void Wear(const MergeableItem& item, int slot, bool toEquip) {
    switch (item.statsSource()) {
        case StatsSource::Weapon: return GameController::EquipWeapon(item.itemID, toEquip);
        case StatsSource::Armor: return GameController::EquipArmor(item.itemID, toEquip);
        case StatsSource::Earring: return GameController::EquipEarring(item.itemID, toEquip);
        case StatsSource::Talisman: return GameController::EquipTalisman(item.itemID, toEquip);
        case StatsSource::Skill: return GameController::EquipSkill(item.itemID, slot, toEquip);
        default: return CompanionController::EquipCompanion(slot, item.itemID, toEquip);
    }
}

// False only when 0 is drawn, which keeps the rarer moves in play without letting them take over.
bool MostlyYes() {
    return Random::Range(0, 4) > 0;
}

void PlayWithAnItem() {
    const std::vector<const MergeableItem*> items = AllItems();
    const MergeableItem& item = *Random::Pick(items);
    item.Grant(Random::Range(1, MostlyYes() ? 30 : 400));
    // This may also ask to take off an item that is not worn, or put on one that already is;
    // neither may upset the books.
    if (MostlyYes()) Wear(item, Random::Range(0, 5), MostlyYes());
    // Merging follows wearing, so an item can grow while its worn bonus is booked.
    if (MostlyYes()) item.Merge();
}

void PlayWithARing() {
    const std::vector<RingData>& rings = RingModel::ringDatasContainer().ringDatas;
    // Below three rings a call only forges one, so the moves further down always have a choice.
    // Dismantling brings the count down and forging starts again.
    if (rings.size() < 3) {
        RingController::CreateNewRing(Random::Range(0, 6), Random::Range(1, 40));
        for (int i = 0; i < 5; ++i) RingController::AddRingOption(Random::Pick(RingModel::ringConfig->ringOptions));
        return RingController::CollectRing(*RingModel::currentRing);
    }
    // A copy, because dismantling takes the ring out of the container that the reference above
    // leads to.
    const RingData ring = Random::Pick(rings);
    if (MostlyYes()) RingController::EquipRing(ring.ringDataID, MostlyYes());
    // The cost passed is 0, so the play never hangs on having enough powder.
    if (!ring.CheckEnhanceable().isMax) RingController::EnhanceRing(ring.ringDataID, 0);
    if (!MostlyYes()) RingController::DismantleRing(ring.ringDataID);
}

void PlayWithAToy() {
    // Copies the list of handles, so a fusion that uses up a toy cannot disturb it.
    const std::vector<ToyHandle> toys = ToyModel::toyDataContainer().toyDatas;
    if (toys.size() < 4) {
        ToyController::CreateToy(Random::Pick(ToyModel::toyConfig->toys));
        return;
    }
    const ToyHandle toy = Random::Pick(toys);
    const Character& hero = CharacterModel::characterConfig->characters[Random::Range(0, 3)];
    if (MostlyYes()) ToyController::EquipToy(toy->toyDataID, hero.characterID, MostlyYes());
    if (!toy->CheckEnhanceable().isMax) ToyController::EnhanceToy(toy, 1, 0);
    // A toy cannot be its own material. The material may be worn by a hero, in which case its worn
    // bonus has to go with it.
    if (const ToyHandle material = Random::Pick(toys); material != toy && !MostlyYes()) {
        ToyController::FuseToy({toy}, {material});
    }
}

void TakeEverythingOff() {
    // Slot 0 is passed whatever slot the item is in, so taking off has to go by the item's id.
    for (const MergeableItem* item : AllItems()) Wear(*item, 0, false);
    RingController::EquipRing(RingModel::equippedRingID(), false);
    // The map leads from hero to toy, while EquipToy takes the toy first.
    for (const auto& [hero, toy] : OrderedMap(ToyModel::equippedToys())) ToyController::EquipToy(toy, hero, false);
}

// An item gives its whole owned effect to each of its stats: an effect of 2 on ATK and HP adds 2
// to both. Toys count their attack and health even when nobody wears them. Rings are absent, so
// their expected bonus is zero.
Bonuses OwnedEffects() {
    Bonuses owned;
    for (const MergeableItem* item : AllItems()) {
        if (item->amount() == 0) continue;
        for (const PlayerStats stat : item->impactStats) owned[{item->statsSource(), stat}] += item->GetOwnedEffect();
    }
    for (const ToyHandle& toy : ToyModel::toyDataContainer().toyDatas) {
        owned[{StatsSource::Toy, PlayerStats::ATK}] += toy->GetAttack();
        owned[{StatsSource::Toy, PlayerStats::HP}] += toy->GetHP();
    }
    return owned;
}

using EquipmentRandomPlayTest = BootedGameFixture;

TEST_F(EquipmentRandomPlayTest, TakingEverythingOffLeavesOnlyTheOwnedEffects) {
    constexpr std::array MOVES{PlayWithAnItem, PlayWithARing, PlayWithAToy};
    for (int round = 0; round < 4; ++round) {
        for (int move = 0; move < 250; ++move) Random::Pick(MOVES)();
        // Restarting before the strip means that the worn state and its bookings must come back
        // from the save and still cancel out.
        Restart();
        TakeEverythingOff();

        // Not const, since looking up a missing pair below inserts a zero, which is the expected
        // value for every ring stat.
        Bonuses owned = OwnedEffects();
        using enum StatsSource;
        for (const StatsSource source : {Weapon, Armor, Earring, Talisman, Skill, Companion, Ring, Toy}) {
            // The extra parentheses around the lookup keep the comma inside its braces from
            // splitting the macro's argument.
            for (const PlayerStats stat : ValuesOf<PlayerStats>()) {
                // Bookings are single-precision, and the largest are tens of thousands of percent.
                ASSERT_NEAR(Bonus(source, stat), (owned[{source, stat}]), 0.05)
                    << "round " << round << ": " << NameOf(source) << " " << NameOf(stat);
            }
        }
    }
}

}  // namespace

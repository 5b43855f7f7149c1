/*
 * Plays random moves on the shipped tables and checks that the booked stat bonuses still agree
 * with what the player owns. Each Play function drives one feature through its controller and sets
 * up what it needs, so the moves can come in any order. The moves share the game's static models,
 * and restarts in between compare the running totals with those rebuilt from the save. At the end
 * TakeEverythingOff removes what is equipped, and Ledger works out the remaining bonuses from
 * tables and levels, to be compared source by source and in total.
 */
#include <map>

#include "castle/astrology/astrology_controller.h"
#include "castle/astrology/astrology_model.h"
#include "castle/research/research_controller.h"
#include "castle/research/research_model.h"
#include "castle/treasures/treasure_controller.h"
#include "castle/treasures/treasure_model.h"
#include "companions/companion_config.h"
#include "companions/companion_controller.h"
#include "companions/companion_model.h"
#include "engine/random/random.h"
#include "equipment/items/earring_config.h"
#include "equipment/items/gear_config.h"
#include "equipment/items/skill_config.h"
#include "equipment/items/talisman_config.h"
#include "equipment/main_stats/main_stats.h"
#include "equipment/rings/ring_config.h"
#include "equipment/rings/ring_controller.h"
#include "equipment/rings/ring_model.h"
#include "equipment/toys/toy_config.h"
#include "equipment/toys/toy_controller.h"
#include "equipment/toys/toy_model.h"
#include "heroes/evolution/evolution_controller.h"
#include "heroes/mastery/mastery_controller.h"
#include "heroes/roster/character_controller.h"
#include "heroes/roster/character_model.h"
#include "heroes/traits/trait_controller.h"
#include "heroes/traits/trait_model.h"
#include "relics/magic_items/magic_item_controller.h"
#include "relics/magic_items/magic_item_model.h"
#include "relics/relics/relic_controller.h"
#include "relics/relics/relic_model.h"
#include "support/game_fixture.h"

// Features book bonuses as differences, so one missed or doubled booking stays in the save for good. This plays
// all of them against each other at random, takes everything off, and compares what is booked with what is owned.
namespace {

using enum PlayerStats;
using Items = std::vector<const MergeableItem*>;

// With fifteen kinds of move, each one comes up about 60 times for a seed.
constexpr int MOVES = 900;
constexpr int MOVES_PER_RESTART = 150;

// The upper bound of Range is exclusive, so the draw runs from 0 to count - 1 and OneIn(1) is true
// each time.
bool OneIn(int count) {
    return Random::Range(0, count) == 0;
}

// Returns a copy, not a reference into the list: many moves change or shrink the list they picked
// from while the pick is still in use. Where an entry of a table is wanted in place, Random::Pick
// is called directly.
template <class List>
auto Any(const List& list) {
    return Random::Pick(list);
}

int AnySlot(const std::vector<std::string>& slots) {
    return Random::Range(0, static_cast<int>(slots.size()));
}

const ConfigLoader& Configs() {
    return ConfigLoader::instance();
}

// Both the moves and the ledger read this list. A new table of mergeable items has to be added
// here, or its owned effects are left out of the ledger's sums.
Items CountedItems() {
    Items items;
    const auto add = [&](const auto& more) { items.insert(items.end(), more.begin(), more.end()); };
    add(Configs().gearConfig->GetAllGears());
    add(Configs().earringConfig->GetAllEarrings());
    add(Configs().talismanConfig->GetAllTalismans());
    add(Configs().skillConfig->GetAllSkills());
    add(CompanionModel::config->GetAllCompanions());
    return items;
}

template <class Item>
std::string AnyOwned(const std::vector<const Item*>& items) {
    const Item* item = Any(items);
    // The controllers are given an item the player has. The grant is a booking too, since one copy
    // is enough for the owned effect to count.
    if (item->amount() == 0) item->Grant(1);
    return item->itemID;
}

const Character& AnyOwnedHero() {
    const Character& hero = Random::Pick(CharacterModel::characterConfig->characters);
    // Collects without asking whether the hero is owned already. A repeat must not book the hero's
    // effects again, as the ledger counts them once.
    CharacterController::CollectCharacter(hero.characterID);
    return hero;
}

// Gives the four gear kinds one shape, so that PlayGear and TakeEverythingOff can treat them
// alike. The worn item is held as a reference to the saved value, so it shows what is worn at the
// moment of the call.
struct GearSlot {
    void (*equip)(const std::string&, bool);
    const Saved<std::string>& worn;
    std::string (*anyOwned)();

    void TakeOff() const {
        // With nothing worn there is no bonus to take back, so the controller is not called.
        if (!worn().empty()) equip(worn(), false);
    }
};

const GearSlot GEAR_SLOTS[] = {
    {GameController::EquipWeapon, MainModel::currentWeapon,
     [] { return AnyOwned(Configs().gearConfig->GetAllWeapons()); }},
    {GameController::EquipArmor, MainModel::currentArmor,
     [] { return AnyOwned(Configs().gearConfig->GetAllArmors()); }},
    {GameController::EquipTalisman, MainModel::currentTalisman,
     [] { return AnyOwned(Configs().talismanConfig->GetAllTalismans()); }},
    {GameController::EquipEarring, MainModel::currentEarring,
     [] { return AnyOwned(Configs().earringConfig->GetAllEarrings()); }},
};

void CollectAndMerge(const MergeableItem& item) {
    // One grant in eight is large enough for a merge to climb many levels at once; the others give
    // 1 to 39 copies. One time in four the copies are left unmerged, so they wait for a later
    // merge.
    item.Grant(OneIn(8) ? 20000 : Random::Range(1, 40));
    if (!OneIn(4)) item.Merge();
}

void PlayItems() {
    CollectAndMerge(*Any(CountedItems()));
}

void PlayGear() {
    const GearSlot& slot = Random::Pick(GEAR_SLOTS);
    if (OneIn(4)) return slot.TakeOff();
    slot.equip(slot.anyOwned(), true);
    // The slot knows only the ID, so the item is looked up in the full list. Merging it while it
    // is worn tests that both its owned and its equipped bonus follow the new level.
    for (const MergeableItem* item : CountedItems()) {
        if (item->itemID == slot.worn() && OneIn(2)) CollectAndMerge(*item);
    }
}

void PlaySkills() {
    const int slot = AnySlot(MainModel::currentSkills());
    const std::string skill = AnyOwned(Configs().skillConfig->GetAllSkills());
    const bool equip = !MainModel::IsSkillEquipped(skill);
    // A skill that is already equipped is not equipped twice; the drawn slot is emptied instead.
    // The name is copied out because the call changes the very list it comes from.
    GameController::EquipSkill(equip ? skill : std::string(MainModel::currentSkills()[slot]), slot, equip);
}

void PlayCompanions() {
    const int slot = AnySlot(CompanionModel::currentCompanions());
    const std::string companion = AnyOwned(CompanionModel::config->GetAllCompanions());
    // The slot is drawn apart from the companion, so a companion to be taken off may be sitting in
    // another slot than the one named.
    CompanionController::EquipCompanion(slot, companion, !CompanionModel::IsCompanionEquipped(companion));
}

void PlayRings() {
    if (!RingModel::HasRing() || OneIn(4)) {
        // The steps follow the life of a ring: it is made as the current ring, takes its options
        // there, is collected into the owned rings, and the current place is then cleared for the
        // next one.
        RingController::CreateNewRing(Random::Range(0, 6), Random::Range(1, 20));
        for (int i = 0; i < 3; ++i) RingController::AddRingOption(Any(RingModel::ringConfig->ringOptions));
        RingController::CollectRing(*RingModel::currentRing);
        RingController::ClearCurrentRing();
    }
    // A copy, so the ID stays valid after the ring has been dismantled.
    const RingData ring = Any(RingModel::ringDatasContainer().ringDatas);
    if (OneIn(8)) {
        // The ring may be the equipped one, in which case its bonuses have to go with it.
        RingController::DismantleRing(ring.ringDataID);
    } else if (OneIn(2) && !ring.CheckEnhanceable().isMax) {
        // A ring at its top level is not enhanced but goes on to the branch below. The cost is 0,
        // so the move does not depend on what the player can pay.
        RingController::EnhanceRing(ring.ringDataID, 0);
    } else {
        // Equips the ring, or takes it off if it is the one worn.
        RingController::EquipRing(ring.ringDataID, ring.ringDataID != RingModel::equippedRingID());
    }
}

void PlayToys() {
    const auto create = [] { return ToyController::CreateToy(Random::Pick(ToyModel::toyConfig->toys)); };
    const ToyHandle toy = !ToyModel::HasToy() || OneIn(4) ? create() : Any(ToyModel::toyDataContainer().toyDatas);
    if (OneIn(5)) {
        // A toy made just now serves as the material, while the toy that is fused may be on a
        // hero.
        ToyController::FuseToy({toy}, {create()});
    } else if (OneIn(2) && !toy->CheckEnhanceable().isMax) {
        ToyController::EnhanceToy(toy, 1, 0);
    } else {
        // Hero and toy are drawn apart, so a toy may move from one hero to another, replace one
        // already worn, or be taken off a hero who does not wear it.
        ToyController::EquipToy(toy->toyDataID, AnyOwnedHero().characterID, !OneIn(4));
    }
}

void PlayHeroes() {
    const std::string hero = AnyOwnedHero().characterID;
    // Levels rise one at a time, up to 39 in a move, so each level that unlocks an owned effect is
    // passed on its own and not jumped over.
    for (int i = Random::Range(0, 40); i > 0; --i) CharacterController::IncreaseCharacterLevel(hero, 1);
    if (CharacterModel::IsCharacterReachMaxAvailableLevel(hero)) CharacterController::PromoteCharacter(hero);
    // Some evolution bonuses hold only for the current hero or for heroes of the same fragment
    // type, so a change of hero has to book these anew.
    if (OneIn(2)) CharacterController::ChangeCharacter(hero);
}

void PlayEvolution() {
    // The tree and its nodes are read for the hero set here, so this has to come first. Some
    // heroes have no tree.
    EvolutionModel::SetCharacterTarget(&AnyOwnedHero());
    if (!EvolutionModel::GetTree()) return;
    const EvolutionCell cell = Any(EvolutionModel::GetTree()->cells);
    // The cell is picked without regard to its place in the tree or to whether it is complete
    // already. Completing it twice must not double the bonus.
    EvolutionController::NodeCompleted(cell.nodeName, cell.type);
}

void PlayTraits() {
    const Trait trait{TraitModel::config->RandomTraitRarity(), static_cast<int>(Any(ValuesOf<TraitSet>())),
                      static_cast<int>(Any(ValuesOf<TraitType>()))};
    // Writes straight over what the slot holds, so the old trait's bonus must be taken back by the
    // same call.
    TraitController::UpdateCurrentTrait(Random::Range(0, TraitConstant::SLOT_COUNT), trait, false);
}

void PlayMastery() {
    const bool common = OneIn(2);
    // Resets are kept rare, or the trees would hardly grow beyond their first nodes.
    if (OneIn(25)) return common ? MasteryController::ResetCommon() : MasteryController::ResetPromotion();
    const MasteryTab tab = common ? MasteryTab::Common : MasteryTab::Promotion;
    // The function has to match the tab: the node chosen below comes from that tab's tree.
    const auto enhance = common ? MasteryController::EnhanceCommonNode : MasteryController::EnhancePromotionNode;
    for (int i = 0; i < 6; ++i) {
        const MasteryNode* node = MasteryModel::ChooseCurrentNode(tab);
        // There may be no node left to raise, in which case the pass does nothing. The price is 0
        // points of the tab's own resource.
        if (node) enhance(node->GetName(), {{MasteryModel::GetPointResource(tab), 0}});
    }
}

void PlayRelics() {
    // Finding comes first so that the picks below have a collection to draw from. An empty name
    // means there is no relic to find.
    if (const std::string next = RelicModel::GetRandomRelic(); !next.empty()) {
        RelicController::UpdateFindRelic(next, 0);
    }
    for (int i = 0; i < 3; ++i)
        RelicController::UpgradeItemRelic(Any(RelicModel::collections()), ResourceType::Fork, 0);
    const std::string relic = Any(RelicModel::collections());
    // A group shows one relic at a time, so putting this one on exchanges it for the one shown
    // before.
    RelicController::UpdateOutfitRelic(RelicModel::config->GetRelicGroup(relic)->relicGroupId, relic);
}

void PlayMagicItems() {
    // A reference to the live list, so an item granted below can be picked in the same move even
    // if the list was empty at the start.
    const MagicItemList& owned = MagicItemModel::magicItemDataContainer().mIDatas;
    if (owned.empty() || OneIn(3)) {
        MagicItemController::GrantItem(*MagicItemModel::config->GetRandomItem(), Any(ValuesOf<MagicItemRarity>()));
        MagicItemController::ShowJustReceivedItems(0);
    }
    const MagicItemRef item = Any(owned);
    // Two times in three the item is put on first, so the changes below often act on a worn item,
    // whose equipped bonus must follow.
    if (!OneIn(3)) MagicItemController::EquipMagicItem(item);
    // Six outcomes for five actions: 4 and 5 both enhance, which gives the rollbacks levels to
    // undo.
    switch (Random::Range(0, 6)) {
        case 0: return MagicItemController::UnequipMagicItem(item);
        case 1: return MagicItemController::FuseMagicItem({item}, MagicItemModel::ItemFuseable(item).materials);
        case 2: return MagicItemController::RollbackItemLevel(item, 0);
        case 3:
            // The result is worked out before the rollback, while the item still has its old
            // grade.
            MagicItemModel::tempDatas = MagicItemModel::GetResultRollbackItems(item);
            return MagicItemController::RollbackItemGrade(item, 0);
        default: return MagicItemController::EnhanceMagicItem(item, 0);
    }
}

void PlayTreasures() {
    const TreasureGroup& group = Random::Pick(TreasureModel::config->treasureGroups);
    const std::string treasure = Any(group.treasureGroups);
    // Bought again and again without a check, so buying an owned treasure must not book it a
    // second time.
    TreasureController::BuyTreasure(treasure);
    TreasureController::EquipTreasure(group.treasureGroupId, OneIn(5) ? "" : treasure);
    for (int i = 0; i < 3; ++i) TreasureController::UpgradeTreasure(Any(TreasureModel::collections()));
}

void PlayStars() {
    const Star& star = *AstrologyModel::config->GetRandomStar();
    AstrologyController::DiscoverStar(star.starID);
    const std::string item = Any(star.eligibles()).id;
    // The item may lie on another star. It is taken off there first, so that it is not on two
    // stars at once.
    AstrologyController::UnequipItemOnStar(AstrologyModel::StarHasItem(item), item);
    if (!OneIn(4)) AstrologyController::EquipItemOnStar(star.starID, item);

    AstrologyController::UpdateAstrologyExp(25);
    // The level is derived from the total experience after the gain, so the two stay in step. The
    // ledger reads its astrology bonus from this level.
    AstrologyController::UpdateAstrologyLevel(
        AstrologyModel::CalculateLevelProgress(AstrologyModel::astrologyExp()).level);
}

void PlayResearch() {
    ResearchController::IncreaseResearchNodeLevel(Any(ResearchModel::config->GetAllNodes()).name, 1);
    ResearchController::ClaimResult();
}

// A new feature that books bonuses needs a move here, a step in TakeEverythingOff and, if owning
// it gives a bonus, an entry in Ledger.
constexpr std::array PLAYS{PlayItems,  PlayGear,       PlaySkills,    PlayCompanions, PlayRings,
                           PlayToys,   PlayHeroes,     PlayEvolution, PlayTraits,     PlayMastery,
                           PlayRelics, PlayMagicItems, PlayTreasures, PlayStars,      PlayResearch};

void TakeEverythingOff() {
    for (const GearSlot& slot : GEAR_SLOTS) slot.TakeOff();
    // Walks over a copy, as each call changes the list of equipped skills. The counter moves along
    // with the names so that name and slot belong together.
    for (int slot = 0; const std::string& skill : std::vector(MainModel::currentSkills())) {
        GameController::EquipSkill(skill, slot++, false);
    }
    for (int slot = 0; slot < std::ssize(CompanionModel::currentCompanions()); ++slot)
        CompanionController::EquipCompanion(slot, "", false);
    for (int slot = 0; slot < TraitConstant::SLOT_COUNT; ++slot) TraitController::UpdateCurrentTrait(slot, {}, false);
    RingController::EquipRing(RingModel::equippedRingID(), false);
    for (const auto& [hero, toy] : OrderedMap(ToyModel::equippedToys())) ToyController::EquipToy(toy, hero, false);
    for (MagicItemType type : ValuesOf<MagicItemType>()) {
        MagicItemController::UnequipMagicItem(MagicItemModel::GetEquippedItem(type));
    }
    for (const TreasureGroup& group : TreasureModel::config->treasureGroups) {
        TreasureController::EquipTreasure(group.treasureGroupId, "");
    }
    // Goes over all the stars of the table, not only those that hold an item.
    for (const Star* star : AstrologyModel::config->allStars()) {
        AstrologyController::UnequipItemOnStar(star->starID, AstrologyModel::GetItemOnStar(star->starID));
    }
    // A player can only exchange a relic, so this runs the first half of an exchange.
    for (const auto& [group, relic] : RelicModel::outfits()) RelicModel::UpdateBonusStatsOutfit(relic, false);
}

// The bonuses due for what the player owns, worked out from the tables and levels alone.
struct Ledger {
    // Keyed by source as well as stat, because the percentages of one source add up while the
    // sources multiply with each other. Flat amounts need no source: they are added to the total
    // at the end.
    std::map<std::pair<StatsSource, PlayerStats>, double> percent;
    std::map<PlayerStats, double> flat;

    // Reads the models as they are at this moment, so it has to be built after the last move.
    // AddHero also leaves the evolution target on the last hero of the table.
    Ledger() {
        AddItems();
        for (const Character& hero : CharacterModel::characterConfig->characters) AddHero(hero);
        AddMastery();
        AddRelicsAndCastle();
    }

    void Add(StatsSource source, PlayerStats stat, double value) { percent[{source, stat}] += value; }
    void AddAttackAndHealth(StatsSource source, double attack, double health) {
        Add(source, ATK, attack);
        Add(source, HP, health);
    }

    void AddItems() {
        for (const MergeableItem* item : CountedItems()) {
            if (item->amount() == 0) continue;
            for (PlayerStats stat : item->impactStats) {
                // Only the first stat of an item rises with its level and the others stay at their
                // level 0 value, except for armor, where they all rise.
                const bool rises = stat == item->impactStats.front() || item->statsSource() == StatsSource::Armor;
                Add(item->statsSource(), stat, item->GetOwnedEffectByLevel(rises ? item->level() : 0));
            }
        }
        // Toys give their attack and health for being owned, whether or not a hero wears them.
        for (const ToyHandle& toy : ToyModel::toyDataContainer().toyDatas) {
            AddAttackAndHealth(StatsSource::Toy, toy->GetAttack(), toy->GetHP());
        }
    }

    void AddHero(const Character& hero) {
        for (const CharacterBonusEffect& effect : hero.ownedEffects) {
            if (CharacterModel::CharacterLevel(hero.characterID) < effect.levelUnlock) continue;
            Add(StatsSource::CharacterPassive, effect.impactStats, effect.statsValue);
        }
        const int rank = CharacterModel::CharacterPromoteLevel(hero.characterID);
        // Only the row of the current rank counts; the ranks below it are not added up. A rank
        // without a row gives nothing.
        if (const CharacterPromotion* promotion = CharacterModel::characterConfig->GetPromotion(rank)) {
            Add(StatsSource::CharacterPromotion, ATK, promotion->GetBonusStats(hero.rarity));
        }

        // IsNodeCompleted and GetNodeData are asked for this hero, so the target has to be set
        // before the loop.
        EvolutionModel::SetCharacterTarget(&hero);
        if (!EvolutionModel::GetTree()) return;
        const Character& current = *CharacterModel::GetCurrentCharacter();
        for (const EvolutionCell& cell : EvolutionModel::GetTree()->cells) {
            if (cell.type == EvolutionType::Awaken || !EvolutionModel::IsNodeCompleted(cell.nodeName)) continue;
            const EvolutionNodeConfig& node = *EvolutionModel::GetNodeData(cell.type);
            // How far a node reaches is part of its name: "All" counts for any current hero,
            // "Char" only while this hero is the current one, and "Fragment" while the current
            // hero shares the fragment type.
            const auto scope = [&](const char* word) { return cell.nodeName.find(word) != std::string::npos; };
            // Asked by type before the name is looked at, since this kind adds a flat amount and
            // no percentage.
            if (cell.type == EvolutionType::CardLimitAll) {
                // Heroes are compared by address above and below, so the current hero must be an
                // entry of the same character table that the ledger walks over.
                flat[node.impactStats] += node.effectValue;
            } else if (scope("All") || (scope("Char") && &hero == &current) ||
                       (scope("Fragment") && hero.fragmentType == current.fragmentType)) {
                Add(StatsSource::Evolution, node.impactStats, node.effectValue);
            }
        }
    }

    void AddMastery() {
        for (MasteryTab tab : {MasteryTab::Common, MasteryTab::Promotion}) {
            for (const MasteryNode& node : MasteryModel::GetCurrentMastery(tab).GetAllNodes()) {
                const int level = MasteryModel::GetMasteryNodeLevel(tab, node.GetName());
                // GetBonus gives the whole bonus at that level, so the levels below are not
                // summed. A node at level 0 is skipped.
                if (level > 0) Add(StatsSource::Mastery, node.GetImpactStats(), node.GetBonus(level));
            }
        }
    }

    void AddRelicsAndCastle() {
        for (const std::string& id : RelicModel::collections()) {
            // The row of the present upgrade level replaces those of the lower levels. Treasures
            // below work the same way.
            const auto row = RelicModel::GetRelicData(id)->GetRelicStatByLevel(RelicModel::GetUpgradeLevel(id));
            AddAttackAndHealth(StatsSource::Relic, row.ownedAtk, row.ownedHp);
        }
        for (const std::string& id : TreasureModel::collections()) {
            const auto row =
                TreasureModel::config->GetTreasureData(id)->GetStatByLevel(TreasureModel::GetUpgradeLevel(id));
            AddAttackAndHealth(StatsSource::Treasure, row.ownedAtk, row.ownedHp);
        }
        for (const ResearchNode& node : ResearchModel::config->GetAllNodes()) {
            const PlayerStats stat = node.GetImpactStats();
            // A reference to whichever map the node belongs to, so that the addition below is
            // written once for both kinds.
            double& entry = node.IsPercentage() ? percent[{StatsSource::Research, stat}] : flat[stat];
            entry += node.GetImpactValue(ResearchModel::GetNodeLevel(node.name));
        }
        const auto& stars =
            AstrologyModel::config->astrologyProgressContainer.astrologyProgressStats[AstrologyModel::astrologyLevel()];
        AddAttackAndHealth(StatsSource::Astrology, stars.atk, stars.hp);
        // Recovery has no column of its own in the row and takes the health value.
        Add(StatsSource::Astrology, HPRecovery, stars.hp);
    }
};

// Bookings are made in single precision.
double Tolerance(double expected) {
    // The fixed part covers values near 0, the other part grows with the size: 2,000,000 may be
    // off by 200.01.
    return 0.01 + std::abs(expected) * 1e-4;
}

class StatLedgerTest : public BootedGameFixture, public testing::WithParamInterface<int> {};

TEST_P(StatLedgerTest, TakingEverythingOffLeavesOnlyTheOwnedEffects) {
    // Seeded before the first draw, so a failing seed plays the same moves again.
    Random::Seed(GetParam());
    for (int move = 1; move <= MOVES; ++move) {
        Any(PLAYS)();
        // Restarts fall in the middle of each block of 150, at moves 75, 225 and so on up to 825.
        // The last 75 moves are therefore checked without a restart after them.
        if (move % MOVES_PER_RESTART != MOVES_PER_RESTART / 2) continue;

        // A copy, because the restart rebuilds the totals from the save.
        const StatTotals before = MainModel::totalStats;
        // Up to 200,000 seconds pass, more than two days, so a change of day must leave the stats
        // alone as well.
        Restart(Random::Range(0.0, 200'000.0));
        for (PlayerStats stat : ValuesOf<PlayerStats>()) {
            // Stops at the first difference, as later moves would only carry it along and hide
            // where it began.
            ASSERT_NEAR(MainModel::totalStats[stat], before[stat], Tolerance(before[stat]))
                << NameOf(stat) << " changed with the restart after move " << move;
        }
    }
    TakeEverythingOff();

    Ledger owned;
    for (PlayerStats stat : ValuesOf<PlayerStats>()) {
        double total = Configs().mainStatsConfig->GetStatsValue(stat);
        for (StatsSource source : ValuesOf<StatsSource>()) {
            // A source the ledger has no entry for reads as 0, so whatever equipped things booked
            // there must be gone completely.
            const double due = owned.percent[{source, stat}];
            EXPECT_NEAR(Bonus(source, stat), due, Tolerance(due)) << NameOf(stat) << " of " << NameOf(source);
            // Sources multiply, and flat amounts come last: a base of 100 with 10% and 20% from
            // two sources and 5 flat gives 100 * 1.1 * 1.2 + 5 = 137.
            total *= 1 + due / 100;
        }
        total += owned.flat[stat];
        EXPECT_NEAR(MainModel::totalStats[stat], total, Tolerance(total)) << NameOf(stat);
    }
}

// The end of the range is exclusive, so the seeds are 1 to 6.
INSTANTIATE_TEST_SUITE_P(Seeds, StatLedgerTest, testing::Range(1, 7));

}  // namespace

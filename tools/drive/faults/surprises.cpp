/*
 * Springs one randomly chosen panel or event on the running game, to interrupt whatever is on the
 * screen. SpringSurprise draws an entry from a table that pairs a name with a function, and that
 * function draws its own content from the same generator. The configs and models must be loaded
 * beforehand, because the content comes from them.
 */
#include "drive/faults/surprises.h"

#include "companions/companion_config.h"
#include "companions/companion_model.h"
#include "core/config_loader.h"
#include "core/event_payloads.h"
#include "core/game_controller.h"
#include "core/save/cloud_sync_save_service.h"
#include "engine/random/random.h"
#include "equipment/items/gear_config.h"
#include "equipment/items/skill_config.h"
#include "heroes/roster/character_config.h"
#include "heroes/roster/character_controller.h"
#include "heroes/roster/character_model.h"

namespace {

// Works for built-in arrays and containers alike and returns a copy of the element. The list must
// not be empty, and the index stays within it because Range leaves out its upper bound.
template <typename List>
auto AnyOf(const List& list, RandomGenerator& random) {
    return list[random.Range(0, static_cast<int>(std::size(list)))];
}

const GearConfig& Gears() {
    return *ConfigLoader::instance().gearConfig;
}

void DescribeItem(RandomGenerator& random) {
    // One candidate of each kind is drawn although only one is shown. The pair brings the
    // different item classes down to a common base pointer and keeps the matching type beside it,
    // which the description call needs.
    const std::pair<const EquippableItem*, EquippableItemType> items[] = {
        {AnyOf(Gears().GetAllWeapons(), random), EquippableItemType::Weapon},
        {AnyOf(Gears().GetAllArmors(), random), EquippableItemType::Armor},
        {AnyOf(ConfigLoader::instance().skillConfig->GetAllSkills(), random), EquippableItemType::Skill},
        {AnyOf(CompanionModel::config->GetAllCompanions(), random), EquippableItemType::Companion}};
    const auto [item, type] = AnyOf(items, random);
    GameController::ShowEquippableDescription(item->itemID, type);
}

void DescribeReward(RandomGenerator& random) {
    // The offset lies within 500 units of the centre, as the random point comes from a circle of
    // radius 1.
    GameController::ShowDescription(AnyOf(ValuesOf<DescriptionType>(), random), random.InsideUnitCircle() * 500.0f);
}

void ShowItems(RandomGenerator& random) {
    // One gear is drawn and repeated for the whole list, so the panel is tested for its length
    // more than for variety.
    GameController::ShowReceiveItem(ReceivedItems(random.Range(1, 12), {AnyOf(Gears().GetAllGears(), random), 3}));
}

void ShowResources(RandomGenerator& random) {
    const ResourceType resource = AnyOf(ValuesOf<ResourceType>(), random);
    GameController::ShowReceiveResource(ReceivedResources(random.Range(1, 12), {resource, 40}), "Gift");
}

void ShowRewards(RandomGenerator& random) {
    const MaterialReward reward{SpriteName("ui/frame-rare"), SpriteName("resources/gem"), 40};
    // The callback does nothing, and the list holds copies of the same reward.
    GameController::ShowResourceReward(
        AnyOf(ValuesOf<ResourceRewardType>(), random), "Reward", [] {}, std::vector(random.Range(1, 6), reward));
}

void GiveHero(RandomGenerator& random) {
    // Draws from all configured heroes, so it may pick one that was collected before.
    CharacterController::CollectCharacter(AnyOf(CharacterModel::characterConfig->characters, random).characterID);
}

void AskForRestart(RandomGenerator& random) {
    // Being picked is one chance in seven and passing this draw one in five, so the event is
    // raised in about one call of 35.
    if (random.Value() < 0.2) CloudSyncSaveService::restartRequiredEvent.Raise();
}

}  // namespace

std::string_view SpringSurprise(RandomGenerator& random) {
    constexpr std::pair<std::string_view, void (*)(RandomGenerator&)> SURPRISES[] = {
        {"item description", DescribeItem},
        {"reward description", DescribeReward},
        {"items", ShowItems},
        {"resources", ShowResources},
        {"rewards", ShowRewards},
        {"hero", GiveHero},
        {"restart notice", AskForRestart}};
    const auto [name, spring] = AnyOf(SURPRISES, random);
    spring(random);
    // The name refers to a string literal, so the view stays valid after the table is gone. It
    // tells which entry was picked, even when the restart notice was not raised.
    return name;
}

/*
 * Boots a whole game, then resets it in the same process and checks that the models have let go of
 * their config tables. Each model keeps a static pointer into tables it does not own, so one left
 * set would point at the last game's data. A list of small readers is walked twice, once after the
 * boot and once after the reset.
 */
#include <functional>
#include <utility>
#include <vector>

#include "castle/alchemy/alchemy_model.h"
#include "castle/astrology/astrology_model.h"
#include "castle/cards/castle_model.h"
#include "castle/looting/loot_model.h"
#include "castle/research/research_model.h"
#include "castle/treasures/treasure_model.h"
#include "companions/companion_model.h"
#include "engine/base/restart.h"
#include "equipment/rings/ring_model.h"
#include "equipment/toys/toy_model.h"
#include "events/diary/event_diary_model.h"
#include "events/event_shop/event_shop_model.h"
#include "events/grow_up/event_grow_up_model.h"
#include "events/guide/event_guide_model.h"
#include "events/login/event_login_model.h"
#include "heroes/evolution/evolution_model.h"
#include "heroes/mastery/mastery_model.h"
#include "heroes/roster/character_model.h"
#include "heroes/traits/trait_model.h"
#include "modes/angry_giant/angry_giant_model.h"
#include "modes/core/mode_model.h"
#include "quests/battle_pass/battle_pass_model.h"
#include "quests/daily/daily_quest_model.h"
#include "quests/main/quest_model.h"
#include "quests/tutorial/tutorial_model.h"
#include "relics/collections/collection_model.h"
#include "relics/magic_items/magic_item_model.h"
#include "relics/relics/relic_model.h"
#include "rewards/blessing/blessing_model.h"
#include "rewards/diamond_membership/diamond_membership_model.h"
#include "rewards/invite_friend/invite_friend_model.h"
#include "rewards/mailbox/mailbox_model.h"
#include "rewards/vip_sweep/vip_sweep_model.h"
#include "rewards/welcome_back/welcome_back_model.h"
#include "store/shop/product_config.h"
#include "support/game_fixture.h"

namespace {

// Starts from the plain fixture and boots inside the test. The fixture has a Restart() of its own,
// so the reset has to be called with a leading "::" to reach the global one.
class RestartResetTest : public GameFixture {};

// The tables belong to the loader: a game started again in the same process must not read the last one's before
// its own have loaded.
TEST_F(RestartResetTest, NoModelKeepsAPointerIntoTheLastGamesTables) {
    Boot();
    // Each reader looks the pointer up when it is called, so the same list serves before and after
    // the reset; stored pointers would only repeat the first look. Returning const void* lets
    // tables of different types share one list. The list is kept by hand: a model with a new table
    // pointer is checked only once it has a line here.
    const std::vector<std::pair<const char*, std::function<const void*()>>> tables = {
        {"companions", [] { return CompanionModel::config; }},
        {"mailbox", [] { return MailBoxModel::config; }},
        {"vip sweep", [] { return VipSweepModel::config; }},
        {"invite friend", [] { return InviteFriendModel::config; }},
        {"blessing", [] { return BlessingModel::config; }},
        {"welcome back", [] { return WelcomeBackModel::config; }},
        {"diamond membership", [] { return DiamondMembershipModel::shopConfig; }},
        {"grow up", [] { return EventGrowUpModel::config; }},
        {"event shop", [] { return EventShopModel::config; }},
        {"login calendar", [] { return EventLoginModel::dataConfig; }},
        {"guide", [] { return EventGuideModel::config; }},
        {"diary", [] { return EventDiaryModel::config; }},
        {"modes", [] { return ModeModel::config; }},
        {"angry giant", [] { return AngryGiantModel::config; }},
        {"products", [] { return Products::config; }},
        {"tutorial", [] { return TutorialModel::config; }},
        {"daily quests", [] { return DailyQuestModel::config; }},
        {"battle pass", [] { return BattlePassModel::config; }},
        {"quests", [] { return QuestModel::config; }},
        {"traits", [] { return TraitModel::config; }},
        {"heroes", [] { return CharacterModel::characterConfig; }},
        {"evolution", [] { return EvolutionModel::evolutionConfig; }},
        {"mastery", [] { return MasteryModel::config; }},
        {"research", [] { return ResearchModel::config; }},
        {"looting", [] { return LootModel::config; }},
        {"cards", [] { return CastleModel::cardConfig; }},
        {"astrology", [] { return AstrologyModel::config; }},
        {"treasures", [] { return TreasureModel::config; }},
        {"alchemy", [] { return AlchemyModel::alchemyConfig; }},
        {"rings", [] { return RingModel::ringConfig; }},
        {"toys", [] { return ToyModel::toyConfig; }},
        {"magic items", [] { return MagicItemModel::config; }},
        {"relics", [] { return RelicModel::config; }},
        {"collections", [] { return CollectionModel::config; }},
    };
    // Without this pass, a table that never loaded would be null in the second pass too and count
    // as reset. EXPECT rather than ASSERT lets one run name each table that is missing.
    for (const auto& [name, pointer] : tables) EXPECT_NE(pointer(), nullptr) << name << " was not loaded";
    ::Restart::ResetEverything();
    // The pointer is only compared with null and never followed, as the table behind one left set
    // may already be gone.
    for (const auto& [name, pointer] : tables) EXPECT_EQ(pointer(), nullptr) << name << " outlived its table";
}

}  // namespace

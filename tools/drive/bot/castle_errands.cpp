// The castle's rooms and the hero's own screens, visited as a player spends what the fights and quests have paid.

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <string>

#include "castle/alchemy/alchemy_controller.h"
#include "castle/alchemy/alchemy_model.h"
#include "castle/astrology/astrology_config.h"
#include "castle/astrology/astrology_model.h"
#include "castle/cards/castle_model.h"
#include "castle/looting/loot_config.h"
#include "castle/looting/loot_model.h"
#include "castle/research/research_controller.h"
#include "castle/research/research_model.h"
#include "castle/treasures/treasure_config.h"
#include "castle/treasures/treasure_model.h"
#include "core/main_model.h"
#include "drive/bot/errands.h"
#include "drive/bot/hands.h"
#include "drive/bot/pacing_log.h"
#include "drive/screen.h"
#include "heroes/mastery/mastery_model.h"
#include "heroes/roster/character_config.h"
#include "heroes/roster/character_model.h"
#include "heroes/roster/hero_training.h"
#include "heroes/traits/trait_model.h"
#include "relics/magic_items/magic_item_controller.h"
#include "relics/magic_items/magic_item_model.h"

namespace {

// What the shop cell sells: an open slot whose price the elixir reaches. An item the catalogue no longer has is passed
// over, for the elixir would buy copies of nothing.
bool ShopSells(int slot) {
    const AlchemyItem* offer = AlchemyModel::GetAlchemyItem(slot);
    if (!offer || AlchemyModel::IsSlotBought(slot)) return false;
    if (offer->itemType == AlchemyItemType::EquippableItem && !offer->GetDefinition()) return false;
    return offer->GetPrice() <= MainModel::GetResource(ResourceType::Elixir);
}

// The board deals its sixteen cards one by one, and a turned card pays and leaves before the next tap counts.
constexpr double DEAL_SECONDS = 2.5;
constexpr double FLIP_SECONDS = 1.5;
// Far more flips than the pickaxes' limit, so that one visit spends them all.
constexpr int MOST_FLIPS = 120;
constexpr int MOST_NODES = 40;
constexpr double HOLD_SECONDS = 2;
constexpr int MOST_HOLDS = 60;
constexpr int TRAIT_ROLL_COST = 5;
constexpr double TRAIT_ROLL_SECONDS = 1.7;
constexpr int MOST_ROLLS = 10;
constexpr int MOST_TRAIT_LOCKS = 3;
// A store fills within some hours; a look twice an hour keeps the heroes at work.
constexpr double LOOTING_GAP = 1800;
constexpr double TAP_SECONDS = 0.6;
constexpr double STARS_GAP = 3600;
constexpr double BOX_SECONDS = 20;
constexpr int MOST_DISPLAYS = 10;
// The promotion's reveal, which cannot be cut short.
constexpr double PROMOTION_SECONDS = 2.4;
// The observatory's larger button, and how long its spin may show.
constexpr double MANY_OBSERVATIONS = 10;
constexpr double OBSERVATION_SECONDS = 20;
// The magic banner's two packs, in diamonds.
constexpr double SMALL_MAGIC_PACK = 200;
constexpr double BIG_MAGIC_PACK = 1790;

// What the stores paid, shown over the map until a tap.
void CloseLootRewards(Hands& hands) {
    // A claim may raise the looting level, whose rewards follow the claim's, a summon box the last: the displays are
    // closed until two looks in a row find none.
    for (int pass = 0, idle = 0; pass < MOST_DISPLAYS && idle < 2; ++pass) {
        hands.Wait(1);
        bool closed = false;
        for (const char* display : {"claim-display/dim", "level-display/dim", "quest-display/dim"}) {
            if (!Hands::CanTap(display)) continue;
            hands.Tap(display);
            closed = true;
        }
        // The box closes once its items have shown.
        if (Hands::IsShown("reward-box/bg") && hands.WaitFor("reward-box/text-close", BOX_SECONDS)) {
            hands.Tap("reward-box/text-close");
            closed = true;
        }
        idle = closed ? 0 : idle + 1;
    }
}

bool HasCardTickets() {
    return std::ranges::any_of(std::array{FlipCardMode::Bomb, FlipCardMode::Pickaxe, FlipCardMode::Drill},
                               [](FlipCardMode mode) { return CastleModel::GetCardTicket(mode) > 0; });
}

// The tool that turns most cards, while it has tickets.
FlipCardMode BestTool() {
    for (FlipCardMode mode : {FlipCardMode::Drill, FlipCardMode::Bomb}) {
        if (CastleModel::GetCardTicket(mode) > 0) return mode;
    }
    return FlipCardMode::Pickaxe;
}

std::string_view ToolButton(FlipCardMode mode) {
    switch (mode) {
        case FlipCardMode::Bomb: return "castle-card/panel/body/modes/bomb";
        case FlipCardMode::Drill: return "castle-card/panel/body/modes/drill";
        case FlipCardMode::Pickaxe: break;
    }
    return "castle-card/panel/body/modes/pickaxe";
}

bool IsPayable(const ResearchNode& node) {
    const int level = ResearchModel::GetNodeLevel(node.name);
    return level < node.GetMaxLevel() && ResearchModel::config->IsNodeUnlocked(&node) &&
           node.GetCost(level) <= MainModel::GetResource(ResourceType::MineCube);
}

// The deepest node that the points pay, which leads on through the tree.
const MasteryNode* PayableMasteryNode(MasteryTab tab) {
    const Mastery& tree = MasteryModel::GetCurrentMastery(tab);
    const double points = MainModel::GetResource(MasteryModel::GetPointResource(tab));
    const MasteryNode* chosen = nullptr;
    for (const MasteryNode& node : tree.GetAllNodes()) {
        if (points < node.GetCost() || !tree.IsNodeUnlocked(&node) || tree.IsNodeMaxLevel(node.GetName())) continue;
        if (!chosen || node.GetGeneration() > chosen->GetGeneration()) chosen = &node;
    }
    return chosen;
}

}  // namespace

void Errands::CastleRound() {
    Try("cards", [this] { Cards(); });
    Try("research", [this] { Research(); });
    Try("looting", [this] { Looting(); });
    Try("mastery", [this] { HeroLevels(); });
    Try("mastery", [this] { Mastery(); });
    Try("traits", [this] { Traits(); });
    Try("treasures", [this] { Treasures(); });
    Try("alchemy", [this] { Alchemy(); });
    Try("astrology", [this] { Astrology(); });
    Try("collections", [this] { Collections(); });
    Try("magic-items", [this] { MagicItems(); });
}

// Every ticket is spent: a drill or a bomb on the board's middle, where it turns most, and pickaxes one card at a time.
void Errands::Cards() {
    if (!HasCardTickets()) return;
    m_hands.Open("nav-castle");
    m_hands.Open("castle/cards/enter");
    m_hands.Wait(DEAL_SECONDS);
    for (int flips = 0; flips < MOST_FLIPS && HasCardTickets(); ++flips) {
        const FlipCardMode tool = BestTool();
        if (CastleModel::currentFlipCardMode != tool) m_hands.Tap(ToolButton(tool));
        m_hands.Tap(tool == FlipCardMode::Pickaxe ? "castle-card/row-0/card" : "castle-card/row-1/card[1]");
        m_hands.Wait(FLIP_SECONDS);
        m_log.Use("cards");
    }
    m_hands.Tap("castle-card/panel/close");
}

// A new study as soon as the last has ended and one can be paid for. The tree opens on a node of its own choosing;
// when the mine cubes do not pay that one, the nodes are looked at in turn.
void Errands::Research() {
    if (ResearchModel::HasNodeEnhancing() || !ResearchModel::HasNodeEnhanceable()) return;
    const ResearchNode* selected = nullptr;
    Subscription selection =
        ResearchController::selectResearchNodeEvent.Subscribe([&](const ResearchNode* node) { selected = node; });
    m_hands.Open("nav-castle");
    m_hands.Open("castle/research/enter");
    if (Hands::CanTap("result/dim")) m_hands.Tap("result/dim");
    const auto start = [&] {
        if (!selected || !IsPayable(*selected) || !Hands::CanTap("research/panel/body/info/enhance")) return false;
        m_hands.Tap("research/panel/body/info/enhance");
        return ResearchModel::HasNodeEnhancing();
    };
    bool started = start();
    for (int row = 0; !started && row < MOST_NODES && Hands::IsShown(fmt::format("research-row[{}]", row)); ++row) {
        for (int column = 0; !started && column < MOST_NODES; ++column) {
            const std::string node = fmt::format("research-row[{}]/research-node[{}]/tap", row, column);
            if (!Hands::IsShown(node)) break;
            m_hands.Tap(node);
            started = start();
        }
    }
    selection.End();
    if (started) m_log.Use("research");
}

// The experience shards that the card board pays go into the hero's levels, each of which pays a mastery point.
// A hold levels on until the shards run out, stopping for the reveal of each owned effect; a hero at his cap is
// promoted when the coins and tears pay for it.
void Errands::HeroLevels() {
    const Character* hero = CharacterModel::GetCurrentCharacter();
    if (!hero || !HeroTraining::HasShard()) return;
    const std::string& id = hero->characterID;
    const auto promotable = [&] {
        const CharacterPromotion* promotion = HeroTraining::NextPromotion(*hero);
        return CharacterModel::IsCharacterReachMaxAvailableLevel(id) && promotion &&
               HeroTraining::HasCoinsFor(*promotion) && HeroTraining::HasTearsFor(*promotion);
    };
    if (CharacterModel::IsCharacterReachMaxAvailableLevel(id) && !promotable()) return;
    m_hands.Open("nav-hero");
    if (!Hands::CanTap("open-roster")) m_hands.Open("toggle-hero");
    m_hands.Open("open-roster");
    for (int holds = 0; holds < MOST_HOLDS && HeroTraining::HasShard(); ++holds) {
        if (Hands::CanTap("effect-unlocked/dim")) {
            m_hands.Tap("effect-unlocked/dim");
            continue;
        }
        if (promotable() && Hands::CanTap("roster/promote")) {
            const int before = CharacterModel::CharacterPromoteLevel(id);
            m_hands.Tap("roster/promote");
            m_hands.Wait(TAP_SECONDS);
            m_hands.Tap("promotion/confirm");
            m_hands.Wait(PROMOTION_SECONDS);
            m_hands.BackTo("level-up");
            if (CharacterModel::CharacterPromoteLevel(id) == before) break;
            m_log.Use("hero-promotion");
            continue;
        }
        if (!Hands::CanTap("level-up")) {
            // The unique skill's reveal goes with the back key; a hero at his cap shows no button at all.
            if (!Hands::IsShown("skill-unlocked")) break;
            m_hands.BackTo("level-up");
            continue;
        }
        m_hands.Hold("level-up", HOLD_SECONDS);
        m_log.Use("hero-levels");
    }
}

// The mastery points go into the deepest node they pay, in both trees.
void Errands::Mastery() {
    const auto payable = [](MasteryTab tab) {
        return (tab == MasteryTab::Common || MasteryModel::unlockPromotion()) && PayableMasteryNode(tab);
    };
    if (!payable(MasteryTab::Common) && !payable(MasteryTab::Promotion)) return;
    m_hands.Open("nav-hero");
    m_hands.Open("toggle-mastery");
    for (MasteryTab tab : {MasteryTab::Common, MasteryTab::Promotion}) {
        if (!payable(tab)) continue;
        for (int levels = 0; levels < MOST_NODES; ++levels) {
            const MasteryNode* node = PayableMasteryNode(tab);
            if (!node) break;
            const int before = MasteryModel::GetMasteryNodeLevel(tab, node->GetName());
            if (!Hands::IsShown(node->GetName()))
                m_hands.Tap(tab == MasteryTab::Common ? "toggle-common" : "toggle-promotion");
            m_hands.Tap(node->GetName());
            m_hands.Tap("mastery-enhance");
            if (MasteryModel::GetMasteryNodeLevel(tab, node->GetName()) == before) break;
            m_log.Use("mastery");
        }
    }
}

// A roll whenever the trait points pay one. A trait of grade S or better is locked first, as long as that leaves
// slots to roll and a lock fewer than the most, since each lock raises the price.
void Errands::Traits() {
    const auto affordable = [] {
        return MainModel::GetResource(ResourceType::TraitPoint) >=
               TRAIT_ROLL_COST * (1 + TraitModel::TraitLockedAmount());
    };
    if (!affordable()) return;
    m_hands.Open("nav-hero");
    m_hands.Open("toggle-traits");
    for (int rolls = 0; rolls < MOST_ROLLS && affordable(); ++rolls) {
        const std::vector<Trait>& traits = TraitModel::currentTraits();
        const int slots = static_cast<int>(traits.size());
        for (int slot = 0; slot < slots; ++slot) {
            const int locks = TraitModel::TraitLockedAmount();
            if (!traits[slot].isRare() || TraitModel::IsTraitLocked(slot) || locks >= MOST_TRAIT_LOCKS ||
                locks + 1 >= slots) {
                continue;
            }
            m_hands.Tap(fmt::format("trait-slot[{}]", slot));
        }
        if (!affordable()) break;
        m_hands.Tap("trait-roll");
        m_hands.Wait(TRAIT_ROLL_SECONDS);
        m_log.Use("traits");
    }
}

// Each open area is built, the stores are emptied, and an idle hero is sent to every built area without one.
void Errands::Looting() {
    if (m_log.seconds() < m_nextLooting) return;
    m_nextLooting = m_log.seconds() + LOOTING_GAP;
    m_hands.Open("nav-castle");
    m_hands.Open("castle/looting/enter");
    // A tap on an area zooms the map to it, and the others may leave the view: the map opens afresh after each.
    const auto reopen = [this] {
        // An upgrade may raise the looting level, whose rewards come up over the map.
        CloseLootRewards(m_hands);
        m_hands.BackTo("castle/looting/enter");
        m_hands.Open("castle/looting/enter");
    };
    if (Hands::CanTap("loot/receive")) m_hands.Tap("loot/receive");
    CloseLootRewards(m_hands);
    const std::vector<Character>& heroes = CharacterModel::characterConfig->characters;
    for (const LootAreaConfig& area : LootModel::config->lootAreaConfigs) {
        if (!LootModel::IsAreaUnlocked(area)) continue;
        const std::string name = fmt::format("area-{}", static_cast<int>(area.lootAreaName));
        if (LootModel::CanUpgradeArea(area)) {
            m_hands.Open(fmt::format("{}/body", name));
            m_hands.Tap("area-info/window/body/upgrade");
            m_log.Use("looting");
            reopen();
        }
        if (LootModel::GetAreaLevel(area.lootAreaName) == 0 || LootModel::CheckAreaHasCharacter(area.lootAreaName)) {
            continue;
        }
        const auto idle = std::ranges::find_if(heroes, [](const Character& hero) {
            return CharacterModel::IsCharacterCollected(hero.characterID) &&
                   !LootModel::CheckCharacterIsActive(hero.characterID);
        });
        if (idle == heroes.end()) break;
        m_hands.Open(fmt::format("{}/claim", name));
        m_hands.Tap(fmt::format("select-hero/window/body/list/hero-card[{}]", idle - heroes.begin()));
        m_hands.Tap("select-hero/window/body/loot");
        if (LootModel::CheckAreaHasCharacter(area.lootAreaName)) m_log.Use("looting");
        reopen();
    }
    if (Hands::CanTap("loot/quest/tap") && Hands::IsShown("loot/quest/body/light")) {
        m_hands.Tap("loot/quest/tap");
        CloseLootRewards(m_hands);
    }
}

// Each treasure that the offerings pay is bought, which wears it where its stand is empty, or else levelled.
void Errands::Treasures() {
    if (m_log.seconds() < m_nextTreasures) return;
    m_nextTreasures = m_log.seconds() + LOOTING_GAP;
    const std::vector<TreasureGroup>& groups = TreasureModel::config->treasureGroups;
    const auto payable = [](const TreasureGroup& group) {
        return std::ranges::any_of(group.treasureGroups, TreasureModel::IsUpgradeTreasure);
    };
    if (std::ranges::none_of(groups, payable)) return;
    m_hands.Open("nav-castle");
    m_hands.Open("castle/treasures/enter");
    for (size_t group = 0; group < groups.size(); ++group) {
        if (!payable(groups[group])) continue;
        m_hands.Open(fmt::format("groups/group-cell[{}]/button", group));
        const std::vector<std::string>& treasures = groups[group].treasureGroups;
        for (size_t index = 0; index < treasures.size(); ++index) {
            const std::string& treasure = treasures[index];
            for (int levels = 0; levels < MOST_NODES && TreasureModel::IsUpgradeTreasure(treasure); ++levels) {
                m_hands.Tap(fmt::format("treasure-cell[{}]", index));
                const bool owned = TreasureModel::IsCollection(treasure);
                const int before = TreasureModel::GetUpgradeLevel(treasure);
                m_hands.Tap(owned ? "treasure/detail/panel/buttons/enhance" : "treasure/detail/panel/buttons/buy");
                if (owned && TreasureModel::GetUpgradeLevel(treasure) == before) break;
                m_log.Use("treasures");
            }
        }
        m_hands.BackTo("castle/treasures/enter");
        m_hands.Open("castle/treasures/enter");
    }
}

// The day's elixir, and in the shop whatever it pays for; the workshop brews a hero whose fragments are all there.
void Errands::Alchemy() {
    const int slots = static_cast<int>(AlchemyModel::currentShopItems().items.size());
    const auto buyable = [slots] {
        for (int slot = 0; slot < slots; ++slot) {
            if (ShopSells(slot)) return true;
        }
        return false;
    };
    const auto craftable = [] {
        return std::ranges::any_of(CharacterModel::characterConfig->GetAlchemyCharacters(),
                                   [](const Character* hero) { return AlchemyController::CanCraftCharacter(*hero); });
    };
    if (AlchemyModel::elexirClaimed() && !buyable() && !craftable()) return;
    m_hands.Open("nav-castle");
    m_hands.Open("castle/alchemy/enter");
    if (Hands::CanTap("alchemy/claim")) {
        m_hands.Tap("alchemy/claim");
        // A store near its cap asks first.
        if (m_hands.WaitFor("warning-confirm", 1)) m_hands.Tap("warning-confirm");
        if (m_hands.WaitFor("receive/dim", 2)) m_hands.Tap("receive/dim");
        if (AlchemyModel::elexirClaimed()) m_log.Use("alchemy");
    }
    for (int slot = 0; slot < slots; ++slot) {
        if (!ShopSells(slot)) continue;
        m_hands.Tap(fmt::format("offers/shop-cell[{}]", slot));
        if (AlchemyModel::IsSlotBought(slot)) m_log.Use("alchemy");
        m_hands.Wait(1);
    }
    if (craftable()) CraftHero();
}

// The heroes' page shows one hero at a time; the carousel is turned until it shows one that the fragments pay.
void Errands::CraftHero() {
    m_hands.Tap("alchemy/tab-heroes");
    m_hands.Wait(1);
    const int heroes = static_cast<int>(CharacterModel::characterConfig->characters.size());
    for (int turns = 0; turns < heroes; ++turns) {
        const int before = CharacterModel::TotalCollectedCharacter();
        if (Hands::CanTap("hero-buttons/craft")) {
            m_hands.Tap("hero-buttons/craft");
            if (m_hands.WaitFor("confirm-craft", 1)) {
                m_hands.Tap("confirm-craft");
                m_hands.Wait(1);
            }
            if (CharacterModel::TotalCollectedCharacter() > before) {
                m_log.Use("alchemy");
                return;
            }
            if (Hands::CanTap("confirm-cancel")) m_hands.Tap("confirm-cancel");
        }
        if (!Hands::CanTap("heroes-page/next")) return;
        m_hands.Tap("heroes-page/next");
        m_hands.Wait(TAP_SECONDS);
    }
}

// Observations while the free ones and the crystal balls last, then each discovered star with room gets an item.
void Errands::Astrology() {
    const auto observations = [] {
        return std::clamp(MainModel::GetResource(ResourceType::CrystalBall), 0.0, 1e6) +
               AstrologyModel::remainObserverFreePerDay();
    };
    const auto starWithRoom = []() -> std::pair<const Constellation*, int> {
        for (const Constellation& constellation : AstrologyModel::config->constellations) {
            for (size_t star = 0; star < constellation.stars.size(); ++star) {
                if (AstrologyModel::StarAvailableToEquip(constellation.stars[star].starID)) {
                    return {&constellation, static_cast<int>(star)};
                }
            }
        }
        return {nullptr, 0};
    };
    const bool starsDue = m_log.seconds() >= m_nextStars && starWithRoom().first;
    if (observations() < 1 && !starsDue) return;
    m_hands.Open("nav-castle");
    m_hands.Open("castle/astrology/enter");
    for (int looks = 0; looks < MOST_ROLLS && observations() >= 1; ++looks) {
        const int before = AstrologyModel::observeTime();
        m_hands.Tap(observations() >= MANY_OBSERVATIONS ? "observe-many" : "observe-once");
        if (AstrologyModel::observeTime() == before) break;
        m_log.Use("astrology");
        if (m_hands.WaitFor("result-close", OBSERVATION_SECONDS)) m_hands.Tap("result-close");
        m_hands.Wait(TAP_SECONDS);
    }
    if (m_log.seconds() < m_nextStars) return;
    for (int stars = 0; stars < MOST_ROLLS; ++stars) {
        const auto [constellation, index] = starWithRoom();
        if (!constellation) return;
        const std::string& starId = constellation->stars[index].starID;
        const std::string name = fmt::format("constellation-{}", constellation->constellationID);
        m_hands.BackTo("castle/astrology/enter");
        m_hands.Open("castle/astrology/enter");
        m_hands.Open(fmt::format("{}/tap", name));
        m_hands.Open(fmt::format("{}/star-{}", name, index));
        for (int cell = 0; cell < MOST_ROLLS && !AstrologyModel::IsStarHasItem(starId); ++cell) {
            // A hero's star lists heroes; a skill's or a companion's lists those.
            const char* kind =
                Hands::IsShown("star-items/content/star-hero-cell") ? "star-hero-cell" : "star-item-cell";
            const std::string item = fmt::format("star-items/content/{}[{}]", kind, cell);
            if (!Hands::CanTap(item)) break;
            m_hands.Tap(item);
            if (!Hands::CanTap("star-buttons/equip")) continue;
            m_hands.Tap("star-buttons/equip");
            // An item that another star holds stays there.
            if (Hands::CanTap("move-cancel")) m_hands.Tap("move-cancel");
        }
        if (!AstrologyModel::IsStarHasItem(starId)) {
            // None of its items would go: another look in an hour.
            m_nextStars = m_log.seconds() + STARS_GAP;
            return;
        }
        m_log.Use("astrology");
    }
}

// Every set that is marked on the three pages is enhanced.
void Errands::Collections() {
    if (!Hands::IsShown("open-collection/noti")) return;
    m_hands.Open("open-collection");
    for (const char* tab : {"tab-gear", "tab-skills", "tab-companions"}) {
        if (!Hands::IsShown(fmt::format("collections/tabs/{}/noti", tab))) continue;
        m_hands.Tap(fmt::format("collections/tabs/{}", tab));
        m_hands.Wait(TAP_SECONDS);
        for (int claims = 0; claims < MOST_CLAIMS && Hands::IsShown("collection-row/enhance"); ++claims) {
            m_hands.Tap("collection-row/enhance");
            m_log.Use("collections");
        }
    }
}

// Diamonds go into magic items, ten at a time when they pay for ten; the screen fuses what it can, and each type
// wears its best item.
void Errands::MagicItems() {
    const double diamonds = MainModel::GetResource(ResourceType::Diamond);
    const bool firstLook = !MagicItemModel::firstBonusDiamondGiven();
    if (firstLook || diamonds >= SMALL_MAGIC_PACK) {
        m_hands.Open("nav-summon");
        m_hands.Open("tab-premium");
        for (int packs = 0; packs < MOST_ROLLS; ++packs) {
            const double left = MainModel::GetResource(ResourceType::Diamond);
            if (left < SMALL_MAGIC_PACK) break;
            m_hands.Tap(left >= BIG_MAGIC_PACK ? "magic-banner/big-pack" : "magic-banner/small-pack");
            if (MainModel::GetResource(ResourceType::Diamond) == left) break;
            m_log.Use("magic-items");
            if (m_hands.WaitFor("receive-magic-items/bg", OBSERVATION_SECONDS)) m_hands.Tap("receive-magic-items/bg");
        }
        m_hands.BackToFight();
    }
    if (MagicItemModel::magicItemDataContainer().mIDatas.empty()) return;
    if (!MagicItemModel::HasNotice() && m_log.seconds() < m_nextMagicItems) return;
    m_nextMagicItems = m_log.seconds() + LOOTING_GAP;
    m_hands.Open("nav-magic");
    m_hands.Tap("magic-items/panel/buttons/fuse");
    m_hands.Wait(TAP_SECONDS);
    if (Hands::CanTap("box/buttons/fuse-all")) {
        const size_t before = MagicItemModel::magicItemDataContainer().mIDatas.size();
        m_hands.Tap("box/buttons/fuse-all");
        if (m_hands.WaitFor("receive-magic-items/bg", OBSERVATION_SECONDS)) m_hands.Tap("receive-magic-items/bg");
        if (MagicItemModel::magicItemDataContainer().mIDatas.size() < before) m_log.Use("magic-items");
    }
    m_hands.BackTo("magic-items/panel/buttons/fuse");

    MagicItemRef selected;
    Subscription selection =
        MagicItemController::selectItemEvent.Subscribe([&](const MagicItemRef& item) { selected = item; });
    // The grid lists the worn items first and then the rarer: the first tile of a type that is not worn is its best.
    const int tiles = static_cast<int>(Screen::Find("mi-item").size());
    for (int tile = 0; tile < tiles && tile < MOST_NODES; ++tile) {
        selected = nullptr;
        m_hands.Tap(fmt::format("magic-items/mi-item[{}]", tile));
        m_hands.Wait(TAP_SECONDS);
        if (selected && !selected->equipped) {
            const MagicItemRef worn = MagicItemModel::GetEquippedItem(selected->typeIndex);
            if ((!worn || worn->magicItemRarity < selected->magicItemRarity) &&
                Hands::CanTap("mi-detail/box/actions/equip-place/equip")) {
                m_hands.Tap("mi-detail/box/actions/equip-place/equip");
                if (selected->equipped) m_log.Use("magic-items");
            }
        }
        m_hands.BackTo("magic-items/panel/buttons/fuse");
    }
    selection.End();
}

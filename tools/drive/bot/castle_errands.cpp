// The castle's rooms and the hero's own screens, visited as a player spends what the fights and quests have paid.

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "castle/cards/castle_model.h"
#include "castle/looting/loot_config.h"
#include "castle/looting/loot_model.h"
#include "castle/research/research_controller.h"
#include "castle/research/research_model.h"
#include "core/main_model.h"
#include "drive/bot/errands.h"
#include "drive/bot/hands.h"
#include "drive/bot/pacing_log.h"
#include "heroes/mastery/mastery_model.h"
#include "heroes/roster/character_config.h"
#include "heroes/roster/character_model.h"
#include "heroes/roster/hero_training.h"
#include "heroes/traits/trait_model.h"

namespace {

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
// A store fills within some hours; a look twice an hour keeps the heroes at work.
constexpr double LOOTING_GAP = 1800;

// What the stores paid, shown over the map until a tap.
void CloseLootRewards(Hands& hands) {
    // A claim may raise the looting level, whose rewards follow the claim's.
    for (int pass = 0; pass < 3; ++pass) {
        hands.Wait(1);
        for (const char* display : {"claim-display/dim", "level-display/dim", "quest-display/dim"}) {
            if (Hands::CanTap(display)) hands.Tap(display);
        }
    }
}

bool HasCardTickets() {
    return CastleModel::GetAmountCardTicket() > 0;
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
// A hold levels on until the shards run out, stopping for the reveal of each owned effect.
void Errands::HeroLevels() {
    const Character* hero = CharacterModel::GetCurrentCharacter();
    if (!HeroTraining::HasShard() || !hero || CharacterModel::IsCharacterReachMaxAvailableLevel(hero->characterID)) {
        return;
    }
    m_hands.Open("nav-hero");
    if (!Hands::CanTap("open-roster")) m_hands.Open("toggle-hero");
    m_hands.Open("open-roster");
    for (int holds = 0; holds < MOST_HOLDS && HeroTraining::HasShard(); ++holds) {
        if (Hands::CanTap("effect-unlocked/dim")) {
            m_hands.Tap("effect-unlocked/dim");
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

// A roll whenever the trait points pay one; the traits the bot has are no worse on average than a new draw.
void Errands::Traits() {
    const auto affordable = [] {
        return MainModel::GetResource(ResourceType::TraitPoint) >= TraitModel::GetRollPrice(TRAIT_ROLL_COST);
    };
    if (!affordable()) return;
    m_hands.Open("nav-hero");
    m_hands.Open("toggle-traits");
    for (int rolls = 0; rolls < MOST_ROLLS && affordable(); ++rolls) {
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

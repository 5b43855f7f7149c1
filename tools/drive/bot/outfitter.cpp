/*
 * Spends gems and heart gems on summon packs and puts what they give to use on the hero's and
 * companions' screens. Each public method reads the game's models first and leaves the screen
 * alone when there is nothing to do. The summoning methods pick a button and share Draw, which
 * sits through the reveal and goes back to the fight. Equip works through gear, ring, toy, skills
 * and companions, each visit starting from the bottom bar and ending at the main screen. A button
 * that stays out of reach throws from Hands, and nothing here catches it.
 */
#include "drive/bot/outfitter.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>

#include "core/main_model.h"
#include "core/unlocks.h"
#include "drive/bot/hands.h"
#include "drive/bot/pacing_log.h"
#include "equipment/enhance_batch.h"
#include "equipment/gear_kind.h"
#include "equipment/line_up/line_up.h"
#include "equipment/rings/ring_model.h"
#include "equipment/toys/toy_model.h"
#include "quests/main/quest_controller.h"
#include "quests/main/quest_model.h"
#include "store/summon/views/summon_talisman.h"

namespace {

constexpr int SMALL_PACK_PRICE = 500;
constexpr int BIG_PACK_PRICE = 1500;
constexpr int MOST_SLOTS = 6;
constexpr int SMALL_TOY_PACK_PRICE = 10;
constexpr int BIG_TOY_PACK_PRICE = 90;
constexpr double LONGEST_AUTOMATIC_ROUND = 120;
constexpr double REVEAL_SECONDS = 5;

struct Banner {
    SummonType type;
    QuestPropertyType quest;
    std::string_view name;
};

// The name builds both the unlock key, as in "summon-gear", and the button's path, as in
// "gear-banner/big-pack", so it must match both. The order settles ties in LeastUsedBanner.
constexpr Banner BANNERS[] = {{SummonType::Gear, QuestPropertyType::SummonGear, "gear"},
                              {SummonType::Skill, QuestPropertyType::SummonSkill, "skill"},
                              {SummonType::Companion, QuestPropertyType::SummonCompanion, "companion"}};

// Null when the current quest's condition is none of the three summons; Summon then chooses a
// banner by itself.
const Banner* AskedBanner() {
    const auto asked =
        std::ranges::find(BANNERS, QuestController::instance().GetCurrentQuestCondition(), &Banner::quest);
    return asked == std::end(BANNERS) ? nullptr : asked;
}

// Locked banners are passed over, and null means that none is open. The strict comparison keeps
// the earlier banner on a tie: with counts of 30, 10 and 10, skill wins over companion.
const Banner* LeastUsedBanner() {
    const Banner* least = nullptr;
    for (const Banner& banner : BANNERS) {
        if (!Unlocks::IsUnlocked(fmt::format("summon-{}", banner.name))) continue;
        if (!least || QuestModel::GetQuestSummon(banner.type) < QuestModel::GetQuestSummon(least->type))
            least = &banner;
    }
    return least;
}

// Ring and toy have no name here, so EquipGear skips them; Equip dresses them through WearFirst.
std::optional<std::string_view> NameOfSlot(GearType type) {
    switch (type) {
        case GearType::Weapon: return "weapon";
        case GearType::Armor: return "armor";
        case GearType::Talisman: return "talisman";
        case GearType::Earring: return "earring";
        default: return std::nullopt;
    }
}

// The open slot that would gain most from the best spare item: an empty one, or the one with the least rare.
std::optional<int> SlotToFill(const LineUp& lineUp) {
    const EquippableItem* spare = lineUp.FindHighestRarity();
    if (!spare) return std::nullopt;

    std::optional<int> weakest;
    // Starting from the spare's own rarity lets only a strictly rarer spare push an item out, so
    // equals are never swapped back and forth. With a spare of rank 4 over slots of rank 3, 2 and
    // 4, the bar drops to 3, then 2, and the second slot is returned.
    ItemRarity toBeat = spare->rarity;
    for (int slot = 0; slot < MOST_SLOTS; ++slot) {
        // An available slot wins at once, even over a weak item found in an earlier slot, since
        // filling it costs nothing.
        if (lineUp.IsSlotAvailable(slot)) return slot;
        const EquippableItem* item = lineUp.ItemIn(slot);
        if (!item || item->rarity >= toBeat) continue;
        weakest = slot;
        toBeat = item->rarity;
    }
    return weakest;
}

bool NeedsAttention(const LineUp& lineUp) {
    return EnhanceBatch::HasWork(lineUp.items()) || SlotToFill(lineUp);
}

}  // namespace

void Outfitter::Summon() {
    if (QuestController::instance().IsCurrentQuestComplete()) return;
    const Banner* asked = AskedBanner();
    const Banner* banner = asked ? asked : LeastUsedBanner();
    // A quest's summon goes ahead from 500 gems, an unasked one only from 1500. With 700 gems a
    // quest gets a small pack and otherwise nothing is bought; with 1600 both cases take the big
    // one.
    if (!banner || MainModel::totalGem() < (asked ? SMALL_PACK_PRICE : BIG_PACK_PRICE)) return;

    m_hands.Open("nav-summon");
    // Tap throws when its target never comes within reach, so the tab is tapped only when it can
    // be.
    if (Hands::CanTap("tab-summon")) m_hands.Tap("tab-summon");
    Draw(fmt::format("{}-banner/{}-pack", banner->name, MainModel::totalGem() >= BIG_PACK_PRICE ? "big" : "small"));
}

void Outfitter::ClaimTalismans() {
    if (!Unlocks::IsUnlocked("summon-talisman") || MainModel::dailyTalismanClaimed() >= SummonTalisman::FREE_PER_DAY)
        return;
    m_hands.Open("nav-summon");
    m_hands.Open("tab-premium");
    Draw("talisman-banner/free");
}

void Outfitter::SummonToys() {
    const double heartGems = MainModel::GetResource(ResourceType::HeartGem);
    if (!Unlocks::IsUnlocked("summon-toy") || heartGems < SMALL_TOY_PACK_PRICE) return;
    m_hands.Open("nav-summon");
    if (Hands::CanTap("tab-summon")) m_hands.Tap("tab-summon");
    Draw(heartGems >= BIG_TOY_PACK_PRICE ? "toy-banner/big-pack" : "toy-banner/small-pack");
}

// Once in a run, as soon as the reveal offers it, the summons go on by themselves until the gems run short.
void Outfitter::Draw(std::string_view button) {
    m_hands.Open(button);
    // The close button marks the end of the reveal, so the automatic button is looked for only
    // after it. If that isn't offered, the flag stays false and the next draw looks again.
    if (!m_triedAutoSummon && m_hands.WaitFor("reveal/button-close", REVEAL_SECONDS) &&
        Hands::CanTap("reveal/button-auto")) {
        m_triedAutoSummon = true;
        m_hands.Tap("reveal/button-auto");
        m_log.Use("auto-summon");
        // The result is not checked: the Open below waits for the same button and throws if it
        // never comes.
        m_hands.WaitFor("reveal/button-close", LONGEST_AUTOMATIC_ROUND);
    }
    m_hands.Open("reveal/button-close");
    m_hands.BackToFight();
}

void Outfitter::Equip() {
    for (const GearKind& kind : GearKind::All()) EquipGear(kind);
    // Only an empty place is filled here: a ring or toy already worn is left on, whatever else is
    // owned.
    if (Unlocks::IsUnlocked("ring") && !RingModel::ringDatasContainer().ringDatas.empty() &&
        !RingModel::equippedRing()) {
        WearFirst("ring");
    }
    if (Unlocks::IsUnlocked("toy") && ToyModel::HasToy() && !WornGear(GearType::Toy)) WearFirst("toy");
    if (NeedsAttention(LineUp::Skills())) {
        m_hands.Open("nav-hero");
        m_hands.Open("toggle-skills");
        FillLineUp(LineUp::Skills(), "skill", "skills");
    }
    if (NeedsAttention(LineUp::Companions())) {
        m_hands.Open("nav-companions");
        FillLineUp(LineUp::Companions(), "companion", "companions");
    }
}

void Outfitter::EquipGear(const GearKind& kind) {
    const std::optional<std::string_view> name = NameOfSlot(kind.type);
    if (!name || !(kind.CanEnhanceOrFuse() || kind.findBest())) return;

    const std::string slot = fmt::format("slot-{}", *name);
    m_hands.Open("nav-hero");
    if (!Hands::IsShown(slot)) m_hands.Open("toggle-hero");
    m_hands.Open(slot);
    if (kind.CanEnhanceOrFuse()) EnhanceAll(fmt::format("panel-{}", *name));
    // Asked again after the enhancing, which may have fused items away, so that the tapped id is
    // that of an item still owned.
    if (const EquippableItem* best = kind.findBest()) {
        m_hands.Tap(fmt::format("panel-{}/{}", *name, best->itemID));
        m_hands.Tap(fmt::format("panel-{}/equip", *name));
    }
    m_hands.BackToFight();
}

// The ring or toy that its panel offers first, once there is one and none is worn.
void Outfitter::WearFirst(std::string_view name) {
    m_hands.Open("nav-hero");
    if (!Hands::IsShown(fmt::format("slot-{}", name))) m_hands.Open("toggle-hero");
    m_hands.Open(fmt::format("slot-{}", name));
    if (Hands::CanTap(fmt::format("panel-{}/equip", name))) m_hands.Tap(fmt::format("panel-{}/equip", name));
    m_hands.BackToFight();
}

// A tap on an empty slot places the rarest spare item.
void Outfitter::FillLineUp(const LineUp& lineUp, std::string_view name, std::string_view screen) {
    if (EnhanceBatch::HasWork(lineUp.items())) EnhanceAll(screen);
    // Each change alters the line-up, so the slot is chosen afresh every time. The bound ends the
    // loop even if a tap fails to change anything.
    for (int changes = 0; changes < MOST_SLOTS; ++changes) {
        const std::optional<int> slot = SlotToFill(lineUp);
        if (!slot) break;
        const std::string button = fmt::format("{}-slot-{}", name, *slot + 1);
        // A filled slot is emptied through its detail panel first, because only a tap on an empty
        // slot places the spare. Slots count from 0 here and from 1 in the button names.
        if (lineUp.ItemIn(*slot)) {
            m_hands.Open(button);
            m_hands.Open(fmt::format("{}-detail/remove", name));
        }
        m_hands.Tap(button);
    }
    m_hands.BackToFight();
}

// The back key would close the screen under the result of a fuse, so its button is awaited.
void Outfitter::EnhanceAll(std::string_view screen) {
    const std::string button = fmt::format("{}/enhance-all", screen);
    m_hands.Tap(button);
    m_hands.Open("button-close");
    // Returns to the screen it began on, so the caller can go on tapping in the same panel or
    // line-up.
    m_hands.BackTo(button);
}

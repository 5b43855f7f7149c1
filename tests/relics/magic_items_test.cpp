#include "core/main_model.h"
#include "engine/render/canvas.h"
#include "engine/ui/widgets.h"
#include "relics/magic_items/magic_item_controller.h"
#include "relics/magic_items/magic_item_model.h"
#include "relics/magic_items/views/mi_display.h"
#include "services/sound_manager.h"
#include "support/hud_fixture.h"
#include "support/line_up_fixture.h"

namespace {

using enum MagicItemRarity;
using enum PlayerStats;

constexpr const char* MAGIC_ITEMS = R"({
    "allItems": [
        {"itemID": "rod", "magicItemType": "Staff", "impactStats": ["ATK"], "gradeEffects": [
            {"unlockCondition": "Uncommon", "effectType": "BonusStatsWithSkill", "skillID": "bolt",
             "impactStats": "BossDamage", "value": 7},
            {"unlockCondition": "Rare", "effectType": "BonusStatsWithCompanionType", "companionType": "plant",
             "impactStats": "GoldBonus", "value": 9},
            {"unlockCondition": "Epic", "effectType": "SkillDamage", "skillID": "bolt", "value": 30}]},
        {"itemID": "crook", "magicItemType": "Staff", "impactStats": ["ATK"], "gradeEffects": []},
        {"itemID": "cap", "magicItemType": "Hat", "impactStats": ["HP"], "gradeEffects": [
            {"unlockCondition": "Common", "effectType": "BonusStatsWithSkill", "skillID": "bolt",
             "impactStats": "BossDamage", "value": 4}]}],
    "costs": [10, 20, 30],
    "equippedEffects": [{"impactStats": "ATK", "valuesByRarity": [[1, 2], [3, 4, 5, 6], [10], [20], [25]]}],
    "fuseConditions": [
        {"itemRarity": "Common", "materialSameName": true, "materialSameRarity": true},
        {"itemRarity": "Uncommon", "materialSameName": true, "materialSameRarity": true, "returnItemKit": true},
        {"itemRarity": "Epic2", "materialCount": 1, "materialRarity": "Rare", "kitAccepted": true}],
    "boxConfigs": [{"boxType": "Low", "summonableRarities": ["Common", "Rare"], "weightList": [0, 1]}]})";

class MagicItemsTest : public LineUpFixture {
protected:
    void Configure() override {
        LineUpFixture::Configure();
        MagicItemModel::Init(Table<MagicItemConfig>(MAGIC_ITEMS));
    }

    static MagicItemRef Own(const std::string& itemID, MagicItemRarity step) {
        const MagicItemType type = itemID == "cap" ? MagicItemType::Hat : MagicItemType::Staff;
        const MagicItemRef item = MagicItemModel::CreateItem(itemID, step, type);
        MagicItemController::CollectItem(item, true);
        return item;
    }
    static const MagicItemList& Inventory() { return MagicItemModel::magicItemDataContainer().mIDatas; }
    static double Booked(PlayerStats stat) { return Bonus(StatsSource::MagicItem, stat); }
};

TEST_F(MagicItemsTest, CatalogueLooksUpGradesLevelsAndCosts) {
    const MagicItemConfig& config = *MagicItemModel::config;
    std::vector<int> grades;
    for (MagicItemRarity step : ValuesOf<MagicItemRarity>()) {
        grades.push_back(MagicItemConfig::GetEquippableItemRarity(static_cast<int>(step)));
    }
    EXPECT_EQ(grades, (std::vector<int>{0, 1, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5, 6, 6, 6}));

    // A level before the first value reads the first, one past the last reads the last.
    const MagicItem& rod = *config.GetMagicItem("rod");
    EXPECT_EQ(config.GetEquippedEffect(rod, Uncommon, -1), 3);
    EXPECT_EQ(config.GetEquippedEffect(rod, Uncommon, 2), 5);
    EXPECT_EQ(config.GetEquippedEffect(rod, Uncommon, 9), 6);
    EXPECT_EQ(config.MaxItemLevel("rod", Uncommon), 3);
    EXPECT_TRUE(config.IsMaxLevel(ATK, Uncommon, 3));

    // HP has no value table: no effect and no levels, and so never at the top either.
    EXPECT_EQ(config.GetEquippedEffect(*config.GetMagicItem("cap"), Common, 0), 0);
    EXPECT_EQ(config.MaxItemLevel("cap", Common), -1);
    EXPECT_FALSE(config.IsMaxLevel(HP, Common, 5));

    EXPECT_EQ(config.UsedMagicCore(0), 0);
    EXPECT_EQ(config.UsedMagicCore(3), 60);
    EXPECT_EQ(config.CostToNextLevel(1), 20);
    // A damaged save's level past the cost list reads its last cost and refunds the whole list.
    EXPECT_EQ(config.CostToNextLevel(7), 30);
    EXPECT_EQ(config.UsedMagicCore(7), 60);
    EXPECT_EQ(config.GetMaterialRarity(Epic2), Rare);
    EXPECT_EQ(config.GetMaterialRarity(Common), Common);
    EXPECT_EQ(config.GetBox(MIBoxType::Epic), nullptr);
}

TEST_F(MagicItemsTest, EnhancingPaysUpToTheLastLevelAndBooksOnlyWhileEquipped) {
    const MagicItemRef worn = Own("crook", Common), spare = Own("crook", Uncommon), noTable = Own("cap", Common);
    Give(ResourceType::MagicCore, 100);
    MagicItemController::EquipMagicItem(worn);
    for (const MagicItemRef& item : {worn, worn, spare, noTable}) MagicItemController::EnhanceMagicItem(item, 10);
    EXPECT_EQ(Held(ResourceType::MagicCore), 80);
    EXPECT_EQ(Booked(ATK), 2);

    MagicItemController::EquipMagicItem(spare);
    MagicItemController::EquipMagicItem(spare);
    EXPECT_FALSE(worn->equipped);
    EXPECT_EQ(Booked(ATK), 4);
    MagicItemController::RollbackItemLevel(spare, 10);
    EXPECT_EQ(Booked(ATK), 3);
    EXPECT_EQ(Held(ResourceType::MagicCore), 90);
}

TEST_F(MagicItemsTest, FuseAllFormsDisjointSetsAndSparesWhatWasEquippedSince) {
    const MagicItemList rods{Own("rod", Common), Own("rod", Common), Own("rod", Common), Own("rod", Common)};
    Own("crook", Common);
    EXPECT_EQ(MagicItemModel::fuseableItems, rods);
    EXPECT_EQ(MagicItemModel::fuseAllMaterials, (MagicItemList{rods[1], rods[2]}));

    MagicItemController::EquipMagicItem(rods[1]);
    MagicItemController::FuseMagicItem(MagicItemModel::fuseAllTargets, MagicItemModel::fuseAllMaterials);
    Restart();
    ASSERT_EQ(Inventory().size(), 3u);
    EXPECT_EQ(Inventory()[0]->magicItemRarity, Uncommon);
    EXPECT_EQ(MagicItemModel::GetEquippedItem(MagicItemType::Staff)->dataID, rods[1]->dataID);
    EXPECT_TRUE(MagicItemModel::newItemDatas.empty());
}

// Putting an item on counts the sets again, as it can no longer be a material; taking it off leaves them to the next
// count, and they still fuse as counted.
TEST_F(MagicItemsTest, FuseAllSetsAreCountedAgainOnEquipButNotOnUnequip) {
    const MagicItemList rods{Own("rod", Common), Own("rod", Common), Own("rod", Common)};
    MagicItemController::EquipMagicItem(rods[1]);
    EXPECT_EQ(MagicItemModel::fuseAllTargets, MagicItemList{rods[1]});
    MagicItemController::UnequipMagicItem(rods[1]);
    EXPECT_EQ(MagicItemModel::fuseAllTargets, MagicItemList{rods[1]});

    MagicItemController::FuseMagicItem(MagicItemModel::fuseAllTargets, MagicItemModel::fuseAllMaterials);
    ASSERT_EQ(Inventory(), MagicItemList{rods[1]});
    EXPECT_EQ(rods[1]->magicItemRarity, Uncommon);
}

TEST_F(MagicItemsTest, KitsServeAsMaterialsOfTheirGradeButNeverAsTargets) {
    const MagicItemRef target = Own("rod", Epic2), kit = Own("kit", Epic1), rare = Own("crook", Rare);
    Own("kit", Legendary1);
    Own("crook", Epic1);
    Own("cap", Rare);
    EXPECT_EQ(MagicItemModel::GetAvailableMaterial(target, *MagicItemModel::config->GetFuseCondition(Epic2)),
              (MagicItemList{kit, rare}));

    MagicItemController::FuseMagicItem({kit}, {rare});
    EXPECT_EQ(Inventory().size(), 6u);
}

TEST_F(MagicItemsTest, FusingAnEquippedItemSwitchesOnEachGradeOnce) {
    const MagicItemRef rod = Own("rod", Rare);
    MagicItemController::EquipMagicItem(rod);
    EXPECT_EQ(MagicItemModel::GetBonusSkillDamage("bolt"), 0);
    MagicItemController::FuseMagicItem({rod}, {});
    MagicItemController::FuseMagicItem({rod}, {});
    EXPECT_EQ(MagicItemModel::GetBonusSkillDamage("bolt"), 30);
    EXPECT_EQ(Booked(ATK), 25);

    MagicItemController::UnequipMagicItem(rod);
    EXPECT_EQ(MagicItemModel::GetBonusSkillDamage("bolt"), 0);
}

TEST_F(MagicItemsTest, AGradeRollbackReturnsTheIngredientsAndTheCores) {
    const MagicItemRef rod = Own("rod", Uncommon);
    MagicItemController::EquipMagicItem(rod);
    for (int i = 0; i < 3; ++i) MagicItemController::EnhanceMagicItem(rod, 0);
    MagicItemModel::tempDatas = MagicItemModel::GetResultRollbackItems(rod);
    MagicItemController::RollbackItemGrade(rod, MagicItemModel::config->UsedMagicCore(rod->magicItemEnhanceLevel));

    Restart();
    ASSERT_EQ(Inventory().size(), 3u);
    for (const MagicItemRef& item : Inventory()) {
        EXPECT_EQ(item->magicItemRarity, Common);
        EXPECT_EQ(item->isKit, item == Inventory().back());
    }
    EXPECT_EQ(Held(ResourceType::MagicCore), 60);
    EXPECT_EQ(Booked(ATK), 0);
}

TEST_F(MagicItemsTest, BoundBonusesFollowSkillsAndCompanionsAcrossARestart) {
    MagicItemController::EquipMagicItem(Own("rod", Rare));
    MagicItemController::EquipMagicItem(Own("cap", Common));
    EXPECT_EQ(Booked(BossDamage), 0);
    GameController::EquipSkill("bolt", 0, true);
    Join(0, "seed");
    Join(1, "fern");

    Restart();
    MagicItemModel::ReloadEffectData();
    Leave(0);
    EXPECT_EQ(Booked(BossDamage), 11);
    EXPECT_EQ(Booked(GoldBonus), 9);

    Join(1, "owl");
    MagicItemController::UnequipMagicItem(MagicItemModel::GetEquippedItem(MagicItemType::Hat));
    EXPECT_EQ(Booked(GoldBonus), 0);
    EXPECT_EQ(Booked(BossDamage), 7);
    GameController::EquipSkill("bolt", 0, false);
    EXPECT_EQ(Booked(BossDamage), 0);
}

TEST_F(MagicItemsTest, ABoxShowsItsItemsAsOneBatch) {
    std::vector<size_t> batches;
    MagicItemController::showItemsEvent.Subscribe([&](const auto& items, double) { batches.push_back(items.size()); });
    MagicItemController::ClaimBox(MIBoxType::Epic, 2);
    MagicItemController::ClaimBox(MIBoxType::Low, 3);
    EXPECT_EQ(batches, std::vector<size_t>{3});
    // A rarity of weight 0 never comes out of the box.
    for (const MagicItemRef& item : Inventory()) EXPECT_EQ(item->magicItemRarity, Rare);
    EXPECT_NE(SavedText("magic-item-datas").find("<magicItemRarity>2</magicItemRarity>"), std::string::npos);
}

TEST_F(MagicItemsTest, AnUnreadableInventoryIsSetAside) {
    SetSavedText("magic-item-datas", "<MIDataContainer><mIDa");
    Own("rod", Common);
    EXPECT_EQ(Inventory().size(), 1u);
    EXPECT_EQ(SavedText("magic-item-datas-unreadable"), "<MIDataContainer><mIDa");
}

}  // namespace

// The shipped receive overlay.
class ReceiveMagicItemsTest : public HudFixture {};

// With the MagicCore line shown, every cell is still a tile's size: one item, three, and six all lie on the screen.
TEST_F(ReceiveMagicItemsTest, EveryItemOfABatchLiesOnTheScreenBesideItsMagicCore) {
    Open(R"(<include layout="magic-items/receive"/>)");
    const Rect screen = Rect::Around({0, 0}, CanvasSize);
    for (const int count : {1, 3, 6}) {
        MagicItemList items;
        for (int i = 0; i < count; ++i) {
            items.push_back(MagicItemModel::CreateItem("magic-toadcap", MagicItemRarity::Common, MagicItemType::Hat));
        }
        MagicItemController::showItemsEvent.Raise(items, 24);
        Headless::Run(0.1);
        int tiles = 0;
        for (const auto& child : At("receive-magic-items/bg/items").children()) {
            if (!child->activeInScene()) continue;
            ++tiles;
            const Rect place = child->worldRect();
            EXPECT_TRUE(screen.Contains(place.min) && screen.Contains(place.max))
                << count << " items: " << child->name();
        }
        EXPECT_EQ(tiles, count + 1);
        Tap("receive-magic-items/bg");
        Headless::Run(0.1);
    }
}

// The shipped magic item screen with one item at level 2.
class MagicItemPanelsTest : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        m_item = MagicItemModel::CreateItem("magic-toadcap", MagicItemRarity::Uncommon, MagicItemType::Hat);
        m_item->magicItemEnhanceLevel = 2;
        MagicItemController::CollectItem(m_item, true);
        Open(R"(<include layout="magic-items/popup"/>)");
        GameController::OpenPopup(PopupType::MagicItem);
        Headless::Run(0.6);
    }

    MagicItemRef m_item;
};

// A closed panel is hidden, not only shrunk, and the backdrop with it, whichever panel it was.
TEST_F(MagicItemPanelsTest, EachPanelIsHiddenOnceItHasShrunk) {
    const auto closes = [](std::string_view panel) {
        SCOPED_TRACE(panel);
        ASSERT_TRUE(Shown(panel));
        Tap(std::string(panel) + "/box/close");
        Headless::Run(0.6);
        EXPECT_FALSE(At(panel).active());
        EXPECT_FALSE(Shown("magic-items/other"));
    };
    MagicItemController::SelectItem(m_item);
    Headless::Run(0.6);
    closes("mi-detail");
    Tap("magic-items/panel/buttons/fuse");
    Headless::Run(0.6);
    // The detail closed before stays hidden behind the fuse panel.
    EXPECT_FALSE(At("mi-detail").active());
    closes("mi-fuse");
    MagicItemController::SelectItem(m_item);
    Headless::Run(0.6);
    Tap("mi-detail/box/actions/rollback");
    Headless::Run(0.6);
    closes("mi-rollback");
}

// A tap on a grid tile runs the select callbacks that its scene binds: they open the item's detail and clear its new
// mark, and a tile left with none selects nothing.
TEST_F(MagicItemPanelsTest, AGridTileSelectsThroughTheCallbacksOfItsScene) {
    const std::string tile = "magic-items/grid/content/mi-item";
    ASSERT_TRUE(MagicItemModel::IsNewItem(m_item));
    ASSERT_TRUE(Shown(tile + "/new"));
    Tap(tile);
    Headless::Run(0.6);
    EXPECT_TRUE(Shown("mi-detail/box"));
    EXPECT_FALSE(Shown(tile + "/new"));
    EXPECT_FALSE(MagicItemModel::IsNewItem(m_item));
    Tap("mi-detail/box/close");
    Headless::Run(0.6);

    Component& display = *At(tile).Get<MIDisplay>();
    // The binder is kept while the loop runs: its list of fields lives in it.
    const auto binder = Binder::Of(display);
    for (const Binder::Slot& slot : binder.fields()) {
        if (slot.name == "m_selectCallback") *static_cast<Actions*>(slot.address) = Actions{};
    }
    Tap(tile);
    Headless::Run(0.6);
    EXPECT_FALSE(Shown("mi-detail/box"));
}

// A grid tile's picture, a worn item's picture and an empty slot's type mark stand at their art's own size.
TEST_F(MagicItemPanelsTest, PicturesOfTilesAndSlotsKeepTheirArtsSize) {
    const auto native = [](std::string_view path) {
        SCOPED_TRACE(path);
        const Image& image = *At(path).Get<Image>();
        EXPECT_EQ(image.node().size(), image.nativeSize());
    };
    native("magic-items/grid/content/mi-item/icon");
    native("magic-items/slot-staff/type");
    MagicItemController::EquipMagicItem(m_item);
    Headless::Run(0.1);
    native("magic-items/slot-hat/item/icon");
}

// The first target chosen after the panel opens shows in the target slot, which listens from the panel's first showing.
TEST_F(MagicItemPanelsTest, TheFirstTargetShowsInItsSlot) {
    Tap("magic-items/panel/buttons/fuse");
    Headless::Run(0.6);
    MagicItemController::SelectFuseItem(m_item);
    Headless::Run(0.1);
    EXPECT_TRUE(Shown("mi-fuse/box/info/target/tile"));
}

// A fuse tile's tap sounds once when it picks, and not at all where the mask covers it: a tile of another type stays
// as it is, and the target's own tile takes the target away.
TEST_F(MagicItemPanelsTest, AFuseTileSoundsOnlyWhenItPicks) {
    MagicItemController::CollectItem(
        MagicItemModel::CreateItem("magic-willow-crook", MagicItemRarity::Uncommon, MagicItemType::Staff), true);
    Tap("magic-items/panel/buttons/fuse");
    Headless::Run(0.6);
    Node& tiles = At("mi-fuse/box/list/grid/content");
    const auto sounds = [](Node& tile) {
        Input::Handle({RawInput::Kind::Press, tile.worldRect().center()});
        Headless::Run(0.05);
        const size_t playing = SoundManager::heldEffectCount();
        Release();
        Headless::Step();
        return SoundManager::heldEffectCount() - playing;
    };
    EXPECT_EQ(sounds(tiles.child(0)), 1u);
    ASSERT_TRUE(Shown("mi-fuse/box/info/target/tile"));
    Headless::Run(0.6);
    EXPECT_EQ(sounds(tiles.child(1)), 0u);
    EXPECT_TRUE(Shown("mi-fuse/box/info/target/tile"));
    EXPECT_EQ(sounds(tiles.child(0)), 0u);
    EXPECT_FALSE(Shown("mi-fuse/box/info"));
}

// A target whose step has no fuse rule takes no materials: a tap on another item while it is chosen places none.
TEST_F(MagicItemPanelsTest, ATargetWithNoFuseRuleTakesNoMaterials) {
    auto& conditions = const_cast<std::vector<MagicItemFuseCondition>&>(MagicItemModel::config->fuseConditions);
    const std::vector<MagicItemFuseCondition> shipped = conditions;
    std::erase_if(conditions, [](const auto& rule) { return rule.itemRarity == MagicItemRarity::Uncommon; });
    const MagicItemRef other =
        MagicItemModel::CreateItem("magic-toadcap", MagicItemRarity::Uncommon, MagicItemType::Hat);
    MagicItemController::CollectItem(other, true);
    Tap("magic-items/panel/buttons/fuse");
    Headless::Run(0.6);
    MagicItemController::SelectFuseItem(m_item);
    MagicItemController::SelectFuseItem(other);
    Headless::Run(0.1);
    conditions = shipped;
    EXPECT_EQ(MagicItemController::fuseMaterialCount, 0);
    EXPECT_TRUE(Shown("mi-fuse/box"));
}

// The catalogue allows one grade effect for each grade, Common to Exotic, and the detail has a row for each of them.
TEST_F(MagicItemPanelsTest, TheDetailHasARowForAGradeEffectOfEveryGrade) {
    auto& item = const_cast<MagicItem&>(*MagicItemModel::config->GetMagicItem("magic-toadcap"));
    const std::vector<MagicItemGradeEffect> shipped = item.gradeEffects;
    item.gradeEffects.resize(static_cast<size_t>(ItemRarity::Exotic) + 1, shipped.back());
    for (size_t grade = 0; grade < item.gradeEffects.size(); ++grade) {
        item.gradeEffects[grade].unlockCondition = static_cast<ItemRarity>(grade);
    }
    MagicItemController::SelectItem(m_item);
    Headless::Run(0.6);
    const auto& rows = At("mi-detail/box/grades").children();
    const auto shown = std::ranges::count_if(rows, [](const auto& row) { return row->active(); });
    item.gradeEffects = shipped;
    EXPECT_EQ(shown, 7);
}

// A held enhance repeats after half a second until the last level, where it ends without a word; held with too little
// MagicCore, it says so on the touch and once more at half a second, then ends.
TEST_F(MagicItemPanelsTest, AHeldEnhanceEndsAtTheLastLevelOrWhenMagicCoreRunsShort) {
    const int top = MagicItemModel::config->MaxItemLevel(m_item->magicItemID, m_item->magicItemRarity);
    ASSERT_GT(top, 3);
    MagicItemModel::SetItemLevel(m_item, top - 3);
    GameController::UpdateResource(ResourceType::MagicCore, 1e9, false);
    MagicItemController::SelectItem(m_item);
    Headless::Run(0.6);
    Hold("mi-detail/box/actions/enhance", 1.2);
    EXPECT_EQ(m_item->magicItemEnhanceLevel, top);
    EXPECT_TRUE(Shown("mi-detail/box/actions/max"));
    EXPECT_FALSE(Shown("mi-detail/box/actions/enhance"));
    EXPECT_TRUE(toasts.empty());

    MagicItemModel::SetItemLevel(m_item, 0);
    GameController::UpdateResource(ResourceType::MagicCore, -MainModel::GetResource(ResourceType::MagicCore), false);
    Hold("mi-detail/box/actions/enhance", 1.5);
    EXPECT_EQ(m_item->magicItemEnhanceLevel, 0);
    EXPECT_EQ(toasts.size(), 2u);
}

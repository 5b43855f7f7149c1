#include <algorithm>

#include "castle/alchemy/alchemy_controller.h"
#include "castle/alchemy/alchemy_model.h"
#include "castle/astrology/astrology_controller.h"
#include "castle/astrology/astrology_model.h"
#include "castle/cards/castle_model.h"
#include "castle/looting/loot_controller.h"
#include "castle/looting/loot_model.h"
#include "castle/research/research_controller.h"
#include "castle/research/research_model.h"
#include "castle/treasures/treasure_model.h"
#include "companions/companion_config.h"
#include "companions/companion_controller.h"
#include "companions/companion_model.h"
#include "core/config_loader.h"
#include "core/game_controller.h"
#include "core/main_model.h"
#include "core/module_bridge.h"
#include "equipment/items/skill_config.h"
#include "equipment/items/talisman.h"
#include "equipment/rings/ring_controller.h"
#include "equipment/rings/ring_model.h"
#include "equipment/toys/toy_config.h"
#include "equipment/toys/toy_controller.h"
#include "equipment/toys/toy_model.h"
#include "heroes/mastery/mastery_controller.h"
#include "modes/core/mode_controller.h"
#include "modes/core/mode_model.h"
#include "relics/magic_items/magic_item_controller.h"
#include "relics/magic_items/magic_item_model.h"
#include "ui/popups/popup_manager.h"

namespace {

constexpr int FREE_TALISMANS_A_DAY = 2;

bool HasEmptySlot(size_t slotCount, bool (*isAvailable)(int)) {
    for (size_t slot = 0; slot < slotCount; ++slot) {
        if (isAvailable(static_cast<int>(slot))) return true;
    }
    return false;
}

bool HasBetterOrEnhanceableItem() {
    return MainModel::FindBestUnlockedWeaponAvailable() || MainModel::FindBestUnlockedTalismanAvailable() ||
           MainModel::FindBestUnlockedArmorAvailable() || MainModel::HasEnhanceableGear() ||
           MainModel::HasEnhanceableSkill() || MainModel::HasTalismanEnhanceable() ||
           MainModel::HasEarringEnhanceable() || MainModel::FindBestUnlockedEarringAvailable();
}

// A locked tree cannot be opened: its nodes would light a badge that leads nowhere.
bool HasAffordableMastery() {
    return Unlocks::IsUnlocked("mastery") &&
           (MasteryModel::IsEnhanceMasteryTree(MasteryTab::Common, ResourceType::CommonMasteryPoint) ||
            MasteryModel::IsEnhanceMasteryTree(MasteryTab::Promotion, ResourceType::PromotionMasteryPoint));
}

}  // namespace

// The dots and tags on the bottom bar that lead to whatever can be done. Each group is read anew from the models on
// the events that can change it, and never by the frame: some walk whole catalogues. The badges and their state are
// the bar's popup manager's (m_mainToggleNotices, m_summonAdsNoti, the waiting m_needToActiveSummonAdsNoti,
// m_dungeonNotices, and handlers such as OnUpdateModeNotice), kept in this second component on the bar's own node so
// that the popup manager's opening and closing is not mixed up with the thirty feature events that only the badges
// listen to.
class BottomBarBadges : public Component {
public:
    void Bind(Binder& bind) override {
        BIND(m_mainToggleNotices, m_summonAdsNoti, m_shopUnlock);
        BIND_ACTIONS(RefreshBadges);
    }

    void OnCreate() override {
        ListenToEquipment();
        ListenToCastle();
        ListenToShop();
        Listen(ModeController::updateModeNoticeEvent, &BottomBarBadges::OnUpdateModeNotice);
        Listen(ModeController::updateModeRemainNotiEvent, &BottomBarBadges::UpdateNotiModeSelection);

        // The equipment group too, after the others: progress unlocks skill slots, and an empty one is shown at
        // once, not at the next equip.
        const auto onProgress = [this] {
            UpdateNoticeCompanion();
            UpdateNoticeCastle();
            UpdateNoticeShop();
            UpdateNotiEquipment();
        };
        ListenToAll(onProgress, GameController::questCompletedEvent, GameController::stageCompleteEvent);
    }

    // The bar's popup manager calls this as it starts, before it sets its locks.
    void RefreshBadges() {
        UpdateNotiEquipment();
        UpdateNoticeCompanion();
        UpdateNoticeCastle();
        UpdateNoticeShop();
        UpdateNoticeMagicItem();
        UpdateNotiModeSelection();
    }

private:
    // The order of m_mainToggleNotices.
    enum Slot { EQUIPMENT, COMPANION, DUNGEON, CASTLE, SHOP, CASTLE_NEW, GEAR_NEW, SHOP_NEW, MAGIC_ITEM, MODE_TICKET };

    template <typename Handler, typename... Events>
    void ListenToAll(Handler handler, Events&... events) {
        (Listen(events, handler), ...);
    }

    void ListenToEquipment() {
        ListenToAll(&BottomBarBadges::UpdateNoticeCompanion, GameController::companionEnhanceEvent,
                    CompanionController::equipCompanionEvent, GameController::collectEquipableItemEvent);
        ListenToAll(&BottomBarBadges::UpdateNotiEquipment, GameController::equipWeaponEvent,
                    GameController::equipArmorEvent, GameController::equipTalismanEvent,
                    GameController::equipEarringEvent, GameController::equipSkillEvent,
                    GameController::updateNotiEquippableItemEvent, GameController::collectEquipableItemEvent,
                    RingController::equipRingEvent, ToyController::equipToyEvent,
                    MasteryController::onUpgradeCommonNodeEvent, MasteryController::onUpgradePromotionNodeEvent,
                    MasteryController::onResetCommonEvent, MasteryController::onResetPromotionEvent);
        // Points won can make a node affordable, which no other event of the group would show until the next equip.
        // A dot already shown stays shown with more points: asked again, the group would walk every catalogue and both
        // trees at every gain of points.
        Listen(GameController::updateResourceEvent, [this](ResourceType type, double amount) {
            const bool points = type == ResourceType::CommonMasteryPoint || type == ResourceType::PromotionMasteryPoint;
            if (points && amount > 0 && !IsShown(EQUIPMENT)) UpdateNotiEquipment();
        });
    }

    void ListenToCastle() {
        ListenToAll(&BottomBarBadges::UpdateNoticeCastle, ResearchController::increaseResearchNodeLevelEvent,
                    ResearchController::enhanceResearchNodeEvent, ResearchController::claimEnhancedNodeEvent,
                    AlchemyController::renewAlchemyEvent, LootController::claimResourceEvent,
                    AstrologyController::updateObserveTimeEvent);
        Listen(GameController::updateResourceEvent, [this](ResourceType type, double amount) {
            if ((type == ResourceType::Elixir && amount > 0) || type == ResourceType::MineCube) UpdateNoticeCastle();
        });
        Listen(GameController::closeSecondZonePopupEvent, [this](SecondZonePopupType type, bool) {
            if (type == SecondZonePopupType::CastleCard || type == SecondZonePopupType::Loot) UpdateNoticeCastle();
        });
    }

    void ListenToShop() {
        Listen(PopupManager::summonAdsNotiEvent, &BottomBarBadges::OnSummonAdsRequest);
        // A new day gives the free gems and talismans again, which the badge would otherwise show only a day late.
        ListenToAll(&BottomBarBadges::UpdateNoticeShop, GameController::claimFreeDailyGemEvent,
                    GameController::updateDailyLoginEvent);
        Listen(GameController::summonResultCompleteEvent, [this](const EquippableItem* item) {
            if (dynamic_cast<const Talisman*>(item) || dynamic_cast<const Toy*>(item)) UpdateNoticeShop();
        });
        Listen(MagicItemController::updateNoticeEvent, [this] {
            UpdateNoticeMagicItem();
            UpdateNoticeShop();
        });
    }

    void Set(Slot slot, bool shown) { m_mainToggleNotices.at(slot)->SetActive(shown); }
    bool IsShown(Slot slot) const { return m_mainToggleNotices.at(slot)->active(); }

    void UpdateNotiEquipment() {
        Set(EQUIPMENT, HasBetterOrEnhanceableItem() || HasAffordableMastery() ||
                           HasEmptySlot(ConfigLoader::instance().skillConfig->slotUnlockConfigs.size(),
                                        MainModel::IsSkillSlotAvailable));
        Set(GEAR_NEW, (!RingModel::GetRingNoticeStatus() && RingModel::HasRing()) ||
                          (!ToyModel::GetToyNoticeStatus() && ToyModel::HasToy()));
    }

    void UpdateNoticeCompanion() {
        Set(COMPANION,
            ModuleBridge::HasEnhanceableCompanion() ||
                HasEmptySlot(CompanionModel::config->slotUnlockConfigs.size(), CompanionModel::IsSlotAvailable));
    }

    void UpdateNoticeDungeon() {
        Set(DUNGEON, std::ranges::any_of(m_dungeonNotices, [](const auto& notice) { return notice.second; }));
    }

    void UpdateNoticeCastle() {
        const bool research = (ResearchModel::HasNodeEnhanceable() || ResearchModel::HasJustEnhanceNode()) &&
                              !ResearchModel::HasNodeEnhancing();
        const bool alchemy = !AlchemyModel::elexirClaimed() && AlchemyModel::unlocked();
        const bool fullStorage = LootModel::HasAreaFullStorage();
        // Asked whatever the others say, as asking also books the tickets charged meanwhile.
        const bool cards = CastleModel::CheckNotiCard() && CastleModel::unlocked();
        Set(CASTLE, research || alchemy || fullStorage || cards);

        Set(CASTLE_NEW,
            (AstrologyModel::observeTime() <= 0 && AstrologyModel::unlocked()) ||
                (!IsShown(CASTLE) && ((LootModel::GetAreaLevel(LootAreaName::Area1) == 0 && LootModel::unlocked()) ||
                                      (!TreasureModel::boughtTreasure() && TreasureModel::unlocked()))));
    }

    // The talisman and magic-item gates are named rules of the game's one unlock table, so the bar keeps no list of
    // `FeatureUnlockCondition` records (`m_featureUnlockConditions`) for them.
    void UpdateNoticeShop() {
        // The free gems wait on the gem page, which opens some quests after the summon toggle: until then the
        // badge would lead to a locked page.
        Set(SHOP, m_shopUnlock.IsMet() &&
                      ((Unlocks::IsUnlocked("talisman") && MainModel::dailyTalismanClaimed() < FREE_TALISMANS_A_DAY) ||
                       (Unlocks::IsUnlocked("shop") && !MainModel::dailyGemClaimed())));

        Set(SHOP_NEW, (Unlocks::IsUnlocked("talisman") && !MainModel::GetFirstSummonTalismanStatus()) ||
                          (ToyModel::unlocked() && !ToyModel::GetFirstSummonToyStatus()) ||
                          (Unlocks::IsUnlocked("magic-items") && !MagicItemModel::firstSummon()));
        ShowWaitingSummonAdsNoti();
    }

    void UpdateNoticeMagicItem() { Set(MAGIC_ITEM, MagicItemModel::HasNotice()); }

    void UpdateNotiModeSelection() { Set(MODE_TICKET, ModeModel::HasModeTicketRemain()); }

    // The video badge gives way to the toggle's other two: a request made while one of them is shown waits.
    void OnSummonAdsRequest(bool toActive) {
        m_needToActiveSummonAdsNoti = toActive && m_shopUnlock.IsMet();
        if (!m_needToActiveSummonAdsNoti) {
            m_summonAdsNoti->Hide();
            return;
        }
        if (IsShown(SHOP) || IsShown(SHOP_NEW)) return;
        m_summonAdsNoti->Show();
        m_needToActiveSummonAdsNoti = false;
    }

    void ShowWaitingSummonAdsNoti() {
        if (IsShown(SHOP) || IsShown(SHOP_NEW) || !m_shopUnlock.IsMet() || !m_needToActiveSummonAdsNoti) return;
        m_summonAdsNoti->Show();
        m_needToActiveSummonAdsNoti = false;
    }

    void OnUpdateModeNotice(PlayMode mode, bool show) {
        m_dungeonNotices[mode] = show;
        UpdateNoticeDungeon();
    }

    std::vector<Ref<Node>> m_mainToggleNotices;
    Ref<Node> m_summonAdsNoti;
    // The rule of the bar's pair at index 4 (the summon toggle's), which gates the shop badges; the layout names the
    // same feature for it here, as the badges are a component of their own.
    UnlockRule m_shopUnlock;

    bool m_needToActiveSummonAdsNoti = false;
    OrderedMap<PlayMode, bool> m_dungeonNotices;
};

REGISTER_COMPONENT(BottomBarBadges);

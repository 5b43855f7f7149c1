#include <fmt/format.h>

#include <cmath>

#include "core/config_loader.h"
#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/game_utils.h"
#include "core/main_model.h"
#include "core/module_bridge.h"
#include "engine/animation/clip_player.h"
#include "engine/base/lookup.h"
#include "engine/tween/tween.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/widgets.h"
#include "equipment/equippable_item.h"
#include "relics/collections/collection_model.h"
#include "services/sound_manager.h"
#include "ui/popups/modal_popup.h"
#include "ui/ui_config.h"

namespace {

constexpr float SCROLL_MARGIN = 600;
constexpr float VIEW_HEIGHT = 1270;
constexpr float SCROLL_SECONDS = 1;
constexpr float FLASH_SECONDS = 0.25f;

// One member of a collection, with its level against the collection's.
class CollectionEquipableItemDisplay : public Component {
public:
    void Bind(Binder& bind) override { BIND(m_frame, m_icon, m_text, m_mask); }

    void Init(const EquippableItem& item, const Collection& collection) {
        m_item = &item;
        m_collection = &collection;
        m_frame->SetSprite(ConfigLoader::instance().uiConfig->GetRarityFrame(item.rarity));
        m_frame->SetNativeSize();
        m_icon->SetSprite(item.GetIcon());
        m_icon->SetNativeSize();
    }

    void Refresh() {
        const bool owned = MainModel::IsEquippableItemCollected(m_item->itemID);
        const int level = ModuleBridge::GetEquippableItemLevel(m_item->itemID);
        const int collectionLevel = CollectionModel::GetCollectionLevel(*m_collection);
        // Counted without wrapping: a level saved at the largest number would otherwise read as a negative level.
        m_text->SetText("Lv." + std::to_string(owned ? SaturatingAdd(level, 1) : 0) + "/" +
                        std::to_string(SaturatingAdd(collectionLevel, 1)));
        // Below the set's level; an item not owned counts as level 0, and so is not masked in a set at level 0.
        m_mask->SetActive(level < collectionLevel);
    }

private:
    Ref<Image> m_frame;
    Ref<Image> m_icon;
    Ref<Label> m_text;
    Ref<Node> m_mask;
    const EquippableItem* m_item = nullptr;
    const Collection* m_collection = nullptr;
};
REGISTER_COMPONENT(CollectionEquipableItemDisplay);

// One collection: its members, its bonus now and at the next level, and the button that enhances it.
class CollectionItem : public Component {
public:
    void Bind(Binder& bind) override {
        BIND(m_itemSample, m_itemContainer, m_mask, m_buttonEnhanceable, m_buttonEnhanceDisable, m_nameText,
             m_statsText, m_flash);
        BIND_ACTIONS(EnhanceOnClick);
    }

    void Init(const Collection* collection) {
        if (!collection) return node().Destroy();
        m_collection = collection;
        for (const EquippableItem* item : collection->equippableItems) {
            auto& cell = m_itemSample.Instantiate<CollectionEquipableItemDisplay>(*m_itemContainer);
            cell.Init(*item, *collection);
            m_cells.push_back(cell);
        }
        RefreshUI();
        Listen(CollectionController::enhanceCollectionEvent, [this](CollectionType type) {
            if (type != m_collection->collectionType) return;
            Flash();
            BookBonus();
            RefreshUI();
        });
    }

    void OnDisable() override { m_flash->SetColor(Color{}.WithAlpha(0)); }

    bool enhanceable() const { return m_enhanceable; }
    const Collection* collection() const { return m_collection; }

    void RefreshUI() {
        const int level = CollectionModel::GetCollectionLevel(*m_collection);
        m_enhanceable = m_collection->CanEnhnace();
        m_mask->SetActive(level == 0 && !m_enhanceable);
        m_buttonEnhanceable->SetActive(m_enhanceable);
        m_buttonEnhanceDisable->SetActive(!m_enhanceable);
        const std::string percent = m_collection->isBonusMainStats ? "" : "%";
        m_nameText->SetKey("COLLECTION_ROW_NAME",
                           {{"collection-name", LocalizedText{m_collection->localeKey, {{"level", level}}}}});
        const std::string next =
            m_enhanceable ? "<color=#78C121>+" + GameUtils::DoubleToString(m_collection->valuePerLevel) + percent : "";
        m_statsText->SetKey("COLLECTION_ROW_STATS",
                            {{"collection-stats",
                              LocalizedText{m_collection->localStatsValueKey,
                                            {{"value", fmt::format("+{}{}", m_collection->GetValue(level), percent)},
                                             {"next-level-value", next}}}}});
        for (const Ref<CollectionEquipableItemDisplay>& cell : m_cells) cell->Refresh();
    }

private:
    void EnhanceOnClick() {
        if (!m_enhanceable) return SoundManager::PlaySound(GameConstant::AUDIO_CLICK_DISABLE), void();
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        CollectionController::EnhanceCollection(m_collection->collectionType);
    }

    // The row books what its collection's enhancement earns; enhancing is done only from this screen.
    void BookBonus() const {
        if (m_collection->isBonusMainStats) {
            GameController::UpdateBonusMainStats(m_collection->impactStats, m_collection->valuePerLevel);
        } else {
            GameController::UpdateBonusStats(StatsSource::Collection, m_collection->impactStats,
                                             m_collection->valuePerLevel);
        }
    }

    // The row's white flash, whose motion is this screen's own art: it lights at once and fades away. A flash still
    // fading from the enhancement before is stopped, so that it starts again from full white.
    void Flash() {
        m_flashTween.Kill();
        m_flash->SetColor(Color{}.WithAlpha(1));
        m_flashTween = Tween::Fade(m_flash, 0, FLASH_SECONDS);
    }

    Template m_itemSample;
    Ref<Node> m_itemContainer;
    Ref<Node> m_mask;
    Ref<Node> m_buttonEnhanceable;
    Ref<Node> m_buttonEnhanceDisable;
    Ref<Label> m_nameText;
    Ref<Label> m_statsText;
    Ref<Image> m_flash;
    Tween m_flashTween;
    const Collection* m_collection = nullptr;
    std::vector<Ref<CollectionEquipableItemDisplay>> m_cells;
    bool m_enhanceable = false;
};
REGISTER_COMPONENT(CollectionItem);

// One tab of the collection screen, which scrolls to its first collection that can be enhanced.
class CollectionTab : public Component {
public:
    void Bind(Binder& bind) override { BIND(m_scroll); }

    void Add(CollectionItem& row) { m_collections.push_back(row); }

    void OnEnable() override {
        // Shown again after another tab: a second listener would scroll the tab twice for every enhancement.
        if (m_listening) return;
        m_listening = true;
        Listen(CollectionController::enhanceCollectionEvent, [this](CollectionType type) {
            const bool mine = std::ranges::any_of(m_collections, [&](const Ref<CollectionItem>& row) {
                return row->collection()->collectionType == type;
            });
            if (mine) ScrollToEnhanceableCollection();
        });
    }

    void ScrollToEnhanceableCollection() {
        const auto first =
            std::ranges::find_if(m_collections, [](const Ref<CollectionItem>& row) { return row->enhanceable(); });
        if (first == m_collections.end()) return;
        UiLayout::Flush();
        Node& content = m_scroll->content();
        // The row's own point (its pivot) below the top of the content.
        const Node& row = (*first)->node();
        const Rect rowRect = row.worldRect();
        const float depth = content.worldRect().max.y - (rowRect.min.y + rowRect.size().y * row.pivot().y);
        // A tab shorter than the view stays at its top: a limit below 0 would push the rows down out of sight.
        const float target = std::clamp(depth - SCROLL_MARGIN, 0.f, std::max(content.size().y - VIEW_HEIGHT, 0.f));
        m_scrollTween.Kill();
        m_scrollTween = Tween::AnchorPosY(content, target, SCROLL_SECONDS);
    }

private:
    Ref<ScrollView> m_scroll;
    std::vector<Ref<CollectionItem>> m_collections;
    Tween m_scrollTween;
    bool m_listening = false;
};
REGISTER_COMPONENT(CollectionTab);

// The collections of gear, skills and companions, in three tabs.
class PopupCollection : public ModalPopup {
public:
    PopupCollection() : ModalPopup(SecondZonePopupType::Collection) {}

    void Bind(Binder& bind) override {
        ModalPopup::Bind(bind);
        BIND(m_tabButtons, m_tabContents, m_itemContainers, m_collectionTabs, m_collectionSample, m_audioEnhance);
        BIND_ACTIONS(TabOnClick, CloseOnClick);
    }

    void OnStart() override {
        for (const Ref<Node>& button : m_tabButtons) m_notices.push_back(button->Find("noti"));
        const CollectionConfig& config = *CollectionModel::config;
        Fill(0, config.GetGearCollections());
        Fill(1, config.GetSkillCollections());
        Fill(2, config.GetCompanionCollections());
        UpdateTabNotice();
        TabOnClick(0);
        Listen(CollectionController::enhanceCollectionEvent, [this](CollectionType) {
            SoundManager::PlaySound(m_audioEnhance);
            UpdateTabNotice();
        });
    }

private:
    void Fill(size_t tab, const std::vector<const Collection*>& collections) {
        for (const Collection* collection : collections) {
            auto& row = m_collectionSample.Instantiate<CollectionItem>(*m_itemContainers.at(tab));
            row.Init(collection);
            m_collectionTabs.at(tab)->Add(row);
        }
    }

    void UpdateTabNotice() {
        const CollectionConfig& config = *CollectionModel::config;
        const bool shown[] = {config.HasGearCollectionEnhnaceable(), config.HasSkillCollectionEnhnaceable(),
                              config.HasCompanionCollectionEnhnaceable()};
        for (size_t i = 0; i < std::size(shown); ++i) m_notices.at(i)->SetActive(shown[i]);
    }

    void TabOnClick(int tabIndex) {
        if (tabIndex == m_currentTabIndex) return;
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        m_currentTabIndex = tabIndex;
        for (const Ref<Node>& content : m_tabContents) content->Hide();
        m_tabContents.at(tabIndex)->Show();
        m_collectionTabs.at(tabIndex)->ScrollToEnhanceableCollection();
        for (int i = 0; i < std::ssize(m_tabButtons); ++i)
            m_tabButtons[i]->Get<Image>()->SetAlpha(i == tabIndex ? 1 : 0);
    }

    void OnAndroidBack() override { Close(); }
    void CloseOnClick() {
        SoundManager::PlaySound(GameConstant::AUDIO_UI_CLOSE);
        Close();
    }

    std::vector<Ref<Node>> m_tabButtons;
    std::vector<Ref<Node>> m_tabContents;
    std::vector<Ref<Node>> m_itemContainers;
    std::vector<Ref<CollectionTab>> m_collectionTabs;
    Template m_collectionSample;
    SoundName m_audioEnhance;
    std::vector<Ref<Node>> m_notices;
    int m_currentTabIndex = -1;
};
REGISTER_COMPONENT(PopupCollection);

}  // namespace

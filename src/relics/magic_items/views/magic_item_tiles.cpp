/*
 * Draws magic items in two places, as tiles of a grid and as slots for what is worn, and keeps
 * both in step with the controller. Taps go out as controller calls, and changes come back as
 * controller events that redraw the tile or slot they concern. A tile builds on the drawing of
 * MIDisplay, while a slot draws itself and follows one item type, whichever item fills it.
 */
#include <fmt/format.h>

#include "core/config_loader.h"
#include "engine/ui/widgets.h"
#include "relics/magic_items/magic_item_controller.h"
#include "relics/magic_items/magic_item_model.h"
#include "relics/magic_items/views/mi_display.h"
#include "ui/ui_config.h"

namespace {

// An empty slot holds no item, and so matches none, rather than crash on reading it.
bool SameItem(const MagicItemRef& a, const MagicItemRef& b) {
    // The match is by dataID rather than by object, so an event that carries another object with
    // the same id still reaches its tile or slot.
    return a && b && a->dataID == b->dataID;
}

// A tile of the magic item grid, with its new mark.
class MagicItemUI : public MIDisplay {
public:
    void Bind(Binder& bind) override {
        MIDisplay::Bind(bind);
        BIND(m_newNoti);
        BIND_ACTIONS(SelectItem, SetOldItem);
    }

    void Init(MagicItemRef item) override {
        m_selectable = true;
        // The base call comes first because it stores the item in m_data, which the new mark and
        // the listeners below read.
        MIDisplay::Init(std::move(item));
        m_isNew = MagicItemModel::IsNewItem(m_data);
        m_newNoti->SetActive(m_isNew);
        Listen(MagicItemController::updateItemLevelEvent, [this](const MagicItemRef& changed) {
            if (SameItem(changed, m_data)) UpdateLevelText();
        });
        Listen(MagicItemController::updateItemRarityEvent, [this](const MagicItemRef& changed) {
            if (!SameItem(changed, m_data)) return;
            // A rarity change redraws the frame, step tag and icon but not the level, and the new
            // mark is asked for again from the model.
            UpdateRarity();
            m_newNoti->SetActive(MagicItemModel::IsNewItem(m_data));
        });
        const auto equipState = [this](const MagicItemRef& changed) {
            if (changed == m_data) UpdateEquipState();
        };
        Listen(MagicItemController::equipItemEvent, equipState);
        Listen(MagicItemController::unequipItemEvent, equipState);
    }

private:
    void SelectItem() {
        // A kit tile can be tapped, but the tap selects nothing.
        if (!m_isKit) MagicItemController::SelectItem(m_data);
    }
    void SetOldItem() {
        MagicItemController::SetOldItem(m_data);
        m_newNoti->Hide();
        MagicItemController::UpdateNotice();
    }

    Ref<Node> m_newNoti;
    bool m_isNew = false;
};
REGISTER_COMPONENT(MagicItemUI);

// The slot of one item type, showing what is worn there.
class MagicItemSlotUI : public Component {
public:
    void Bind(Binder& bind) override {
        BIND(m_acceptableType, m_itemDisplay, m_rarityFrame, m_itemIcon, m_typeIcon, m_raritySAText, m_levelText);
        BIND_ACTIONS(OnClick);
    }

    void OnStart() override {
        m_typeIcon->SetSprite(MagicItemModel::config->GetTypeIcon(m_acceptableType));
        m_typeIcon->SetNativeSize();
        // Events tell of later changes alone, so the item already worn is read from the model and
        // drawn before listening starts.
        m_data = MagicItemModel::GetEquippedItem(m_acceptableType);
        Draw();
        Listen(MagicItemController::equipItemEvent, [this](const MagicItemRef& item) {
            if (item->typeIndex != m_acceptableType) return;
            m_data = item;
            Draw();
        });
        Listen(MagicItemController::unequipItemEvent, [this](const MagicItemRef& item) {
            if (item->typeIndex != m_acceptableType) return;
            // The slot empties for any item of its type, without comparing ids. When one item
            // replaces another, the unequip event must therefore come before the equip event, or
            // the slot would end up blank.
            m_data = nullptr;
            Draw();
        });
        Listen(MagicItemController::fuseMagicItemEvent, [this](const MagicItemList& targets, const MagicItemList&) {
            for (const MagicItemRef& target : targets) {
                if (!SameItem(target, m_data)) continue;
                // The slot takes over the object the event carries, so that Draw and later taps
                // use the fused item rather than the one held before.
                m_data = target;
                Draw();
            }
        });
        // A slot that showed the level before an enhance or a rollback would go on showing it.
        const auto redraw = [this](const MagicItemRef& item) {
            if (SameItem(item, m_data)) Draw();
        };
        Listen(MagicItemController::updateItemLevelEvent, redraw);
        Listen(MagicItemController::updateItemRarityEvent, redraw);
    }

private:
    void Draw() {
        m_itemDisplay->SetActive(m_data != nullptr);
        if (!m_data) return;
        const MagicItemConfig& config = *MagicItemModel::config;
        // The frame goes by the grade that the rarity step maps to, whereas the icon and the tag
        // below go by the step itself.
        m_rarityFrame->SetSprite(ConfigLoader::instance().uiConfig->GetRarityFrame(static_cast<ItemRarity>(
            MagicItemConfig::GetEquippableItemRarity(static_cast<int>(m_data->magicItemRarity)))));
        // A saved item whose id the catalogue no longer holds has no icon to show; reading its definition would crash.
        if (const MagicItem* item = config.GetMagicItem(m_data->magicItemID)) {
            m_itemIcon->SetSprite(item->GetIconAt(m_data->magicItemRarity));
            m_itemIcon->SetNativeSize();
        }
        // Levels count from zero, so a stored 0 reads "LV 1" and a stored 4 reads "LV 5".
        m_levelText->SetText(fmt::format("LV {0}", MagicItemModel::GetItemLevel(m_data) + 1));
        m_raritySAText->SetText(config.GetRaritySA(m_data->magicItemRarity));
    }

    void OnClick() {
        if (m_data) MagicItemController::SelectItem(m_data);
    }

    MagicItemType m_acceptableType{};
    Ref<Node> m_itemDisplay;
    Ref<Image> m_rarityFrame;
    Ref<Image> m_itemIcon;
    Ref<Image> m_typeIcon;
    Ref<Label> m_raritySAText;
    Ref<Label> m_levelText;
    // Null while nothing of this type is worn; Draw then hides the item display and a tap does
    // nothing.
    MagicItemRef m_data;
};
REGISTER_COMPONENT(MagicItemSlotUI);

}  // namespace

#include <algorithm>

#include <fmt/format.h>

#include "core/config_loader.h"
#include "core/game_constant.h"
#include "core/game_utils.h"
#include "core/scene/ui_stack_manager.h"
#include "engine/base/strings.h"
#include "engine/tween/tween.h"
#include "engine/ui/widgets.h"
#include "relics/magic_items/magic_item_controller.h"
#include "relics/magic_items/magic_item_model.h"
#include "relics/magic_items/views/mi_display.h"
#include "relics/magic_items/views/mi_order.h"
#include "relics/magic_items/views/popup_magic_item.h"
#include "services/sound_manager.h"
#include "ui/ui_config.h"

namespace {

constexpr float PANEL_SECONDS = 0.3f;

bool Contains(const MagicItemList& list, const MagicItemRef& item) {
    return std::ranges::find(list, item) != list.end();
}

std::string HexOf(Color color) {
    const auto channel = [](float value) { return static_cast<int>(value * 255 + 0.5f); };
    return fmt::format("{:02X}{:02X}{:02X}", channel(color.r), channel(color.g), channel(color.b));
}

struct GradeLook {
    std::string colour;
    std::string name;
};

GradeLook LookOf(MagicItemRarity step) {
    const ItemRarity grade = static_cast<ItemRarity>(MagicItemConfig::GetEquippableItemRarity(static_cast<int>(step)));
    const RarityUIConfig* look = ConfigLoader::instance().uiConfig->GetRarityUIConfig(grade);
    // The colour and the name both come from the grade's row. The UI table need not hold a row for every grade, and
    // reading a missing one would crash: such a grade is written in the white the requirement line returns to, with no
    // name.
    if (!look) return {"FFFFFF", ""};
    return {HexOf(look->color), GameUtils::GetLocalizedStringByKey(look->localeKey)};
}

// No tile shows an item at the top step, so none becomes a target; the hold at Exotic3 only keeps a step past it,
// which names no grade, from reading past the grade tables for the result tile.
MagicItemRarity Next(MagicItemRarity step) {
    return static_cast<MagicItemRarity>(
        std::min(static_cast<int>(step) + 1, static_cast<int>(MagicItemRarity::Exotic3)));
}

// A tile of the fuse panel: whether its item can fuse, is the target, a chosen material, or masked.
class MagicItemFuseUI : public MIDisplay {
public:
    void Bind(Binder& bind) override {
        MIDisplay::Bind(bind);
        BIND(m_fuseableNoti, m_maskObject, m_outline, m_tick);
        BIND_ACTIONS(SelectItem);
    }

    void Init(MagicItemRef item) override {
        MIDisplay::Init(std::move(item));
        UpdateFuseable();
        // A tile set up again after a fuse keeps the one set of listeners it took the first time: each fuse would add
        // another set, and every event would then redraw the tile, and every fuse set it up again, once per set.
        if (m_listening) return;
        m_listening = true;
        Listen(MagicItemController::selectFuseTargetMIEvent, [this](const MagicItemRef& target) {
            if (!target) return;
            m_isTargetFuseMI = m_choosen = target == m_data;
            m_materialSlot = -1;
            UpdateUI();
        });
        Listen(MagicItemController::selectFuseMaterialMIEvent, [this](const MagicItemRef& material, int slot) {
            if (m_isTargetFuseMI) return;
            if (material && material == m_data && m_materialSlot < 0) {
                m_choosen = true;
                m_materialSlot = slot;
            } else if (!material && m_materialSlot == slot) {
                m_choosen = false;
                m_materialSlot = -1;
            }
            UpdateUI();
        });
        Listen(MagicItemController::enoughMIFuseMaterialEvent, [this] { UpdateUI(); });
        Listen(MagicItemController::updateFuseableItemEvent, [this] { UpdateFuseable(); });
        Listen(MagicItemController::fuseMagicItemEvent, [this](const MagicItemList& targets, const MagicItemList&) {
            for (const MagicItemRef& target : targets) {
                if (target->dataID != m_data->dataID) continue;
                Init(target);
                if (target->magicItemRarity == MagicItemRarity::Exotic3) node().Hide();
            }
        });
    }

    void CanBeMaterial(bool can, bool selectable) override {
        m_canBeMaterial = can;
        m_selectable = selectable;
        UpdateUI();
    }

    // Back to no selection at all; the slot it filled is forgotten when the next target is chosen.
    void Reset() {
        m_isTargetFuseMI = m_choosen = false;
        CanBeMaterial(false, true);
        UpdateFuseable();
    }

    void UpdateFuseable() {
        m_canFuse = Contains(MagicItemModel::fuseableItems, m_data);
        m_fuseableNoti->SetActive(m_canFuse && !Selecting() && !m_isKit);
    }

private:
    static bool Selecting() { return MagicItemController::fuseMaterialCondition > 0; }

    void UpdateUI() {
        if (!Selecting()) {
            m_maskObject->Hide();
            m_outline->Hide();
            m_tick->Hide();
            return;
        }
        const bool room = MagicItemController::fuseMaterialCount < MagicItemController::fuseMaterialCondition;
        m_tick->SetActive(m_isTargetFuseMI);
        m_outline->SetActive(m_choosen);
        m_maskObject->SetActive(!(m_canBeMaterial && !m_choosen && room));
    }

    void SelectItem() {
        if (m_data->magicItemRarity == MagicItemRarity::Exotic3) return;
        if (!m_maskObject->active()) {
            SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
            return MagicItemController::SelectFuseItem(m_data);
        }
        if (m_choosen && !m_isTargetFuseMI && m_materialSlot >= 0) {
            return MagicItemController::SelectMaterialMI(nullptr, m_materialSlot, true);
        }
        if (m_isTargetFuseMI && !m_isKit) MagicItemController::SelectTargetFuseMI(nullptr);
    }

    Ref<Node> m_fuseableNoti;
    Ref<Node> m_maskObject;
    Ref<Node> m_outline;
    Ref<Node> m_tick;
    int m_materialSlot = -1;
    bool m_isTargetFuseMI = false;
    bool m_choosen = false;
    bool m_canFuse = false;
    bool m_listening = false;
};
REGISTER_COMPONENT(MagicItemFuseUI);

class MIFusePanel;

// A material slot of the fuse panel.
class MIFuseMaterial : public Component {
public:
    void Bind(Binder& bind) override {
        BIND(m_displayer, m_index);
        BIND_ACTIONS(OnClick);
    }

    void OnEnable() override;

    void Fill(const MagicItemRef& item) {
        m_data = item;
        m_displayer->node().SetActive(item != nullptr);
        if (item) m_displayer->Init(item);
    }

    const MagicItemRef& data() const { return m_data; }
    int index() const { return m_index; }

private:
    void OnClick() {
        if (m_data) MagicItemController::SelectMaterialMI(nullptr, m_index, true);
    }

    // The fuse panel (`m_manager`) is the one that holds the slot.
    MIFusePanel& Manager() const;

    Ref<MIDisplay> m_displayer;
    int m_index = 0;
    MagicItemRef m_data;
};
REGISTER_COMPONENT(MIFuseMaterial);

// The target slot of the fuse panel.
class MIFuseSelected : public Component {
public:
    void Bind(Binder& bind) override {
        BIND(m_displayer);
        BIND_ACTIONS(OnClick);
    }

    // Created with the panel's first showing, so it hears a target before the tiles and the panel do.
    void OnCreate() override { Listen(MagicItemController::selectFuseTargetMIEvent, &MIFuseSelected::Show); }

    void Show(const MagicItemRef& item) {
        m_data = item;
        m_displayer->node().SetActive(item != nullptr);
        if (item) m_displayer->Init(item);
    }

    const MagicItemRef& data() const { return m_data; }

private:
    void OnClick() {
        if (m_data) MagicItemController::SelectTargetFuseMI(nullptr);
    }

    Ref<MIDisplay> m_displayer;
    MagicItemRef m_data;
};
REGISTER_COMPONENT(MIFuseSelected);

// Picks a target and its materials and fuses them, or fuses every ready set up to Rare at once.
class MIFusePanel : public Component {
public:
    void Bind(Binder& bind) override {
        BIND(m_resultDisplay, m_scroll, m_infoObject, m_noInfoObject, m_fuseSelected, m_fuseMaterials,
             m_currentRarityText, m_changeRarityText, m_changeMaxLevelText, m_requireItemText, m_itemSample,
             m_itemContainer, m_buttonFuseAll, m_buttonFuse);
        BIND_ACTIONS(Show, FuseOnClick, FuseAllOnClick, CloseOnClick, OnAndroidBack);
    }

    void OnDisable() override {
        UIStackManager::RemovePopup(this);
        ClearItems();
        for (Subscription& subscription : m_whileShown) subscription.End();
        m_whileShown.clear();
    }

    void CheckFullMaterialSlot() {
        // A target whose step has no fuse rule takes no materials, so its slots never fill: with no slot to fill they
        // would read as full, and the fuse button would fuse an item its rules never allow to fuse.
        if (!m_selected || MagicItemController::fuseMaterialCondition <= 0) {
            m_isFullMaterial = false;
            m_buttonFuse->SetGrey(true);
            return;
        }
        m_materialSlot = FreeSlot();
        m_isFullMaterial = m_materialSlot < 0;
        m_buttonFuse->SetGrey(!m_isFullMaterial);
        if (m_isFullMaterial) MagicItemController::EnoughFuseMaterial();
    }

private:
    void Show() {
        m_targets.clear();
        m_materials.clear();
        UIStackManager::AddPopup(this);
        Node& box = *node().Find("box");
        box.SetScale(0);
        Tween::Scale(box, 1, PANEL_SECONDS).Ease(Ease::OutBack);
        InitAllItems();
        UpdateFuseAllButton();
        CheckFullMaterialSlot();
        // A second Show before the panel is hidden would otherwise hear every event twice, and place each tapped
        // material in two slots.
        for (Subscription& subscription : m_whileShown) subscription.End();
        m_whileShown = {
            Listen(MagicItemController::selectFuseItemEvent, &MIFusePanel::OnSelectFuseItem),
            Listen(MagicItemController::selectFuseTargetMIEvent, &MIFusePanel::OnSelectFuseTarget),
            Listen(MagicItemController::fuseMagicItemEvent,
                   [this](const MagicItemList&, const MagicItemList&) { OnFuse(); }),
            Listen(MagicItemController::removeItemEvent, &MIFusePanel::OnRemoveItem),
            Listen(MagicItemController::updateFuseableItemEvent, [this] { UpdateFuseAllButton(); }),
        };
        MagicItemController::SelectTargetFuseMI(nullptr);
    }

    // The sorted inventory (`m_dataList`) is a local, as in the popup's grid.
    void InitAllItems() {
        // Hiding the panel destroyed the last showing's tiles already; this only keeps a second Show from doubling
        // them.
        ClearItems();
        MagicItemList items = MagicItemModel::magicItemDataContainer().mIDatas;
        MIOrder::StableSort(items, MIOrder::MagicItemDataComparer);
        for (const MagicItemRef& item : items) {
            if (item->magicItemRarity == MagicItemRarity::Exotic3) continue;
            MagicItemFuseUI& tile = m_itemSample.Instantiate<MagicItemFuseUI>(*m_itemContainer);
            tile.Init(item);
            m_items.push_back(tile);
        }
    }

    void ClearItems() {
        for (const Ref<MagicItemFuseUI>& tile : m_items) tile->node().Destroy();
        m_items.clear();
    }

    void OnRemoveItem(const MagicItemRef& item) {
        const auto at = std::ranges::find_if(m_items, [&](const auto& tile) { return tile->data() == item; });
        // An item that has no tile here (one at Exotic3) leaves nothing to take away; erasing past the list's end
        // would crash.
        if (at == m_items.end()) return;
        (*at)->node().Destroy();
        m_items.erase(at);
    }

    void UpdateFuseAllButton() {
        m_canFuseAll = !MagicItemModel::fuseAllTargets.empty();
        m_buttonFuseAll->SetGrey(!m_canFuseAll);
    }

    int FreeSlot() const {
        const int needed = MagicItemController::fuseMaterialCondition;
        // The walk stays within the panel's slots, as reading past them would crash; no shipped fuse rule asks for
        // more materials than the panel has, but the loader does not refuse one that does.
        for (int i = 0; i < std::min<int>(needed, std::ssize(m_fuseMaterials)); ++i) {
            if (!m_fuseMaterials[i]->data()) return i;
        }
        return -1;
    }

    void OnSelectFuseItem(const MagicItemRef& item) {
        if (!m_selected) {
            if (!item->isKit) MagicItemController::SelectTargetFuseMI(item);
            return;
        }
        const int slot = FreeSlot();
        if (slot >= 0) MagicItemController::SelectMaterialMI(item, slot, false);
    }

    void OnSelectFuseTarget(const MagicItemRef& target) {
        m_selected = target;
        m_inFuseProcess = target != nullptr;
        m_infoObject->SetActive(m_inFuseProcess);
        m_noInfoObject->SetActive(!m_inFuseProcess);
        const MagicItemConfig& config = *MagicItemModel::config;
        if (target) {
            m_result =
                std::make_shared<MagicItemData>(MagicItemData{.dataID = target->dataID,
                                                              .magicItemID = target->magicItemID,
                                                              .typeIndex = target->typeIndex,
                                                              .magicItemEnhanceLevel = target->magicItemEnhanceLevel,
                                                              .magicItemRarity = Next(target->magicItemRarity)});
            m_resultDisplay->Init(m_result);
            const MagicItemFuseCondition* condition = config.GetFuseCondition(target->magicItemRarity);
            // The loader lets a step go without a fuse rule: such a target has no candidates and needs no materials,
            // where reading its missing rule would crash.
            m_availableMaterialDatas =
                condition ? MagicItemModel::GetAvailableMaterial(target, *condition) : MagicItemList{};
            const int needed = condition ? condition->materialCount : 0;
            MagicItemController::fuseMaterialCondition = needed;
            for (const Ref<MagicItemFuseUI>& tile : m_items) {
                const bool candidate = Contains(m_availableMaterialDatas, tile->data());
                tile->CanBeMaterial(candidate, candidate || tile->data() == target);
                tile->UpdateFuseable();
            }
            for (int i = 0; i < std::ssize(m_fuseMaterials); ++i) m_fuseMaterials[i]->node().SetActive(i < needed);
            for (const Ref<MIFuseMaterial>& slot : m_fuseMaterials) slot->Fill(nullptr);
            MagicItemController::fuseMaterialCount = 0;
            m_scroll->SetVerticalPosition(1);
            UpdateFuseChange(condition);
        } else {
            MagicItemController::fuseMaterialCondition = 0;
            MagicItemController::fuseMaterialCount = 0;
            m_availableMaterialDatas.clear();
            for (const Ref<MagicItemFuseUI>& tile : m_items) tile->Reset();
        }
        CheckFullMaterialSlot();
        MIOrder::StableSort(m_items,
                            [target](const auto& a, const auto& b) { return MagicItemDisplayComparer(a, b, target); });
        for (size_t i = 0; i < m_items.size(); ++i) m_items[i]->node().SetSiblingIndex(static_cast<int>(i));
        // No size-fitted text (`m_contentSizeFitters`) needs switching off and on for a frame to be measured again: a
        // changed text and a reordered list are laid out again at the end of this frame. So no routine of the panel
        // runs to be stopped here either.
    }

    // The order depends on the target alone, so it is a function of it rather than a held comparer (`m_itemComparer`).
    static bool MagicItemDisplayComparer(const Ref<MagicItemFuseUI>& a, const Ref<MagicItemFuseUI>& b,
                                         const MagicItemRef& target) {
        // Two tiles of the same item are equal before anything else is asked.
        if (a->data()->dataID == b->data()->dataID) return false;
        if ((a->data() == target) != (b->data() == target)) return a->data() == target;
        if (a->canBeMaterial() != b->canBeMaterial()) return a->canBeMaterial();
        return MIOrder::MagicItemDataComparer(a->data(), b->data());
    }

    void UpdateFuseChange(const MagicItemFuseCondition* condition) {
        const MagicItemConfig& config = *MagicItemModel::config;
        const MagicItemRarity now = m_selected->magicItemRarity;
        const MagicItemRarity next = m_result->magicItemRarity;
        const GradeLook current = LookOf(now);
        const GradeLook changed = LookOf(next);
        m_currentRarityText->SetText(fmt::format("<color=#{}>{}", current.colour, current.name));
        m_changeRarityText->SetText(fmt::format("<color=#{}>{}{} <sprite name=\"arrow_horizontal\"> <color=#{}>{}{}",
                                                current.colour, current.name, config.GetRaritySA(now), changed.colour,
                                                changed.name, config.GetRaritySA(next)));
        m_changeMaxLevelText->SetText(fmt::format("Lv {0} <sprite name=\"arrow_horizontal\"> Lv {1}",
                                                  config.MaxItemLevel(m_selected->magicItemID, now) + 1,
                                                  config.MaxItemLevel(m_selected->magicItemID, next) + 1));
        UpdateRequireText(condition);
    }

    void UpdateRequireText(const MagicItemFuseCondition* condition) {
        m_requireItemText->SetText("");
        const std::string text = RequireText(condition);
        if (!text.empty()) m_requireItemText->SetText(text);
    }

    std::string RequireText(const MagicItemFuseCondition* condition) const {
        // A step with no fuse rule names no material, where reading its missing rule would crash.
        if (!condition) return {};
        const MagicItemConfig& config = *MagicItemModel::config;
        std::string material;
        if (condition->materialSameName && condition->materialSameRarity) {
            const GradeLook look = LookOf(m_selected->magicItemRarity);
            // A saved item whose id the catalogue does not know (a damaged save) has no name, and reading one from no
            // entry would crash.
            const MagicItem* item = config.GetMagicItem(m_selected->magicItemID);
            material = fmt::format("<color=#{}>{}{} {}<color=#FFFFFF>", look.colour, look.name,
                                   config.GetRaritySA(m_selected->magicItemRarity), item ? item->GetName() : "");
        } else if (!condition->materialSameName && !condition->materialSameRarity) {
            const GradeLook look = LookOf(condition->materialRarity);
            material = fmt::format("<color=#{}>{}{} {}<color=#FFFFFF>", look.colour, look.name,
                                   config.GetRaritySA(condition->materialRarity),
                                   config.GetTypeLocalizeString(m_selected->typeIndex));
        } else {
            return {};
        }
        std::string text = GameUtils::GetLocalizedStringByKey("MI_REQUIRE_MATERIAL");
        text = ReplaceAll(text, "/0/", material);
        return ReplaceAll(text, "/1/", fmt::format("x{0}", condition->materialCount));
    }

    void FuseOnClick() {
        if (!m_isFullMaterial) return;
        m_targets = {m_fuseSelected->data()};
        m_materials.clear();
        for (const Ref<MIFuseMaterial>& slot : m_fuseMaterials) {
            if (slot->data()) m_materials.push_back(slot->data());
        }
        MagicItemController::FuseMagicItem(m_targets, m_materials);
    }

    void FuseAllOnClick() {
        if (!m_canFuseAll) {
            SoundManager::PlaySound(GameConstant::AUDIO_CLICK_DISABLE);
            return;
        }
        MagicItemController::FuseMagicItem(MagicItemModel::fuseAllTargets, MagicItemModel::fuseAllMaterials);
    }

    void OnFuse() {
        for (const Ref<MIFuseMaterial>& slot : m_fuseMaterials) slot->Fill(nullptr);
        MagicItemController::SelectTargetFuseMI(nullptr);
    }

    void CloseOnClick() {
        SoundManager::PlaySound(GameConstant::AUDIO_UI_CLOSE);
        OnAndroidBack();
    }

    void OnAndroidBack() {
        Node& box = *node().Find("box");
        // A second close tapped while the panel shrinks would run a second shrink, and its later end would hide the
        // backdrop under a panel opened after the first: the running shrink is stopped first.
        Tween::Kill(box);
        Tween::Scale(box, 0, PANEL_SECONDS).Ease(Ease::InBack).OnComplete(this, [this] {
            node().Hide();
            Manager().HideOtherPanel();
        });
    }

    // The popup (`m_manager`) is the one that holds the panel.
    PopupMagicItem& Manager() const { return *node().GetInParents<PopupMagicItem>(); }
    Ref<MIDisplay> m_resultDisplay;
    Ref<ScrollView> m_scroll;
    Ref<Node> m_infoObject;
    Ref<Node> m_noInfoObject;
    Ref<MIFuseSelected> m_fuseSelected;
    std::vector<Ref<MIFuseMaterial>> m_fuseMaterials;
    Ref<Label> m_currentRarityText;
    Ref<Label> m_changeRarityText;
    Ref<Label> m_changeMaxLevelText;
    Ref<Label> m_requireItemText;
    Template m_itemSample;
    Ref<Node> m_itemContainer;
    // Greyed by the image's own switch, so no grey material (`m_gray`) is held.
    Ref<Image> m_buttonFuseAll;
    Ref<Image> m_buttonFuse;

    // The materials needed are the controller's `fuseMaterialCondition`, which the tiles read too (no
    // `m_materialCondition` copy).
    MagicItemRef m_selected;
    MagicItemRef m_result;
    std::vector<Ref<MagicItemFuseUI>> m_items;
    MagicItemList m_availableMaterialDatas;
    int m_materialSlot = -1;
    MagicItemList m_targets;
    MagicItemList m_materials;
    bool m_canFuseAll = false;
    bool m_inFuseProcess = false;
    bool m_isFullMaterial = false;
    std::vector<Subscription> m_whileShown;
};
REGISTER_COMPONENT(MIFusePanel);

void MIFuseMaterial::OnEnable() {
    ListenWhileEnabled(MagicItemController::selectFuseMaterialMIEvent, [this](const MagicItemRef& item, int slot) {
        if (slot != m_index) return;
        Fill(item);
        Manager().CheckFullMaterialSlot();
    });
}

MIFusePanel& MIFuseMaterial::Manager() const {
    return *node().GetInParents<MIFusePanel>();
}

}  // namespace

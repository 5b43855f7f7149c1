#include "companions/companion.h"
#include "companions/companion_controller.h"
#include "engine/ui/widgets.h"
#include "equipment/line_up/line_up.h"
#include "equipment/line_up/views/line_up_manager.h"
#include "equipment/line_up/views/line_up_slot.h"
#include "equipment/views/panel_host.h"
#include "ui/ui_config.h"

namespace {

// The companion screen of the bottom bar: the window round a line-up, and the backdrop of its detail panel. Its
// buttons (`EnhanceAllOnClick`, `SummonOnClick`) and its steps (`EndEquipmentProcess`, `UpdateEnhanceables`,
// `UpdateOwnedEffectText`) are the line-up's, below, and so are its fields: the slots, the detail panel, the grid and
// its cells, the enhance-all button with its sprites, the owned-effect text, the three clips, `m_selected` and the
// button's badge. The window keeps only its opening tween and the backdrop (`m_showTweener`, `m_otherPanelContainer`).
class CompanionEquipmentManager;

class PopupCompanion : public PanelHost {
protected:
    void Open() override;
    void Close() override;

private:
    CompanionEquipmentManager& Screen() const;
};
REGISTER_COMPONENT(PopupCompanion);

// The screen is a line-up, as the skill tab is, and its parts carry the line-up's names: `ShowCompanionDetail`,
// `HideCompanionDetail`, `StartCompanionEquipmentProcess`, `EquipHighestRarityCompanion` and `SelectedCompanion` are
// `ShowDetail`, `HideDetail`, `StartEquipmentProcess`, `EquipHighestRarity` and `selected`; the cell template and
// the picture of the companion being placed (`m_companionEquipmentItemSample`, `m_selectedCompanionObject` with its
// "companion-icon") are `m_itemSample` and `m_placing` with `m_placedIcon`, and a slot's `m_companion` is its
// `item`, which its `Refresh` reads from the saved slots itself (no companion passed in). The catalogue is asked
// whenever needed (no `m_allCompanions`), a slot asks its rule at the tap (no `m_unlockConfig`) and the detail reads
// the saved count as it draws (no `m_isCollected`). The grid cells are the cells every catalogue grid shares, so there
// is no `CompanionEquipmentItem` with its `m_companionIcon`, `m_companionFrame` and `m_inited`; a cell's `companion` is
// its `item`, and whether it is `collected` is read again at each refresh. The grid's scroll view (`m_itemScrollView`)
// is the line-up's `m_collection`, a slot's icon (`m_companionIcon`) is its `m_icon`, and the detail's picture, rarity,
// name and bar (`m_detailIcon`, `m_detailRarity`, `m_detailNameText`, `m_detailRarityText`, `m_detailLevelProcessText`,
// `m_companionLevelProcess`) are its item card. Cells, detail and enhance-all state keep no flags of the enhance check
// (`canEnhance`, `m_canEnhance`, `m_availableAmount`, `m_mergeCost`, `m_isMaxLevel`, `m_hasEnhanceable`,
// `m_hasFuseable`): each asks the item as it draws.
class CompanionEquipmentManager : public LineUpManager {
public:
    CompanionEquipmentManager()
        : LineUpManager({.lineUp = LineUp::Companions(),
                         .impression = "COMPANION",
                         .tutorialStep = TutorialUIType::SummonCompanion,
                         .lockedToastPosition = 0,
                         .quiet = false,
                         .cellsRedrawAsShown = true}) {}

    // The popup opens and closes the screen itself (below), in its own order: showing and hiding the window does
    // neither. The cells made at an earlier opening are drawn again as the window shows them, before this.
    void Open() {
        // An open with no close before it would hear every event twice.
        StopListening();
        DrawSlots();
        BuildGridOnce();
        DrawTotals();
        // The equips first, then the levels and the rest.
        ListenWhileShown(CompanionController::equipCompanionEvent,
                         [this](int slotIndex, const std::string&, bool) { OnEquip(slotIndex); });
        ListenToChanges();
    }

    // As it listened: the equips, then the levels and the rest.
    void StopListening() {
        Component::StopListening(CompanionController::equipCompanionEvent);
        StopListeningWhileShown();
    }
};
REGISTER_COMPONENT(CompanionEquipmentManager);

CompanionEquipmentManager& PopupCompanion::Screen() const {
    return *m_panel->GetInChildren<CompanionEquipmentManager>();
}

// The impression, the window shown with the cells it brings back drawn again, its slide in, then the slots, the
// grid the first time, the totals and the listening.
void PopupCompanion::Open() {
    CompanionEquipmentManager& screen = Screen();
    screen.SendImpression();
    m_panel->Show();
    screen.RedrawCells();
    SlideIn();
    screen.Open();
}

// The screen stops listening, the slide stops and the window goes, and then placing ends. The window's going takes a
// detail left open with it: else it would come back at the next opening deaf to the levels it shows, as it hears them
// only from the Init of a tap.
void PopupCompanion::Close() {
    CompanionEquipmentManager& screen = Screen();
    screen.StopListening();
    PanelHost::Close();
    screen.EndEquipmentProcess();
}

// A round slot: an equipped companion shows its icon, at its own size, on its rarity's round frame.
class CompanionEquipmentSlot : public LineUpSlot {
private:
    static constexpr float BACKGROUND_SIZE = 170;

    void SizeBackground(Image& background) const override {
        background.node().SetSize({BACKGROUND_SIZE, BACKGROUND_SIZE});
    }

    const SpriteName& FrameOf(const EquippableItem& companion) const override {
        return UIConfig::Get().GetRarityCircleFrame(companion.rarity);
    }

    // The icon shows only with a companion, and the frame, which takes the background's place under one, after it.
    void ShowParts(Image& frame, Image& icon, bool shown) const override {
        icon.SetActive(shown);
        frame.SetActive(shown);
    }

    // The icon first, at its own size, and then the frame behind it.
    void ShowItem(const EquippableItem& companion, Image& frame, Image& icon) const override {
        icon.SetSprite(companion.GetIcon());
        icon.SetNativeSize();
        // The frame's box is the round frames' own 192 pixels, so it stands at its native size without being set.
        frame.SetSprite(FrameOf(companion));
    }
};
REGISTER_COMPONENT(CompanionEquipmentSlot);

}  // namespace

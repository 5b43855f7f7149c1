#include "equipment/rings/views/ring_equipment_manager.h"

#include <fmt/format.h>

#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/game_utils.h"
#include "engine/particles/particle_system.h"
#include "engine/ui/widgets.h"
#include "equipment/rings/ring_config.h"
#include "equipment/rings/ring_controller.h"
#include "equipment/rings/ring_model.h"
#include "equipment/rings/views/ring_card.h"
#include "equipment/views/sub_panel.h"
#include "services/sound_manager.h"
#include "services/tracking_manager.h"
#include "store/offers/iap_suggestion_name.h"
#include "ui/hud/resource_display.h"

REGISTER_COMPONENT(RingEquipmentManager);

namespace {

constexpr float SUB_PANEL_OPEN_SECONDS = 0.3f;
constexpr float SUB_PANEL_CLOSE_SECONDS = 0.2f;

// A button that cannot act is grey with every picture on it, the powder beside its price among them. An image greys
// itself, so the panel keeps no `m_grayMaterial` to put on them.
void SetGrey(const Image& button, bool grey) {
    for (Image* image : button.node().GetAllInChildren<Image>()) image->SetGrey(grey);
    for (Label* label : button.node().GetAllInChildren<Label>()) label->SetGreyPictures(grey);
}

}  // namespace

void RingEquipmentManager::Bind(Binder& bind) {
    OverlaidPanel::Bind(bind);
    BIND(m_selectedDisplay, m_selectedNullObject, m_itemContainer, m_itemSample, m_powderTarget, m_powderCounter);
    BIND(m_buttonDismantle, m_buttonEnhance, m_buttonEquip, m_buttonRemove, m_buttonDismantleAll);
    BIND(m_dismantlePowderBackText, m_enhanceCostText, m_ringAmountText, m_effectEnhance);
    BIND(m_dismantleWarningPanel, m_dismantleAllPanel, m_dismantleAllContainer);
    BIND(m_dismantleAllAmountText, m_dismantleAllPowderBackText, m_dismantleSelecterSample);
    BIND(m_dismantleResultPanel, m_dismantleResultText);
    BIND(m_audioEnhance, m_audioClaimPowder, m_audioEquip);
    BIND_ACTIONS(EquipOnClick, RemoveOnClick, EnhanceOnClick, DismantleOnClick, ConfirmDismantleOnClick);
    BIND_ACTIONS(DismantleAllOnClick, AutoSelectDismantleOnClick, ConfirmDismantleAll, CloseDismantleResultOnClick);
}

void RingEquipmentManager::OnCreate() {
    Listen(RingController::enhanceRingEvent, &RingEquipmentManager::OnEnhanceRing);
    Listen(RingController::dismantleRingEvent, &RingEquipmentManager::OnDismantleRing);
}

void RingEquipmentManager::OnEnable() {
    OverlaidPanel::OnEnable();
    TrackingManager::Impression("HERO_RING");
    // The counter moves only for changes that ask for it: powder that came or went quietly since it was last drawn
    // would not show.
    m_powderCounter->ChangeResource(ResourceType::Powder);

    for (const RingData& ring : RingModel::ringDatasContainer().ringDatas) {
        m_items.Add(m_itemSample, m_itemContainer->content(), ring, *this);
    }
    // The worn ring's cell selected itself as it was made. The first cell stands in only when no ring is worn. A worn
    // ring without a definition has no cell: none is selected then, or else the card would keep the ring that it last
    // showed, with buttons that act on no ring and crash.
    if (!m_selected) SelectItem(RingModel::equippedRing() ? nullptr : m_items.first());
    UpdateButtons();
}

void RingEquipmentManager::OnDisable() {
    OverlaidPanel::OnDisable();
    m_items.Clear();
    m_selectedDisplay->ClearAllOptionDisplay();
    // A dismantle-all panel hidden with this one takes its cells along, and no ring stays selected: cells go only at
    // the end of the frame, and a panel shown again before then with no ring worn would keep the going cell selected
    // in place of the first.
    m_dismantleSelecters.Clear();
    m_selected = nullptr;
}

void RingEquipmentManager::SelectItem(RingEquipmentItem* ringEquipmentItem) {
    m_selected = ringEquipmentItem;
    UpdateItemInfor();
    UpdateButtons();
    selectItemEvent.Raise(ringEquipmentItem);
}

void RingEquipmentManager::UpdateItemInfor() {
    const RingData* ring = selectedRing();
    m_selectedDisplay->SetActive(ring != nullptr);
    m_selectedNullObject->SetActive(ring == nullptr);
    if (ring) m_selectedDisplay->ShowRing(*ring);
}

bool RingEquipmentManager::IsDismantleable() const {
    return selectedRing() && selectedRing() != RingModel::equippedRing();
}

void RingEquipmentManager::UpdateButtons() {
    const auto kept = std::ssize(RingModel::ringDatasContainer().ringDatas);
    const int limit = RingModel::ringConfig->maxRingAmount;
    const char* warning = kept >= limit ? "<color=#FF2B00>" : "";
    m_ringAmountText->SetText(warning + fmt::format("{0}<color=#FFFFFF>/{1}", kept, limit));

    const RingData* ring = selectedRing();
    // Dismantle all follows the grid before the stop for no selection too: an empty grid selects none, and the button
    // would otherwise stay on from the last ring and open an empty panel.
    if (!ring) return UpdateDismantleAllButton();
    SetGrey(*m_buttonDismantle, !IsDismantleable());
    m_dismantlePowderBackText->SetText(
        fmt::format("{0}+{1}", "<sprite name=\"icon_powder\">", ring->GetDismantlePowder()));

    const RingEnhanceCheck check = ring->CheckEnhanceable();
    SetGrey(*m_buttonEnhance, !check.canEnhance);
    m_enhanceCostText->SetText(!check.canEnhance && check.isMax ? "-" : GameUtils::DoubleToString(check.cost));

    const bool worn = ring == RingModel::equippedRing();
    m_buttonEquip->SetActive(!worn);
    m_buttonRemove->SetActive(worn);
    UpdateDismantleAllButton();
}

void RingEquipmentManager::UpdateDismantleAllButton() {
    // Asked by id rather than by the count of cells: a damaged save's second record under the worn ring's id would
    // otherwise offer itself alone, and dismantling it by that id would take the worn ring.
    m_buttonDismantleAll->SetActive(
        std::ranges::any_of(m_items, [](const auto& cell) { return cell->dataID() != RingModel::equippedRingID(); }));
}

void RingEquipmentManager::OpenSubPanel(SubPanel& panel) {
    panel.Open();
    // The window starts from scale 0 before its running tweens stop and it springs to full size.
    Node& window = panel.window();
    window.SetScale(0);
    Tween::Kill(window);
    Tween::Scale(window, 1, SUB_PANEL_OPEN_SECONDS).Ease(Ease::OutBack);
}

void RingEquipmentManager::EquipOnClick() {
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    SoundManager::PlaySound(m_audioEquip);
    RingController::EquipRing(m_selected->dataID(), true);
}

void RingEquipmentManager::RemoveOnClick() {
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    RingController::EquipRing(m_selected->dataID(), false);
}

void RingEquipmentManager::EnhanceOnClick() {
    const RingEnhanceCheck check = selectedRing()->CheckEnhanceable();
    if (!check.canEnhance) {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK_DISABLE);
        GameController::SuggestIAP(IAPSuggestionName::PRODUCT_RING_ESSENCE);
        return;
    }
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    SoundManager::PlaySound(m_audioEnhance);
    RingController::EnhanceRing(m_selected->dataID(), check.cost);
}

void RingEquipmentManager::OnEnhanceRing(const std::string&) {
    UpdateItemInfor();
    m_effectEnhance->Restart();
}

void RingEquipmentManager::DismantleOnClick() {
    SoundManager::PlaySound(IsDismantleable() ? GameConstant::AUDIO_CLICK : GameConstant::AUDIO_CLICK_DISABLE);
    if (!IsDismantleable()) return;
    OpenSubPanel(*m_dismantleWarningPanel);
}

void RingEquipmentManager::ConfirmDismantleOnClick(bool isOK) {
    // A sub-panel's closing mark is its shrink, so it is set as the window closes, after the sound.
    SoundManager::PlaySound(isOK ? GameConstant::AUDIO_CLICK : GameConstant::AUDIO_UI_CLOSE);
    // The id is taken now: the back key may close the panel while the window shrinks, and reading the selection that
    // went with it would crash.
    m_dismantleWarningPanel->Close(SUB_PANEL_CLOSE_SECONDS, [this, isOK, ringDataID = m_selected->dataID()] {
        if (isOK) Dismantle({ringDataID}, RingModel::GetPowderOf({ringDataID}));
    });
}

void RingEquipmentManager::DismantleAllOnClick() {
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    m_dismantleSelecters.Clear();
    m_selectedDismantles.clear();
    OpenSubPanel(*m_dismantleAllPanel);
    for (const RingData& ring : RingModel::ringDatasContainer().ringDatas) {
        if (&ring == RingModel::equippedRing()) continue;
        m_dismantleSelecters.Add(m_dismantleSelecterSample, m_dismantleAllContainer->content(), ring, *this);
    }
    // The last cells went as the panel began to close, and the emptied list sprang most of the way back meanwhile: it
    // would open a few points short of its top.
    m_dismantleAllContainer->content().SetAnchoredPosition({0, 0});
    UpdateDismantleTotal();
}

void RingEquipmentManager::SelectDismantleSelecter(const RingDismantleSelecter& selecter, bool choose) {
    if (!choose) {
        std::erase(m_selectedDismantles, selecter.dataID());
    } else if (std::ranges::count(m_selectedDismantles, selecter.dataID()) == 0) {
        m_selectedDismantles.push_back(selecter.dataID());
    }
    UpdateDismantleTotal();
}

void RingEquipmentManager::UpdateDismantleTotal() {
    m_totalPowderBack = RingModel::GetPowderOf(m_selectedDismantles);
    m_dismantleAllPowderBackText->SetText(GameUtils::DoubleToString(m_totalPowderBack));
    GameUtils::SetIntLocalVariable(*m_dismantleAllAmountText, "amount", static_cast<int>(m_selectedDismantles.size()));
}

void RingEquipmentManager::AutoSelectDismantleOnClick() {
    SoundManager::PlaySound(m_dismantleSelecters.empty() ? GameConstant::AUDIO_CLICK_DISABLE
                                                         : GameConstant::AUDIO_CLICK);
    for (const auto& selecter : m_dismantleSelecters) selecter->Select(RingModel::IsOutclassed(selecter->dataID()));
}

void RingEquipmentManager::ConfirmDismantleAll(bool isOK) {
    const bool refused = isOK && m_selectedDismantles.empty();
    SoundManager::PlaySound(refused ? GameConstant::AUDIO_CLICK_DISABLE : GameConstant::AUDIO_CLICK);
    if (!refused) CloseDismantleAll(isOK);
}

void RingEquipmentManager::CloseDismantleAll(bool dismantle) {
    // As for the warning, the closing mark is the shrink itself, so it is set as the window closes, after its cells go.
    m_dismantleSelecters.Clear();
    m_dismantleAllPanel->Close(SUB_PANEL_CLOSE_SECONDS,
                               [this, dismantle, ringDataIDs = m_selectedDismantles, powder = m_totalPowderBack] {
                                   if (dismantle) Dismantle(ringDataIDs, powder);
                               });
}

void RingEquipmentManager::Dismantle(const std::vector<std::string>& ringDataIDs, double powderBack) {
    for (const std::string& ringDataID : ringDataIDs) RingController::DismantleRing(ringDataID);
    m_totalPowderBack = powderBack;
    // The back key may have closed the panel since the player confirmed: its result would sound with no panel to
    // show it on.
    if (!activeAndEnabled()) return;
    ShowDismantleResult(m_totalPowderBack);
    SelectItem(nullptr);
}

void RingEquipmentManager::OnDismantleRing(const std::string& ringDataID) {
    m_items.Remove(ringDataID);
}

void RingEquipmentManager::ShowDismantleResult(double value) {
    SoundManager::PlaySound(m_audioClaimPowder);
    OpenSubPanel(*m_dismantleResultPanel);
    m_dismantleResultText->SetText("x" + GameUtils::DoubleToString(value));
}

void RingEquipmentManager::CloseDismantleResultOnClick() {
    // As for the warning, the closing mark is the shrink itself, set as the window closes, after the sound.
    SoundManager::PlaySound(GameConstant::AUDIO_UI_CLOSE);
    m_dismantleResultPanel->Close(SUB_PANEL_CLOSE_SECONDS, [this] {
        // The powder was credited with each ring; this only shows it arriving.
        GameController::UpdateResourceUI(ResourceType::Powder, m_dismantleAllPanel->window().position(),
                                         m_powderTarget->position(), m_totalPowderBack, {},
                                         CurrencyEffectPosition::Zone2);
        GameController::UpdateResource(ResourceType::Powder, 0, true);
    });
}

void RingEquipmentManager::OnAndroidBack() {
    if (m_dismantleWarningPanel->isOpen()) {
        m_dismantleWarningPanel->Close(SUB_PANEL_CLOSE_SECONDS);
    } else if (m_dismantleAllPanel->isOpen()) {
        CloseDismantleAll(false);
    } else if (m_dismantleResultPanel->isOpen()) {
        // No icons fly, but the counters still take the powder: otherwise they would show the old balance.
        m_dismantleResultPanel->Close(SUB_PANEL_CLOSE_SECONDS,
                                      [] { GameController::TweenResourceDisplay(ResourceType::Powder); });
    } else {
        ClosePanel();
    }
}

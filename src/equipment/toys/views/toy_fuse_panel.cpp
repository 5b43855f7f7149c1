#include "equipment/toys/views/toy_fuse_panel.h"

#include "core/game_constant.h"
#include "engine/ui/widgets.h"
#include "equipment/toys/toy_config.h"
#include "equipment/toys/toy_controller.h"
#include "equipment/toys/toy_model.h"
#include "equipment/toys/views/fuse_sockets.h"
#include "equipment/toys/views/toy_card.h"
#include "equipment/toys/views/toy_fuse_preview.h"
#include "services/sound_manager.h"

REGISTER_COMPONENT(ToyFusePanel);

namespace {

constexpr float OPEN_SECONDS = 0.3f;
constexpr float SLIDE_SECONDS = 0.25f;
constexpr Vec2 TWO_SLOTS_SIZE{362, 186};
constexpr Vec2 ONE_SLOT_SIZE{186, 186};
// The toy's information panel shrinks shut faster than the screens do.
constexpr float INFO_CLOSE_SECONDS = 0.2f;

}  // namespace

void ToyFusePanel::Bind(Binder& bind) {
    StackedSubPanel::Bind(bind);
    BIND(m_targetDisplay, m_materialSlots, m_plus, m_materialContainer, m_displayPositions1, m_displayPositions2);
    BIND(m_preview, m_buttonFuse, m_itemSample, m_itemContainer, m_infoPanel, m_infoCard, m_fuseAllPanel);
    BIND_ACTIONS(ConfirmSelectToyOnClick, CancelSelectToyOnClick, FuseOnClick, FuseAllOnClick);
}

void ToyFusePanel::OnCreate() {
    m_infoHeroColor = heroLabel().color();
}

Label& ToyFusePanel::heroLabel() const {
    return *m_infoCard->node().Find("grade/hero")->Get<Label>();
}

void ToyFusePanel::OnEnable() {
    StackedSubPanel::OnEnable();
    HideMaterialSlots();
    // The window grows from where it was left: shrunk by its last closing, or at rest when it has not closed yet.
    Tween::Kill(window());
    Tween::Scale(window(), 1, OPEN_SECONDS).Ease(Ease::OutBack);
    for (const ToyHandle& toy : ToyModel::toyDataContainer().toyDatas) {
        m_items.Add(m_itemSample, m_itemContainer->content(), toy, *this);
    }
    // Starts from no target rather than from what the last opening left, so that the two frames before the first
    // target show neither the plus sign nor a preview of a toy that may have been spent since.
    OnSelectFuseTargetToy(nullptr);
    // Heard until the panel's closing lets go of them, last of its steps.
    Listen(ToyController::selectFuseTargetToyEvent, &ToyFusePanel::OnSelectFuseTargetToy);
    Listen(ToyController::fuseToyEvent, &ToyFusePanel::OnFuseToy);
    StartRoutine(SelectFirstTarget());
}

void ToyFusePanel::OnDisable() {
    StackedSubPanel::OnDisable();
    m_items.Clear();
    StopAllRoutines();
    // The target is let go with the chosen toy, so the panel holds on to no toy that a fuse may spend.
    m_target = m_selectedToyData = nullptr;
    StopListening(ToyController::selectFuseTargetToyEvent);
    StopListening(ToyController::fuseToyEvent);
}

Routine ToyFusePanel::SelectFirstTarget() {
    co_await Frames(2);
    ToyController::SelectTargetFuseToy(m_selectedToyData);
}

void ToyFusePanel::OnSelectFuseTargetToy(const ToyHandle& target) {
    m_target = target;
    if (target) {
        ShowMaterialSlots(target->GetToy()->fuseCost == 2);
    } else {
        SlideTargetTo(0);
        m_plus->Hide();
        // The slots fade together, so the first one's fade ending hides them all.
        m_materialSlots.at(0)->Fade(false, [this] { HideMaterialSlots(); });
        for (std::size_t i = 1; i < m_materialSlots.size(); ++i) m_materialSlots[i]->Fade(false);
        // The slots that were full no longer count without a target: the Fuse button greys at once. Else it would stay
        // lit, and a tap on it would fuse a target that is not there.
        CheckFullMaterialSlot();
    }
    m_preview->UpdateTargetToy(target.get());
}

void ToyFusePanel::ShowMaterialSlots(bool two) {
    const std::vector<float>& x = two ? m_displayPositions1 : m_displayPositions2;
    const float y = m_plus->anchoredPosition().y;
    SlideTargetTo(x.at(0));
    m_plus->Show();
    m_plus->SetAnchoredPosition({x.at(1), y});
    m_materialContainer->SetAnchoredPosition({x.at(2), y});
    m_materialContainer->SetSize(two ? TWO_SLOTS_SIZE : ONE_SLOT_SIZE);

    m_materialSlots.at(0)->Show();
    m_materialSlots.at(1)->SetActive(two);
    for (const auto& slot : m_materialSlots) {
        ToyController::SelectMaterialToy(nullptr, slot.get());
        slot->Fade(true);
    }
}

void ToyFusePanel::HideMaterialSlots() {
    for (const auto& slot : m_materialSlots) slot->Hide();
}

void ToyFusePanel::SlideTargetTo(float x) {
    Tween::AnchorPosX(m_targetDisplay, x, SLIDE_SECONDS);
}

FuseMaterialToy* ToyFusePanel::FindEmptySlot() const {
    for (const auto& slot : m_materialSlots) {
        if (slot->node().active() && !slot->currentToyData()) return slot.get();
    }
    return nullptr;
}

void ToyFusePanel::CheckFullMaterialSlot() {
    // Without a target the slots are hidden, and none being empty must not mask the grid nor offer a fuse.
    m_isFullMaterial = m_target && !FindEmptySlot();
    m_buttonFuse->SetGrey(!m_isFullMaterial);
    if (m_isFullMaterial) ToyController::EnoughFuseMaterial();
}

void ToyFusePanel::SelectToy(const ToyHandle& toy) {
    m_selectedToyData = toy;
    if (!toy) return;
    m_infoPanel->Open();
    m_infoPanel->SpringFromOpenScale(0);
    m_infoCard->ShowToy(*toy);
    // Here the card shows what the choice needs: neither the level nor the lock, and its tied hero in the card's own
    // colour, whether or not that is the current hero.
    for (const char* mark : {"picture/level", "picture/lock"}) m_infoCard->node().Find(mark)->SetActive(false);
    heroLabel().SetColor(m_infoHeroColor);
    m_infoCard->UpdateBuffDisplay(*toy);
}

void ToyFusePanel::ConfirmSelectToyOnClick() {
    // The buttons still take taps while the panel shrinks; a second Confirm would put the same toy in a second slot.
    if (!m_infoPanel->isOpen()) return;
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    if (m_targetDisplay->currentToyData()) {
        if (FuseMaterialToy* slot = FindEmptySlot()) ToyController::SelectMaterialToy(m_selectedToyData, slot);
    } else {
        ToyController::SelectTargetFuseToy(m_selectedToyData);
    }
    m_infoPanel->Close(INFO_CLOSE_SECONDS);
}

void ToyFusePanel::CancelSelectToyOnClick() {
    // As with Confirm: a second Cancel while the panel shrinks would only play the closing sound again.
    if (!m_infoPanel->isOpen()) return;
    SoundManager::PlaySound(GameConstant::AUDIO_UI_CLOSE);
    // The shrink also stops the panel's tweens, which changes nothing seen: a grow still running began earlier, and
    // the shrink sets the scale after it in every frame.
    m_infoPanel->Close(INFO_CLOSE_SECONDS);
}

void ToyFusePanel::FuseOnClick() {
    // While the panel closes after a fuse, its slots still hold the toys that were spent: a second tap would fuse the
    // target once more and take nothing for it, as spent toys are no longer kept.
    if (!m_isFullMaterial || !isOpen()) return;
    std::vector<ToyHandle> materials;
    for (const auto& slot : m_materialSlots) {
        if (slot->node().active()) materials.push_back(slot->currentToyData());
    }
    // The fuse gives the result the preview shows: a second draw would hand over another toy than the one promised.
    ToyController::FuseToy({m_target}, std::move(materials), m_preview->drawnResult());
}

void ToyFusePanel::FuseAllOnClick() {
    m_fuseAllPanel->Open();
}

void ToyFusePanel::OnAndroidBack() {
    // The information panel is shown until it has shrunk away, and while it shrinks the key is its, not the panel's.
    m_infoPanel->node().active() ? m_infoPanel->Close(INFO_CLOSE_SECONDS) : CloseOnClick();
}

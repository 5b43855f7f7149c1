/*
 * Shows the toys picked for a fuse and lets a tap put one back. A tap does not empty the socket
 * directly: it asks ToyController to select null, and the socket changes when the event it listens
 * to brings that null to Hold. Disabling a socket empties it through Hold alone, without asking
 * the controller.
 */
#include "equipment/toys/views/fuse_sockets.h"

#include "engine/render/canvas.h"
#include "engine/tween/tween.h"
#include "engine/ui/widgets.h"
#include "equipment/toys/toy_config.h"
#include "equipment/toys/toy_controller.h"
#include "equipment/toys/views/toy_fuse_panel.h"
#include "equipment/views/item_look.h"
#include "ui/ui_config.h"

REGISTER_COMPONENT(FuseSelectedToy);
REGISTER_COMPONENT(FuseMaterialToy);

namespace {

constexpr float FADE_SECONDS = 0.2f;

}  // namespace

void FuseSocket::Bind(Binder& bind) {
    BIND(m_filled, m_frame, m_icon, m_level);
}

void FuseSocket::Hold(const ToyHandle& toy) {
    m_currentToyData = toy;
    m_filled->SetActive(toy != nullptr);
    // An empty socket only has m_filled switched off; frame, icon and level keep the last toy's
    // values until another toy overwrites them.
    if (!toy) return;
    m_frame->SetSprite(UIConfig::Get().GetRarityCircleFrame(toy->GetToy()->rarity));
    m_icon->SetSprite(toy->GetToy()->itemIcon);
    m_icon->SetNativeSize();
    ItemLook::ShowLevel(toy->toyEnhanceLevel, *m_level);
}

void FuseSelectedToy::Bind(Binder& bind) {
    FuseSocket::Bind(bind);
    BIND_ACTIONS(OnClick);
}

void FuseSelectedToy::OnEnable() {
    ListenWhileEnabled(ToyController::selectFuseTargetToyEvent, &FuseSelectedToy::Hold);
}

void FuseSelectedToy::OnClick() {
    if (currentToyData()) ToyController::SelectTargetFuseToy(nullptr);
}

void FuseMaterialToy::Bind(Binder& bind) {
    FuseSocket::Bind(bind);
    BIND(m_group);
    BIND_ACTIONS(OnClick);
}

void FuseMaterialToy::OnEnable() {
    // Shown again, a slot starts clear: else one hidden mid-fade, or shown for the first time at the layout's full
    // alpha, would pop into view at once instead of fading in.
    m_group->SetAlpha(0);
    ListenWhileEnabled(ToyController::selectMaterialToyEvent, &FuseMaterialToy::OnSelectMaterialToy);
}

void FuseMaterialToy::OnSelectMaterialToy(const ToyHandle& toy, FuseMaterialToy* slot) {
    if (slot != this) return;
    Hold(toy);
    // Runs after Hold so that the panel finds the slot's new content, and for an emptied slot as
    // well as a filled one.
    node().GetInParents<ToyFusePanel>()->CheckFullMaterialSlot();
}

void FuseMaterialToy::OnClick() {
    if (currentToyData()) ToyController::SelectMaterialToy(nullptr, this);
}

void FuseMaterialToy::Fade(bool fadeIn, std::function<void()> callback) {
    // An inactive slot drops the callback along with the fade, so a step that must happen cannot
    // rely on it.
    if (!node().activeInScene()) return;
    StopAllRoutines();
    Tween::Kill(*m_group);
    Tween::Fade(m_group, fadeIn ? 1 : 0, FADE_SECONDS);
    if (callback) After(FADE_SECONDS, std::move(callback));
}

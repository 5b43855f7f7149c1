#include "equipment/toys/views/toy_fuse_all.h"

#include <algorithm>

#include "core/game_constant.h"
#include "engine/tween/tween.h"
#include "engine/ui/widgets.h"
#include "equipment/toys/toy_config.h"
#include "equipment/toys/toy_controller.h"
#include "equipment/toys/toy_fuse_plan.h"
#include "equipment/toys/toy_model.h"
#include "equipment/toys/views/toy_look.h"
#include "services/sound_manager.h"

REGISTER_COMPONENT(ToyFuseAll);
REGISTER_COMPONENT(ToyFuseAllSelecter);

namespace {

constexpr float WARNING_SECONDS = 0.3f;

}  // namespace

void ToyFuseAll::Bind(Binder& bind) {
    StackedSubPanel::Bind(bind);
    BIND(m_warning);
    BIND_ACTIONS(FuseAllOnClick, ConfirmFuseAllOnClick, CancelOnClick);
}

void ToyFuseAll::OnEnable() {
    StackedSubPanel::OnEnable();
    m_selecteds.clear();
    SpringFromOpenScale(0);
    // Heard until the panel's closing lets go of them, once it has left the back stack.
    Listen(ToyController::selectFuseAllToyEvent, &ToyFuseAll::OnSelectFuseAll);
    Listen(ToyController::fuseToyEvent, &ToyFuseAll::OnFuseToy);
}

void ToyFuseAll::OnDisable() {
    StackedSubPanel::OnDisable();
    StopListening(ToyController::selectFuseAllToyEvent);
    StopListening(ToyController::fuseToyEvent);
}

void ToyFuseAll::OnSelectFuseAll(ItemRarity rarity, bool ticked) {
    if (!ticked) {
        std::erase(m_selecteds, rarity);
    } else if (std::ranges::count(m_selecteds, rarity) == 0) {
        m_selecteds.push_back(rarity);
    }
}

void ToyFuseAll::FuseAllOnClick() {
    SoundManager::PlaySound(m_selecteds.empty() ? GameConstant::AUDIO_CLICK_DISABLE : GameConstant::AUDIO_CLICK);
    if (m_selecteds.empty()) return;
    // Shown, then grown from nothing: a warning still shrinking is shut first by the opening, so no tween of
    // its window is left to stop.
    m_warning->Open();
    m_warning->window().SetScale(0);
    Tween::Scale(m_warning->window(), 1, WARNING_SECONDS).Ease(Ease::OutBack);
}

void ToyFuseAll::ConfirmFuseAllOnClick(bool isOK) {
    // The warning's buttons still take taps while it shrinks; a second OK would fuse all once more.
    if (!m_warning->isOpen()) return;
    SoundManager::PlaySound(isOK ? GameConstant::AUDIO_CLICK : GameConstant::AUDIO_UI_CLOSE);
    // The shrink also stops the warning's tweens, which changes nothing seen: a grow still running began earlier, and
    // the shrink sets the scale after it in every frame.
    m_warning->Close(0.3f);
    if (isOK) FuseAll();
}

void ToyFuseAll::FuseAll() {
    if (m_selecteds.empty()) return;
    const ToyFusePlan plan = ToyFusePlan::ForAll(m_selecteds);
    if (plan.empty()) return;
    ToyModel::lastToyFusedRarity = plan.fusedToys.front()->GetToy()->rarity;
    ToyController::FuseToy(plan.fusedToys, plan.materials);
    m_selecteds.clear();
}

void ToyFuseAll::OnAndroidBack() {
    // The warning is shown until it has shrunk away, and while it shrinks the key is its, not the panel's.
    m_warning->node().active() ? m_warning->Close(0.3f) : CancelOnClick();
}

void ToyFuseAllSelecter::Bind(Binder& bind) {
    BIND(m_rarity, m_frame, m_frameSprites, m_tick, m_text);
    BIND_ACTIONS(OnClick);
}

void ToyFuseAllSelecter::OnEnable() {
    ToyLook::SetRarityVariables(m_rarity, *m_text);
    const std::vector<ToyHandle> free = ToyFusePlan::FreeToys(m_rarity);
    // With no free toy there is no first one to read the cost from: reading it would go through nothing.
    m_canClick = !free.empty() && std::ssize(free) >= free.front()->GetToy()->fuseCost + 1;
    m_selected = false;
    UpdateLook();
}

void ToyFuseAllSelecter::UpdateLook() {
    if (m_canClick) {
        m_frame->SetSprite(m_frameSprites.at(m_selected ? 2 : 1));
        m_tick->SetActive(m_selected);
    } else {
        m_tick->SetActive(false);
        m_frame->SetSprite(m_frameSprites.at(0));
    }
}

void ToyFuseAllSelecter::OnClick() {
    if (!m_canClick) {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK_DISABLE);
        return;
    }
    m_selected = !m_selected;
    UpdateLook();
    ToyController::SelectFuseAllRarity(m_rarity, m_selected);
}

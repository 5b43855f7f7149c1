#include "ui/popups/second_zone_manager.h"

#include <algorithm>

#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/main_model.h"
#include "core/scene/ui_stack_manager.h"
#include "engine/base/log.h"
#include "ui/popups/pop.h"

REGISTER_COMPONENT(SecondZoneManager);

namespace {

constexpr float POP_SECONDS = 0.25f;
constexpr float OPENING_SCALE = 0.7f;

Ref<Node> PanelOf(const Node& instance) {
    return instance.FindDescendant("panel");
}

}  // namespace

void SecondZoneManager::Bind(Binder& bind) {
    BIND(m_mask, m_templates);
}

void SecondZoneManager::OnCreate() {
    // A scene that was reloaded under an open popup must not inherit its flag.
    MainModel::hasSecondZonePopupDisplayed = false;
    Listen(GameController::openSecondZonePopupEvent, &SecondZoneManager::OnOpenPopup);
    Listen(GameController::closeSecondZonePopupEvent, &SecondZoneManager::ClosePopup);
}

void SecondZoneManager::OnOpenPopup(SecondZonePopupType type, bool playAnim) {
    // A type that has no layout opens nothing, where it would hold the queue and dim the screen for good.
    if (!FindTemplate(type)) {
        Log::Info("SecondZoneManager - There is no popup for {}", NameOf(type));
        return;
    }
    // A popup that was destroyed behind the manager's back must not hold up the others.
    if (m_current && m_current->phase == Phase::Open && !m_current->instance) FinishClosing();

    m_mask->Show();
    if (m_current) {
        m_queue.push_back(type);
    } else {
        OpenPopup(type, playAnim);
    }
}

void SecondZoneManager::OpenPopup(SecondZonePopupType type, bool playAnim) {
    if (!MainModel::hasPopupDisplayed()) GameController::AdjustBattleVolume(GameConstant::BATTLE_VOLUME_LOWER);
    MainModel::hasSecondZonePopupDisplayed = true;
    m_current = Showing{type, Phase::Loading, {}};
    StartRoutine(IOpen(type, playAnim));
}

Routine SecondZoneManager::IOpen(SecondZonePopupType type, bool playAnim) {
    // Reading a layout for the first time takes a moment, so the mask gets a frame in which to answer the tap.
    if (!std::exchange(FindTemplate(type)->loaded, true)) co_await NextFrame();

    const Ref<Node> instance = FindTemplate(type)->layout.Instantiate(node());
    UIStackManager::AddPopup(instance);
    m_current = Showing{type, Phase::Open, instance};

    if (!playAnim) co_return;
    Pop::In(*instance, *PanelOf(*instance), POP_SECONDS, OPENING_SCALE).OnComplete(instance, [instance] {
        instance->SendMessage("OnOpenComplete");
    });
}

void SecondZoneManager::ClosePopup(SecondZonePopupType type, bool anim) {
    if (!m_current || m_current->type != type || m_current->phase != Phase::Open) return;
    m_current->phase = Phase::Closing;

    const Ref<Node> instance = m_current->instance;
    UIStackManager::RemovePopup(instance);
    if (!instance || !anim) return FinishClosing();

    Pop::SetTakesInput(*instance, false);
    const Ref<Node> panel = PanelOf(*instance);
    Tween::Kill(panel);
    panel->SetScale(1);
    Tween::Sequence(this).Append(Tween::Scale(panel, 0, POP_SECONDS).Ease(Ease::InBack)).OnComplete(this, [this] {
        FinishClosing();
    });
}

void SecondZoneManager::FinishClosing() {
    if (const Ref<Node> instance = m_current->instance) {
        instance->Hide();
        instance->Destroy();
    }
    m_current.reset();

    if (!m_queue.empty()) {
        const SecondZonePopupType next = m_queue.front();
        m_queue.pop_front();
        return OpenPopup(next, true);
    }
    m_mask->Hide();
    MainModel::hasSecondZonePopupDisplayed = false;
    if (!MainModel::hasPopupDisplayed()) GameController::AdjustBattleVolume(GameConstant::BATTLE_VOLUME_DEFAULT);
}

SecondZoneManager::PopupTemplate* SecondZoneManager::FindTemplate(SecondZonePopupType type) {
    const auto found = std::ranges::find(m_templates, type, &PopupTemplate::type);
    return found == m_templates.end() ? nullptr : &*found;
}

/*
 * Lets the player choose how many pickaxe tickets to spend at once and hands that number to
 * CastleController. Opening takes the ticket count once and selects all of it. The arrows, their
 * held repeat and the min and max buttons then move the selection within that count, and each
 * change passes through Refresh, which sets the text, the arrows and whether a flip may start.
 */
#include "castle/cards/views/card_quick_flipping.h"

#include <fmt/format.h>
#include <algorithm>

#include "castle/cards/castle_controller.h"
#include "castle/cards/castle_model.h"
#include "core/game_constant.h"
#include "core/scene/ui_stack_manager.h"
#include "engine/tween/tween.h"
#include "engine/ui/widgets.h"
#include "services/sound_manager.h"

REGISTER_COMPONENT(CardQuickFlipping);

namespace {
constexpr float POP_SECONDS = 0.15f;
}

void CardQuickFlipping::Bind(Binder& bind) {
    BIND(m_textCardNumber, m_textSelectedCardNumber, m_blockInput, m_buttonUp, m_buttonDown, m_buttonQuickFlipping);
    BIND(m_window);
    BIND_ACTIONS(OnPointerRightOnClick, OnPointerLeftOnClick, OnPointerExit, ButtonUpOnClick, ButtonDownOnClick,
                 ButtonMaxOnClick, ButtonMinOnClick, ButtonQuickFlippingOnClick, CloseOnClick, OnAndroidBack);
}

void CardQuickFlipping::OnEnable() {
    m_closing = false;
    UIStackManager::AddPopup(node());
    m_blockInput->Show();
    // Read once per opening: the selection is bounded by this copy, so a ticket gained while the
    // panel is open is not offered until it is enabled again.
    m_currentCardTickets = CastleModel::GetCardTicket(FlipCardMode::Pickaxe);
    m_selectedTicketNumber = m_currentCardTickets;
    m_textCardNumber->SetText(fmt::format("x{}", m_currentCardTickets));
    Refresh();
}

void CardQuickFlipping::OnDisable() {
    UIStackManager::RemovePopup(node());
}

void CardQuickFlipping::Refresh() {
    m_textSelectedCardNumber->SetText(fmt::format("{}/{}", m_selectedTicketNumber, m_currentCardTickets));
    if (m_selectedTicketNumber > 0) {
        m_buttonDown->node().SetActive(true);
        const bool atTop = m_selectedTicketNumber == m_currentCardTickets;
        m_buttonUp->node().SetActive(!atTop);
        // At either end the held repeat stops here; otherwise it would go on playing the click
        // while the clamp in Step kept the number still. From 19 of 20, one step up reaches 20,
        // hides the up arrow and ends the repeat.
        if (atTop) StopAuto();
        m_buttonQuickFlipping->image()->SetGrey(false);
        m_canFlip = true;
    } else {
        StopAuto();
        m_buttonUp->node().SetActive(true);
        m_buttonDown->node().SetActive(false);
        // The engine greys an image of itself, so the panel keeps no grey material (`m_grayMaterial`).
        m_buttonQuickFlipping->image()->SetGrey(true);
        m_canFlip = false;
    }
}

void CardQuickFlipping::Step(int direction) {
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    m_selectedTicketNumber = std::clamp(m_selectedTicketNumber + direction, 0, m_currentCardTickets);
    Refresh();
}

void CardQuickFlipping::StartAuto(int direction) {
    // A second press before the pointer left an arrow would run two repeats at once, each stepping the selection.
    StopAuto();
    // The lambda captures nothing and takes its values as parameters, which the coroutine keeps
    // across each wait; captures would die with the temporary lambda.
    m_autoButton = StartRoutine([](Ref<CardQuickFlipping> self, int direction) -> Routine {
        while (self) {
            self->Step(direction);
            co_await Seconds(M_AUTO_DURATION);
        }
    }(this, direction));
}

void CardQuickFlipping::StopAuto() {
    m_autoButton.Stop();
}

void CardQuickFlipping::OnPointerRightOnClick() {
    StartAuto(+1);
}

void CardQuickFlipping::OnPointerLeftOnClick() {
    StartAuto(-1);
}

void CardQuickFlipping::OnPointerExit() {
    StopAuto();
}

void CardQuickFlipping::ButtonUpOnClick() {
    Step(+1);
}

void CardQuickFlipping::ButtonDownOnClick() {
    Step(-1);
}

void CardQuickFlipping::ButtonMaxOnClick() {
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    m_selectedTicketNumber = m_currentCardTickets;
    Refresh();
}

void CardQuickFlipping::ButtonMinOnClick() {
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    m_selectedTicketNumber = 0;
    Refresh();
}

void CardQuickFlipping::ButtonQuickFlippingOnClick() {
    // A second tap while the panel shrinks would start a second run and spend the pickaxes twice.
    if (!m_canFlip || m_closing) return;
    // m_canFlip holds only for a selection above 0, so the amount is at least 1. Closing comes
    // before the event, so m_closing already refuses another tap while the listeners run.
    const int amount = m_selectedTicketNumber;
    CloseOnClick();
    CastleController::QuickFlippingCard(amount);
}

void CardQuickFlipping::CloseOnClick() {
    m_closing = true;
    SoundManager::PlaySound(GameConstant::AUDIO_UI_CLOSE);
    m_blockInput->Hide();
    // An opening still running would fight the shrink and, ending after it, leave the hidden panel at full size.
    Tween::Kill(*m_window);
    // The node is hidden only once the shrink has ended, or the animation would not be seen.
    // m_closing stays set until OnEnable clears it.
    Tween::Scale(*m_window, 0, POP_SECONDS).Ease(Ease::InBack).OnComplete(this, [this] { node().Hide(); });
}

void CardQuickFlipping::OnAndroidBack() {
    CloseOnClick();
}

#pragma once

#include "engine/scene/component.h"

class Button;
class Label;

// For VIP members: choose how many pickaxes to spend, and flip that many cards in passes of the whole board.
class CardQuickFlipping : public Component {
public:
    void Bind(Binder& bind) override;
    void OnEnable() override;
    void OnDisable() override;

    void OnPointerRightOnClick();
    void OnPointerLeftOnClick();
    void OnPointerExit();
    void ButtonUpOnClick();
    void ButtonDownOnClick();
    void ButtonMaxOnClick();
    void ButtonMinOnClick();
    void ButtonQuickFlippingOnClick();
    void CloseOnClick();
    void OnAndroidBack();

    static constexpr float M_AUTO_DURATION = 0.075f;

private:
    void Refresh();
    void Step(int direction);
    void StartAuto(int direction);
    void StopAuto();

    Ref<Label> m_textCardNumber;
    Ref<Label> m_textSelectedCardNumber;
    Ref<Node> m_blockInput;
    Ref<Button> m_buttonUp;
    Ref<Button> m_buttonDown;
    Ref<Button> m_buttonQuickFlipping;
    // The window, which grows and shrinks in place of the whole panel: the panel's dim is its input blocker, and grown
    // with it from nothing, it would leave the board around the window open to taps while it opened.
    Ref<Node> m_window;
    int m_selectedTicketNumber = 0;
    int m_currentCardTickets = 0;
    bool m_canFlip = false;
    bool m_closing = false;
    RoutineHandle m_autoButton;
};

#pragma once

#include <string>

#include "castle/cards/card_config.h"
#include "engine/scene/binder.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

class Image;
class Label;
class PopupCastleCard;

// One face-down card of the board. What it holds is drawn only when it turns; it pays at once and then leaves its
// row, burning away when it held nothing.
class CardSelecter : public Component {
public:
    void Bind(Binder& bind) override;
    void OnDestroy() override;

    void SetBoard(PopupCastleCard& board);
    int row() const;
    int column() const;
    void ShowAim(bool show);
    // Turns the card and pays what it draws.
    void FlipCard();

    // Pointer events of the card.
    void EventEnterCard();
    void EventExitCard();
    void EnterOnClick();

private:
    void UpdateReward();
    void Pay(CardType kind, int value);
    void SpawnFlyText(const std::string& text, Color color, float fontSize, bool subText);
    void Leave();
    void Burn();

    Ref<PopupCastleCard> m_board;
    Ref<Image> m_imageBG;
    Ref<Image> m_fontSprite;
    Ref<Image> m_iconItem;
    Ref<Node> m_frameChoose;
    Template m_rewardValueFly;
    Template m_effectBurn;
    Ref<Node> m_cardContainer;
    std::string m_audioCardFlipFail;

    int m_valueReward = 0;
    const CardInfo* m_cardInfo = nullptr;
    Tween m_turn;
    Tween m_flash;
};

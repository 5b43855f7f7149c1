#pragma once

#include <optional>
#include <string>

#include "castle/cards/card_config.h"
#include "castle/cards/castle_controller.h"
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

    // Pointer events of the card.
    void EventEnterCard();
    void EventExitCard();
    // The pointer let go over the board: every card under it now takes the tap, wherever the press began.
    void ReleaseOnCard();
    void EnterOnClick();
    // Turns the card and pays what it draws.
    void FlipCard();

    // The chest's redraws before it gives up on a collected weapon.
    static constexpr int M_LIMIT_RANDOM_COLLECTION_ITEM_CHEST = 1000;

private:
    void UpdateReward();
    void ShowReward();
    void Effect(const CastleController::ResourceAmounts& amounts);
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
    CastleController::ResourceAmounts m_effects;
    std::optional<std::string> m_boxIcon;
    std::optional<int> m_bonus;  // The mine cubes that research and the membership add, when they may.
    Tween m_turn;
    Tween m_flash;
};

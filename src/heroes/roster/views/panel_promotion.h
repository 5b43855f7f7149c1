#pragma once

#include "engine/assets/asset_name.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

class Character;
class Image;
class Label;
class Skeleton;
struct CharacterPromotion;

// Tells what a hero's next promotion gives and costs, and takes the confirmation.
class PanelPromotion : public Component {
public:
    void Bind(Binder& bind) override;
    void OnEnable() override;
    void OnDisable() override;

    // Fills the panel that the promote button has shown; hides it again for a hero at the highest promotion.
    void Init(const Character& character);

private:
    void UpdatePrices();
    // A coin change asks again after the coin price alone, a Tear change after the Tear price alone.
    void UpdateCoinPrice();
    void UpdateTearPrice();
    void UpdateButton(bool affordable);
    void ConfirmPromoteOnClick();
    void CloseOnClick();
    void OnAndroidBack() { CloseOnClick(); }

    Ref<Node> m_panel;
    Ref<Skeleton> m_skeleton;
    Ref<Label> m_promotionNameText, m_coinCostText, m_tearCostText;
    Ref<Label> m_increaseCharacterLevelText, m_increasePromoteOwnedEffectText;
    Ref<Image> m_buttonConfirmPromote;
    // The disabled look, then the enabled one.
    std::vector<SpriteName> m_buttonSprites;
    SoundName m_audioConfirmPromotion;

    const Character* m_character = nullptr;
    // The row of the target level; no `m_targetPromoteLevel` beside it, the row carries its own `promotionLevel`.
    // Nor `m_hasEnoughCoin` and `m_hasEnoughTear`: each redraw and the confirm ask the purse anew, so a kept answer
    // could only go stale.
    const CharacterPromotion* m_promotion = nullptr;
    bool m_canClose = false;
    Tween m_scaleTweener;
};

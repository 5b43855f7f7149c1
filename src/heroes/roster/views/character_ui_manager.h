#pragma once

#include <string>

#include "engine/assets/asset_name.h"
#include "engine/tween/tween.h"

class Character;
class CharacterUIItem;
class ClipPlayer;
class Image;
class Label;
class OwnedEffectSheet;
class PanelActiveBonusEffect;
class PanelActiveSkillEffect;
class PanelPromoteComplete;
class PanelPromotion;
class PopupCharacterEquipment;
class ParticleSystem;
class ScrollView;
class Skeleton;

// The roster: every hero of the catalogue, and for the selected one all that can be bought for it. The selected hero
// need not be the one that fights, but is at every opening.
class CharacterUIManager : public Component {
public:
    void Bind(Binder& bind) override;
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    void BuildList();
    void ListenToHeroes();
    void StopListeningToHeroes();
    void OnSelectCharacter(const Character* character);
    void OnLevelReached(const std::string& id);
    void OnPromoted();
    void ShowMasteryPoint(const Node& sample);

    void UpdateAll();
    void UpdateCharacterDisplay();
    void UpdateProgressBar(bool animate);
    void UpdateButtons();
    void UpdatePrices();
    void UpdateShardText();
    void UpdateGemPrice();
    void ShowPromotedEffect();

    void OnPointerEnterButtonUpgrade();
    void OnPointerExitButtonUpgrade() { StopAutoUpgrade(); }
    void UpgradeOnClick();

    void EquipOnClick();
    // Opens the promotion panel, whose own confirm buys the promotion; the screen carries no confirm of its own.
    void PromoteOnClick();
    void BuyWithGemOnClick();
    void ObtainOnClick();
    std::string RunningSeason() const;
    void EvolutionOnClick();
    void TooltipOnClick();
    void StopAutoUpgrade();
    void OnAndroidBack();
    Routine IUpgrade();

    Ref<Skeleton> m_skeleton;
    Ref<Image> m_rarityIcon;
    Ref<Label> m_nameText, m_promotionLevelText, m_levelText, m_levelProcessText;
    Ref<Node> m_levelProgressBar;
    Ref<ParticleSystem> m_effectUpgrade, m_effectLevelUp;
    Ref<Node> m_promotedEffect;
    Ref<Node> m_buttonEquip, m_buttonUpgrade, m_buttonPromote, m_buttonObtain, m_buttonBuyWithGem;
    // Greyed, with its icon, by the images' own grey look: there is no material to swap.
    Ref<Image> m_buttonEvolution;
    Ref<Label> m_gemCostText, m_shardText;
    Ref<ClipPlayer> m_scaleButtonAnimation;
    Ref<PanelPromotion> m_popupPromote;
    Ref<PanelPromoteComplete> m_popupPromoteComplete;
    Ref<PanelActiveBonusEffect> m_popupActiveOwnedEffect;
    Ref<PanelActiveSkillEffect> m_popupActiveSkillEffect;
    // The cells go straight into the scroll view's content, so no `m_characterUIContainer` is kept beside it.
    Template m_characterItemSample;
    Ref<ScrollView> m_scrollCharacter;
    // The owned-effect, promotion and unique-skill displays, which the current-hero panel shares.
    Ref<OwnedEffectSheet> m_sheet;
    Ref<PopupCharacterEquipment> m_characterEquipment;
    SoundName m_audioIncreaseExp, m_audioLevelUp;
    Ref<Node> m_itemMasteryBonus, m_itemMasteryPromotionBonus, m_itemMasteryBonusContainer;
    Ref<Node> m_panelTooltip;

    float m_timeActiveAutoUpgrade = 0.3f;
    // The bar's width when empty and when full.
    Vec2 m_progressBarXSize{140, 590};

    // Never none once the panel opens: a saved hero that the catalogue lacks falls back to its default hero, so the
    // steps that would skip a missing hero do not test for one.
    const Character* m_currentChar = nullptr;
    Tween m_progressBarTweener;
    bool m_autoUpgrade = false;
    RoutineHandle m_autoUpgradeCoroutine;
    bool m_pointerEnter = false;
    double m_autoTimer = 0;
};

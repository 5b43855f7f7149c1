#pragma once

#include <string>
#include <vector>

#include "relics/relics/relic_model.h"
#include "relics/views/relic_texts.h"
#include "ui/widgets/button_auto.h"

class Button;
class Image;
class Label;
class PanelHost;

// The panel of one relic group in the hero popup: its relics, the one selected, and the buttons that upgrade it (for
// as long as the button is held), promote it and put it on. It keeps no reference to its hero popup: it finds the
// popup it lies in when it closes.
class RelicGroupDetail : public ButtonAuto {
public:
    using BonusTarget = RelicTexts::BonusTarget;

    void Bind(Binder& bind) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    bool HasEnoughMoney() const override;
    bool IsReadyToUpgrade() const override;

    void ShowDetailGroupRelic(const std::string& groupId);

protected:
    void ResetUpgrade() override;

private:
    const RelicData* Selected() const;
    void Select(int index);
    void UpdateDetail();
    void UpdatePromotionPanel(const RelicData& relic, int level, int promotions, const RelicPromotion& promotion);

    void NextOnclick(int step);
    void PickRelicOnclick(int index);
    void EnhanceOnclick();
    void OnEnoughMaterial();
    void OpenPromotionDisplayOnclick();
    void ClosePromotionOnclick();
    void PromotionOnclick();
    void EquipOnclick();
    void CloseOnclick();
    void DescriptionLinkOnclick(const std::string& link);
    void CloseInfoOnclick();
    void OnAndroidBack();

    Ref<Image> m_iconRelic;
    Ref<Image> m_iconStar;
    Ref<Image> m_promotionIcon;
    Ref<Button> m_buttonPromotion;
    Ref<Button> m_buttonEnhance;
    Ref<Button> m_buttonEquip;
    Ref<Node> m_unowned;
    Ref<Button> m_promotionButton;
    Ref<Label> m_textGroupTitle;
    Ref<Label> m_textRelic;
    Ref<Label> m_textName;
    Ref<Label> m_textLevel;
    Ref<Label> m_textPromotionLevel;
    Ref<Label> m_textPromotion;
    Ref<Label> m_textEnhance;
    Ref<Label> m_textEquip;
    Ref<Label> m_textDescription;
    Ref<Label> m_textOwnedATK;
    Ref<Label> m_textOwnedHP;
    Color m_colorEnable;
    Color m_colorDisable;
    std::vector<Ref<Node>> m_itemRelics;

    Ref<Node> m_panelInfo;
    Ref<Label> m_textTitle;
    Ref<Node> m_containerInfo;
    Template m_itemSample;

    Ref<Node> m_panelPromotion;
    Ref<Label> m_promotionStar;
    Ref<Label> m_promotionName;
    Ref<Label> m_promotionCap;
    Ref<Label> m_promotionMaterial;

    BonusTarget m_bonusTarget = BonusTarget::None;
    std::vector<std::string> m_relicIds;
    // The title is drawn from the group as it opens, so no `m_titleGroupName` is kept beside its id.
    std::string m_relicGroupId;
    std::string m_selectRelic;
    int m_indexSelect = 0;
    int m_completeCounter = 0;
};

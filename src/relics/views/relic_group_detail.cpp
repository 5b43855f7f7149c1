#include "relics/views/relic_group_detail.h"

#include <fmt/format.h>

#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/game_utils.h"
#include "core/main_model.h"
#include "core/save/value_text.h"
#include "core/scene/ui_stack_manager.h"
#include "engine/tween/tween.h"
#include "engine/ui/widgets.h"
#include "equipment/views/panel_host.h"
#include "relics/relics/relic_controller.h"
#include "relics/relics/relic_model.h"
#include "services/sound_manager.h"

REGISTER_COMPONENT(RelicGroupDetail);

namespace {

constexpr float PANEL_SECONDS = 0.4f;
constexpr float PANEL_FROM_SCALE = 0.8f;

double Forks() {
    return MainModel::GetResource(ResourceType::Fork);
}

// The level cap that the next promotion lifts the relic to.
int NextCap(const RelicData& relic, int level, int promotionRow) {
    const auto& rows = RelicModel::config->relicPromoteCost;
    // Without promotion rows the clamp below would read an empty list; the relic's own top stands instead.
    if (rows.empty()) return relic.GetMaxUpgradeLevel();
    const int cap = rows[std::clamp<size_t>(promotionRow, 0, rows.size() - 1)].level;
    return level == cap ? static_cast<int>(relic.statsContainer.relicStats.size()) : cap;
}

// Shown first, then set small and grown. Neither panel shrinks away, so there is no running tween to stop first.
void Grow(Node& shown, const char* body) {
    shown.Show();
    Node* inner = shown.Find(body);
    Node& scaled = inner ? *inner : shown;
    scaled.SetScale(PANEL_FROM_SCALE);
    Tween::Scale(scaled, 1, PANEL_SECONDS).Ease(Ease::OutBack);
}

}  // namespace

void RelicGroupDetail::Bind(Binder& bind) {
    ButtonAuto::Bind(bind);
    BIND(m_iconRelic, m_iconStar, m_promotionIcon, m_buttonPromotion, m_buttonEnhance, m_buttonEquip, m_unowned,
         m_promotionButton, m_textGroupTitle, m_textRelic, m_textName, m_textLevel, m_textPromotionLevel,
         m_textPromotion, m_textEnhance, m_textEquip, m_textDescription, m_textOwnedATK, m_textOwnedHP, m_colorEnable,
         m_colorDisable, m_itemRelics);
    BIND(m_panelInfo, m_textTitle, m_containerInfo, m_itemSample);
    BIND(m_panelPromotion, m_promotionStar, m_promotionName, m_promotionCap, m_promotionMaterial);
    BIND_ACTIONS(NextOnclick, PickRelicOnclick, OpenPromotionDisplayOnclick, ClosePromotionOnclick, PromotionOnclick,
                 EquipOnclick, CloseOnclick, DescriptionLinkOnclick, CloseInfoOnclick, OnAndroidBack,
                 ShowDetailGroupRelic);
}

void RelicGroupDetail::OnCreate() {
    const auto redraw = [this](const auto&...) { UpdateDetail(); };
    Listen(RelicController::upgradeRelicEvent, redraw);
    Listen(RelicController::updateOutfitRelicEvent, redraw);
    // Tears too: the promotion panel's button, greyed for want of them, must open once they are bought.
    Listen(GameController::updateResourceEvent, [this](ResourceType type, double) {
        if (type == ResourceType::Fork || type == ResourceType::Tear) UpdateDetail();
    });
    Listen(RelicController::promotionRelicEvent, [this](const std::string& relicId) {
        UpdateDetail();
        if (!relicId.empty()) {
            GameController::OpenSecondZonePopup(SecondZonePopupType::PromotionRelic, false);
        }
    });
}

// The upgrade events are heard by every screen of their kind, so only while this one is up: from its joining the stack
// until it has left it.
void RelicGroupDetail::OnEnable() {
    UIStackManager::AddPopup(node());
    Listen(ButtonAuto::onUpgradeComplete, &RelicGroupDetail::EnhanceOnclick);
    Listen(ButtonAuto::onUpgradeFail, &RelicGroupDetail::OnEnoughMaterial);
}

void RelicGroupDetail::OnDisable() {
    // A hold cut short by closing ends here, through ResetUpgrade, which writes its steps: no release comes to end it.
    ButtonAuto::OnDisable();
    // The sub-panels shut with the panel, or they would come back over the next group showing the last relic.
    m_panelInfo->Hide();
    m_panelPromotion->Hide();
    UIStackManager::RemovePopup(node());
    StopListening(ButtonAuto::onUpgradeComplete);
    StopListening(ButtonAuto::onUpgradeFail);
}

const RelicData* RelicGroupDetail::Selected() const {
    return m_selectRelic.empty() ? nullptr : RelicModel::GetRelicData(m_selectRelic);
}

bool RelicGroupDetail::HasEnoughMoney() const {
    const RelicData* relic = Selected();
    return relic && Forks() >= relic->GetEnhanceCost(RelicModel::GetUpgradeLevel(m_selectRelic) + 1);
}

// Found too: the button is hidden for a relic never found, and a press that slips through must not raise one.
bool RelicGroupDetail::IsReadyToUpgrade() const {
    const RelicData* relic = Selected();
    return relic && RelicModel::IsFound(m_selectRelic) &&
           RelicModel::GetUpgradeLevel(m_selectRelic) < relic->GetMaxUpgradeLevel() &&
           !RelicModel::HasPromotion(m_selectRelic).due;
}

void RelicGroupDetail::ShowDetailGroupRelic(const std::string& groupId) {
    m_indexSelect = 0;
    m_relicIds.clear();
    const RelicGroup* group = RelicModel::GetRelicGroup(groupId);
    if (!group) return;
    m_relicGroupId = groupId;
    m_textGroupTitle->SetText("- " + group->LocalizedNameString() + " -");
    m_relicIds = group->relicGroups;
    const std::string worn = RelicModel::GetOutfitRelicId(groupId);
    // The index goes with the worn relic it selects: left at 0 beside it, the previous and next buttons would step
    // from the first relic rather than from the one shown.
    const auto at = std::ranges::find(m_relicIds, worn);
    Select(at != m_relicIds.end() ? static_cast<int>(at - m_relicIds.begin()) : 0);
}

void RelicGroupDetail::Select(int index) {
    // A group with no relics has no first relic: reading it would read past an empty list. The selection stays empty.
    if (m_relicIds.empty()) return;
    m_indexSelect = index;
    m_selectRelic = m_relicIds[index];
    UpdateDetail();
}

void RelicGroupDetail::UpdateDetail() {
    const RelicData* relic = Selected();
    // Nothing is selected before a group opens, or in a group that lists no relics: reading the missing relic would
    // crash.
    if (!relic) return;
    const double forks = Forks();
    m_textRelic->SetText(GameUtils::DoubleToString(forks));

    for (size_t i = 0; i < m_itemRelics.size(); ++i) {
        Node& cell = *m_itemRelics[i];
        // A cell past the group's relics would show the last group's relic; every group has as many as there are cells.
        cell.SetActive(i < m_relicIds.size());
        if (i >= m_relicIds.size()) continue;
        const std::string& relicId = m_relicIds[i];
        // Every relic a group lists is in the catalogue: the table's loader refuses one that is not.
        const RelicData& data = *RelicModel::GetRelicData(relicId);
        const bool found = RelicModel::IsFound(relicId);
        const int level = RelicModel::GetUpgradeLevel(relicId);
        cell.Find("mask")->SetActive(!found);
        cell.Find("select")->SetActive(relicId == m_selectRelic);
        cell.Find("upgrade")->SetActive(found && forks >= data.GetEnhanceCost(level + 1) &&
                                        level < data.GetMaxUpgradeLevel());
        cell.Find("equip")->SetActive(found && RelicModel::IsWorn(relicId));
        Image& icon = *cell.Find("icon")->Get<Image>();
        icon.SetSprite(data.icon);
        icon.SetNativeSize();
        icon.SetColor(found ? m_colorEnable : m_colorDisable);
    }

    const bool found = RelicModel::IsFound(m_selectRelic);
    const bool worn = RelicModel::IsWorn(m_selectRelic);
    const int level = RelicModel::GetUpgradeLevel(m_selectRelic);
    const int top = relic->GetMaxUpgradeLevel();
    const double cost = relic->GetEnhanceCost(level + 1);
    const int promotions = RelicModel::GetPromotionRelic(m_selectRelic);
    const RelicPromotion promotion = RelicModel::HasPromotion(m_selectRelic);
    const bool belowTop = level < top;

    m_iconRelic->SetSprite(relic->icon);
    m_iconRelic->SetNativeSize();
    m_iconRelic->SetColor(found ? m_colorEnable : m_colorDisable);
    m_iconStar->SetGrey(promotions == 0);

    m_buttonPromotion->SetActive(found && belowTop && promotion.due);
    const bool enhanceShown = found && belowTop && !promotion.due;
    m_buttonEnhance->SetActive(enhanceShown);
    if (!enhanceShown) ResetUpgrade();
    m_buttonEnhance->SetInteractable(belowTop);
    m_buttonEnhance->image()->SetGrey(!(forks >= cost && belowTop));

    m_buttonEquip->SetActive(found);
    m_buttonEquip->SetInteractable(!worn);
    m_buttonEquip->image()->SetGrey(worn);
    m_unowned->SetActive(!found);

    using RelicTexts::Title;
    m_textName->SetText(relic->relicName);
    // The level and the promotion panel's name take their text's width: nothing to fit.
    m_textLevel->SetText(found ? "<color=#FFFFFF>" + RelicTexts::ItemLevel(level) + "</color>"
                               : "<color=red>" + Title(ConstTitle::Unowned) + "</color>");
    m_textPromotionLevel->SetActive(promotions > 0);
    m_textPromotionLevel->SetText(fmt::format("{0}", promotions));

    m_textPromotion->SetText(fmt::format("{}<br>{} {}", Title(ConstTitle::Promotion),
                                         RelicTexts::SpriteTag(ResourceType::Tear),
                                         GameUtils::DoubleToString(promotion.value)));
    m_textEnhance->SetText(fmt::format("{}<br><sprite name=\"item_relic\"> {}", Title(ConstTitle::Enhance),
                                       GameUtils::DoubleToString(cost)));
    m_textEquip->SetText(worn ? Title(ConstTitle::Equipped) : Title(ConstTitle::Equip));

    m_textDescription->SetText(RelicTexts::Description(*relic));
    const RelicTextAsset row = relic->GetRelicStatByLevel(level);
    m_textOwnedATK->SetText(RelicTexts::OwnedLine(PlayerStats::ATK, row.ownedAtk));
    m_textOwnedHP->SetText(RelicTexts::OwnedLine(PlayerStats::HP, row.ownedHp));

    if (promotion.due) UpdatePromotionPanel(*relic, level, promotions, promotion);
}

void RelicGroupDetail::UpdatePromotionPanel(const RelicData& relic, int level, int promotions,
                                            const RelicPromotion& promotion) {
    m_promotionIcon->SetSprite(relic.icon);
    m_promotionIcon->SetNativeSize();
    m_promotionStar->SetText(fmt::format("{0}", promotions + 1));
    m_promotionName->SetText(relic.relicName);
    m_promotionCap->SetText(fmt::format("{0}: <color=green>Lv {1} → {2}</color>",
                                        RelicTexts::Title(ConstTitle::MaxLevel), level,
                                        NextCap(relic, level, promotions + 1)));
    m_promotionMaterial->SetText(RelicTexts::SpriteTag(ResourceType::Tear) + " " + ToValueText(promotion.value));
    const bool affordable = MainModel::GetResource(promotion.resourceId) >= promotion.value;
    m_promotionButton->SetInteractable(affordable);
    m_promotionButton->image()->SetGrey(!affordable);
}

void RelicGroupDetail::NextOnclick(int step) {
    // A group with no relics has nothing to step through, and the wrap below would divide by zero.
    if (m_relicIds.empty()) return;
    const int count = static_cast<int>(m_relicIds.size());
    const int index = m_indexSelect + step;
    Select(index < 0 ? count - 1 : index % count);
}

void RelicGroupDetail::PickRelicOnclick(int index) {
    // A group with no relics has nothing to pick, and the wrap below would divide by zero.
    if (m_relicIds.empty()) return;
    Select(index % static_cast<int>(m_relicIds.size()));
}

void RelicGroupDetail::EnhanceOnclick() {
    const RelicData* relic = Selected();
    // A group that lists no relics has none selected: reading the price of the missing relic would crash.
    if (!relic) return;
    const double cost = relic->GetEnhanceCost(RelicModel::GetUpgradeLevel(m_selectRelic) + 1);
    if (Forks() < cost) return;
    ++m_completeCounter;
    RelicController::UpgradeItemRelic(m_selectRelic, ResourceType::Fork, cost);
}

void RelicGroupDetail::OnEnoughMaterial() {
    GameController::SuggestIAP("product-monthly-fork");
}

void RelicGroupDetail::ResetUpgrade() {
    if (m_completeCounter > 0) RelicModel::upgrades.Save();
    m_completeCounter = 0;
    ButtonAuto::ResetUpgrade();
}

void RelicGroupDetail::OpenPromotionDisplayOnclick() {
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    // Its BackKey puts it on the popup stack while it is shown.
    Grow(*m_panelPromotion, "panel");
}

void RelicGroupDetail::ClosePromotionOnclick() {
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    m_panelPromotion->Hide();
}

void RelicGroupDetail::PromotionOnclick() {
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    const RelicPromotion promotion = RelicModel::HasPromotion(m_selectRelic);
    // With no promotion due the price reads 0, which any purse covers: no promotion for nothing.
    if (!promotion.due || MainModel::GetResource(promotion.resourceId) < promotion.value) return;
    m_panelPromotion->Hide();
    RelicController::PromoteItemRelic(m_selectRelic, promotion.resourceId, promotion.value);
}

void RelicGroupDetail::EquipOnclick() {
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    // The button is hidden or idle then; a press that slips through must not wear a relic never found.
    if (!RelicModel::IsFound(m_selectRelic) || RelicModel::IsWorn(m_selectRelic)) return;
    RelicController::UpdateOutfitRelic(m_relicGroupId, m_selectRelic);
}

void RelicGroupDetail::CloseOnclick() {
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    PanelHost::Of(*this).ActivateOtherPanel(false);
}

// The tap that reaches the description brings the link under the finger with it, whatever draws the text, so no
// camera is tried in turn.
void RelicGroupDetail::DescriptionLinkOnclick(const std::string& link) {
    const RelicData* relic = Selected();
    m_bonusTarget = RelicTexts::TargetOfLink(link);
    // With no relic selected nothing is listed, and the panel would open over the last relic's list: it stays shut.
    if (!relic || m_bonusTarget == BonusTarget::None) return;
    RelicTexts::FillInfo(*relic, m_bonusTarget, *m_textTitle, *m_containerInfo, m_itemSample);
    Grow(*m_panelInfo, "box");
}

void RelicGroupDetail::CloseInfoOnclick() {
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    m_panelInfo->Hide();
}

void RelicGroupDetail::OnAndroidBack() {
    if (m_panelInfo->active()) return m_panelInfo->Hide();
    // The back key hides either panel without the click of its close button.
    if (m_panelPromotion->active()) return m_panelPromotion->Hide();
    CloseOnclick();
}

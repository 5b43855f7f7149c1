#include "castle/treasures/views/popup_treasure.h"

#include <fmt/format.h>

#include <algorithm>

#include "castle/treasures/treasure_controller.h"
#include "castle/treasures/treasure_model.h"
#include "companions/companion.h"
#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/game_utils.h"
#include "core/main_model.h"
#include "core/module_bridge.h"
#include "core/scene/ui_stack_manager.h"
#include "engine/base/lookup.h"
#include "engine/base/strings.h"
#include "engine/tween/tween.h"
#include "engine/ui/text_links.h"
#include "engine/ui/widgets.h"
#include "equipment/equippable_item.h"
#include "equipment/items/skill.h"
#include "equipment/views/item_look.h"
#include "relics/relics/relic_model.h"
#include "services/sound_manager.h"
#include "ui/ui_config.h"

REGISTER_COMPONENT(PopupTreasure);

namespace {

constexpr float PANEL_FROM_SCALE = 0.8f;
constexpr float PANEL_SECONDS = 0.4f;
constexpr float HEADER_OPEN_DEGREES = 90;

std::string Title(ConstTitle title, const std::string& fallback) {
    return UIConfig::Get().GetMutipleLanguageByType(title, fallback);
}

std::string Single(double value) {
    return fmt::format("{}", static_cast<float>(value));
}

const TreasureData* Treasure(const std::string& treasureId) {
    return TreasureModel::config->GetTreasureData(treasureId);
}

// A path below the node whose first step may lie at any depth.
Node* Child(Node& parent, std::string_view path) {
    if (Node* direct = parent.Find(path)) return direct;
    const size_t slash = path.find('/');
    Node* first = parent.FindDescendant(path.substr(0, slash));
    // A first step found nowhere gives none: looking below it would crash. A path of one step ends at it.
    if (!first || slash == std::string_view::npos) return first;
    return first->Find(path.substr(slash + 1));
}

void ShowChild(Node& parent, std::string_view name, bool shown) {
    Child(parent, name)->SetActive(shown);
}

void ShowIcon(Node& parent, std::string_view name, const SpriteName& sprite, const Color* tint = nullptr) {
    Image& icon = *Child(parent, name)->Get<Image>();
    icon.SetSprite(sprite);
    icon.SetNativeSize();
    if (tint) icon.SetColor(*tint);
}

void Pop(Node& panel) {
    Node& body = *panel.Find("panel");
    body.SetScale(PANEL_FROM_SCALE);
    Tween::Scale(body, 1, PANEL_SECONDS).Ease(Ease::OutBack);
}

}  // namespace

// One treasure in the collection: its frame tells whether it is worn, and its description links to what it names.
class TreasureCollectionItemDetail : public Component {
public:
    void Bind(Binder& bind) override {
        BIND(m_frameSprites);
        BIND_ACTIONS(DescriptionLinkOnClick);
    }

    // The popup comes with the call rather than as a field bound in the layout: the cells are made from a template
    // under the list, which has no way to name the popup that holds it.
    void Init(PopupTreasure& popup, const std::string& treasureGroupId, const std::string& treasureId) {
        m_popupTreasure = popup;
        m_treasureId = treasureId;
        // The loader lets a group name only treasures of the catalogue.
        const TreasureData& treasure = *TreasureModel::config->GetTreasureData(treasureId);
        const bool worn = TreasureModel::IsEquipableOutfit(treasureGroupId, treasureId);
        const bool owned = Contains(TreasureModel::collections(), treasureId);
        node().Get<Image>()->SetSprite(m_frameSprites.at(worn ? 0 : 1));
        ShowChild(node(), "equipped", worn);
        ShowIcon(node(), "icon-frame/icon", treasure.icon);
        Child(node(), "name")->Get<Label>()->SetText(treasure.GetName());
        Label& description = *Child(node(), "description")->Get<Label>();
        description.SetText(TreasureDescription(treasure));
        m_textDescription = description;
        ShowChild(node(), "black-mask", !owned);
    }

private:
    void DescriptionLinkOnClick(const std::string& link) {
        const int index = PopupTreasure::LinkIndex(link);
        if (index >= 0) m_popupTreasure->InforDetailOnClick(m_treasureId, index);
    }

    Ref<PopupTreasure> m_popupTreasure;
    std::vector<SpriteName> m_frameSprites;
    Ref<Label> m_textDescription;
    std::string m_treasureId;
};

REGISTER_COMPONENT(TreasureCollectionItemDetail);

std::string TreasureOwnedFigure(double value) {
    return value < 1000 ? Single(value) : GameUtils::DoubleToString(value, 0);
}

std::string TreasureDescription(const TreasureData& treasure) {
    std::string text = treasure.LocalizedDescriptionString();
    if (const TreasureBonus* bonus = TreasureModel::config->GetTreasureBonus(treasure.treasureBonusId)) {
        const std::tuple<TreasureBonusType, const TreasureTarget&, std::string_view> slots[] = {
            {bonus->targetBonus, bonus->treasureTarget, "{target}"},
            {bonus->impactBonus, bonus->treasureImpact, "{impact}"},
            {bonus->immediatelyBonus, bonus->treasureImmediately, "{immediately}"},
        };
        for (const auto& [kind, target, placeholder] : slots) {
            if (kind == TreasureBonusType::None) continue;
            const std::string title = target.GetTitle();
            if (!title.empty() && text.find(placeholder) != std::string::npos)
                text = ReplaceAll(text, placeholder, title);
        }
    }
    const TreasureTextAsset row = treasure.GetStatByLevel(TreasureModel::GetUpgradeLevel(treasure.treasureId));
    return ReplaceAll(ReplaceAll(text, "{0}", Single(row.x)), "{1}", Single(row.y));
}

int PopupTreasure::LinkIndex(const std::string& link) {
    if (link == "target") return 0;
    if (link == "impact") return 1;
    if (link == "immediately") return 2;
    return -1;
}

void PopupTreasure::Bind(Binder& bind) {
    ButtonAuto::Bind(bind);
    BIND(m_displayUI, m_itemGroups, m_panelCollection, m_container, m_groupSample, m_treasureDetailSample,
         m_panelGroupDetail, m_notiFirst, m_icon, m_buttonEnhance, m_buttonBuy, m_buttonEquip);
    BIND(m_titleTreasureText, m_levelTreasureText, m_descriptionText, m_onwedEffectATKText, m_onwedEffectHPText,
         m_titleCostText, m_goldCostText, m_silverCostText, m_copperCostText, m_titleGroupText, m_itemTreasures);
    BIND(m_colorEnable, m_colorDisable, m_audioBuy, m_panelInfor, m_containerInfor, m_itemInforSample,
         m_titleInforText);
    BIND_ACTIONS(PickOnclick, NextOnclick, BuyOnClick, EquipOnClick, CollectionOnClick, CloseOnClick,
                 CloseGroupDetailOnClick, CloseCollectionOnClick, CloseInforOnClick, OnAndroidBack,
                 DescriptionLinkOnClick);
}

void PopupTreasure::OnCreate() {
    m_groupConfig = &TreasureModel::config->treasureGroups;
    UpdateGroup();
    Listen(TreasureController::onBuyTreasureEvent, &PopupTreasure::OnBuyTreasure);
    Listen(TreasureController::onEquipTreasureEvent, &PopupTreasure::OnEquipTreasure);
    Listen(TreasureController::onUpgradeTreasureEvent, &PopupTreasure::OnUpdateTreasure);
}

// The hold events are shared by every such button, so they are heard only while the popup is shown: heard while it
// is hidden, a held button of another screen would also upgrade the selected treasure and spend its offerings. Made
// on enabling, they come after the treasure events' subscriptions, which share no event with them.
void PopupTreasure::OnEnable() {
    ListenWhileEnabled(ButtonAuto::onUpgradeComplete, &PopupTreasure::EnhanceOnClick);
    ListenWhileEnabled(ButtonAuto::onUpgradeFail, &PopupTreasure::OnEnoughMaterial);
}

bool PopupTreasure::HasEnoughMoney() const {
    return TreasureModel::IsUpgradeTreasure(m_currentSelected);
}

bool PopupTreasure::IsReadyToUpgrade() const {
    return !m_currentSelected.empty();
}

std::string PopupTreasure::GetNotification() const {
    if (!m_enoughGoldCost) return Title(ConstTitle::NotiNotEnoughGoldOffering, "Not enough Gold Offering");
    if (!m_enoughSilverCost) return Title(ConstTitle::NotiNotEnoughSilverOffering, "Not enough Silver Offering");
    if (!m_enoughCopperCost) return Title(ConstTitle::NotiNotEnoughCopperOffering, "Not enough Copper Offering");
    return RelicModel::config->GetTitleLanguage(KeyTitleRelic::ConstNotEnoughMaterials, "Not enough Materials");
}

void PopupTreasure::UpdateGroup() {
    const std::vector<TreasureGroup>& groups = *m_groupConfig;
    const size_t count = std::min(groups.size(), m_itemGroups.size());
    for (size_t i = 0; i < count; ++i) {
        Node& cell = *m_itemGroups[i];
        const TreasureGroup& group = groups[i];
        const std::string worn = TreasureModel::GetOutfit(group.treasureGroupId);
        const bool empty = worn.empty();

        // A cell may leave the first-purchase notice out: showing a notice that is not there would crash.
        if (Node* first = Child(cell, "noti-first")) first->SetActive(!TreasureModel::boughtTreasure());
        m_notiFirst->SetActive(!TreasureModel::boughtTreasure());
        ShowChild(cell, "mask", empty);
        ShowChild(cell, "active", !empty);
        if (!m_updateGroup) {
            Button& button = *cell.GetInChildren<Button>();
            button.clickEvent.Clear();
            Listen(button.clickEvent, [this, i] { GroupCellOnClick(static_cast<int>(i)); });
        }
        const bool upgradable = std::ranges::any_of(group.treasureGroups, [](const std::string& id) {
            return TreasureModel::IsCollection(id) && TreasureModel::IsUpgradeTreasure(id);
        });
        ShowChild(cell, "upgrade", upgradable);
        // What is worn is a treasure of the catalogue, or nothing.
        if (!empty) ShowIcon(cell, "active/icon", Treasure(worn)->icon);
        // The four cards share one layout, so the card's name label is written with its group's name.
        Child(cell, "name")->Get<Label>()->SetText(group.LocalizedNameString());
    }
    m_updateGroup = true;
}

void PopupTreasure::GroupCellOnClick(int group) {
    const TreasureGroup& chosen = (*m_groupConfig)[group];
    m_treasureIds = chosen.treasureGroups;
    SelectTreasureGroup(chosen.treasureGroupId);
    UpdateDetailGroupUI();
    GroupDetailOnClick();
}

void PopupTreasure::SelectTreasureGroup(const std::string& treasureGroupId) {
    m_currentGroupId = treasureGroupId;
    const std::string worn = TreasureModel::GetOutfit(treasureGroupId);
    // A group that lists no treasure has no first one: taking it would read past an empty list.
    m_currentSelected = worn.empty() && !m_treasureIds.empty() ? m_treasureIds.front() : worn;
    const auto at = std::ranges::find(m_treasureIds, m_currentSelected);
    m_selected = at == m_treasureIds.end() ? -1 : static_cast<int>(at - m_treasureIds.begin());
}

void PopupTreasure::UpdateDetailGroupUI() {
    const size_t count = std::min(m_treasureIds.size(), m_itemTreasures.size());
    // A group with fewer treasures than cells hides the rest, which would still show another group's treasures.
    for (size_t i = 0; i < m_itemTreasures.size(); ++i) m_itemTreasures[i]->SetActive(i < count);
    for (size_t i = 0; i < count; ++i) {
        const std::string& id = m_treasureIds[i];
        const TreasureData* treasure = Treasure(id);
        Node& cell = *m_itemTreasures[i];
        const bool owned = TreasureModel::IsCollection(id);
        const bool upgradable = TreasureModel::IsUpgradeTreasure(id);
        const bool selected = id == m_currentSelected;
        const bool worn = TreasureModel::IsEquipableOutfit(m_currentGroupId, id);

        ShowChild(cell, "mask", !owned);
        ShowChild(cell, "select", selected);
        ShowChild(cell, "upgrade", owned && upgradable);
        ShowChild(cell, "equip", owned && worn);
        ShowIcon(cell, "icon", treasure->icon, owned ? &m_colorEnable : &m_colorDisable);
        if (selected) UpdateSelectedDetail(*treasure, owned, upgradable, worn);
    }
}

void PopupTreasure::UpdateSelectedDetail(const TreasureData& treasure, bool owned, bool upgradable, bool worn) {
    const int level = TreasureModel::GetUpgradeLevel(treasure.treasureId);
    const TreasureTextAsset current = treasure.GetStatByLevel(level);

    m_buttonBuy->node().SetActive(!owned);
    const bool enhanceable = owned && level != treasure.GetMaxUpgradeLevel();
    m_buttonEnhance->node().SetActive(enhanceable);
    if (!enhanceable) ResetUpgrade();
    // The greyscale material of an unaffordable button is the image's own grey look (no `m_grayScale` to hold).
    m_buttonBuy->image()->SetGrey(!upgradable);
    m_buttonEnhance->image()->SetGrey(!upgradable);

    m_buttonEquip->node().SetActive(owned);
    Child(m_buttonEquip->node(), "text")
        ->Get<Label>()
        ->SetText(worn ? Title(ConstTitle::Remove, "Remove") : Title(ConstTitle::Equip, "Equip"));

    m_icon->SetSprite(treasure.icon);
    m_icon->SetNativeSize();
    m_icon->SetColor(owned ? m_colorEnable : m_colorDisable);
    m_titleTreasureText->SetText(treasure.GetName());

    if (owned) {
        const std::string line =
            ReplaceAll(Title(ConstTitle::ItemLevel, "Level {level}"), "{level}", std::to_string(level));
        m_levelTreasureText->SetText(fmt::format("<color={}>{}</color>", M_DEFAULT_COLOR, line));
    } else {
        m_levelTreasureText->SetText(
            fmt::format("<color={}>{}</color>", M_RED_COLOR, Title(ConstTitle::Unowned, "Unowned")));
    }
    m_descriptionText->SetText(TreasureDescription(treasure));
    m_onwedEffectATKText->SetText(ReplaceAll("ATK + {0}%", "{0}", TreasureOwnedFigure(current.ownedAtk)));
    m_onwedEffectHPText->SetText(ReplaceAll("HP + {0}%", "{0}", TreasureOwnedFigure(current.ownedHp)));
    m_titleCostText->SetText(owned ? Title(ConstTitle::EnhanceMaterial, "Enhance\nMaterial")
                                   : Title(ConstTitle::Price, "Price "));
    UpdateCostLines(treasure, owned);
    m_titleGroupText->SetText("- " + TreasureModel::config->GetTreasureGroup(m_currentGroupId)->LocalizedNameString() +
                              " -");
}

void PopupTreasure::UpdateCostLines(const TreasureData& treasure, bool owned) {
    const int level = TreasureModel::GetUpgradeLevel(treasure.treasureId);
    const TreasureCost cost = treasure.GetEnhanceCost(owned ? level + 1 : level);
    const std::tuple<double, ResourceType, Ref<Label>&, bool&> lines[] = {
        {cost.gold, ResourceType::GoldOffering, m_goldCostText, m_enoughGoldCost},
        {cost.silver, ResourceType::SilverOffering, m_silverCostText, m_enoughSilverCost},
        {cost.copper, ResourceType::CopperOffering, m_copperCostText, m_enoughCopperCost},
    };
    for (const auto& [shown, resource, text, enough] : lines) {
        text->node().parent()->SetActive(shown > 0);
        enough = shown <= ModuleBridge::GetResource(resource);
        text->SetText(fmt::format("<color={}>{}</color>", enough ? M_DEFAULT_COLOR : M_RED_COLOR,
                                  GameUtils::DoubleToString(shown, 0)));
    }
}

void PopupTreasure::PickOnclick(int index) {
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    // A group with no treasures has nothing to pick, and the position taken modulo its size would divide by zero.
    if (m_treasureIds.empty()) return;
    m_selected = index;
    m_currentSelected = m_treasureIds[index % m_treasureIds.size()];
    UpdateDetailGroupUI();
}

void PopupTreasure::NextOnclick(int index) {
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    // As a pick: in a group with no treasures the step taken modulo its size would divide by zero.
    if (m_treasureIds.empty()) return;
    const int size = static_cast<int>(m_treasureIds.size());
    m_selected += index;
    m_selected = m_selected < 0 ? size - 1 : m_selected % size;
    m_currentSelected = m_treasureIds[m_selected];
    UpdateDetailGroupUI();
}

void PopupTreasure::BuyOnClick() {
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    if (!TreasureModel::IsUpgradeTreasure(m_currentSelected)) {
        ModuleBridge::ShowNotification(GetNotification(), 0);
        return;
    }
    SoundManager::PlaySound(m_audioBuy);
    TreasureController::BuyTreasure(m_currentSelected);
}

void PopupTreasure::EnhanceOnClick() {
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    if (TreasureModel::IsUpgradeTreasure(m_currentSelected)) TreasureController::UpgradeTreasure(m_currentSelected);
}

void PopupTreasure::EquipOnClick() {
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    const bool worn = TreasureModel::IsEquipableOutfit(m_currentGroupId, m_currentSelected);
    TreasureController::EquipTreasure(m_currentGroupId, worn ? std::string() : m_currentSelected);
}

void PopupTreasure::CollectionOnClick() {
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    ShowCollection(true);
}

void PopupTreasure::GroupDetailOnClick() {
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    ShowGroupDetail(true);
}

void PopupTreasure::InforDetailOnClick(const std::string& treasureId, int detailIndex) {
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    m_detailIndex = detailIndex;
    m_detailId = treasureId;
    ShowInforDetail(true);
}

void PopupTreasure::CloseOnClick() {
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    GameController::CloseSecondZonePopup(SecondZonePopupType::Treasure, true);
}

// A panel's own close button closes it as the back key does: without a back key, its dim covers every other way out
// of the panel.
void PopupTreasure::CloseGroupDetailOnClick() {
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    ShowGroupDetail(false);
}

void PopupTreasure::CloseCollectionOnClick() {
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    ShowCollection(false);
}

void PopupTreasure::CloseInforOnClick() {
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    ShowInforDetail(false);
}

void PopupTreasure::OnAndroidBack() {
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    if (m_panelInfor->active()) return ShowInforDetail(false);
    if (m_panelCollection->active()) return ShowCollection(false);
    if (m_panelGroupDetail->active()) return ShowGroupDetail(false);
    CloseOnClick();
}

// The tap that reaches the label brings the link under the finger with it, whatever draws the label, so no camera
// is tried in turn.
void PopupTreasure::DescriptionLinkOnClick(const std::string& link) {
    const int index = LinkIndex(link);
    if (index >= 0) InforDetailOnClick(m_currentSelected, index);
}

void PopupTreasure::OnBuyTreasure(const std::string& treasureId) {
    if (treasureId.empty() || treasureId != m_currentSelected) return;
    const TreasureGroup* group = TreasureModel::config->GetTreasureGroup(m_currentGroupId);
    if (group && std::ranges::count_if(group->treasureGroups, &TreasureModel::IsCollection) == 1 &&
        TreasureModel::GetOutfit(m_currentGroupId).empty()) {
        return TreasureController::EquipTreasure(m_currentGroupId, m_currentSelected);
    }
    UpdateGroup();
    UpdateDetailGroupUI();
}

void PopupTreasure::OnEquipTreasure(const std::string&, const std::string&) {
    UpdateGroup();
    UpdateDetailGroupUI();
}

void PopupTreasure::OnUpdateTreasure(const std::string& treasureId) {
    if (treasureId.empty() || treasureId != m_currentSelected) return;
    UpdateGroup();
    UpdateDetailGroupUI();
}

// The popup answers the back key for its panels too. The stack holds it once, so a panel that closes puts it back on
// top rather than popping it: popped, the still open popup would leave the stack, and the back key would pass it by
// for whatever lies beneath.
void PopupTreasure::ShowPanel(Node& panel, bool show) {
    UIStackManager::AddPopup(node());
    panel.SetActive(show);
}

void PopupTreasure::ShowGroupDetail(bool show) {
    ShowPanel(*m_panelGroupDetail, show);
    m_displayUI->SetActive(show);
    if (show) Pop(*m_panelGroupDetail);
}

void PopupTreasure::ShowCollection(bool show) {
    ShowPanel(*m_panelCollection, show);
    if (!show) return;
    UpdateCollectionUI();
    Pop(*m_panelCollection);
}

void PopupTreasure::ShowInforDetail(bool show) {
    ShowPanel(*m_panelInfor, show);
    if (!show) return;
    UpdateUiInfoDisplay(m_detailIndex);
    Pop(*m_panelInfor);
}

void PopupTreasure::UpdateCollectionUI() {
    m_container->DestroyChildren();
    for (const TreasureGroup& group : *m_groupConfig) {
        Node& header = m_groupSample.Instantiate(*m_container);
        Child(header, "text")->Get<Label>()->SetText(group.LocalizedNameString());
        Ref<Node> container = *Child(header, "container");
        container->SetParent(*m_container);
        for (const std::string& id : group.treasureGroups) {
            auto& cell = m_treasureDetailSample.Instantiate<TreasureCollectionItemDetail>(*container);
            cell.Init(*this, group.treasureGroupId, id);
        }
        Ref<Node> arrow = *Child(header, "button");
        Listen(header.Get<Button>()->clickEvent, [container, arrow] {
            SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
            container->SetActive(!container->active());
            arrow->SetRotation(container->active() ? HEADER_OPEN_DEGREES : -HEADER_OPEN_DEGREES);
        });
    }
}

void PopupTreasure::UpdateUiInfoDisplay(int treasureIndex) {
    if (m_detailId.empty()) return;
    m_containerInfor->DestroyChildren();
    // The loader gives every treasure of the catalogue a bonus.
    const TreasureBonus* bonus = TreasureModel::config->GetTreasureBonus(Treasure(m_detailId)->treasureBonusId);
    if (treasureIndex < 0 || treasureIndex > 2) {
        m_titleInforText->SetText("");
        return;
    }
    const std::pair<TreasureBonusType, const TreasureTarget*> slots[] = {
        {bonus->targetBonus, &bonus->treasureTarget},
        {bonus->impactBonus, &bonus->treasureImpact},
        {bonus->immediatelyBonus, &bonus->treasureImmediately},
    };
    const auto [kind, target] = slots[treasureIndex];
    if (kind == TreasureBonusType::Companion) {
        for (const Companion* companion : ModuleBridge::GetCompanionByType(target->companion.companionGroupId)) {
            const EquippableItem* item = companion;
            // A copy comes out shown, so it is not activated here.
            Node& cell = m_itemInforSample.Instantiate(*m_containerInfor);
            UpdateMergeProcess(cell, *item, Contains(ModuleBridge::GetCurrentCompanion(), item->itemID));
        }
    } else if (kind == TreasureBonusType::Skill) {
        // The table may leave the skill blank or name one the game lacks: then no cell is listed, where filling one
        // would read a skill that is not there and crash.
        if (const Skill* skill = ModuleBridge::GetSkill(target->skill.skillId)) {
            const EquippableItem* item = skill;
            // A copy comes out shown, so it is not activated here.
            Node& cell = m_itemInforSample.Instantiate(*m_containerInfor);
            UpdateMergeProcess(cell, *item, Contains(ModuleBridge::GetCurrentSkill(), item->itemID));
        }
    }
    m_titleInforText->SetText(target->GetTitle());
}

void PopupTreasure::UpdateMergeProcess(Node& cell, const EquippableItem& item, bool equip) {
    ItemLook::ShowIcon(item, *Child(cell, "frame-icon")->Get<Image>(), *Child(cell, "frame-icon/icon")->Get<Image>());
    Child(cell, "frame-icon/icon")->Get<Image>()->SetNativeSize();
    const bool collected = MainModel::IsEquippableItemCollected(item.itemID);
    ShowChild(cell, "current-mask", equip);
    ShowChild(cell, "lock-mask", !collected);
    // A level saved at the largest number would wrap round to a negative one when counted up; it is held there.
    Child(cell, "level-text")
        ->Get<Label>()
        ->SetText(fmt::format("LV.{}", SaturatingAdd(MainModel::GetEquippableItemLevel(item.itemID), 1)));
    Node& amount = *Child(cell, "amount");
    amount.SetActive(collected);
    const EnhanceCheck check = item.CheckEnhanceable();
    Child(amount, "text-amount")->Get<Label>()->SetText(fmt::format("{}/{}", check.spare, check.cost));
    Image& process = *Child(amount, "process")->Get<Image>();
    // An item that asks no copies leaves its bar empty rather than dividing by zero.
    process.SetFill(collected && check.cost > 0 ? static_cast<float>(check.spare) / static_cast<float>(check.cost) : 0);
    process.SetSprite(UIConfig::Get().GetItemProgressSprite(collected && check.canEnhance));
}

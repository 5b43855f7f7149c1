#include "castle/looting/views/loot_panels.h"

#include <fmt/format.h>

#include "castle/looting/loot_controller.h"
#include "castle/looting/loot_model.h"
#include "core/config_loader.h"
#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/game_utils.h"
#include "core/main_model.h"
#include "core/resource_config.h"
#include "core/scene/game_extension.h"
#include "core/scene/ui_stack_manager.h"
#include "engine/skeleton/skeleton.h"
#include "engine/ui/slider.h"
#include "engine/ui/widgets.h"
#include "heroes/roster/character.h"
#include "heroes/roster/character_config.h"
#include "heroes/roster/character_model.h"
#include "services/ads_manager.h"
#include "services/sound_manager.h"

REGISTER_COMPONENT(LootPopupAreaInfo);
REGISTER_COMPONENT(LootCharacterItemUI);
REGISTER_COMPONENT(LootPopupSelectCharacter);
REGISTER_COMPONENT(LootPopupProductionBoost);
REGISTER_COMPONENT(UIPanZoom);

namespace {

constexpr float POP_SECONDS = 0.15f;
constexpr float AVATAR_SCALE = 1.25f;
constexpr float WOBBLE_SECONDS = 1;
constexpr float WOBBLE_DEGREES = 10;
constexpr int WOBBLE_VIBRATO = 8;
constexpr double BOOST_BAR_SECONDS = 10800;
constexpr int BOOST_SECONDS_PER_AD = 3600;
constexpr int BOOST_AD_OFFERED_BELOW = 7201;
constexpr float ZOOM_SCALE = 2;
constexpr float ZOOM_SECONDS = 0.25f;
constexpr const char* DEFAULT_HERO = "character-5";
constexpr const char* BOOST_PLACEMENT = "WATCH_AD_LOOT_SPEED_X2";

SpriteName IconOf(ResourceType type) {
    return ConfigLoader::instance().resourceConfig->GetIconResource(type);
}

const CharacterConfig& Heroes() {
    return *CharacterModel::characterConfig;
}

// An area without a hero (an empty id) or with one the catalogue no longer holds (a damaged save) gives none: the
// panels draw no hero rather than read through nothing.
const Character* Hero(const std::string& id) {
    for (const Character& hero : Heroes().characters) {
        if (hero.characterID == id) return &hero;
    }
    return nullptr;
}

}  // namespace

// Written out rather than through the shared pop: these panels never shrink deaf to taps, so there is nothing to
// switch back on, and the window is scaled to nothing before the panel shows.
void LootPanel::Open(Node& panel, Node& window) {
    // A shrink still running would hide the panel just shown once it ended.
    Tween::Kill(window);
    window.SetScale(0);
    panel.Show();
    Tween::Scale(window, 1, POP_SECONDS).Ease(Ease::OutBack);
}

// The area panel's close. The hero selection and the boost close the same way, their sound the sound design's.
void LootPanel::Close(Node& panel, Node& window) {
    SoundManager::PlaySound(GameConstant::AUDIO_UI_CLOSE);
    Tween::Scale(window, 0, POP_SECONDS).Ease(Ease::InBack).OnComplete(&panel, [&panel] { panel.Hide(); });
}

// The area info panel.

void LootPopupAreaInfo::Bind(Binder& bind) {
    ButtonAuto::Bind(bind);
    BIND(m_window, m_title, m_heroLevelText, m_typeIcon, m_typeName, m_cycleText, m_amountIcon, m_capIcon);
    BIND(m_amountText, m_capText, m_lock, m_avatar, m_emptyAvatar, m_avatarAnimation, m_heroType, m_heroTypeIcon);
    BIND(m_arrow, m_arrowSprites, m_textColors, m_priceColors, m_buttonUpgrade, m_upgradeNotice, m_heroNotice);
    BIND(m_priceIcon, m_priceText, m_maxText);
    BIND_ACTIONS(ButtonUpgradeOnClick, ChooseCharacterOnClick, CloseOnClick, OnAndroidBack);
}

// The panel opens only on a tap on an area card, which chooses the area first.
const LootAreaConfig& LootPopupAreaInfo::area() const {
    return *LootModel::areaConfigSelected;
}

void LootPopupAreaInfo::OnEnable() {
    m_closing = false;
    UIStackManager::AddPopup(node());
    ListenWhileEnabled(LootController::selectAreaEvent, [this] { UpdateUI(); });
    ListenWhileEnabled(LootController::levelUpAreaEvent, &LootPopupAreaInfo::OnLevelUpArea);
    ListenWhileEnabled(LootController::updateCharacterAreaEvent, &LootPopupAreaInfo::OnUpdateCharacterArea);
    ListenWhileEnabled(LootController::closePopupAreaInfoEvent, [this] { CloseOnClick(); });
    ListenWhileEnabled(GameController::updateResourceEvent, &LootPopupAreaInfo::OnUpdateResource);
    ListenWhileEnabled(ButtonAuto::onUpgradeComplete, [this] { ButtonUpgradeOnClick(); });
    UpdateUI();
}

void LootPopupAreaInfo::OnDisable() {
    ButtonAuto::OnDisable();
    UIStackManager::RemovePopup(node());
}

bool LootPopupAreaInfo::HasEnoughMoney() const {
    const LootAreaConfig& a = area();
    return MainModel::GetResource(a.resourceTypeForUpgrade) >=
           a.GetCostUpgrade(LootModel::GetAreaLevel(a.lootAreaName) + 1);
}

bool LootPopupAreaInfo::IsReadyToUpgrade() const {
    const LootAreaConfig& a = area();
    return LootModel::GetAreaLevel(a.lootAreaName) < a.GetMaxUpgradeLevel();
}

std::string LootPopupAreaInfo::GetNotification() const {
    std::string offering;
    switch (area().resourceTypeForUpgrade) {
        case ResourceType::CopperOffering:
            offering = GameUtils::GetLocalizedStringByKey("CONST_COPPER_OFFERING");
            break;
        case ResourceType::SilverOffering:
            offering = GameUtils::GetLocalizedStringByKey("CONST_SILVER_OFFERING");
            break;
        case ResourceType::GoldOffering: offering = GameUtils::GetLocalizedStringByKey("CONST_GOLD_OFFERING"); break;
        default: break;
    }
    return ReplaceAll(GameUtils::GetLocalizedStringByKey("NOT_ENOUGH_LOOT"), "/0/", offering);
}

void LootPopupAreaInfo::ButtonUpgradeOnClick() {
    const LootAreaConfig& a = area();
    const int level = LootModel::GetAreaLevel(a.lootAreaName);
    LootController::UpgradeArea(a.lootAreaName, a.resourceTypeForUpgrade, a.GetCostUpgrade(level + 1));
    // Without a hero nothing is recomputed, and the level-up has already drawn the base amounts.
    if (!LootModel::CheckAreaHasCharacter(a.lootAreaName)) return;
    LootModel::UpdateAreaRates(a);
    UpdateAmounts();
}

void LootPopupAreaInfo::UpdateUI() {
    const LootAreaConfig& a = area();
    const int level = LootModel::GetAreaLevel(a.lootAreaName);
    UpdateTitle();
    m_heroLevelText->SetText(fmt::format("Lv : {0}", a.requirementLevelHero));
    m_typeIcon->SetSprite(Heroes().GetCharacterTypeIcon(a.areaType));
    m_typeName->SetKey(Heroes().GetCharacterTypeLocaleNameKey(a.areaType));
    m_cycleText->SetText(
        ReplaceAll(GameUtils::GetLocalizedStringByKey("PER_SECOND"), "/0/", std::to_string(a.timePerSeconds)));
    m_amountIcon->SetSprite(IconOf(a.resourceCreated));
    m_capIcon->SetSprite(IconOf(a.resourceCreated));
    StopAvatar();
    m_heroNotice->SetActive(a.lootAreaName == LootAreaName::Area1 && level > 0 && !LootModel::firstNotiStatus());
    m_lock->SetActive(level == 0);
    UpdateSeat();
    UpdateUpgrade(true);
}

void LootPopupAreaInfo::UpdateTitle() {
    const LootAreaConfig& a = area();
    m_title->SetVariables({TextVariable("name", LocalizedText{a.localeNameKey}),
                           TextVariable("level", LootModel::GetAreaLevel(a.lootAreaName))});
}

void LootPopupAreaInfo::OnUpdateCharacterArea() {
    const LootAreaConfig& a = area();
    if (a.lootAreaName == LootAreaName::Area1 && LootModel::firstNotiStatus()) m_heroNotice->Hide();
    if (Hero(LootModel::GetCharacterIdInArea(a.lootAreaName))) StopAvatar();
    UpdateSeat();
}

void LootPopupAreaInfo::StopAvatar() {
    m_avatarAnimation->SetScale(AVATAR_SCALE);
    m_avatarBob.Kill();
}

// The avatar, the hero type and arrow, and the amounts, as the area's hero, or its lack, gives them.
void LootPopupAreaInfo::UpdateSeat() {
    const LootAreaConfig& a = area();
    const int level = LootModel::GetAreaLevel(a.lootAreaName);
    const std::string heroId = LootModel::GetCharacterIdInArea(a.lootAreaName);
    const Character* hero = Hero(heroId);
    if (!hero) {
        // The avatar's animation, whose motion is this panel's own art: the empty seat swells and settles. One begun
        // over one still running would swell the seat past its size.
        if (level > 0) {
            StopAvatar();
            m_avatarBob = Tween::Scale(*m_avatarAnimation, AVATAR_SCALE * 1.08f, 0.6f).Loops(-1, LoopType::Yoyo);
        }
        m_avatar->SetSprite(m_emptyAvatar);
        m_heroType->Hide();
    } else {
        m_avatar->SetSprite(hero->GetIconCircle());
        m_heroType->Show();
        m_heroTypeIcon->SetSprite(Heroes().GetCharacterTypeIcon(hero->fragmentType));
        const bool strong = CharacterModel::CharacterLevel(heroId) >= a.requirementLevelHero;
        m_arrow->SetSprite(m_arrowSprites[strong ? 0 : 1]);
    }
    UpdateAmounts();
}

// The two amounts as the area's hero, or its lack, gives them, and the colour of them and of the hero level.
void LootPopupAreaInfo::UpdateAmounts() {
    const LootAreaConfig& a = area();
    const int level = LootModel::GetAreaLevel(a.lootAreaName);
    const std::string heroId = LootModel::GetCharacterIdInArea(a.lootAreaName);
    const Character* hero = Hero(heroId);
    size_t colour = 0;
    if (!hero) {
        const int base = level > 0 ? a.GetAmountProductPerXSeconds() : 0;
        // The cap shown is the one production will keep: without a pack that is the base cap, not six times it.
        const int cap = level > 0 ? a.GetAmountProductMaxStorage() * LootModel::GetStorageFactor() : 0;
        m_amountText->SetText(std::to_string(base));
        m_capText->SetText(std::to_string(cap));
    } else {
        const bool strong = CharacterModel::CharacterLevel(heroId) >= a.requirementLevelHero;
        colour = !strong ? 1 : hero->fragmentType == a.areaType ? 2 : 0;
        const LootAreaRecord record = LootModel::GetAreaRecord(a.lootAreaName);
        m_amountText->SetText(std::to_string(record.amountProductPerXSeconds));
        m_capText->SetText(std::to_string(record.amountProductMaxStorage));
    }
    for (const Ref<Label>& text : {m_amountText, m_capText, m_heroLevelText}) text->SetColor(m_textColors[colour]);
}

// Drawn whole, the row also sets the button's notice and the price icon; a level-up redraws only the price or the
// top-level state and the affordability, its notice left to the padlock's going.
void LootPopupAreaInfo::UpdateUpgrade(bool whole) {
    const LootAreaConfig& a = area();
    const int level = LootModel::GetAreaLevel(a.lootAreaName);
    const bool more = level < a.GetMaxUpgradeLevel();
    m_buttonUpgrade->node().SetActive(more);
    m_maxText->SetActive(!more);
    if (!more) return;
    if (whole) {
        m_upgradeNotice->SetActive(a.lootAreaName == LootAreaName::Area1 && level == 0);
        m_priceIcon->SetSprite(IconOf(a.resourceTypeForUpgrade));
    }
    m_priceText->SetText(GameUtils::DoubleToString(a.GetCostUpgrade(level + 1)));
    const bool affordable = HasEnoughMoney();
    m_buttonUpgrade->image()->SetGrey(!affordable);
    m_priceText->SetColor(m_priceColors[affordable ? 0 : 1]);
}

void LootPopupAreaInfo::OnLevelUpArea(LootAreaName name) {
    if (m_lock->active()) {
        m_lock->Hide();
        if (name == LootAreaName::Area1) {
            m_upgradeNotice->Hide();
            m_heroNotice->Show();
        }
    }
    if (name != area().lootAreaName) return;
    UpdateTitle();
    UpdateAmounts();
    UpdateUpgrade(false);
}

void LootPopupAreaInfo::OnUpdateResource(ResourceType type, double added) {
    if (added <= 0 || type != area().resourceTypeForUpgrade || !HasEnoughMoney()) return;
    m_buttonUpgrade->image()->SetGrey(false);
    m_priceText->SetColor(m_priceColors[0]);
}

void LootPopupAreaInfo::ChooseCharacterOnClick() {
    if (!m_lock->active()) {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        m_wobble.Kill();
        m_buttonUpgrade->node().SetRotation(0);
        LootController::ShowSelectCharacter();
        return;
    }
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK_DISABLE);
    // A wobble begun over one still running would leave the button tilted where the first one stood.
    m_wobble.Kill();
    m_buttonUpgrade->node().SetRotation(0);
    // A shake without randomness: every swing turns back the way it came, each a little smaller.
    m_wobble = Tween::PunchRotation(m_buttonUpgrade->node(), WOBBLE_DEGREES, WOBBLE_SECONDS, WOBBLE_VIBRATO, 1);
}

void LootPopupAreaInfo::CloseOnClick() {
    // Once the shrink has begun a second close (a tap, the back key, the map's zoom-out) would sound and shrink again.
    if (m_closing || !node().active()) return;
    m_closing = true;
    LootPanel::Close(node(), *m_window);
}

// A hero card.

void LootCharacterItemUI::Bind(Binder& bind) {
    BIND(m_rarityIcon, m_frame, m_avatar, m_typeIcon, m_nameText, m_levelText, m_promoteText, m_typeText);
    BIND(m_lock, m_working, m_selected, m_typeColors);
    BIND_ACTIONS(SelectOnClick);
}

// The card is given its hero in the same call that makes it, before any selection or assignment can be heard.
void LootCharacterItemUI::OnCreate() {
    Listen(LootController::selectCharacterUIEvent, [this](const std::string& id) {
        m_selectedId = id;
        Draw();
    });
    Listen(LootController::updateCharacterAreaEvent, [this] { Draw(); });
}

void LootCharacterItemUI::Init(const Character& hero) {
    m_hero = &hero;
    Draw();
}

void LootCharacterItemUI::Draw() {
    const Character& hero = *m_hero;
    const LootAreaConfig* area = LootModel::areaConfigSelected;
    m_rarityIcon->SetSprite(Heroes().GetRarityIcon(hero.rarity));
    m_frame->SetSprite(Heroes().GetRarityFrame(hero.rarity));
    m_nameText->SetText(hero.characterName);
    m_avatar->SetSprite(hero.GetAvatarIcon());
    m_levelText->SetText(std::to_string(CharacterModel::CharacterLevel(hero.characterID)));
    m_promoteText->SetText(std::to_string(CharacterModel::CharacterPromoteLevel(hero.characterID)));
    const bool suits = hero.fragmentType == area->areaType;
    m_typeIcon->SetSprite(Heroes().GetCharacterTypeIcon(hero.fragmentType));
    m_typeIcon->SetGrey(!suits);
    m_typeText->SetKey(Heroes().GetCharacterTypeLocaleNameKey(hero.fragmentType));
    m_typeText->SetColor(m_typeColors[suits ? 1 : 0]);
    m_lock->SetActive(!CharacterModel::IsCharacterCollected(hero.characterID));
    m_working->SetActive(LootModel::CheckCharacterIsActive(hero.characterID));
    m_selected->SetActive(m_selectedId == hero.characterID);
}

void LootCharacterItemUI::SelectOnClick() {
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    LootController::SelectCharacterUI(m_hero->characterID);
}

// The hero selection.

void LootPopupSelectCharacter::Bind(Binder& bind) {
    BIND(m_window, m_areaName, m_areaPicture, m_typeIcon, m_typeName, m_idleLevelText, m_container, m_characterSample);
    BIND(m_figure, m_buttonLoot, m_buttonLootText, m_warning, m_audioLoot);
    BIND_ACTIONS(LootOnClick, CloseOnClick, OnAndroidBack);
}

void LootPopupSelectCharacter::OnEnable() {
    m_closing = false;
    UIStackManager::AddPopup(node());
    // Opened only for a chosen area: by the area panel's hero button or by an area card, which choose it first.
    const LootAreaConfig* area = LootModel::areaConfigSelected;
    m_areaName->SetKey(area->localeNameKey);
    m_areaPicture->SetSprite(area->icon);
    m_typeIcon->SetSprite(Heroes().GetCharacterTypeIcon(area->areaType));
    m_typeName->SetKey(Heroes().GetCharacterTypeLocaleNameKey(area->areaType));
    m_idleLevelText->SetText(ReplaceAll(GameUtils::GetLocalizedStringByKey("CONST_IDLE_LEVEL"), "/0/",
                                        std::to_string(area->requirementLevelHero)));
    ListenWhileEnabled(LootController::selectCharacterUIEvent, &LootPopupSelectCharacter::OnSelectCharacter);
    for (const Character& hero : Heroes().characters) {
        LootCharacterItemUI& card = m_characterSample.Instantiate<LootCharacterItemUI>(*m_container);
        card.Init(hero);
    }
    const std::string working = LootModel::GetCharacterIdInArea(area->lootAreaName);
    if (!working.empty()) {
        LootController::SelectCharacterUI(working);
        ShowFigure(working);
    } else {
        LootController::SelectCharacterUI(DEFAULT_HERO);
        m_figure->node().Hide();
    }
}

void LootPopupSelectCharacter::OnDisable() {
    m_container->DestroyChildren();
    UIStackManager::RemovePopup(node());
}

void LootPopupSelectCharacter::ShowFigure(const std::string& heroId) {
    const Character* hero = Hero(heroId);
    // A hero the catalogue does not hold (a damaged save) has no record: reading its skins would crash. The figure
    // stays hidden as for an empty area.
    if (!hero) return m_figure->node().Hide();
    m_figure->node().Show();
    GameExtension::SetMixSkin(*m_figure, hero->GetSkin(), hero->weaponSkin);
    // A hero whose figure lacks its idle animation stands still rather than failing on a missing name.
    if (m_figure->HasAnimation(hero->animationIdle)) m_figure->SetAnimation(0, hero->animationIdle, true);
}

void LootPopupSelectCharacter::OnSelectCharacter(const std::string& heroId) {
    m_selected = heroId;
    const LootAreaConfig* area = LootModel::areaConfigSelected;
    const bool owned = CharacterModel::IsCharacterCollected(heroId);
    m_canLoot = owned;
    if (!owned) {
        m_warning->node().Hide();
        m_buttonLoot->image()->SetGrey(true);
        m_buttonLootText->SetKey("CONST_LOOT");
        return;
    }
    m_buttonLoot->image()->SetGrey(false);
    const bool weak = CharacterModel::CharacterLevel(heroId) < area->requirementLevelHero;
    if (weak) {
        m_warning->SetText(ReplaceAll(GameUtils::GetLocalizedStringByKey("LOOT_WARNING_LOW_LV"), "/0/",
                                      std::to_string(area->percentDecrease)));
    }
    m_warning->node().SetActive(weak);
    const bool here = LootModel::GetCharacterIdInArea(area->lootAreaName) == heroId;
    m_buttonLootText->SetKey(here ? "CONST_REMOVE" : "CONST_LOOT");
}

void LootPopupSelectCharacter::LootOnClick() {
    const LootAreaConfig* area = LootModel::areaConfigSelected;
    if (!m_canLoot) {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK_DISABLE);
        return;
    }
    SoundManager::PlaySound(m_audioLoot);
    const bool removing = LootModel::GetCharacterIdInArea(area->lootAreaName) == m_selected;
    LootController::ToggleCharacter(*area, m_selected);
    if (removing) {
        m_figure->node().Hide();
    } else {
        ShowFigure(m_selected);
    }
    LootController::SelectCharacterUI(m_selected);
}

void LootPopupSelectCharacter::CloseOnClick() {
    // Once the shrink has begun a second close (a tap, the back key, the map's zoom-out) would sound and shrink again.
    if (m_closing || !node().active()) return;
    m_closing = true;
    LootPanel::Close(node(), *m_window);
}

// The boost.

void LootPopupProductionBoost::Bind(Binder& bind) {
    BIND(m_window, m_bar, m_timeText, m_buttonVideo, m_audioAddTime);
    BIND_ACTIONS(VideoOnClick, CloseOnClick, OnAndroidBack);
}

void LootPopupProductionBoost::OnEnable() {
    m_closing = false;
    UIStackManager::AddPopup(node());
    ListenWhileEnabled(GameController::updateDailyTimerEvent, [this] { UpdateUI(); });
    UpdateUI();
}

void LootPopupProductionBoost::OnDisable() {
    UIStackManager::RemovePopup(node());
}

void LootPopupProductionBoost::UpdateUI() {
    const int remaining = LootModel::timeBoostRemaining;
    m_bar->SetFill(static_cast<float>(remaining / BOOST_BAR_SECONDS));
    m_timeText->SetText(GameUtils::TimeToString(remaining));
    m_buttonVideo->node().SetActive(remaining < BOOST_AD_OFFERED_BELOW);
}

void LootPopupProductionBoost::VideoOnClick() {
    SoundManager::PlaySound(m_audioAddTime);
    const auto grant = [self = Ref<LootPopupProductionBoost>(this)] {
        LootController::UpdateTimeBoostEnd(BOOST_SECONDS_PER_AD);
        // The popup may have closed while the video played: redrawing it then would write to views already
        // destroyed. The boost is given all the same.
        if (self) self->UpdateUI();
    };
    if (MainModel::removeAd()) {
        grant();
    } else {
        AdsManager::ShowVideoReward(BOOST_PLACEMENT, grant);
    }
}

void LootPopupProductionBoost::CloseOnClick() {
    // Once the shrink has begun a second close (a tap, the back key, the map's zoom-out) would sound and shrink again.
    if (m_closing || !node().active()) return;
    m_closing = true;
    LootPanel::Close(node(), *m_window);
}

// The map.

void UIPanZoom::Bind(Binder& bind) {
    BIND(m_rectBG);
    BIND_ACTIONS(ZoomOutArea);
}

void UIPanZoom::OnCreate() {
    m_selectArea = Listen(LootController::selectAreaEvent, &UIPanZoom::ZoomInAreaOnClick);
}

void UIPanZoom::OnDisable() {
    m_selectArea.End();
}

void UIPanZoom::ZoomInAreaOnClick(Node* area) {
    if (m_isMoving) return;
    if (!m_isZoomStatus) {
        m_positionBeforeZoom = m_rectBG->anchoredPosition();
        m_isZoomStatus = true;
        Tween::Scale(*m_rectBG, ZOOM_SCALE, ZOOM_SECONDS);
    }
    m_isMoving = true;
    Tween::AnchorPos(*m_rectBG, area->anchoredPosition() * -ZOOM_SCALE, ZOOM_SECONDS).OnComplete(this, [this] {
        m_isMoving = false;
    });
}

void UIPanZoom::ZoomOutArea() {
    if (m_isMoving || !m_isZoomStatus) return;
    m_isZoomStatus = false;
    m_isMoving = true;
    Tween::Scale(*m_rectBG, 1, ZOOM_SECONDS);
    Tween::AnchorPos(*m_rectBG, m_positionBeforeZoom, ZOOM_SECONDS).OnComplete(this, [this] { m_isMoving = false; });
    LootController::ClosePopupAreaInfo();
}

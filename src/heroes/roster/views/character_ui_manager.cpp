#include "heroes/roster/views/character_ui_manager.h"

#include <algorithm>

#include <fmt/format.h>

#include "castle/alchemy/alchemy_model.h"
#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/game_utils.h"
#include "core/main_model.h"
#include "core/scene/ui_stack_manager.h"
#include "engine/animation/clip_player.h"
#include "engine/particles/particle_system.h"
#include "engine/render/canvas.h"
#include "engine/skeleton/skeleton.h"
#include "engine/time/clock.h"
#include "engine/time/time.h"
#include "engine/ui/widgets.h"
#include "equipment/views/popup_character_equipment.h"
#include "heroes/evolution/evolution_controller.h"
#include "heroes/roster/character_controller.h"
#include "heroes/roster/character_model.h"
#include "heroes/roster/hero_training.h"
#include "heroes/roster/views/character_ui_item.h"
#include "heroes/roster/views/hero_figure.h"
#include "heroes/roster/views/hero_look.h"
#include "heroes/roster/views/milestone_panels.h"
#include "heroes/roster/views/owned_effect_displays.h"
#include "heroes/roster/views/panel_promotion.h"
#include "modes/angry_giant/angry_giant_model.h"
#include "quests/battle_pass/battle_pass_controller.h"
#include "quests/battle_pass/battle_pass_model.h"
#include "rewards/login7days/login7days_controller.h"
#include "services/sound_manager.h"
#include "store/offers/iap_suggestion_name.h"
#include "ui/ui_config.h"

REGISTER_COMPONENT(CharacterUIManager);

namespace {

constexpr double REPEAT_SECONDS = 0.05;
// The summon popup's pack tab, which sells the paid heroes' packs, and its special tab, which sells the heroes of
// ended seasons.
constexpr int PACK_TAB = 1;
constexpr int SPECIAL_TAB = 3;
// The alchemy workshop's heroes page, where such heroes are brewed.
constexpr int ALCHEMY_HEROES_TAB = 1;
constexpr float BAR_SHRINK_SECONDS = 0.25f;
constexpr float FLOATER_RISE = 25;
constexpr float FLOATER_SECONDS = 0.5f;

}  // namespace

void CharacterUIManager::Bind(Binder& bind) {
    BIND(m_skeleton, m_rarityIcon, m_nameText, m_promotionLevelText, m_levelText, m_levelProcessText);
    BIND(m_levelProgressBar, m_effectUpgrade, m_effectLevelUp, m_promotedEffect);
    BIND(m_buttonEquip, m_buttonUpgrade, m_buttonPromote, m_buttonObtain, m_buttonBuyWithGem, m_buttonEvolution);
    BIND(m_gemCostText, m_shardText, m_scaleButtonAnimation);
    BIND(m_popupPromote, m_popupPromoteComplete, m_popupActiveOwnedEffect, m_popupActiveSkillEffect);
    BIND(m_characterItemSample, m_scrollCharacter, m_sheet, m_characterEquipment, m_audioIncreaseExp, m_audioLevelUp);
    BIND(m_itemMasteryBonus, m_itemMasteryPromotionBonus, m_itemMasteryBonusContainer, m_panelTooltip);
    BIND(m_timeActiveAutoUpgrade, m_progressBarXSize);
    BIND_ACTIONS(OnPointerEnterButtonUpgrade, OnPointerExitButtonUpgrade, UpgradeOnClick, EquipOnClick, PromoteOnClick);
    BIND_ACTIONS(BuyWithGemOnClick, ObtainOnClick, EvolutionOnClick, TooltipOnClick, StopAutoUpgrade, OnAndroidBack);
}

void CharacterUIManager::OnEnable() {
    UIStackManager::AddPopup(this);
    m_currentChar = CharacterModel::GetCurrentCharacter();
    BuildList();
    ListenToHeroes();
    CharacterController::SelectCharacterUI(m_currentChar);
    UpdatePrices();
}

void CharacterUIManager::OnDisable() {
    UIStackManager::RemovePopup(this);
    // A hold cut off by the closing would otherwise go on repeating, untouched, at the next opening.
    StopAutoUpgrade();
    m_scrollCharacter->content().DestroyChildren();
    StopListeningToHeroes();

    // A panel cut off in the middle of its reveal would come back with the roster, and never close.
    m_popupPromoteComplete->Hide();
    m_popupActiveOwnedEffect->Hide();
    m_popupActiveSkillEffect->Hide();
}

// Nothing scrolls the list while its cells are made, so the scroll view need not be switched off for it. The cells are
// the children of the scroll view's content and are kept nowhere else. The scroll settles the layout itself before it
// measures the list.
void CharacterUIManager::BuildList() {
    for (const Character& hero : CharacterModel::characterConfig->characters) {
        // A copy comes out shown, so it is not activated here.
        m_characterItemSample.Instantiate<CharacterUIItem>(m_scrollCharacter->content()).Init(hero);
    }
    m_scrollCharacter->SetVerticalPosition(1);
    UiLayout::Flush();
}

// Heard from the opening until the closing lets go of them, once the panel has left the stack and its cells are gone.
void CharacterUIManager::ListenToHeroes() {
    // The evolution bonuses have moved to the new hero already, in the equipping itself: a hero equipped while the
    // roster is closed, as the legion's battles do, would otherwise fight on with the bonuses of the one before.
    Listen(CharacterController::changeCharacterEvent, [this](const Character*, const Character* hero) {
        // A hero equipped from elsewhere is selected too, or the list and the evolution screen would stay on another.
        if (hero != m_currentChar) return CharacterController::SelectCharacterUI(hero);
        UpdateCharacterDisplay();
        UpdateButtons();
    });
    Listen(CharacterController::selectCharacterUIEvent, &CharacterUIManager::OnSelectCharacter);
    Listen(CharacterController::increaseCharacterExpEvent, [this](const std::string& id, int) {
        if (id == m_currentChar->characterID) UpdateProgressBar(true);
    });
    Listen(CharacterController::increaseCharacterLevelEvent, &CharacterUIManager::OnLevelReached);
    Listen(CharacterController::promoteCharacterEvent, &CharacterUIManager::OnPromoted);
    Listen(CharacterController::activateCharacterBonusEffectEvent, [this](const CharacterBonusEffect* effect) {
        StopAutoUpgrade();
        m_popupActiveOwnedEffect->Show();
        m_popupActiveOwnedEffect->Init(*m_currentChar, *effect);
    });
    Listen(CharacterController::activateCharacterSkillEffectEvent, [this](const UnitSkill* skill) {
        StopAutoUpgrade();
        m_popupActiveSkillEffect->Show();
        m_popupActiveSkillEffect->Init(*m_currentChar, *skill);
    });
    Listen(GameController::updateResourceEvent, [this](ResourceType type, double) {
        if (type == ResourceType::EXPShard) UpdatePrices();
    });
    // Gems gained or spent elsewhere while the panel is open would otherwise leave the price in the wrong colour.
    Listen(GameController::updateTotalGemEvent, &CharacterUIManager::UpdatePrices);
    Listen(EvolutionController::nodeCompletedEvent, [this](const std::string&, EvolutionType type) {
        if (type == EvolutionType::Awaken) HeroFigure::Dress(*m_skeleton, *m_currentChar);
    });
}

void CharacterUIManager::StopListeningToHeroes() {
    StopListening(CharacterController::changeCharacterEvent);
    StopListening(CharacterController::selectCharacterUIEvent);
    StopListening(CharacterController::increaseCharacterExpEvent);
    StopListening(CharacterController::increaseCharacterLevelEvent);
    StopListening(CharacterController::promoteCharacterEvent);
    StopListening(CharacterController::activateCharacterBonusEffectEvent);
    StopListening(CharacterController::activateCharacterSkillEffectEvent);
    StopListening(GameController::updateResourceEvent);
    StopListening(GameController::updateTotalGemEvent);
    StopListening(EvolutionController::nodeCompletedEvent);
}

void CharacterUIManager::OnSelectCharacter(const Character* character) {
    EvolutionModel::characterTarget = character;
    m_currentChar = character;
    UpdateAll();
    UpdateGemPrice();
    ShowPromotedEffect();
}

void CharacterUIManager::OnLevelReached(const std::string& id) {
    SoundManager::PlaySound(m_audioLevelUp);
    m_effectLevelUp->Restart();
    ShowMasteryPoint(CharacterModel::IsCharacterPromoted(id) ? *m_itemMasteryPromotionBonus : *m_itemMasteryBonus);
    UpdateAll();
}

void CharacterUIManager::OnPromoted() {
    UpdateAll();
    m_popupPromoteComplete->Show();
    m_popupPromoteComplete->Init(*m_currentChar);
    ShowPromotedEffect();
}

void CharacterUIManager::ShowPromotedEffect() {
    // Hidden as well for a hero without a promotion: else the glow of a promoted hero looked at before would stay on.
    m_promotedEffect->SetActive(CharacterModel::IsCharacterPromoted(m_currentChar->characterID));
}

void CharacterUIManager::ShowMasteryPoint(const Node& sample) {
    Node& floater = sample.Clone(*m_itemMasteryBonusContainer);
    floater.Show();
    Tween::Sequence(&floater)
        .Append(Tween::LocalMoveY(floater, m_itemMasteryBonus->localPosition().y + FLOATER_RISE, FLOATER_SECONDS))
        // The floater's image is its label's icon, so the one group fades its text and its image together.
        .Join(Tween::Fade(floater.Get<CanvasGroup>(), 0, FLOATER_SECONDS))
        .OnComplete(&floater, [&floater] { floater.Destroy(); });
}

void CharacterUIManager::UpdateAll() {
    UpdateCharacterDisplay();
    UpdateButtons();
    m_sheet->UpdateOwnedEffectDisplay(*m_currentChar);
}

void CharacterUIManager::UpdateCharacterDisplay() {
    const std::string& id = m_currentChar->characterID;
    m_progressBarTweener.Kill();
    HeroFigure::Idle(*m_skeleton, *m_currentChar);
    HeroLook::ShowRarity(*m_rarityIcon, *m_currentChar);
    m_nameText->SetText(m_currentChar->characterName);
    m_promotionLevelText->SetText(std::to_string(CharacterModel::CharacterPromoteLevel(id)));
    HeroLook::ShowLevel(*m_levelText, CharacterModel::CharacterLevel(id));
    UpdateProgressBar(false);
}

void CharacterUIManager::UpdateProgressBar(bool animate) {
    float fill = 1;
    if (CharacterModel::IsCharacterReachMaxAvailableLevel(m_currentChar->characterID)) {
        m_levelProcessText->SetText("Max Level");
    } else {
        const auto [gathered, needed] = m_currentChar->CalculateExp();
        m_levelProcessText->SetText(fmt::format("{}/{}", gathered, needed));
        // A level that asks for nothing, as a hero not owned shows, cannot be divided by. More than nothing of it fills
        // the bar, as the quotient would; 0 of 0, which is no number, leaves it empty, where the bar would otherwise
        // take a width that it cannot draw.
        fill = needed > 0 ? std::clamp(static_cast<float>(gathered) / static_cast<float>(needed), 0.f, 1.f)
                          : (gathered > 0 ? 1.f : 0.f);
    }

    const Vec2 size = m_levelProgressBar->sizeDelta();
    const Vec2 target{std::lerp(m_progressBarXSize.x, m_progressBarXSize.y, fill), size.y};
    m_progressBarTweener.Kill();
    if (animate && target.x < size.x) {
        m_progressBarTweener = Tween::SizeDelta(m_levelProgressBar, target, BAR_SHRINK_SECONDS);
    } else {
        m_levelProgressBar->SetSizeDelta(target);
    }
}

void CharacterUIManager::UpdateButtons() {
    const std::string& id = m_currentChar->characterID;
    const bool owned = CharacterModel::IsCharacterCollected(id);
    const bool capped = CharacterModel::IsCharacterReachMaxAvailableLevel(id);
    const CharacterObtainSource source = m_currentChar->obtainSource;

    m_buttonEquip->SetActive(owned && !CharacterModel::IsCurrentCharacter(id));
    // Every hero that gems do not buy has a way to her: only the workshop's heroes wait for the workshop, and the
    // league's hero for the league while it offers her.
    const bool inLeague = AngryGiantModel::unlocked() &&
                          (AngryGiantModel::IsCharacterInSeasonal(id) || AngryGiantModel::IsBuyCharacterInShop(id));
    const bool obtainable = source != CharacterObtainSource::Gem &&
                            (source != CharacterObtainSource::Alchemy || AlchemyModel::unlocked()) &&
                            (source != CharacterObtainSource::AngryGiantNewBie || inLeague);
    m_buttonObtain->SetActive(!owned && obtainable);
    m_buttonBuyWithGem->SetActive(!owned && source == CharacterObtainSource::Gem);
    m_buttonUpgrade->SetActive(owned && !capped);
    m_buttonEvolution->SetActive(m_currentChar->hasEvolution);
    m_buttonPromote->SetActive(capped && !CharacterModel::IsMaxPromotion(id));

    if (m_buttonUpgrade->active()) {
        UpdateShardText();
    } else {
        StopAutoUpgrade();
    }
    if (m_currentChar->hasEvolution) {
        const bool grey = !HeroTraining::CanEvolve(*m_currentChar);
        m_buttonEvolution->SetGrey(grey);
        for (const auto& child : m_buttonEvolution->node().children()) {
            if (Image* icon = child->Get<Image>()) {
                icon->SetGrey(grey);
                break;
            }
        }
    }
}

void CharacterUIManager::UpdatePrices() {
    if (m_buttonUpgrade->active()) UpdateShardText();
    UpdateGemPrice();
}

void CharacterUIManager::UpdateShardText() {
    const std::string shards = GameUtils::DoubleToString(MainModel::GetResource(ResourceType::EXPShard), 1);
    HeroLook::ShowPrice(*m_shardText, fmt::format(R"(<sprite name="icon_exp"> {}/1)", shards),
                        HeroTraining::HasShard());
}

void CharacterUIManager::UpdateGemPrice() {
    if (m_buttonBuyWithGem->active()) {
        HeroLook::ShowPrice(*m_gemCostText, GameUtils::DoubleToString(m_currentChar->gemCost),
                            HeroTraining::HasGemsFor(*m_currentChar));
    }
}

void CharacterUIManager::OnPointerEnterButtonUpgrade() {
    m_pointerEnter = true;
    UpgradeOnClick();
}

void CharacterUIManager::OnUpdate() {
    if (!m_pointerEnter || m_autoUpgrade) return;
    m_autoTimer += Time::delta();
    if (m_autoTimer < m_timeActiveAutoUpgrade) return;
    m_autoTimer = 0;
    m_autoUpgrade = true;
    m_autoUpgradeCoroutine = StartRoutine(IUpgrade());
}

Routine CharacterUIManager::IUpgrade() {
    // A step that stops the hold (a panel opening, the button hidden at the cap) ends the routine at its wait.
    while (m_autoUpgrade) {
        if (HeroTraining::HasShard()) {
            UpgradeOnClick();
            co_await Seconds(REPEAT_SECONDS);
        } else {
            StopAutoUpgrade();
        }
    }
}

void CharacterUIManager::StopAutoUpgrade() {
    m_pointerEnter = m_autoUpgrade = false;
    m_autoTimer = 0;
    m_autoUpgradeCoroutine.Stop();
}

void CharacterUIManager::UpgradeOnClick() {
    if (!HeroTraining::HasShard()) {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK_DISABLE);
        GameController::SuggestIAP(IAPSuggestionName::PRODUCT_CHARACTER_18);
        return;
    }
    SoundManager::PlaySound(m_audioIncreaseExp);
    m_effectUpgrade->Restart();
    HeroTraining::SpendShard(*m_currentChar, [this] { m_scaleButtonAnimation->Play(); });
}

void CharacterUIManager::EquipOnClick() {
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    CharacterController::ChangeCharacter(m_currentChar->characterID);
}

void CharacterUIManager::PromoteOnClick() {
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    m_popupPromote->Show();
    m_popupPromote->Init(*m_currentChar);
}

void CharacterUIManager::BuyWithGemOnClick() {
    if (!HeroTraining::HasGemsFor(*m_currentChar)) {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK_DISABLE);
        return;
    }
    HeroTraining::BuyWithGems(*m_currentChar);
}

// The season of a season hero, its first named one, while it runs; empty otherwise.
std::string CharacterUIManager::RunningSeason() const {
    const auto season = std::ranges::find_if(m_currentChar->battlePassIds, [](auto& id) { return !id.empty(); });
    if (season == m_currentChar->battlePassIds.end()) return "";
    // A season of the calendar, not a stamp.
    return BattlePassModel::IsStartEventBattlePass(*season, Clock::Now()) ? *season : "";
}

void CharacterUIManager::ObtainOnClick() {
    switch (m_currentChar->obtainSource) {
        case CharacterObtainSource::LoginTime: return Login7DaysController::ShowLogin7Days();
        case CharacterObtainSource::IAPPack: return GameController::FakePopupClick(PopupType::Summon, PACK_TAB);
        case CharacterObtainSource::FirstPurchase: return CharacterController::ShowFirstPurchase();
        case CharacterObtainSource::Alchemy:
            AlchemyModel::targetTab = ALCHEMY_HEROES_TAB;
            return GameController::OpenSecondZonePopup(SecondZonePopupType::Alchemy, false);
        case CharacterObtainSource::BattlePass:
            if (CharacterModel::IsCharacterCollected(m_currentChar->characterID)) return;
            if (const std::string season = RunningSeason(); !season.empty())
                return BattlePassController::ShowBattlePassEvent(season, true);
            // Once its season is over the hero is sold on the shop's special tab, which opens on her.
            BattlePassModel::obtainedCharacterId = m_currentChar->characterID;
            return GameController::FakePopupClick(PopupType::Summon, SPECIAL_TAB);
        case CharacterObtainSource::AngryGiantNewBie:
            GameController::FakeCloseAllPopupClick();
            AngryGiantModel::hasShowStoreBuyCharacter = true;
            return GameController::OpenSecondZonePopup(SecondZonePopupType::AngryGiantNewbieLeague, true);
        case CharacterObtainSource::None:
        case CharacterObtainSource::Gem: return;
    }
}

void CharacterUIManager::EvolutionOnClick() {
    if (!HeroTraining::CanEvolve(*m_currentChar) || m_currentChar != EvolutionModel::characterTarget) {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK_DISABLE);
        const std::string hint = UIConfig::Get().GetMutipleLanguageByType(ConstTitle::ReachHeroLevel, "...");
        GameController::ShowNotification(ReplaceAll(hint, "{value}", std::to_string(HeroTraining::EVOLUTION_LEVEL)));
        return;
    }
    EvolutionModel::UpdateFirstNodeTarget();
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    GameController::OpenSecondZonePopup(SecondZonePopupType::Evolution, false);
}

void CharacterUIManager::TooltipOnClick() {
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    m_panelTooltip->Show();
}

void CharacterUIManager::OnAndroidBack() {
    m_characterEquipment->ActivatePopupCharacter(false);
}

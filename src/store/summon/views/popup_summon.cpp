#include "store/summon/views/popup_summon.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/config_loader.h"
#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/main_model.h"
#include "core/scene/game_extension.h"
#include "core/scene/ui_stack_manager.h"
#include "core/unlocks.h"
#include "engine/base/lookup.h"
#include "engine/skeleton/skeleton.h"
#include "engine/ui/widgets.h"
#include "equipment/toys/toy_model.h"
#include "heroes/roster/character_config.h"
#include "heroes/roster/character_controller.h"
#include "heroes/roster/character_model.h"
#include "quests/tutorial/views/tutorial_view.h"
#include "relics/magic_items/magic_item_controller.h"
#include "relics/magic_items/magic_item_model.h"
#include "rewards/reward_grant.h"
#include "services/remote_config.h"
#include "services/sound_manager.h"
#include "store/summon/summon_config.h"
#include "store/summon/summon_controller.h"
#include "store/summon/views/summon_rate_panels.h"
#include "store/summon/views/summon_result.h"
#include "store/summon/views/summon_talisman.h"
#include "ui/popups/pop.h"
#include "ui/popups/popup_manager.h"

REGISTER_COMPONENT(PopupSummon);

namespace {

constexpr int SUMMON_TAB = 0;
constexpr int PACKAGE_TAB = 1;
constexpr int SPECIAL_TAB = 3;
constexpr int SUMMON_TUTORIAL = 0;
constexpr int COMPANION_ENTRY = 2;
constexpr float AD_PANEL_SECONDS = 0.3f;
constexpr double FIRST_TOY_GIFT = 10;
// The highest stage value from which a player who never summoned a magic item is shown the premium tab's badge.
const UnlockRule FIRST_MAGIC_ITEM_BADGE{UnlockConditionType::Difficulty, 349};

// Each tab's icon is found under its header as it scales, in place of a list kept beside the tabs (`m_tabIcons`).
void ScaleIcon(const SummonTab& tab, float scale, float seconds) {
    Node* icon = tab.header->Find("icon");
    // The chosen tab's icon shrinks with the others a moment before it grows: two scales at once would fight over it.
    Tween::Kill(icon);
    Tween::Scale(icon, scale, seconds);
}

}  // namespace

void PopupSummon::Bind(Binder& bind) {
    Popup::Bind(bind);
    BIND(m_tabs, m_talismanUnlockCondition, m_selectedTabImage, m_summonResult);
    BIND(m_freeGemNoti, m_freeTalismanNoti, m_noticePreimum, m_noticeButtonSummonTalisman, m_noticeSummon);
    BIND(m_noticeButtonSummonToy, m_summonAdsNoti, m_buttonFirstPurchaseCharacter);
    BIND(m_panelSummonLevelUp, m_lastLevelText, m_currentLevelText, m_summonLevelUpDescription);
    BIND(m_popupAd, m_panelSummonInfo, m_panelSummonMIInfo, m_summonScroll, m_packageScroll, m_specialScroll);
    BIND(m_ramadanDecors, m_adPanel, m_amountText, m_nextAmountText, m_maxAmountText, m_adFigure, m_buttonGetText);
    BIND_ACTIONS(TabOnClick, HideAdInfor, GetAdOnClick, FirstPurchaseOnClick, OnAndroidBack);
    BIND_ACTIONS(ShowSummonInfoOnClick, ShowSummonMIInfoOnClick);
}

void PopupSummon::OnCreate() {
    Popup::OnCreate();
    // The layout keeps them hidden, so only the flag on has anything to change.
    if (RemoteConfig::ramadanDecor) {
        for (const Ref<Node>& decor : m_ramadanDecors) decor->Show();
    }
    Listen(GameController::fakePopupClickEvent, &PopupSummon::OnShortcut);
}

void PopupSummon::OnStart() {
    m_levelUpStart = m_panelSummonLevelUp->anchoredPosition();
    m_levelUpEnd = {-m_levelUpStart.x, m_levelUpStart.y};
    UpdateAll();

    Listen(TutorialView::snapScrollSummonEvent, &PopupSummon::OnSnapScrollSummon);
    Listen(GameController::activeTutorialEvent, &PopupSummon::OnActiveTutorial);
    Listen(GameController::claimFreeDailyGemEvent, &PopupSummon::UpdateFreeGemNoti);
    Listen(CharacterController::increaseCharacterLevelEvent, [this](const std::string& heroId) {
        const Character* gift = CharacterModel::characterConfig->GetFirstPurchaseCharacter();
        // A roster without a first-purchase hero has none to match: reading it would crash the game.
        if (gift && gift->characterID == heroId) UpdateFirstPurchaseButton();
    });
    Listen(GameController::questCompletedEvent, &PopupSummon::UpdateAll);
    Listen(GameController::stageCompleteEvent, &PopupSummon::UpdateAll);
    Listen(SummonTalisman::updateFreeTalisman, &PopupSummon::UpdateNotiPremium);
    Listen(MagicItemController::updateNoticeEvent, &PopupSummon::UpdateNotiPremium);
    Listen(GameController::summonResultCompleteEvent, &PopupSummon::OnSummonResultComplete);
    Listen(GameController::updateSummonWithAdAmountEvent, &PopupSummon::UpdateSummonAdsNoti);
    Listen(GameController::countdownsummonWithAdCompleteEvent, &PopupSummon::UpdateSummonAdsNoti);
    Listen(GameController::countdownSummonWithAdEvent, &PopupSummon::UpdateSummonAdsNoti);
    // The new day's gems, free talismans and videos light their badges at midnight: left to the next quest or stage,
    // they would stay dark all that while over gifts that are already there.
    Listen(GameController::updateDailyLoginEvent, &PopupSummon::UpdateFreeGemNoti);
    Listen(GameController::updateDailyLoginEvent, &PopupSummon::UpdateNotiPremium);
    Listen(GameController::updateDailyLoginEvent, &PopupSummon::UpdateSummonAdsNoti);
}

void PopupSummon::Open() {
    m_panel->Show();
    UpdateFreeGemNoti();
    UpdateFirstPurchaseButton();
    m_summonScroll->SetVerticalPosition(1);
    TabOnClick(m_currentTabIndex < 0 ? SUMMON_TAB : m_currentTabIndex);
}

void PopupSummon::Close() {
    m_summonResult->HideOnClick();
    // The video panel closes with the popup, or it would stay on the back stack behind it.
    HideAdInfor(/*immediately=*/true);
    m_panel->Hide();
}

void PopupSummon::OnShortcut(PopupType type, const PopupData& data) {
    if (type != myType) return;
    if (std::holds_alternative<std::monostate>(data)) TabOnClick(SUMMON_TAB);
    const int* tabIndex = std::get_if<int>(&data);
    if (!tabIndex) return;
    TabOnClick(*tabIndex);
    if (*tabIndex == PACKAGE_TAB) m_packageScroll->SetVerticalPosition(1);
    if (*tabIndex == SPECIAL_TAB) m_specialScroll->SetVerticalPosition(1);
}

void PopupSummon::OnActiveTutorial(int tutorialId) {
    if (tutorialId == SUMMON_TUTORIAL) TabOnClick(SUMMON_TAB);
}

// The companion banner's step scrolls the list to its far end; no other step scrolls it.
void PopupSummon::OnSnapScrollSummon(int entry) {
    if (entry != COMPANION_ENTRY) return;
    m_summonScroll->SetNormalizedPosition({0, 0});
}

void PopupSummon::TabOnClick(int tabIndex) {
    const SummonTab* tab = FindBy(m_tabs, &SummonTab::number, tabIndex);
    // A number that no tab carries has nothing to open: reading its tab would crash the game.
    if (!tab || tabIndex == m_currentTabIndex) return;
    // Asked at the tap rather than kept as flags (`m_tabUnlocks`) from the last lock refresh; the rules count quests
    // and stages, whose completions run that refresh, so both answer alike.
    if (!tab->unlock.IsMet()) return GameController::ShowNotification(tab->unlock.Hint(), 0);

    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    m_currentTabIndex = tabIndex;
    m_selectedScaleTweener.Kill();
    m_selectedTabImage->SetScale(1.15f);
    CloseAllTab();
    tab->content->Show();
    if (tabIndex == SUMMON_TAB) {
        m_summonScroll->SetVerticalPosition(1);
        TrackingManager::Impression("SUMMON_TAB");
    }

    m_selectedTabImage->SetParent(*tab->header, /*keepWorldPlace=*/true);
    m_selectedTabImage->SetSiblingIndex(1);
    ScaleIcon(*tab, 1.2f, 0.3f);
    // Along both axes: the tabs stand in two rows, and along x alone the frame would stay on the row it came from.
    // Only the punch is kept: a tab tapped during the slide stops the punch, not the slide.
    Tween::AnchorPos(m_selectedTabImage, Vec2{0, 0}, 0.25f).OnComplete(this, [this] {
        // A punch swings about the scale it starts from: begun during the last slide's punch, it would leave the frame
        // that much too large or small for good.
        m_selectedScaleTweener.Kill();
        m_selectedTabImage->SetScale(1.15f);
        m_selectedScaleTweener = Tween::PunchScale(m_selectedTabImage, Vec2{0.1f}, 0.25f, 2, 1).Ease(Ease::OutBounce);
    });
}

void PopupSummon::CloseAllTab() {
    HideAdInfor(/*immediately=*/true);
    for (const SummonTab& tab : m_tabs) tab.content->Hide();
    for (const SummonTab& tab : m_tabs) ScaleIcon(tab, 0.9f, 0.25f);
}

void PopupSummon::FirstPurchaseOnClick() {
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    CharacterController::ShowFirstPurchase();
}

void PopupSummon::UpdateFirstPurchaseButton() {
    m_buttonFirstPurchaseCharacter->SetActive(!CharacterModel::firstPurchaseCharacterCollected());
}

// The free gems wait on the gem page, so their badge waits for that tab to open: the popup opens some quests before
// the shop does, and on a locked tab the badge would point at gems that no tap can reach yet. The bottom bar keeps
// its own badge back for them until then too. The tab opens on a completed quest, which refreshes the badge.
void PopupSummon::UpdateFreeGemNoti() {
    const SummonTab* gems = FindBy(m_tabs, &SummonTab::number, PACKAGE_TAB);
    m_freeGemNoti->SetActive(!MainModel::dailyGemClaimed() && gems && gems->unlock.IsMet());
}

void PopupSummon::UpdateAll() {
    UpdateTabUnlock();
    UpdateFreeGemNoti();
    UpdateNotiPremium();
    UpdateNoticeSummon();
    UpdateSummonAdsNoti();
}

void PopupSummon::UpdateTabUnlock() {
    for (const SummonTab& tab : m_tabs) tab.header->Find("lock")->SetActive(!tab.unlock.IsMet());
}

// The premium tab holds both first summons that the bottom bar's "New" announces: the talisman's and the magic item's.
void PopupSummon::UpdateNotiPremium() {
    const bool unlocked = m_talismanUnlockCondition.IsMet();
    // Below 2, the talisman banner's free summons a day.
    m_freeTalismanNoti->SetActive(unlocked && MainModel::dailyTalismanClaimed() < SummonTalisman::FREE_PER_DAY);
    const bool firstMagicItemDue = !MagicItemModel::firstSummon() && FIRST_MAGIC_ITEM_BADGE.IsMet();
    const bool firstSummonDue = unlocked && !MainModel::GetFirstSummonTalismanStatus();
    m_noticePreimum->SetActive(firstMagicItemDue || firstSummonDue);
    if (firstSummonDue) m_noticeButtonSummonTalisman->Show();
}

void PopupSummon::UpdateNoticeSummon() {
    if (!ToyModel::unlocked() || ToyModel::GetFirstSummonToyStatus()) return;
    m_noticeSummon->Show();
    m_noticeButtonSummonToy->Show();
    // The price of that first summon, for a player who has no heart gems.
    if (MainModel::GetResource(ResourceType::HeartGem) == 0) {
        GameController::UpdateResource(ResourceType::HeartGem, FIRST_TOY_GIFT, /*tweenResourceDisplay=*/true);
        // Written with this frame, as every grant is: stopped before the next save, the game would forget the gems
        // just shown coming in.
        RewardGrant::SaveWithThisFrame();
    }
}

void PopupSummon::UpdateSummonAdsNoti() {
    // Whether an open banner of the summon tab has a video to offer this moment. A type that the table gives no rates
    // has no banner to offer one: reading its missing rates would crash the game. The videos left are the day's
    // maximum less the used count, clamped, counted as the banners count them.
    const bool ready = !m_noticeSummon->active() && std::ranges::any_of(ValuesOf<SummonType>(), [](SummonType type) {
        const SummonRateConfig* banner = ConfigLoader::instance().summonConfig->GetSummonRateConfig(type);
        if (!banner || !banner->IsUnlock() || type == SummonType::Talisman || SummonController::GetAdsLeft(type) == 0)
            return false;
        // Counting a toy video books a cooldown as for any other, but toys have none and nothing counts it down: read,
        // it would keep the badge dark for the toy's videos for good.
        return type == SummonType::Toy || MainModel::summonWithAdRemainTime().Get(type) <= 0;
    });
    m_summonAdsNoti->SetActive(ready);
    // The bottom bar's manager takes the badge through its static call, in place of a field of it (`m_manager`).
    PopupManager::ActivateSummonAdsNoti(ready);
}

void PopupSummon::OnSummonResultComplete(const EquippableItem* item) {
    const std::optional<SummonType> banner = SummonController::BannerOf(item);
    // Whether or not the premium badge still shows: a refresh since the summon may have put it out, and the button's
    // tag, which that refresh never hides, would then stay for good.
    if (banner == SummonType::Talisman) {
        UpdateNotiPremium();
        m_noticeButtonSummonTalisman->Hide();
    } else if (banner == SummonType::Toy && m_noticeSummon->active()) {
        m_noticeSummon->Hide();
        m_noticeButtonSummonToy->Hide();
    }
}

void PopupSummon::ShowAdInfor(int summonAmount, int bigAmount, const std::string& skin, Action cb) {
    UIStackManager::AddPopup(this);
    m_popupAd->Show();
    Tween::Kill(*m_adPanel);
    // Last shrunk with its taps ignored, the panel would otherwise open deaf to its get button.
    Pop::SetTakesInput(*m_adPanel, true);
    m_adPanel->SetScale(0.8f);
    Tween::Scale(*m_adPanel, 1, AD_PANEL_SECONDS).Ease(Ease::OutBack);
    m_amountText->SetText(fmt::format("x{}", summonAmount));
    m_nextAmountText->SetVariable("value", summonAmount + 1);
    m_maxAmountText->SetVariable("value", bigAmount);
    m_buttonGetText->SetVariable("icon-ad", SummonBanner::AdIcon());
    GameExtension::SetSkin(*m_adFigure, skin);
    m_adCallback = std::move(cb);
}

void PopupSummon::GetAdOnClick() {
    m_adCallback();
    HideAdInfor(/*immediately=*/true);
}

void PopupSummon::HideAdInfor(bool immediately) {
    if (!m_popupAd->active()) return;
    if (immediately) {
        m_popupAd->Hide();
        return UIStackManager::RemovePopup(this);
    }
    SoundManager::PlaySound(GameConstant::AUDIO_UI_CLOSE);
    // Shrinks from its full size, even when closed before it has sprung all the way open.
    Tween::Kill(*m_adPanel);
    m_adPanel->SetScale(1);
    // It takes no taps while it shrinks: a second close would throw it back to its full size.
    Pop::SetTakesInput(*m_adPanel, false);
    Tween::Scale(*m_adPanel, 0, AD_PANEL_SECONDS).Ease(Ease::InBack).OnComplete(this, [this] {
        HideAdInfor(/*immediately=*/true);
    });
}

void PopupSummon::ShowSummonLevelUp(int oldLevel, int currentLevel) {
    // The ribbon's moves and punches run in this one sequence and are killed with it: a kill by their nodes passes
    // over tweens held in a sequence, so a ribbon still running would go on moving this one and hide it at its end.
    m_levelUpSequence.Kill();
    // A punch cut short would leave its text swollen for the next ribbon.
    for (Node* punched : {&m_lastLevelText->node(), &m_currentLevelText->node(), m_summonLevelUpDescription.get()}) {
        punched->SetScale(1);
    }
    m_panelSummonLevelUp->SetAnchoredPosition(m_levelUpStart);
    // Shown for its run alone: parked at either end, its dark glows would still reach over the screen's edge.
    m_panelSummonLevelUp->Show();
    // Counted without wrapping, for a level saved at the largest number.
    m_lastLevelText->SetText(std::to_string(int64_t{oldLevel} + 1));
    m_currentLevelText->SetText(std::to_string(int64_t{currentLevel} + 1));

    m_levelUpSequence = Tween::Sequence(this)
                            .Append(Tween::AnchorPosX(m_panelSummonLevelUp, 0, 0.8f))
                            .AppendInterval(0.2f)
                            .Append(Tween::PunchScale(m_lastLevelText, Vec2{0.5f}, 0.5f, 0, 0))
                            .Append(Tween::PunchScale(m_currentLevelText, Vec2{0.5f}, 0.5f, 0, 0))
                            .AppendInterval(0.2f)
                            .Append(Tween::PunchScale(m_summonLevelUpDescription, Vec2{-0.1f}, 0.5f, 0, 0).Loops(2))
                            .AppendInterval(1)
                            .Append(Tween::AnchorPosX(m_panelSummonLevelUp, m_levelUpEnd.x, 0.5f))
                            .OnComplete(this, [this] { m_panelSummonLevelUp->Hide(); });
}

void PopupSummon::ShowSummonInfoOnClick(int indexSummonType) {
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    m_panelSummonInfo->Init(indexSummonType);
    m_panelSummonInfo->node().Show();
}

void PopupSummon::ShowSummonMIInfoOnClick() {
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    m_panelSummonMIInfo->node().Show();
    m_panelSummonMIInfo->Show();
}

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "castle/astrology/astrology_controller.h"
#include "castle/astrology/astrology_model.h"
#include "castle/astrology/views/astrology_map.h"
#include "castle/astrology/views/star_equipment.h"
#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/game_utils.h"
#include "core/main_model.h"
#include "core/scene/game_extension.h"
#include "engine/base/strings.h"
#include "engine/random/random.h"
#include "engine/skeleton/skeleton.h"
#include "engine/tween/tween.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/widgets.h"
#include "heroes/roster/character_model.h"
#include "services/ads_manager.h"
#include "services/sound_manager.h"
#include "store/offers/iap_suggestion_name.h"
#include "ui/ui_config.h"

namespace {

constexpr int AD_OBSERVATIONS_PER_DAY = 2;
constexpr float BAR_WIDTH = 430;
constexpr float BAR_HEIGHT = 29;
constexpr float SPIN_HIDDEN_Y = -750;
constexpr float FADE_SECONDS = 0.3f;
// How far above the middle of the sky a focused star stands, in the scroll's travel.
constexpr float STAR_LIFT = 0.04f;

std::string Text(std::string_view key) {
    return GameUtils::GetLocalizedValueByKey(key);
}

// The popup's `m_totalCrystalBall`, asked whenever needed.
int TotalCrystalBall() {
    // Counted wide: a damaged balance past an int would overflow the sum. A balance below nothing stays in it, as the
    // charge counts it: held at 0, it would offer paid observations that the charge then books as videos, for free.
    const double balls = std::clamp(MainModel::GetResource(ResourceType::CrystalBall), -1e15, 1e15);
    const long long total = static_cast<long long>(balls) + AstrologyModel::remainObserverFreePerDay();
    return static_cast<int>(
        std::clamp<long long>(total, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

// One result of an observation: a star found or raised, or a bonus.
class AstrologyObserverItem : public Component {
public:
    static constexpr const char* CONST_OBSERVE_NEW_STAR = "CONST_OBSERVE_NEW_STAR";
    static constexpr const char* CONST_OBSERVE_OLD_STAR = "CONST_OBSERVE_OLD_STAR";
    static constexpr const char* CONST_OBSERVE_BONUS = "CONST_OBSERVE_BONUS";
    static constexpr const char* CONST_OBSERVE_BONUS_DES = "CONST_OBSERVE_BONUS_DES";
    static constexpr const char* ASTROLOGY_EXP_VALUE = "ASTROLOGY_EXP_VALUE";

    void Bind(Binder& bind) override {
        BIND(m_titleText, m_descriptionText, m_valueText, m_itemFrame, m_frame, m_icon, m_iconStarLevelUp,
             m_itemFrameSprites, m_frameSprite, m_descriptionColor);
    }

    // `known` is whether the star was discovered before this batch. The batch is booked as it is drawn, so by the
    // time a card is revealed its star reads as discovered already, and every new star would show as raised.
    void Init(const ObserverOption& option, const Star* star, bool known) {
        const bool isStar = option.observerType == ObserverType::DiscoverStar;
        const std::string expLine = ReplaceAll(Text(ASTROLOGY_EXP_VALUE), "/0/", std::to_string(option.exp));
        std::vector<std::string> lines;
        if (isStar) {
            m_iconStarLevelUp->SetActive(known);
            m_titleText->SetText(Text(known ? CONST_OBSERVE_OLD_STAR : CONST_OBSERVE_NEW_STAR));
            lines = {star->GetName(), expLine};
            m_valueText->SetText("");
        } else {
            m_titleText->SetText(Text(CONST_OBSERVE_BONUS));
            lines = {Text(CONST_OBSERVE_BONUS_DES), expLine};
            const bool resource = option.observerType == ObserverType::Resource;
            const bool hours = resource && option.resourceType == ResourceType::Coin;
            m_valueText->SetText(resource ? fmt::format("{}{}", option.value, hours ? "h" : "") : "");
            m_iconStarLevelUp->Hide();
        }
        const int look = isStar ? 0 : 1;
        m_itemFrame->SetSprite(m_itemFrameSprites.at(look));
        m_frame->SetSprite(m_frameSprite.at(look));
        m_descriptionText->SetColor(m_descriptionColor.at(look));
        m_descriptionText->SetText(Join(lines, "\n"));
        m_icon->SetSprite(option.icon);
        m_icon->SetNativeSize();
    }

private:
    static std::string Join(const std::vector<std::string>& lines, std::string_view glue) {
        std::string text;
        for (const std::string& line : lines) text += (text.empty() ? "" : std::string(glue)) + line;
        return text;
    }

    Ref<Label> m_titleText;
    Ref<Label> m_descriptionText;
    Ref<Label> m_valueText;
    Ref<Image> m_itemFrame;
    Ref<Image> m_frame;
    Ref<Image> m_icon;
    Ref<Node> m_iconStarLevelUp;
    std::vector<SpriteName> m_itemFrameSprites;
    std::vector<SpriteName> m_frameSprite;
    std::vector<Color> m_descriptionColor;
};

REGISTER_COMPONENT(AstrologyObserverItem);

// The observatory: the astrology level and its bonuses, and observations of the sky shown with a spin.
class PopupAstrology : public Component {
public:
    void Bind(Binder& bind) override {
        BIND(m_titleText, m_astrologyLevelText, m_astrologyProgressText, m_astrologyAtkText, m_astrologyHPText,
             m_astrologyProgressImage, m_observerResultObject, m_spin, m_spinAnimations);
        BIND(m_resultItemSample, m_observerResultItemContainer, m_observerResultScroll, m_buttonCloseObserverResult,
             m_audioDiscoverStar, m_audioReceiveBonus, m_audioSpin, m_animatedProcess, m_animatedLevelText,
             m_animatedProgressText, m_animatedProgressImage);
        BIND(m_buttonObserver, m_buttonObserverMultiple, m_buttonObserveAd, m_observeSingleText, m_observerMultipleText,
             m_observerMultipleCostText, m_observeAdText, m_observeAdCostText, m_observeNotice, m_totalObserverText,
             m_buttonSprites, m_multipleObserveValues);
        BIND(m_scroll, m_scrollInputBlock, m_smallerConstellationScale, m_zoomTime, m_levelDisplayImages,
             m_levelDisplayTexts, m_constellationDisplayImages, m_constellationDisplayTexts, m_starDisplayTexts,
             m_buttonZoomOut, m_buttonExit, m_buttonEquip, m_buttonRemove, m_starEquipment, m_starDiscoveredDisplay,
             m_equipWarningObject, m_equipWarningPanel, m_warningText, m_audioEquip);
        // No answer to the back key: the observatory is left by its close button, a view by the zoom-out button.
        BIND_ACTIONS(ObserveOnClick, ObserveMultipleOnClick, ObserverWithAdOnClick, CloseObserverResultOnClick,
                     ExitOnClick, ZoomOutOnClick, EquipEquipmentOnClick, RemoveEquipmentOnClick, ConfirmEquipOnClick);
    }

    void OnCreate() override {
        // A star still focused as the last observatory closed would leave no star to tap in this one.
        AstrologyMap::hasFocusStar = false;
        m_buttonZoomOut->Hide();
        UpdateProgress();
        UpdateButtonObserver();
        ActivateButtonObserve(true);
        m_titleText->SetText(Text("CONST_ASTROLOGY"));
        Listen(GameController::updateResourceEvent, &PopupAstrology::OnUpdateResource);
        Listen(AstrologyController::focusConstellationEvent, &PopupAstrology::OnFocusConstellation);
        Listen(AstrologyController::focusStarEvent, &PopupAstrology::OnFocusStar);
        Listen(AstrologyController::selectStarEquipmentItemEvent, &PopupAstrology::OnSelectEquipment);
        Listen(AstrologyController::observeEvent, &PopupAstrology::OnObserver);
        Listen(m_spin->completeEvent, &PopupAstrology::OnAnimComplete);
    }

    // Lowered once the layout has run: before it the map's content has no size, and its scroll position no meaning.
    void OnStart() override {
        UiLayout::Flush();
        const Vec2 at = m_scroll->normalizedPosition();
        m_scroll->SetNormalizedPosition({at.x, at.y - 0.08f});
    }

private:
    void UpdateProgress() {
        const AstrologyProgress progress = AstrologyModel::CalculateLevelProgress(AstrologyModel::astrologyExp());
        AstrologyController::UpdateAstrologyLevel(progress.level);
        // Added wide: a damaged saved level at the top of an int would wrap round and show a level below nothing.
        m_astrologyLevelText->SetText(std::to_string(static_cast<long long>(AstrologyModel::astrologyLevel()) + 1));
        const AstrologyConfig& config = *AstrologyModel::config;
        m_astrologyAtkText->SetText(GameUtils::DoubleToString(config.GetAstrologyAtk(progress.level), 0) +
                                    "% <sprite name=\"icon_arrow_up\">");
        m_astrologyHPText->SetText(GameUtils::DoubleToString(config.GetAstrologyHp(progress.level), 0) +
                                   "% <sprite name=\"icon_arrow_up\">");
        ShowProgress(progress, *m_astrologyProgressText, *m_astrologyProgressImage);
    }

    static bool ShowProgress(const AstrologyProgress& progress, Label& text, Node& bar) {
        const bool top = progress.level >= AstrologyModel::config->GetMaxAstrologyMaxLevel();
        if (top) {
            text.SetText("MAX");
            bar.SetSize({BAR_WIDTH, BAR_HEIGHT});
        } else {
            text.SetText(fmt::format("{}/{}", progress.exp, progress.need));
            // A level row that asks for no experience shows an empty bar rather than a division by zero.
            const float share = progress.need > 0 ? static_cast<float>(progress.exp) / progress.need : 0;
            bar.SetSize({share * BAR_WIDTH, BAR_HEIGHT});
        }
        // An image of no width is drawn at its sprite's own: shown while empty, the bar would draw a stub of
        // experience not earned at the track's left end.
        bar.SetActive(top || progress.exp > 0);
        return top;
    }

    void UpdateButtonObserver() {
        const int total = TotalCrystalBall();
        m_multipleObserveValue = m_multipleObserveValues.at(0);
        for (size_t i = 1; i < m_multipleObserveValues.size(); ++i) {
            if (total >= m_multipleObserveValues[i]) m_multipleObserveValue = m_multipleObserveValues[i];
        }
        m_remainAdPerDay = AD_OBSERVATIONS_PER_DAY - AstrologyModel::observerWithAdCount();
        m_buttonObserver->SetSprite(m_buttonSprites.at(total > 0 ? 1 : 0));
        m_buttonObserverMultiple->SetSprite(m_buttonSprites.at(total >= m_multipleObserveValue ? 1 : 0));
        m_buttonObserveAd->SetSprite(m_buttonSprites.at(m_remainAdPerDay > 0 ? 1 : 0));

        const std::string observe = Text("OBSERVE_BUTTON");
        m_observeSingleText->SetText(ReplaceAll(observe, "/0/", "x1"));
        m_observeAdText->SetText(ReplaceAll(observe, "/0/", "x1"));
        m_observerMultipleText->SetText(ReplaceAll(observe, "/0/", fmt::format("x{}", m_multipleObserveValue)));
        m_observerMultipleCostText->SetText(std::to_string(m_multipleObserveValue));
        m_observeAdCostText->SetText(fmt::format("{}{}/{}", MainModel::removeAd() ? "" : "<sprite name=\"icon_ads\">",
                                                 m_remainAdPerDay, AD_OBSERVATIONS_PER_DAY));
        m_totalObserverText->SetText(fmt::format("{}/{}", total, AstrologyModel::dailyObserverFree));
        m_observeNotice->SetActive(AstrologyModel::observeTime() <= 0);
    }

    void ActivateButtonObserve(bool toActive) {
        const bool hasBalls = TotalCrystalBall() > 0;
        m_buttonObserver->node().SetActive(toActive && hasBalls);
        m_buttonObserverMultiple->node().SetActive(toActive && hasBalls);
        m_buttonObserveAd->node().SetActive(toActive && !hasBalls);
    }

    // Not while a show runs: the buttons come back when the show ends. Shown in mid-show by a change of balance, they
    // would start a second batch in the first one's show, whose cards would go before they were all revealed.
    void OnUpdateResource(ResourceType type, double) {
        if (type != ResourceType::CrystalBall || m_showing) return;
        UpdateButtonObserver();
        ActivateButtonObserve(true);
    }

    void ObserveOnClick() {
        if (TotalCrystalBall() < 1) {
            SoundManager::PlaySound(GameConstant::AUDIO_CLICK_DISABLE);
            return;
        }
        AstrologyController::Observe(1, false);
    }

    void ObserveMultipleOnClick() {
        if (TotalCrystalBall() < m_multipleObserveValue) {
            SoundManager::PlaySound(GameConstant::AUDIO_CLICK_DISABLE);
            return;
        }
        AstrologyController::Observe(m_multipleObserveValue, false);
    }

    // The video pays for one observation, which is drawn and booked when the video ends, whether or not this popup is
    // still open then.
    void ObserverWithAdOnClick() {
        if (m_remainAdPerDay <= 0) {
            SoundManager::PlaySound(GameConstant::AUDIO_CLICK_DISABLE);
            return GameController::SuggestIAP(IAPSuggestionName::PRODUCT_ASTROLOGY);
        }
        AdsManager::ShowVideoReward("", [] { AstrologyController::Observe(1, true); });
    }

    void OnObserver(const std::vector<ObserverResult>& results, bool) {
        m_observerResult = results;
        ShowObserverResult();
    }

    void ShowObserverResult() {
        m_observerResultItemContainer->DestroyChildren();
        m_spinCounter = 0;
        m_showing = true;
        m_scrollInputBlock->Show();
        m_animatedProcess->Hide();
        m_buttonCloseObserverResult->Hide();
        m_observerResultObject->Show();
        m_spin->SetColor(Color{1, 1, 1, 1});
        Tween::Kill(m_spin->node());
        m_spin->ClearTrack(0);
        m_spin->node().SetAnchoredPosition({0, SPIN_HIDDEN_Y});
        m_observerResultScroll->SetAnchoredPosition({m_observerResultScroll->anchoredPosition().x, 680});
        const float timeScale = m_observerResult.size() == 1 ? 1.0f : 2.5f;
        Tween::AnchorPosY(m_spin->node(), 0, 0.3f).OnComplete(this, [this, timeScale] { Spin(timeScale); });
        ActivateButtonObserve(false);
    }

    void Spin(float timeScale) {
        SoundManager::PlaySound(m_audioSpin);
        m_spin->timeScale = timeScale;
        m_spin->SetAnimation(0, Random::Pick(m_spinAnimations), false);
    }

    void OnAnimComplete(const std::string&) {
        if (m_spinCounter >= std::ssize(m_observerResult)) return;
        const ObserverResult& result = m_observerResult[m_spinCounter];
        const bool star = result.option->observerType == ObserverType::DiscoverStar;
        SoundManager::PlaySound(star ? m_audioDiscoverStar : m_audioReceiveBonus);
        auto& card = m_resultItemSample.Instantiate<AstrologyObserverItem>(*m_observerResultItemContainer);
        // A copy comes out shown already, so this show changes nothing.
        card.node().Show();
        card.node().SetScale(0);
        Tween::Scale(card.node(), 1, 0.5f).Ease(Ease::OutBack);
        card.Init(*result.option, result.star, result.known);
        // The list is sized at the end of the frame: scrolled before that, the new card would stay below the view.
        UiLayout::Flush();
        m_observerResultScroll->Get<ScrollView>()->SetVerticalPosition(0);

        if (m_spinCounter + 1 < std::ssize(m_observerResult)) {
            Spin(3.5f);
        } else {
            OnShowEnded();
        }
        ++m_spinCounter;
    }

    // The experience came with the draw, so the count-up waits for the show's end rather than for its event (no
    // `OnUpdateExp`): heard at the draw, it would run hidden under the spin, bring the close control up two seconds in
    // while cards were still to come, and leave the show's end with no count-up.
    void OnShowEnded() {
        AnimatedProgressDisplay();
        m_showing = false;
        UpdateButtonObserver();
        ActivateButtonObserve(true);
        m_observerResult.clear();
        Tween::Fade(m_spin, 0, 0.2f);
        Tween::AnchorPosY(m_spin->node(), SPIN_HIDDEN_Y, 0.2f);
        Tween::AnchorPosY(m_observerResultScroll, 490, 1);
    }

    void AnimatedProgressDisplay() {
        m_animatedProcess->Show();
        // The experience held before the batch: the batch is booked already, and nothing adds experience meanwhile.
        const int from = AstrologyModel::lastExp;
        // At the top level too: otherwise the first second of the count-up would show the last show's figures.
        ShowAnimated(from);
        m_countUpEnding = false;
        m_animatedLevelProgressTweener.Kill();
        // The count runs in whole points of experience.
        m_animatedLevelProgressTweener =
            Tween::Value<double>(this, from, AstrologyModel::astrologyExp(), 1,
                                 [this](double value) {
                                     // Completing seeks to the end, which runs this step once more: completed
                                     // again from there, it would seek and complete without end, until the stack
                                     // runs out.
                                     if (!ShowAnimated(static_cast<int>(std::lround(value))) || m_countUpEnding) return;
                                     m_countUpEnding = true;
                                     m_animatedLevelProgressTweener.Complete();
                                 })
                .Delay(1)
                .OnComplete(this, [this] { OnCountUpComplete(); });
    }

    bool ShowAnimated(int exp) {
        const AstrologyProgress progress = AstrologyModel::CalculateLevelProgress(exp);
        m_animatedLevelText->SetText(std::to_string(progress.level + 1));
        return ShowProgress(progress, *m_animatedProgressText, *m_animatedProgressImage);
    }

    void OnCountUpComplete() {
        UpdateProgress();
        m_scrollInputBlock->Hide();
        m_buttonCloseObserverResult->Show();
        m_buttonCloseObserverResult->SetScale(0);
        Tween::Scale(m_buttonCloseObserverResult, 1, 0.3f).Ease(Ease::OutBack);
    }

    // The map: the overview, a focused constellation, and a focused star.
    void SetScrolling(bool both) {
        m_scroll->SetAxis(ScrollAxis::Both);
        m_scroll->SetEnabled(both);
    }

    void OnFocusConstellation(Node* rect, bool zoomIn) {
        if (zooming) return;
        if (zoomIn) return FocusOnConstellation(*rect);
        ZoomOutOfConstellation();
    }

    void OnFocusStar(StarView* starView, bool zoomIn) {
        if (zooming || !m_currentConstellation) return;
        if (zoomIn) {
            FocusOnStar(*starView);
        } else {
            ZoomOutOfStar();
        }
        m_starEquipment->Activate(zoomIn, starView);
        if (!zoomIn) {
            m_buttonEquip->node().Hide();
            m_buttonRemove->node().Hide();
        }
    }

    // The star equipment: what is selected in the star's list, and the buttons that place it or take it off.
    const Star* FocusedStar() const { return m_currentStarView ? m_currentStarView->star() : nullptr; }

    void OnSelectEquipment(const StarEligible& equipment, bool canEquip) {
        const Star* star = FocusedStar();
        // A focus whose star view is already gone (the star just left) has no star to read: placing onto it, or
        // asking whether it holds the entry, would read through an empty view and crash.
        m_canEquipEquipment = canEquip && AstrologyMap::hasFocusStar && star;
        m_currenEquipmentID = equipment.id;
        const bool owned = equipment.isHero ? CharacterModel::IsCharacterCollected(equipment.id)
                                            : MainModel::IsEquippableItemCollected(equipment.id);
        const bool placedHere = star && AstrologyModel::IsStarHasItem(star->starID, equipment.id);
        m_buttonRemove->node().SetActive(placedHere);
        m_buttonEquip->node().SetActive(!placedHere);
        m_buttonEquip->SetSprite(m_buttonSprites.at(owned && m_canEquipEquipment ? 1 : 0));
    }

    // The star's sheet slides away for half a second once the star is left, and a tap on its equip or remove button
    // meanwhile finds no star focused: nothing is then placed or taken off, rather than the star that is not there
    // read, which would crash the popup.
    void EquipEquipmentOnClick() {
        const Star* star = FocusedStar();
        if (!m_canEquipEquipment || !star) {
            SoundManager::PlaySound(GameConstant::AUDIO_CLICK_DISABLE);
            return;
        }
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        SoundManager::PlaySound(m_audioEquip);
        const std::string holder = AstrologyModel::StarHasItem(m_currenEquipmentID);
        if (holder.empty()) return AstrologyController::EquipItemOnStar(star->starID, m_currenEquipmentID);
        m_lastEquippedStar = AstrologyModel::config->GetStar(holder);
        if (m_lastEquippedStar) ShowEquipWarning();
    }

    void ShowEquipWarning() {
        m_equipWarningObject->Show();
        m_equipWarningPanel->SetScale(0);
        Tween::Scale(m_equipWarningPanel, 1, 0.3f).Ease(Ease::OutBack);
        const Color colour = UIConfig::Get().GetRarityTextColor(m_lastEquippedStar->starRarity);
        const auto channel = [](float value) { return static_cast<int>(value * 255 + 0.5f); };
        GameUtils::SetStringLocalVariable(
            *m_warningText, "color",
            fmt::format("<color=#{:02X}{:02X}{:02X}>", channel(colour.r), channel(colour.g), channel(colour.b)));
        GameUtils::SetStringLocalVariable(*m_warningText, "star-name", m_lastEquippedStar->GetName());
    }

    void HideEquipWarning() {
        Tween::Scale(m_equipWarningPanel, 0, 0.3f).Ease(Ease::InBack).OnComplete(this, [this] {
            m_equipWarningObject->Hide();
        });
    }

    void ConfirmEquipOnClick(bool isOK) {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        HideEquipWarning();
        if (!isOK) return;
        AstrologyController::UnequipItemOnStar(m_lastEquippedStar->starID, m_currenEquipmentID);
        AstrologyController::EquipItemOnStar(FocusedStar()->starID, m_currenEquipmentID);
    }

    void RemoveEquipmentOnClick() {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        const Star* star = FocusedStar();
        // With no star focused (the star just left) there is nothing to take off, and reading its id would crash.
        if (!star) return;
        const std::string placed = AstrologyModel::GetItemOnStar(star->starID);
        if (!placed.empty()) AstrologyController::UnequipItemOnStar(star->starID, placed);
    }

    void ZoomOutOnClick() {
        if (zooming) {
            SoundManager::PlaySound(GameConstant::AUDIO_CLICK_DISABLE);
            return;
        }
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        if (AstrologyMap::hasFocusStar) {
            AstrologyController::FocusStar(nullptr, false);
        } else if (m_currentConstellation) {
            AstrologyController::FocusConstellation(nullptr, false);
        }
    }

    void StartZoom() {
        zooming = true;
        SetScrolling(true);
        m_scrollInputBlock->Show();
    }

    void EndZoom() {
        zooming = false;
        m_scroll->SetEnabled(false);
        m_scrollInputBlock->Hide();
    }

    void FocusOnConstellation(Node& rect) {
        AstrologyMap::targetingConstellationSuccess.Raise(&rect, true);
        if (!m_currentConstellation) {
            m_scrollPosBeforeFocusConstellation = m_scroll->normalizedPosition();
            FadeLevelDisplay(false);
            ActivateButtonObserve(false);
        }
        FadeConstellationNameDisplay(true, FADE_SECONDS);
        StartZoom();
        m_buttonExit->Hide();
        m_buttonZoomOut->Show();
        m_currentConstellation = rect;
        if (m_currentStarView) Tween::Scale(m_currentStarView->node(), 0.5f, m_zoomTime);
        m_currentStar = {};
        m_currentStarView = {};
        AstrologyMap::hasFocusStar = false;

        Vec2 target = m_scrollPosOnConstellation;
        if (target == Vec2{0, 0}) {
            target = GameExtension::CalculateFocusedScrollPosition(*m_scroll, rect);
            m_scrollPosOnConstellation = target;
        }
        Tween::Kill(*m_scroll);
        TweenScroll(target);
        Tween::Scale(rect, 1, m_zoomTime).OnComplete(this, [this] { EndZoom(); });
        SlideDiscovered(-440, -500, 0.3f);
    }

    void ZoomOutOfConstellation() {
        Node& rect = *m_currentConstellation;
        AstrologyMap::targetingConstellationSuccess.Raise(&rect, false);
        ActivateButtonObserve(true);
        FadeLevelDisplay(true);
        FadeConstellationNameDisplay(false, FADE_SECONDS);
        StartZoom();
        m_buttonZoomOut->Hide();
        m_buttonExit->Show();
        Tween::Kill(*m_scroll);
        m_scrollPosOnConstellation = {0, 0};
        TweenScroll(m_scrollPosBeforeFocusConstellation);
        Tween::Scale(rect, m_smallerConstellationScale, m_zoomTime).OnComplete(this, [this] {
            zooming = false;
            m_currentConstellation = {};
            m_scroll->SetAxis(ScrollAxis::Vertical);
            m_scroll->SetEnabled(true);
            m_scrollInputBlock->Hide();
        });
        SlideDiscovered(-500, -440, 0);
    }

    void FocusOnStar(StarView& starView) {
        StartZoom();
        FadeConstellationNameDisplay(false, FADE_SECONDS);
        UpdateStarDisplayTexts(*starView.star());
        FadeStarNameDisplay(true);
        m_currentStar = starView.node();
        m_currentStarView = starView;
        AstrologyMap::hasFocusStar = true;
        m_canEquipEquipment = false;
        Tween::Kill(*m_scroll);
        Tween::Scale(starView.node(), 1, m_zoomTime);
        Ref<Node> star = starView.node();
        Tween::Scale(*m_currentConstellation, 1.5f, m_zoomTime)
            .OnUpdate(this,
                      [this, star] {
                          const Vec2 at = GameExtension::CalculateFocusedScrollPosition(*m_scroll, *star);
                          // Held at the scroll's end: a star near the map's foot would ask for a place past it, and
                          // the map, which no longer scrolls once the zoom ends, would stay pulled off its sky.
                          m_scroll->SetNormalizedPosition({at.x, std::max(at.y - STAR_LIFT, 0.0f)});
                      })
            .OnComplete(this, [this] { EndZoom(); });
        SlideDiscovered(-500, -440, 0);
        UpdateConstellationName(m_currentStarView->constellation());
    }

    void ZoomOutOfStar() {
        UpdateConstellationName(nullptr);
        FadeStarNameDisplay(false);
        AstrologyController::FocusConstellation(m_currentConstellation.get(), true);
    }

    void TweenScroll(Vec2 target) {
        Tween::To<Vec2>(
            m_scroll.get(), [this] { return m_scroll->normalizedPosition(); },
            [this](Vec2 at) { m_scroll->SetNormalizedPosition(at); }, target, m_zoomTime);
    }

    void SlideDiscovered(float from, float to, float delay) {
        Tween::Kill(*m_starDiscoveredDisplay);
        m_starDiscoveredDisplay->SetAnchoredPosition({m_starDiscoveredDisplay->anchoredPosition().x, from});
        Tween::AnchorPosY(m_starDiscoveredDisplay, to, 0.5f).Delay(delay);
    }

    void UpdateConstellationName(const ConstellationView* view) {
        Tween::Kill(m_titleText->node());
        const Constellation* constellation = view ? view->constellation() : nullptr;
        Tween::ScaleY(m_titleText->node(), 0, 0.2f).OnComplete(this, [this, constellation] {
            m_titleText->SetText(constellation ? constellation->GetName() : Text("CONST_ASTROLOGY"));
            Tween::ScaleY(m_titleText->node(), 1, 0.2f);
        });
    }

    template <class Graphic>
    static void Fade(const std::vector<Ref<Graphic>>& graphics, float alpha, float seconds) {
        for (const Ref<Graphic>& graphic : graphics) {
            Tween::Kill(graphic->node());
            if (seconds <= 0) {
                graphic->SetAlpha(alpha);
            } else {
                Tween::Fade(graphic, alpha, seconds);
            }
        }
    }

    void FadeLevelDisplay(bool fadeIn) {
        Fade(m_levelDisplayImages, fadeIn ? 1 : 0, FADE_SECONDS);
        Fade(m_levelDisplayTexts, fadeIn ? 1 : 0, FADE_SECONDS);
    }

    // The fade takes 0.3 s everywhere but at the observatory's opening, which hides the hint at once.
    void FadeConstellationNameDisplay(bool fadeIn, float seconds) {
        Fade(m_constellationDisplayImages, fadeIn ? 1 : 0, seconds);
        Fade(m_constellationDisplayTexts, fadeIn ? 1 : 0, seconds);
    }

    // The star's name and rarity stand in the box over the sky, where the constellation's hint stood: moved under the
    // star view at (0, 75) and (0, 30), they would lie over the upper half of its 220 disc and the piece it holds,
    // and the name's foot would run into the rarity's head, while the box over the sky stood empty.
    void FadeStarNameDisplay(bool fadeIn) {
        for (const Ref<Label>& text : m_starDisplayTexts) Tween::Fade(text, fadeIn ? 1 : 0, FADE_SECONDS);
    }

    void UpdateStarDisplayTexts(const Star& star) {
        m_starDisplayTexts.at(0)->SetText(star.GetName());
        m_starDisplayTexts.at(1)->SetText(Text(UIConfig::Get().GetRarityLocaleKey(star.starRarity)));
        m_starDisplayTexts.at(1)->SetColor(UIConfig::Get().GetRarityTextColor(star.starRarity));
    }

    void CloseObserverResultOnClick() {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        m_scrollInputBlock->Hide();
        m_animatedProcess->Hide();
        m_observerResultObject->Hide();
    }

    void ExitOnClick() {
        SoundManager::PlaySound(GameConstant::AUDIO_UI_CLOSE);
        GameController::CloseSecondZonePopup(SecondZonePopupType::Astrology, false);
    }

    Ref<ScrollView> m_scroll;
    Ref<Node> m_scrollInputBlock;
    Vec2 m_smallerConstellationScale{0.1f, 0.1f};
    float m_zoomTime = 0.5f;
    std::vector<Ref<Image>> m_levelDisplayImages;
    std::vector<Ref<Label>> m_levelDisplayTexts;
    std::vector<Ref<Image>> m_constellationDisplayImages;
    std::vector<Ref<Label>> m_constellationDisplayTexts;
    std::vector<Ref<Label>> m_starDisplayTexts;
    Ref<Node> m_buttonZoomOut;
    Ref<Node> m_buttonExit;
    Ref<Image> m_buttonEquip;
    Ref<Image> m_buttonRemove;
    Ref<StarEquipment> m_starEquipment;
    Ref<Node> m_starDiscoveredDisplay;
    Ref<Label> m_titleText;
    // The map's state and the equipment's are one run, each kept in the order that its own screen lists it.
    Ref<Node> m_equipWarningObject;
    Ref<Node> m_equipWarningPanel;
    Ref<Label> m_warningText;
    SoundName m_audioEquip;
    Vec2 m_scrollPosBeforeFocusConstellation{0, 0};
    Vec2 m_scrollPosOnConstellation{0, 0};
    Ref<Node> m_currentConstellation;
    Ref<Node> m_currentStar;
    Ref<StarView> m_currentStarView;
    std::string m_currenEquipmentID;
    bool m_canEquipEquipment = false;
    const Star* m_lastEquippedStar = nullptr;
    bool zooming = false;

    Ref<Label> m_astrologyLevelText;
    Ref<Label> m_astrologyProgressText;
    Ref<Label> m_astrologyAtkText;
    Ref<Label> m_astrologyHPText;
    Ref<Node> m_astrologyProgressImage;
    Ref<Node> m_observerResultObject;
    Ref<Skeleton> m_spin;
    std::vector<std::string> m_spinAnimations;
    Template m_resultItemSample;
    Ref<Node> m_observerResultItemContainer;
    Ref<Node> m_observerResultScroll;
    Ref<Node> m_buttonCloseObserverResult;
    SoundName m_audioDiscoverStar;
    SoundName m_audioReceiveBonus;
    SoundName m_audioSpin;
    Ref<Node> m_animatedProcess;
    Ref<Label> m_animatedLevelText;
    Ref<Label> m_animatedProgressText;
    Ref<Node> m_animatedProgressImage;
    Ref<Image> m_buttonObserver;
    Ref<Image> m_buttonObserverMultiple;
    Ref<Image> m_buttonObserveAd;
    Ref<Label> m_observeSingleText;
    Ref<Label> m_observerMultipleText;
    Ref<Label> m_observerMultipleCostText;
    Ref<Label> m_observeAdText;
    Ref<Label> m_observeAdCostText;
    Ref<Node> m_observeNotice;
    Ref<Label> m_totalObserverText;
    std::vector<SpriteName> m_buttonSprites;
    std::vector<int> m_multipleObserveValues;

    int m_multipleObserveValue = 1;
    int m_remainAdPerDay = 0;
    std::vector<ObserverResult> m_observerResult;
    int m_spinCounter = 0;
    bool m_showing = false;
    bool m_countUpEnding = false;
    Tween m_animatedLevelProgressTweener;
};

REGISTER_COMPONENT(PopupAstrology);

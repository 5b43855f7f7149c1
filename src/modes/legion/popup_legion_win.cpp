#include <fmt/format.h>

#include <utility>

#include "core/config_loader.h"
#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/main_model.h"
#include "engine/app/application.h"
#include "engine/tween/tween.h"
#include "engine/ui/widgets.h"
#include "equipment/rings/ring_config.h"
#include "equipment/rings/ring_controller.h"
#include "equipment/rings/ring_model.h"
#include "modes/core/mode_controller.h"
#include "modes/legion/legion_options.h"
#include "modes/legion/legion_owed.h"
#include "modes/legion/legion_track.h"
#include "services/sound_manager.h"
#include "services/tracking_manager.h"
#include "ui/popups/modal_popup.h"
#include "ui/ui_config.h"

// The end of a legion run: the forged ring, how far the squad came and what the ring holds. A full clear at the
// highest difficulty unlocks the next ones, and pays a box of summons on the claim.
class PopupLegionWin : public ModalPopup {
public:
    PopupLegionWin() : ModalPopup(SecondZonePopupType::LegionWin) {}

    void Bind(Binder& bind) override {
        ModalPopup::Bind(bind);
        BIND(m_ringDisplay, m_ringFrame, m_ringIcon, m_ringRarityIcon, m_ringNameText, m_resultImage, m_resultSprites);
        BIND(m_resultText, m_resultKeys);
        BIND(m_track, m_optionContainer, m_optionTextSample, m_scroll, m_buttonClaim, m_audioAppear, m_audioClaim);
        BIND_ACTIONS(ClaimOnClick);
    }

    void OnCreate() override {
        // Closing the game with this popup open must not forfeit the box.
        Listen(Application::pauseEvent, [this](bool paused) {
            if (paused) PayOwed();
        });
        // At a quit the reward box screen may be gone already: the box only joins the saved queue, and the next start
        // opens it.
        Listen(Application::quitEvent, [this] { PayOwed(true); });
    }

    void OnStart() override {
        // A full clear is the last wave cleared: a squad that falls in it after a battle option holds 15 options too,
        // and counting options would pay it the box and the new difficulties of a win.
        m_win = ModeModel::legionFullClear;
        // The run's own difficulty: after a defeat the campaign has started already and the mode's reads -1.
        m_difficulty = ModeModel::currentLevelLegion;
        // Raised with no ring in the forge (the screen tour opens it so, after its run's ring was claimed), the popup
        // shows a bare ring of the lowest grade rather than crash the game reading a ring that is not there.
        if (RingModel::currentRing) m_ringData = *RingModel::currentRing;
        m_ring = m_ringData.GetRing();
        TrackingManager::CompleteLegion(m_difficulty);
        m_resultImage->SetSprite(m_resultSprites.at(m_win ? 1 : 0));
        // The banner's words say which of the two it is, as its sprites carry no text.
        m_resultText->SetKey(m_resultKeys.at(m_win ? 1 : 0));
        // The run's last frame has booked this already, with the entry it spent, so that a game ended before this
        // popup shows keeps the new difficulties and the box; a popup opened otherwise books it here.
        if (m_win) LegionOwed::BookFullClear(m_difficulty);
        GameController::StartMode(PlayMode::Normal, -1);
        m_buttonClaim->node().SetActive(false);
        if (!m_audioAppear.empty()) SoundManager::PlaySound(m_audioAppear);
        ShowRing();

        const int wave = RingModel::legionCurrentWave;
        m_track->MoveFill(wave, 0.4f, 0.2f).OnComplete(this, [this, wave] { m_track->ShowPoints(wave, false); });
        m_ringDisplay->SetScale(0);
        Tween::Scale(*m_ringDisplay, 1, 0.3f).Ease(Ease::OutBack).OnComplete(this, [this] {
            StartRoutine(IShowAllOptions());
        });
    }

private:
    void ShowRing() {
        const UIConfig& ui = *ConfigLoader::instance().uiConfig;
        m_ringFrame->SetSprite(ui.GetRarityFrame(static_cast<ItemRarity>(m_ringData.ringRarity)));
        // A forged ring is given its catalogue ring when it is collected; the bare ring above has none, whose icon and
        // name read from nothing would crash the game.
        if (m_ring) m_ringIcon->SetSprite(m_ring->itemIcon);
        m_ringRarityIcon->SetSprite(RingModel::ringConfig->GetRingRarityConfig(m_ringData.grade())->rarityIcon);
        if (m_ring) m_ringNameText->SetText(m_ring->GetName());
    }

    Routine IShowAllOptions() {
        co_await Seconds(1);
        const RingConfig& catalogue = *RingModel::ringConfig;
        for (const RingOption& option : m_ringData.ringOptions) {
            if (option.optionType == RingOptionType::GradeIncrease) continue;
            Node& line = m_optionTextSample.Instantiate(*m_optionContainer);
            // A copy comes out shown already, so this show changes nothing.
            line.SetActive(true);
            // The description, then its value at the ring's level, as this list reads them.
            const std::string description =
                catalogue.GetRingOptionDetail(option.optionType, option.impactStats).description;
            const float value = option.GetBonusStatsValue(m_ringData.ringLevel);
            line.FindDescendant("text")->Get<Label>()->SetText(RingOptionLine(description, option, value, false));
            co_await Seconds(0.1);
            m_scroll->SetVerticalPosition(0);
        }
        ShowButtonClaim();
    }

    void ShowButtonClaim() {
        m_buttonClaim->node().SetActive(true);
        m_buttonClaim->node().SetScale(0);
        Tween::Scale(m_buttonClaim->node(), 1, 0.3f).Ease(Ease::OutBack);
    }

    // The ring is kept already; what is left is the full clear's box. The ring in progress stays until the claim drops
    // it.
    void PayOwed(bool queueOnly = false) {
        // Once a showing: the box's saved debt already keeps it from being paid twice, so a second pause or the quit
        // after it has nothing left to do.
        if (m_paid) return;
        m_paid = true;
        LegionOwed::PayBox(queueOnly);
    }

    void ClaimOnClick() {
        // The popup closes with an animation; a tap during it would play the claim sounds again.
        if (m_claimed) return;
        m_claimed = true;
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        SoundManager::PlaySound(m_audioClaim);
        RingController::ClearCurrentRing();
        Close();
        // A pause since the popup opened may have paid the box already.
        if (!std::exchange(m_paid, true)) LegionOwed::PayBox();
    }

    // Only the claim closes it.
    void OnAndroidBack() override {}

    bool m_win = false;
    int m_difficulty = 0;
    RingData m_ringData;
    const Ring* m_ring = nullptr;
    Ref<Node> m_ringDisplay;
    Ref<Image> m_ringFrame, m_ringIcon, m_ringRarityIcon;
    Ref<Label> m_ringNameText;
    Ref<Image> m_resultImage;
    std::vector<SpriteName> m_resultSprites;
    Ref<Label> m_resultText;
    std::vector<TextKey> m_resultKeys;
    Ref<LegionTrack> m_track;
    Ref<Node> m_optionContainer;
    Template m_optionTextSample;
    Ref<ScrollView> m_scroll;
    Ref<Button> m_buttonClaim;
    SoundName m_audioAppear, m_audioClaim;
    bool m_paid = false;
    bool m_claimed = false;
};

REGISTER_COMPONENT(PopupLegionWin);

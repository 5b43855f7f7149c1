#include <fmt/format.h>

#include <map>

#include "battle/game_logic.h"
#include "battle/modes/mode_legion.h"
#include "core/config_loader.h"
#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/main_model.h"
#include "core/scene/ui_stack_manager.h"
#include "engine/base/restart.h"
#include "engine/random/random.h"
#include "engine/tween/tween.h"
#include "engine/ui/widgets.h"
#include "equipment/rings/ring_config.h"
#include "equipment/rings/ring_model.h"
#include "heroes/roster/character_model.h"
#include "modes/core/mode_controller.h"
#include "modes/legion/legion_option_ui_item.h"
#include "modes/legion/legion_options.h"
#include "modes/legion/legion_track.h"
#include "rewards/vip_sweep/vip_sweep_model.h"
#include "services/ads_manager.h"
#include "services/sound_manager.h"
#include "ui/popups/modal_popup.h"
#include "ui/ui_config.h"

namespace {

// The value last drawn for each battle option of the catalogue, by its place in the offer's numbering. It stands
// until that option is drawn again, so that the replay of an offer shows its values as they were. The catalogue is
// read-only and shared by every screen, and each card gets a copy of its entry, so a roll written to the entry's own
// `value` would be lost and the replay would show the loaded value instead of the one drawn.
std::map<int, int> lastBattleValues;
const OnRestart reset{[] { lastBattleValues.clear(); }};

}  // namespace

// Before each legion wave: the offer of ring and battle options, its refresh, the replay of the last ring option,
// the run's track, the forged ring and the way to give up. The battle waits at speed 0 meanwhile.
class PopupLegionChooseOption : public ModalPopup {
public:
    PopupLegionChooseOption() : ModalPopup(SecondZonePopupType::LegionChooseOptionCharacter) {}

    void Bind(Binder& bind) override {
        ModalPopup::Bind(bind);
        BIND(m_container, m_optionSample, m_track, m_iconRarity, m_alphabetSprites, m_avatar, m_blockUI);
        BIND(m_panelNextOption, m_buttonClose, m_buttonRefreshVip, m_buttonRefreshNoAds, m_buttonRefreshAds);
        BIND(m_panelPreview, m_avatarPreview, m_rarityPreview, m_containerBonus, m_containerRewards, m_scrollBonus);
        BIND(m_scrollRewards, m_textEffectSample, m_panelWarning, m_pointRing);
        BIND_ACTIONS(RefreshOnclick, CloseOnclick, ShowPanelWarning, ShowPanelPreviewReward);
    }

    void OnCreate() override {
        Listen(ModeController::legionChooseOptionEvent, &PopupLegionChooseOption::OnChooseOptionCharacter);
        const auto mode = GameLogic::instance().currentMode();
        m_modeLegion = std::dynamic_pointer_cast<ModeLegion>(mode);
        m_character = CharacterModel::GetCurrentCharacter();
        m_currentWave = mode->currentWave();
        RingModel::legionCurrentWave = m_currentWave;
        m_maxOptionAtWave = LegionOptionDraw::OptionsAtWave(m_currentWave);
        // A legion run always forges a ring; shown without one, the popup reads as a bare ring at the lowest grade
        // rather than crash the game reading a ring that is not there.
        const RingRarity rarity = RingModel::currentRing ? RingModel::currentRing->grade() : RingRarity::E;
        m_currentRingLevel = RingModel::currentRing ? RingModel::currentRing->ringLevel : 0;
        m_draw.emplace(*RingModel::ringConfig, rarity);
        m_hasAuto = ModeModel::hasAutoSelectOptionsLegion();
        m_blockUI->SetActive(m_hasAuto);
        ShowRarity(RingModel::currentRing ? RingModel::currentRing->ringRarity : 0);
        m_avatar->SetSprite(m_character->GetAvatarIcon());
        StartRoutine(IPreviewChooseOption(m_currentWave == 0));
        InitPreviewBonus();
    }

private:
    void ShowRarity(int rarity) { m_iconRarity->SetSprite(Letter(rarity)); }

    // Held to the letters there are: a grade past the last has no letter of its own, and looking one up would
    // throw and end the game.
    const SpriteName& Letter(int rarity) const {
        return m_alphabetSprites.at(std::clamp<int>(rarity, 0, m_alphabetSprites.size() - 1));
    }

    bool HeldRingOption() const { return std::holds_alternative<RingOption>(ModeModel::currentChooseOptionLegion); }

    Routine IPreviewChooseOption(bool hasFirst) {
        const float fast = m_hasAuto ? 2.f : 1.f;
        if (!hasFirst && !ModeModel::historyOptionLegion.empty() && HeldRingOption()) {
            PreviewRingOption();
            LockChooseOption(true);
            co_await NextFrame();
            // The wait runs beside the fill's move, not after it.
            m_track->MoveFill(m_currentWave, 0.4f / fast, 0.2f / fast).OnComplete(this, [this] {
                m_track->ShowPoints(m_currentWave);
            });
            co_await Seconds(m_hasAuto ? 0.5 : 1.0);
        }
        if (m_currentWave == 0) m_track->ShowPoints(m_currentWave);
        if (!HeldRingOption()) {
            m_track->SetFill(m_currentWave);
            m_track->ShowPoints(m_currentWave);
        }
        RandomRingOption(hasFirst, false);
        co_await IReveal();
    }

    Routine IReveal() {
        for (const Ref<LegionOptionUIItem>& card : m_legionOptions)
            card->node().FindDescendant("panel")->SetActive(false);
        LockChooseOption(true);
        // By place, as a refresh tapped during the reveal rebuilds the list: the reveal goes on with the new cards.
        for (size_t i = 0; i < m_legionOptions.size(); ++i) {
            LegionOptionUIItem& card = *m_legionOptions[i];
            card.node().FindDescendant("panel")->SetActive(true);
            card.PlayFade();
            co_await Seconds(m_hasAuto ? 0.15 : 0.2);
        }
        LockChooseOption(false);
        AutoSelectOptions();
    }

    // The cards of the offer in m_rands.
    void Init(bool refresh, bool showHand) {
        m_container->DestroyChildren();
        // The cards just destroyed leave the list too: the reveal, the locks and the automatic choice would reach cards
        // that are gone.
        m_legionOptions.clear();
        for (int index : m_rands) {
            auto [isRing, option] = m_draw->GetRingOption(index);
            // An index that names no option would make a blank card whose tap takes nothing: the automatic choice could
            // stop on it and hold the battle for good.
            if (std::holds_alternative<std::monostate>(option)) continue;
            auto* battle = std::get_if<RingBattleOption>(&option);
            if (const auto last = lastBattleValues.find(index); battle && last != lastBattleValues.end()) {
                battle->value = last->second;
            }
            auto& card = m_optionSample.Instantiate<LegionOptionUIItem>(*m_container);
            // A copy comes out shown already, so this activation changes nothing.
            card.node().SetActive(true);
            card.Init(option, m_currentRingLevel, refresh, showHand);
            if (const auto* shown = std::get_if<RingBattleOption>(&card.RingConfig())) {
                lastBattleValues[index] = shown->value;
            }
            m_legionOptions.emplace_back(&card);
        }
    }

    void PreviewRingOption() {
        m_rands = ModeModel::historyOptionLegion;
        Init(false, false);
        m_track->ShowPoints(m_currentWave - 1);
        m_track->SetFill(m_currentWave - 1);
        for (Node* button : {&*m_buttonRefreshVip, &*m_buttonRefreshNoAds, &*m_buttonRefreshAds, &*m_buttonClose}) {
            button->SetActive(false);
        }
        const auto* held = std::get_if<RingOption>(&ModeModel::currentChooseOptionLegion);
        const bool hasGradeIncrease = held && held->optionType == RingOptionType::GradeIncrease;
        // Without a forged ring (see OnCreate) the letter reads as the lowest grade rather than crash reading no ring.
        const int rarity = RingModel::currentRing ? RingModel::currentRing->ringRarity : 0;
        ShowRarity(hasGradeIncrease ? rarity - 1 : rarity);
        for (const Ref<LegionOptionUIItem>& card : m_legionOptions) {
            if (!card->HasRingOption(ModeModel::currentChooseOptionLegion)) continue;
            // A popup closed or a ring gone by the time the star lands would crash the game if it were read.
            card->FxEffectLight(hasGradeIncrease, *m_pointRing, [self = Ref<PopupLegionChooseOption>(this)] {
                if (self && RingModel::currentRing) self->ShowRarity(RingModel::currentRing->ringRarity);
            });
        }
    }

    void TakeOption(int total, bool hasRefresh) {
        const bool head = m_modeLegion->HasGradeIncrease();
        const auto roll = [this, hasRefresh] {
            return hasRefresh ? m_modeLegion->GetRefreshRandomRate().first : m_modeLegion->GetFirstRandomRate().first;
        };
        m_rands = m_draw->TakeOption(total, hasRefresh, head, roll);
        ModeModel::historyOptionLegion = m_rands;
    }

    void RandomRingOption(bool showHand, bool hasRefresh) {
        TakeOption(m_maxOptionAtWave, hasRefresh);
        Init(true, showHand);
        m_panelNextOption->SetActive(true);
        m_buttonClose->SetActive(true);
        const bool free = !m_hasRefresh && VipSweepModel::hasBoughtVipSweep() && m_refreshCounter == 0;
        m_buttonRefreshVip->SetActive(free);
        m_buttonRefreshNoAds->SetActive(!m_hasRefresh && !free && MainModel::removeAd());
        m_buttonRefreshAds->SetActive(!m_hasRefresh && !free && !MainModel::removeAd());
    }

    void RefreshOnclick() {
        if (m_hasRefresh || m_hasLock) return;
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        ++m_refreshCounter;
        const bool member = VipSweepModel::hasBoughtVipSweep();
        // A member's first refresh is free and leaves one more, after a video.
        if (!member || m_refreshCounter > 1) m_hasRefresh = true;
        // The new cards take taps at once: the reveal belongs to the popup's own draw.
        const auto redraw = [self = Ref<PopupLegionChooseOption>(this)] {
            // A video that ends after the popup closed would redraw cards on a popup gone and crash; one that ends
            // after a card was taken would redraw the cards under the choice.
            if (!self || self->m_hasLock) return;
            self->RandomRingOption(false, true);
        };
        if (member && m_refreshCounter < 2) return redraw();
        AdsManager::ShowVideoReward("WATCH_AD_HEROLEGION_REFRESH", redraw);
    }

    void AutoSelectOptions() {
        // A catalogue that gave the offer no card at all leaves nothing to take, and picking among no cards would
        // crash the game.
        if (!m_hasAuto || m_legionOptions.empty()) return;
        std::vector<LegionOption> offer;
        for (const Ref<LegionOptionUIItem>& card : m_legionOptions) offer.push_back(card->RingConfig());
        int pick = PreferredOption(offer);
        if (pick < 0) pick = Random::Range(0, static_cast<int>(offer.size()));
        m_legionOptions[pick]->ChooseOptionOnclick();
    }

    void OnChooseOptionCharacter(const LegionOption& option) {
        // A second card taken before the popup closes would apply a second option to the wave.
        if (std::holds_alternative<std::monostate>(option) || m_hasLock) return;
        m_hasLock = true;
        ModeModel::currentChooseOptionLegion = option;
        if (std::holds_alternative<RingBattleOption>(option)) ModeController::UpdateChooseOptionRing();
        StartRoutine(IDelayChooseOption());
    }

    Routine IDelayChooseOption() {
        co_await Seconds(m_hasAuto ? 0.5 : 1.0);
        Close(false);
        GameController::UpdateBattleSpeed(GameConstant::DEFAULT_BATTLE_SPEED);
        if (VipSweepModel::hasBoughtVipSweep() && ModeModel::quickSweepLegion) {
            GameLogic::instance().currentMode()->WaveComplete();
        } else {
            GameController::ChangeBattleField();
        }
    }

    void LockChooseOption(bool lock) {
        for (const Ref<LegionOptionUIItem>& card : m_legionOptions) card->LockChooseOption(lock);
    }

    void CloseOnclick() {
        if (m_hasLock) return;
        m_hasLock = true;
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        Close(false);
        GameController::UpdateBattleSpeed(GameConstant::DEFAULT_BATTLE_SPEED);
        GameController::FailBattle(PlayMode::Legion);
    }

    void InitPreviewBonus() {
        m_avatarPreview->SetSprite(m_character->GetAvatarIcon());
        // The ring's own letter, not the popup's: a replayed grade increase shows the popup's a grade lower until its
        // star lands. Without a forged ring (see OnCreate) it reads as the lowest grade rather than crash reading none.
        m_rarityPreview->SetSprite(Letter(RingModel::currentRing ? RingModel::currentRing->ringRarity : 0));
        m_containerBonus->DestroyChildren();
        m_containerRewards->DestroyChildren();
        // Without a forged ring (see OnCreate) the lists stay empty rather than crash the game reading no ring.
        if (!RingModel::currentRing) return;
        const RingConfig& catalogue = *RingModel::ringConfig;
        std::vector<Ref<Node>> bonus, rewards;
        for (const RingBattleOption& option : RingModel::currentRing->ringBattleOptions) {
            bonus.push_back(&AddLine(*m_containerBonus, DescribeBattleOption(catalogue, option)));
        }
        for (const RingOption& option : RingModel::currentRing->ringOptions) {
            if (option.optionType == RingOptionType::GradeIncrease) continue;
            rewards.push_back(
                &AddLine(*m_containerRewards, DescribeRingOption(catalogue, option, m_currentRingLevel, true)));
        }
        if (bonus.empty() && rewards.empty()) return;
        const bool ringLast = RingModel::hasLastOption;
        std::vector<Ref<Node>>& first = ringLast ? rewards : bonus;
        Ref<Node> newest = !first.empty() ? first.back() : (ringLast ? bonus : rewards).back();
        Label& text = *newest->FindDescendant("text")->Get<Label>();
        // The line's animation is its "glow", off in the template until the newest line enables it.
        newest->FindDescendant("glow")->SetActive(true);
        const std::string title = ConfigLoader::instance().uiConfig->GetMutipleLanguageByType(ConstTitle::New, "New");
        text.SetText(fmt::format("<color=#F06377>{}</color> <color=#FFFA3D>{}</color>", title, text.text()));
    }

    Node& AddLine(Node& container, const std::string& line) {
        Node& row = m_textEffectSample.Instantiate(container);
        row.FindDescendant("text")->Get<Label>()->SetText(line);
        return row;
    }

    void ShowPanelWarning(bool show) {
        UpdatePopup(show);
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        m_panelWarning->SetActive(show);
        if (show) SpringIn(*m_panelWarning->FindDescendant("panel"));
    }

    void ShowPanelPreviewReward(bool show) {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        if (m_hasLock) return;
        UpdatePopup(show);
        m_panelPreview->SetActive(show);
        m_scrollBonus->SetVerticalPosition(0);
        m_scrollRewards->SetVerticalPosition(0);
        if (show) SpringIn(*m_panelPreview->FindDescendant("panel"));
    }

    // An inner panel's dialog, once the panel shows.
    static void SpringIn(Node& body) {
        body.SetScale(0.8f);
        Tween::Scale(body, 1, 0.4f).Ease(Ease::OutBack);
    }

    // The popup went on the back-key stack as it opened, and a panel only brings it back on top. Taking it off as a
    // panel closes would take off that entry too: the back key would then pass the open popup and reach the screen
    // beneath it.
    void UpdatePopup(bool active) {
        if (active) UIStackManager::AddPopup(node());
    }

    void OnAndroidBack() override {
        if (m_panelPreview->active()) ShowPanelPreviewReward(false);
        if (m_panelWarning->active()) ShowPanelWarning(false);
    }

    Ref<Node> m_container;
    Template m_optionSample;
    Ref<LegionTrack> m_track;
    Ref<Image> m_iconRarity;
    std::vector<SpriteName> m_alphabetSprites;
    Ref<Image> m_avatar;
    Ref<Node> m_blockUI;
    Ref<Node> m_panelNextOption, m_buttonClose, m_buttonRefreshVip, m_buttonRefreshNoAds, m_buttonRefreshAds;
    Ref<Node> m_panelPreview;
    Ref<Image> m_avatarPreview, m_rarityPreview;
    Ref<Node> m_containerBonus, m_containerRewards;
    Ref<ScrollView> m_scrollBonus, m_scrollRewards;
    Template m_textEffectSample;
    Ref<Node> m_panelWarning;
    // Where the replayed option's star flies, handed to the cards, whose layout cannot reach it.
    Ref<Node> m_pointRing;

    std::shared_ptr<ModeLegion> m_modeLegion;
    const Character* m_character = nullptr;
    int m_currentWave = 0;
    int m_maxOptionAtWave = 3;
    int m_currentRingLevel = 0;
    // The candidate lists, the rarity pair, the look-up of an option by its index (`GetRingOption`), the option checks
    // and the draw are kept by the draw rather than here, so that they are tested without the screen.
    std::optional<LegionOptionDraw> m_draw;
    std::vector<int> m_rands;
    std::vector<Ref<LegionOptionUIItem>> m_legionOptions;
    int m_refreshCounter = 0;
    bool m_hasRefresh = false;
    bool m_hasLock = false;
    bool m_hasAuto = false;
};

REGISTER_COMPONENT(PopupLegionChooseOption);

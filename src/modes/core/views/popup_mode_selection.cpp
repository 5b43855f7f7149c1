#include "modes/core/views/popup_mode_selection.h"

#include <fmt/format.h>

#include <cmath>

#include "battle/game_logic.h"
#include "battle/modes/mode_base.h"
#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/game_utils.h"
#include "core/main_model.h"
#include "core/scene/game_extension.h"
#include "engine/time/clock.h"
#include "engine/ui/widgets.h"
#include "heroes/roster/character_model.h"
#include "modes/angry_giant/league_time.h"
#include "modes/core/mode_controller.h"
#include "modes/core/mode_model.h"
#include "modes/core/views/mode_selecter.h"
#include "modes/legion/legion_owed.h"
#include "modes/popups/reward_list.h"
#include "services/sound_manager.h"
#include "services/tracking_manager.h"
#include "ui/ui_config.h"

REGISTER_COMPONENT(PopupModeSelection);

namespace {

constexpr float SNAP_SPEED = 1000;
constexpr float WARNING_START_SCALE = 0.8f;
constexpr float WARNING_SECONDS = 0.4f;
// A hero who has fallen is drawn with the grey copy of the portrait.
constexpr const char* FALLEN_SUFFIX = "-grayscale";

}  // namespace

void PopupModeSelection::Bind(Binder& bind) {
    Popup::Bind(bind);
    BIND(m_selecterSample, m_container, m_scrollRect, m_modeContent, m_playingModeObject, m_progressObject);
    BIND(m_challengeTextObject, m_replayObject, m_chestEarrinngObject, m_comingSoon);
    BIND(m_panelWarning, m_remainDayTimerText, m_heroLegionText, m_chestEarringNormalText, m_chestEarringGoldText);
    BIND_ACTIONS(ShowPanelWarning, RunAwayOnClick, RunModeLegionOnClick);
}

void PopupModeSelection::OnStart() {
    // The bar is another layout of the same scene.
    Node* root = &node();
    while (root->parent()) root = root->parent();
    Node* bar = root->FindDescendant("bottom-bar");
    // A scene that shows this screen without the bar (a test's own) has no toggles to hide, and hiding or showing
    // them there would crash.
    m_bottomToggleContainer = bar ? bar->Find("toggles") : nullptr;
    ModeModel::finishChestEarringNormal = m_chestEarringNormalText->node().parent();
    ModeModel::finishChestEarringGold = m_chestEarringGoldText->node().parent();
    UpdateNoticeDungeons();
    // What a result left owing when the game ended before its claim is paid at the first start after, here where the
    // modes' results are shown: a run won just before the game was killed would else lose its rewards for good.
    PayOwedModeRewards();
    LegionOwed::PayBox(true);
    PayLeagueEndedRewards({0, 0});
}

// The popup's own teardown first: it stops hearing the bar's open and close, which would else end with the component
// just after this.
void PopupModeSelection::OnDestroy() {
    StopListening(GameController::openPopopEvent);
    StopListening(GameController::closePopupEvent);
    RemoveHandlers();
}

// The bar's badge is right before the list is ever opened.
void PopupModeSelection::UpdateNoticeDungeons() {
    for (PlayMode mode : ValuesOf<PlayMode>()) {
        if (mode == PlayMode::Normal || mode == PlayMode::AngryGiantNewbie) continue;
        const PlayModeConfig* config = ModeModel::config->GetModeConfig(mode);
        // The list may leave a mode out, which the loader takes: such a mode has no rule to meet and no badge.
        if (!config) continue;
        if (mode != PlayMode::Legion && mode != PlayMode::SecretUndeadRoom) continue;
        const bool entered =
            mode == PlayMode::Legion ? ModeModel::showNoticeLegion() : ModeModel::showNoticeSecretUndeadRoom();
        ModeController::UpdateModeNotice(mode, config->unlock.IsMet() && !entered);
    }
}

void PopupModeSelection::Open() {
    TrackingManager::Impression("DUNGEON");
    m_viewPort = &m_scrollRect->viewport();
    m_panel->Show();

    if (m_container->childCount() == 0) {
        for (PlayMode mode : ValuesOf<PlayMode>()) {
            if (mode == PlayMode::Normal || mode == PlayMode::AngryGiantNewbie) continue;
            ModeSelecter& card = m_selecterSample.Instantiate<ModeSelecter>(*m_container);
            // Named by its mode only so that scripted plays find it; nothing shows the name.
            card.node().SetName(fmt::format("card-{}", NameOf(mode)));
            // A copy comes out shown already, so this activation changes nothing.
            card.node().Show();
            card.Init(mode);
            m_elements.emplace_back(&card.node());
            m_hasElements.push_back(false);
        }
        // A copy comes out shown already, so this activation changes nothing.
        m_comingSoon.Instantiate(*m_container).Show();
    }
    GameController::UpdateStateDungeonTutorial(m_hasElements);
    // The time to midnight is the calendar's, which the raw clock tells, as the day's roll-over does; in whole seconds.
    const DateTime now = Clock::Now();
    OnUpdateDailyTimer(TimeSpan::FromSeconds(std::trunc((GameUtils::EndOfDay(now) - now).totalSeconds())));

    m_handlers = {
        Listen(GameController::onSnapElementDungeonEvent, &PopupModeSelection::OnSnapScrollItem),
        Listen(m_scrollRect->changedEvent, &PopupModeSelection::OnChangeValue),
        Listen(GameController::startModeEvent, &PopupModeSelection::OnStartMode),
        Listen(GameController::winBattleEvent, &PopupModeSelection::OnWinBattle),
        Listen(GameController::failBattleEvent, &PopupModeSelection::OnFailBattle),
        Listen(GameController::onSceneTransitionEvent, &PopupModeSelection::OnSceneTransition),
        Listen(GameController::updateDailyTimerEvent, &PopupModeSelection::OnUpdateDailyTimer),
        Listen(GameController::changeBattleFieldEvent, &PopupModeSelection::OnChangeBattleField),
        Listen(ModeController::renewLegionCharacterEvent, &PopupModeSelection::OnRenewCharacterLegion),
        Listen(ModeController::updateLegionCharacterEvent, &PopupModeSelection::OnUpdateCharacterLegion),
        Listen(ModeController::updateUiChestEarringEvent, &PopupModeSelection::OnUpdateChestEarring),
    };
    StartRoutine([](Ref<PopupModeSelection> self) -> Routine {
        co_await Frames(2);
        self->OnChangeValue(self->m_scrollRect->normalizedPosition());
    }(this));
}

void PopupModeSelection::Close() {
    m_hasElements.assign(m_hasElements.size(), false);
    // A list not built yet reports nothing: a mode tutorial waits for the first report to know the cards are there,
    // and an empty one would send it on to point at a card that does not exist.
    if (!m_hasElements.empty()) GameController::UpdateStateDungeonTutorial(m_hasElements);
    RemoveHandlers();
    m_panel->Hide();
}

void PopupModeSelection::RemoveHandlers() {
    for (Subscription& handler : m_handlers) handler.End();
    m_handlers.clear();
}

// The label holds its localized text, whose "time" is set through it, so no `m_remainTimeStringEvent` is kept.
void PopupModeSelection::OnUpdateDailyTimer(TimeSpan timeLeft) {
    GameUtils::SetStringLocalVariable(*m_remainDayTimerText, "time",
                                      fmt::format("{0} h {1} m", timeLeft.hours(), timeLeft.minutes()));
}

void PopupModeSelection::OnChangeValue(Vec2 /*position*/) {
    for (size_t i = 0; i < m_elements.size(); ++i) {
        if (m_elements[i]) m_hasElements[i] = RectTransformExtension::FullyContains(*m_viewPort, *m_elements[i]);
    }
    GameController::UpdateStateDungeonTutorial(m_hasElements);
}

void PopupModeSelection::OnSnapScrollItem(int index, bool /*showHand*/) {
    // A card that removed itself for want of a configuration, or an index past the list, has nothing to scroll to:
    // reading either would crash.
    if (index < 0 || index >= std::ssize(m_elements) || !m_elements[index]) return;
    const Node& card = *m_elements[index];
    if (RectTransformExtension::FullyContains(*m_viewPort, card)) return;

    UiLayout::Flush();
    // Both places in the scroll view's own space, where the container's anchored place is counted.
    const Affine toView = m_scrollRect->node().transform().Inverse();
    const float containerY = toView.Apply(m_container->position()).y;
    const float cardY = toView.Apply(card.position()).y;
    const float target = containerY - (cardY + card.size().y * 2 / 3);
    const float duration = std::abs(m_container->anchoredPosition().y - target) / SNAP_SPEED;
    GameController::UpdateTimeEnhanceTutorial(duration);
    // The list's own drift, or an earlier snap, would pull the content elsewhere while this one runs.
    m_scrollRect->StopMovement();
    m_snap.Kill();
    m_snap = Tween::AnchorPos(m_container, {0, target}, duration).Ease(Ease::Linear);
}

void PopupModeSelection::OnStartMode(PlayMode mode, int /*difficulty*/) {
    m_remainDayTimerText->node().parent()->SetActive(mode != PlayMode::AngryGiantNewbie);
    if (mode == PlayMode::Normal) return;
    m_canRun = true;
    m_playingModeObject->Show();
    m_modeContent->Hide();
    if (m_bottomToggleContainer) m_bottomToggleContainer->Hide();
    UpdateLegionUI(mode == PlayMode::Legion);
}

void PopupModeSelection::OnWinBattle(PlayMode mode) {
    if (mode == PlayMode::Normal) return;
    m_playingModeObject->Hide();
    m_modeContent->Show();
    if (m_bottomToggleContainer) m_bottomToggleContainer->Show();
}

// A lost battle ends the mode as a won one does.
void PopupModeSelection::OnFailBattle(PlayMode mode) {
    OnWinBattle(mode);
}

void PopupModeSelection::OnSceneTransition(float /*duration*/, const Action& /*callBack*/) {
    m_canRun = false;
}

void PopupModeSelection::OnChangeBattleField() {
    UpdateLegionUI(MainModel::currentPlayMode == PlayMode::Legion);
}

void PopupModeSelection::UpdateLegionUI(bool show) {
    const bool room = MainModel::currentPlayMode == PlayMode::SecretUndeadRoom;
    m_progressObject->SetActive(show);
    m_heroLegionText->node().SetActive(show);
    m_challengeTextObject->SetActive(!show && !room);
    m_replayObject->SetActive(!show && !room);
    m_chestEarrinngObject->SetActive(room);
    if (!show) return;

    Node* markers = m_progressObject->Find("panel");
    for (const auto& marker : markers->children()) marker->Find("effect-notice")->Hide();
    const int wave = GameLogic::instance().currentMode()->currentWave();
    if (wave >= 0 && wave < markers->childCount()) {
        markers->child(wave).Find("effect-notice")->Show();
    }
}

void PopupModeSelection::OnRenewCharacterLegion(const std::vector<std::string>& /*heroIds*/) {
    RebuildSquad(0);
}

void PopupModeSelection::OnUpdateCharacterLegion(int /*slot*/) {
    RebuildSquad(ModeModel::currentCharacterLegion);
}

// Heroes below `fallen` in the squad are shown in grey.
void PopupModeSelection::RebuildSquad(int fallen) {
    std::string line;
    const auto& squad = ModeModel::currentCharacterSelectLegion;
    for (int i = 0; i < std::ssize(squad); ++i) {
        const Character* hero = CharacterModel::characterConfig->GetCharacter(squad[i]);
        if (!hero) continue;
        line += fmt::format(R"(<sprite name="{}{}"> )", hero->GetAvatarIcon(), i < fallen ? FALLEN_SUFFIX : "");
    }
    // An empty squad has no trailing blank to drop, and dropping one from an empty line would crash.
    if (!line.empty()) line.pop_back();
    m_heroLegionText->SetText(line);
}

void PopupModeSelection::OnUpdateChestEarring(EarringChestType kind, int amount, bool reset) {
    if (reset) chestTreasure = {0, 0};
    (kind == EarringChestType::Gold ? chestTreasure.second : chestTreasure.first) += amount;
    m_chestEarringNormalText->SetText(fmt::format("{0}", chestTreasure.first));
    m_chestEarringGoldText->SetText(fmt::format("{0}", chestTreasure.second));
}

void PopupModeSelection::RunAwayOnClick() {
    if (!m_canRun) return;
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    if (MainModel::currentPlayMode == PlayMode::Legion) return ShowPanelWarning(true);
    GameController::FailBattle(MainModel::currentPlayMode);
}

void PopupModeSelection::ShowPanelWarning(bool show) {
    m_panelWarning->SetActive(show);
    GameController::UpdateBattleSpeed(show ? GameConstant::PAUSE_BATTLE_SPEED : GameConstant::DEFAULT_BATTLE_SPEED);
    if (!show) return;
    Node* panel = m_panelWarning->Find("panel");
    // A showing still under way (stay, then run away again within 0.4 s) would otherwise go on scaling the panel
    // against this one, which would jump ahead of its own easing.
    Tween::Kill(panel);
    panel->SetScale(WARNING_START_SCALE);
    Tween::Scale(panel, 1, WARNING_SECONDS).Ease(Ease::OutBack);
}

void PopupModeSelection::RunModeLegionOnClick(bool runAway) {
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    ShowPanelWarning(false);
    if (runAway) GameController::FailBattle(MainModel::currentPlayMode);
}

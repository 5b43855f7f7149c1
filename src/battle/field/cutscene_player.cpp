#include "battle/field/cutscene_player.h"

#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/main_model.h"
#include "core/scene/ui_stack_manager.h"
#include "engine/animation/clip_player.h"
#include "engine/render/canvas.h"
#include "services/sound_manager.h"

REGISTER_COMPONENT(CutscenePlayer);

void Cutscene::Bind(Binder& bind) {
    BIND(playable, cutsceneObject);
}

void CutscenePlayer::Bind(Binder& bind) {
    BIND(m_stopMusic, m_canSkip, m_cutscenes, m_disableOnPlay, m_graphicGraycasters);
    BIND_ACTIONS(OnReachSkipPoint, PlayGame, OnFinish, SkipOnClick, OnAndroidBack);
}

void CutscenePlayer::OnCreate() {
    Listen(CutsceneController::startEvent, &CutscenePlayer::Start);
    Listen(CutsceneController::pauseEvent, &CutscenePlayer::Pause);
    Listen(CutsceneController::skipCutsceneEvent, &CutscenePlayer::Skip);
}

// A cutscene cut short, as when the game starts anew, leaves neither the guides waiting for it nor the music hushed.
void CutscenePlayer::OnDestroy() {
    if (m_state == CutsceneState::Begin) CutsceneController::playing = false;
    if (m_state == CutsceneState::Begin && m_stopMusic) SoundManager::HushMusic(false);
}

void CutscenePlayer::Start(int index) {
    if (index < 0 || index >= std::ssize(m_cutscenes) || m_state != CutsceneState::None) return;

    // A pause that was found, such as the offline guard's, may be lifted meanwhile: put back as the intro ends, it
    // would leave the first battle standing still for good.
    m_lastBattleSpeed = MainModel::battleSpeed > 0 ? MainModel::battleSpeed : 1;
    GameController::UpdateBattleSpeed(GameConstant::PAUSE_BATTLE_SPEED);
    SetInterfaceShown(false);
    CutsceneController::DoCutsceneTransition(0.4f);

    m_state = CutsceneState::Begin;
    CutsceneController::playing = true;
    m_ending = false;
    m_current = m_cutscenes[index];
    m_current.cutsceneObject->Show();
    m_current.playable->Play();
}

void CutscenePlayer::OnReachSkipPoint() {
    m_ending = true;
    CutsceneController::DoCutsceneTransition(0.2f);
}

void CutscenePlayer::PlayGame() {
    GameController::StartMode(PlayMode::Normal, -1);
}

void CutscenePlayer::OnFinish() {
    m_state = CutsceneState::Finish;
    CutsceneController::playing = false;
    m_current.cutsceneObject->Hide();
    GameController::UpdateBattleSpeed(m_lastBattleSpeed);
    SetInterfaceShown(true);
}

void CutscenePlayer::Pause(bool toPause) {
    if (m_state == CutsceneState::None) return;
    toPause ? m_current.playable->Pause() : m_current.playable->Resume();
}

// It lands just before the mark, so that this signal and all later ones still fire; playing it again also lifts a pause
// that was asked.
void CutscenePlayer::Skip() {
    // Before a start there is no director to set, and a jump through its empty reference would crash the game;
    // after the finish a jump would replay the hidden timeline's signals and start the campaign a second time.
    if (m_ending || m_state != CutsceneState::Begin) return;
    if (const auto mark = m_current.playable->TimeOf("skip-point")) {
        m_current.playable->Pause();
        m_current.playable->SetTime(*mark - 0.1f);
        m_current.playable->Resume();
    }
}

void CutscenePlayer::SetInterfaceShown(bool shown) {
    // Hushed rather than muted: muting writes the player's music switch, and the end would switch on music that the
    // player had switched off.
    if (m_stopMusic) SoundManager::HushMusic(!shown);
    for (const Ref<Node>& hidden : m_disableOnPlay) hidden->SetActive(shown);
    for (const Ref<Canvas>& canvas : m_graphicGraycasters) canvas->SetTakesInput(shown);
    // On the popup stack while it plays, so that the back key comes to it and not to the screen beneath.
    shown ? UIStackManager::RemovePopup(this) : UIStackManager::AddPopup(this);
}

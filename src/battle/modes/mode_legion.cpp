#include "battle/modes/mode_legion.h"

#include "battle/game_logic.h"
#include "core/game_constant.h"
#include "core/game_controller.h"
#include "equipment/rings/ring_controller.h"
#include "equipment/rings/ring_model.h"
#include "heroes/roster/character_controller.h"
#include "modes/core/mode_controller.h"
#include "modes/core/mode_model.h"

ModeLegion::ModeLegion(LegionConfig& config, int difficulty) : SpecialMode(config, difficulty), m_config(config) {
    ModeModel::currentCharacterLegion = 0;
    // Whether the last wave was cleared, which the result popup pays as a full clear: a squad that falls in the last
    // wave has taken as many options as one that clears it. Each run starts without one.
    ModeModel::legionFullClear = false;
    ModeModel::legionFullClearBooked = false;
}

void ModeLegion::WaveComplete() {
    // Past the end, or once the squad is gone: a foe falling then would commit an option and open the option popup
    // over the result.
    if (m_currentWave >= maxWave() || ended()) return;
    ModeController::UpdateChooseOptionRing();
    if (++m_currentWave >= maxWave()) return WinStage();
    GameController::OpenSecondZonePopup(SecondZonePopupType::LegionChooseOptionCharacter, false);
    GameController::UpdateBattleSpeed(GameConstant::PAUSE_BATTLE_SPEED);
}

void ModeLegion::WinStage() {
    // Marks the run ended: a fall as the won run fades out would change heroes and raise a loss over the win. A second
    // win never gets here, as a wave after the end is refused above.
    if (!EndRun()) return;
    // Only a cleared last wave marks the full clear: told by the wave count, a squad falling in it would be paid as
    // one.
    ModeModel::legionFullClear = true;
    GameController::SceneTransition(TRANSITION_SECONDS, [] {
        GameController::WinBattle(PlayMode::Legion);
        // The ring is forged when the squad is chosen; a run begun any other way has none to collect, and reading the
        // missing ring would crash.
        if (RingModel::currentRing) RingController::CollectRing(*RingModel::currentRing);
        GameController::UpdateCollectEquipableItem();
    });
}

void ModeLegion::FailStage() {
    // A hero falling as a won run fades out would change heroes and raise a loss over the win.
    if (ended()) return;
    const std::vector<std::string> squad = ModeModel::currentCharacterSelectLegion;
    const int fallen = ModeModel::currentCharacterLegion++;
    if (fallen + 1 < std::ssize(squad)) {
        ModeController::UpdateLegionCharacter(fallen);
        CharacterController::ChangeCharacter(squad[fallen + 1]);
        return;
    }
    EndRun();
    ModeController::ClearLegionCharacter();
    // A run begun without a chosen squad has no first hero to go back to; reading the empty squad would crash.
    if (!squad.empty()) CharacterController::ChangeCharacter(squad.front());
    GameController::FailBattle(PlayMode::Legion);
}

void ModeLegion::Destroy() {
    const std::vector<std::string> before = ModeModel::historyCharacterSelectLegion();
    // Nor, then, a hero of before the run; reading the empty record would crash.
    if (!before.empty()) CharacterController::ChangeCharacter(before.front());
    ModeController::ClearLegionCharacter();
    GameLogic::instance().ClearAllEnemies();
    GameLogic::ClearAllBullets();
}

#include "battle/modes/bar_modes.h"

#include <tuple>

#include "core/game_controller.h"
#include "modes/angry_giant/angry_giant_model.h"
#include "modes/core/mode_model.h"

ModeDwarvenKing::ModeDwarvenKing(DwarvenKingConfig& config, int difficulty)
    : SpecialMode(config, difficulty), m_config(config) {
    m_subscriptions = {
        ModeController::updateHealthBarModeDemonKingEvent.Subscribe(
            [this](float amount) { OnUpdateHealthBarModeDemonKing(amount); }),
        ModeController::updateModeDemonKingEvent.Subscribe(
            [this](double excess, const ModeController::NextBar& nextBar) { OnUpdateModeKing(excess, nextBar); }),
    };
}

void ModeDwarvenKing::OnUpdateHealthBarModeDemonKing(float amount) {
    m_amount = amount;
}

void ModeDwarvenKing::OnUpdateModeKing(double excess, const ModeController::NextBar& nextBar) {
    // Held to the end: a result popup opened at once by the win below starts the next mode, which would free this one
    // before the next bar is read.
    const auto self = shared_from_this();
    // The next bar is whole: the broken bar's fraction would count that bar as beaten in the damage record.
    m_amount = 1;
    WaveComplete();
    const auto [damage, health] = m_config.GetKingData(m_currentWave);
    nextBar(m_currentWave >= maxWave(), damage, health + excess);
}

void ModeDwarvenKing::WaveComplete() {
    if (++m_currentWave == maxWave() - 1) WinStage();
}

void ModeDwarvenKing::WinStage() {
    // A fall or the timer after the king is beaten would store the record anew and raise a second win and result popup.
    if (!EndRun()) return;
    const auto healthOf = [this](int bar) {
        const auto [damage, health] = m_config.GetKingData(bar);
        return health;
    };
    const double present = healthOf(m_currentWave) * (1 - m_amount);
    double broken = 0;
    for (int bar = 0; bar < m_currentWave; ++bar) broken += healthOf(bar);
    const double record = present + broken;
    ModeModel::currentDwarvenResult = {record, m_currentWave};
    GameController::WinBattle(PlayMode::DwarvenKing);
}

// Unlike the king, the giant keeps no health fraction of its bar (`m_amount`) and so does not listen to
// `updateHealthBarModeAngryGiantEvent`: no damage record of the league is made from one.
ModeAngryGiantNewbie::ModeAngryGiantNewbie(AngryGiantConfig& config, int rank, int level)
    : SpecialMode(config, rank), m_config(config), level(level) {
    m_subscriptions = {ModeController::updateModeAngryGiantEvent.Subscribe(
        [this](double excess, const ModeController::NextBar& nextBar) { OnUpdateModeAngryGiant(excess, nextBar); })};
}

void ModeAngryGiantNewbie::OnUpdateModeAngryGiant(double excess, const ModeController::NextBar& nextBar) {
    // Held to the end, as for the king: a win popup opened at once starts the campaign and would free this mode
    // mid-loop.
    const auto self = shared_from_this();
    double damage = 0;
    double health = 0;
    while (true) {
        WaveComplete();
        if (CanUpgradeLevel()) return nextBar(true, damage, health + excess);
        std::tie(damage, health) = m_config.GetAngryGiantData(difficulty, level, m_currentWave);

        // A bar left at exactly 0 is broken too: the hero would never again shoot at a giant without health.
        if (health + excess > 0) return nextBar(false, damage, health + excess);
        excess += health;
    }
}

void ModeAngryGiantNewbie::WaveComplete() {
    if (++m_currentWave == maxWave()) WinStage();
}

void ModeAngryGiantNewbie::WinStage() {
    // A fall or the timer after the last bar breaks would raise a second win and a second win popup.
    if (EndRun()) GameController::WinBattle(PlayMode::AngryGiantNewbie);
}

void ModeAngryGiantNewbie::FailStage() {
    if (level > 0) return WinStage();
    // A fall and the timer in one run, or either after the win, would raise a second result popup.
    if (EndRun()) GameController::FailBattle(PlayMode::AngryGiantNewbie);
}

std::string ModeAngryGiantNewbie::GetLevelText() const {
    if (!AngryGiantModel::config) return {};
    return AngryGiantModel::config->GetTitleLanguage(KeyTitleAngryGiant::ConstAngryGiantNew, "Angry Giant Newbie");
}

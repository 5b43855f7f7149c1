#pragma once

#include <string>
#include <vector>

#include "core/types.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

class ClipPlayer;
class Image;
class Label;

// The level text and the bar under it: the campaign's waves or its boss timer, the health of the king or the giant,
// or the way through the undead room.
class LevelDisplay : public Component {
public:
    void Bind(Binder& bind) override;
    void OnCreate() override;
    void OnStart() override;

    void StartBossWaveOnclick();

private:
    void OnJoinBattleField(bool attack);
    void OnFinishBossWave(bool completed);
    void OnBattleSpeedChanged(float speed);
    void OnUpdateLevelText(PlayMode playMode, const std::string& text);
    void OnUpdateHealthBarModeDemonKing(float amount);
    void OnUpdateProgressSecretUndeadRoom(float value);

    void TimeUpBoss();
    void UpdateWaveProcess();
    void DisplayUIMode(PlayMode playMode);
    void UpdateUIProgress(bool waitBoss);
    void OnStartBossWave(float duration);

    Ref<Label> m_levelText;
    Ref<Node> m_startBossWaveButton;
    Ref<Node> m_progressBossWave;
    Ref<Image> m_progressTime;
    Ref<Node> m_waveProcessObject;
    Ref<Image> m_process;
    Ref<ClipPlayer> m_waveProcessArrow;
    // The fill at each wave, and the marks that light up as it reaches them (the art direction's, not the bar's own).
    std::vector<float> m_processPoints;
    std::vector<Ref<Image>> m_waveMarks;
    Ref<Image> m_progressDemonKing;
    Ref<Image> m_progressWhiteDemonKing;
    Ref<Image> m_boardProgress;
    Ref<Node> m_chestDemonKing;
    Ref<Label> m_amountChest;
    Ref<Node> m_secretUndeadRoomObject;
    Ref<Image> m_progressSecretUndeadRoom;

    Tween m_waveTween;
    Tween m_bossTimer;
    Tween m_chestTween;
    Tween m_whiteTween;
    // The board's fade sequence, and whether it runs.
    Tween m_fadeSequence;
    bool m_fadeProgress = false;
    bool m_selectSecretUndeadRoom = false;
    int m_currentWaveKing = 1;
};

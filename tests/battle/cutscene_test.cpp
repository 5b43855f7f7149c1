/*
 * Plays cutscenes over a battle and checks what they do to its speed, the game's start and the
 * music. The fixture builds the cutscene layouts and counts start events. Tests start cutscene 0,
 * then skip it or let it run until "intro" is no longer shown.
 */
#include "battle/field/cutscene_player.h"
#include "core/scene/ui_stack_manager.h"
#include "engine/scene/layouts.h"
#include "engine/scene/scene.h"
#include "services/sound_manager.h"
#include "support/battle_fixture.h"

namespace {

class CutsceneTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        Layouts::Instantiate("battle/cutscenes", Scene::root());
        GameController::startModeEvent.Subscribe([this] { ++m_starts; });
        Run(0.1);
    }

    int m_starts = 0;
};

TEST_F(CutsceneTest, ItHoldsTheBattleOnceAndTheBackKeySkipsButStillStartsTheGame) {
    GameController::UpdateBattleSpeed(1.5f);
    CutsceneController::SkipCutscene();
    CutsceneController::StartCutscene(1);
    EXPECT_EQ(MainModel::battleSpeed, 1.5f);
    CutsceneController::StartCutscene(0);
    EXPECT_EQ(MainModel::battleSpeed, 0);

    // Peeking at the popup stack acts as the back key here and skips the cutscene.
    UIStackManager::PeekPopup();
    Run(1);
    EXPECT_EQ(m_starts, 1);
    EXPECT_EQ(MainModel::battleSpeed, 1.5f);
    CutsceneController::StartCutscene(0);
    EXPECT_FALSE(Shown("intro"));
}

TEST_F(CutsceneTest, ASkipPastTheSkipPointIsIgnoredAndTheGameStartsOnce) {
    CutsceneController::StartCutscene(0);
    ASSERT_TRUE(RunUntil([this] { return m_starts == 1; }));
    ASSERT_TRUE(Shown("intro"));
    // The start event has already come while the intro still shows, so this skip must not raise a
    // second.
    CutsceneController::SkipCutscene();
    ASSERT_TRUE(RunUntil([] { return !Shown("intro"); }));
    EXPECT_EQ(m_starts, 1);
}

TEST_F(CutsceneTest, TheMusicIsHushedWithoutTouchingItsSwitch) {
    const Sound music = SoundManager::PlaySound("music_battle", true, true, true);
    ASSERT_GT(music.volume(), 0);
    CutsceneController::StartCutscene(0);
    EXPECT_EQ(music.volume(), 0);
    EXPECT_TRUE(SoundManager::IsMusicOn());

    // Muted midway, the music must stay silent when the cutscene ends and lifts its hush.
    SoundManager::MuteMusic(true);
    ASSERT_TRUE(RunUntil([] { return !Shown("intro"); }));
    EXPECT_FALSE(SoundManager::IsMusicOn());
    EXPECT_EQ(music.volume(), 0);
}

TEST_F(CutsceneTest, APauseThatWasLiftedMeanwhileIsNotPutBack) {
    // The cutscene begins at speed 0, so restoring that at its end would undo the 1 set meanwhile.
    GameController::UpdateBattleSpeed(0);
    CutsceneController::StartCutscene(0);
    GameController::UpdateBattleSpeed(1);
    ASSERT_TRUE(RunUntil([] { return !Shown("intro"); }));
    EXPECT_EQ(MainModel::battleSpeed, 1);
}

}  // namespace

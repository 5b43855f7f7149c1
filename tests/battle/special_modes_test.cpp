#include "battle/modes/bar_modes.h"
#include "engine/scene/scene.h"
#include "heroes/roster/character_model.h"
#include "modes/angry_giant/angry_giant_model.h"
#include "modes/core/mode_controller.h"
#include "support/battle_fixture.h"

namespace {

class SpecialModeTest : public BattleFixture {
protected:
    void Start(PlayMode mode, double attack, double health) {
        OpenField();
        m_outcomes.clear();
        GameController::winBattleEvent.Subscribe([this] { m_outcomes += "win "; });
        GameController::failBattleEvent.Subscribe([this] { m_outcomes += "fail "; });

        // The legion's option popup.
        GameController::openSecondZonePopupEvent.Subscribe([] {
            Scene::Post([] {
                GameController::UpdateBattleSpeed(1);
                GameController::ChangeBattleField();
            });
        });
        Stat(PlayerStats::ATK) = attack;
        Stat(PlayerStats::ASPD) = 6;
        Stat(PlayerStats::HP) = health;
        Stat(PlayerStats::HPRecovery) = 0;
        ModeModel::currentCharacterSelectLegion = {CharacterModel::currentCharacter()};
        GameController::StartMode(mode, 0);
    }

    // Whatever else happens after the first outcome, there is no second.
    std::string Finish() {
        RunUntil([this] { return !m_outcomes.empty(); }, 300);
        GameController::PlayerTakeDamage(1e300);
        logic().currentMode()->FailStage();
        Run(3);
        return m_outcomes;
    }

    static EnemyBase& AwaitFoe() {
        EXPECT_TRUE(RunUntil([] { return !logic().enemies().empty() && logic().enemies().front()->IsVisible(); }));
        return *logic().enemies().at(0);
    }

    std::string m_outcomes;
};

TEST_F(SpecialModeTest, EachRunsToOneOutcomeAndBackToTheCampaign) {
    const struct {
        PlayMode mode;
        const char* whenWeak;
    } cases[] = {
        {PlayMode::BossRush, "fail "},         {PlayMode::GoldRush, "fail "}, {PlayMode::VillageRaid, "fail "},
        {PlayMode::DwarvenKing, "win "},       {PlayMode::Legion, "fail "},   {PlayMode::SecretUndeadRoom, "win "},
        {PlayMode::AngryGiantNewbie, "fail "},
    };
    for (const auto& [mode, whenWeak] : cases) {
        for (const bool strong : {true, false}) {
            SCOPED_TRACE(fmt::format("{}, strong: {}", NameOf(mode), strong));
            Restart();
            Start(mode, strong ? 1e60 : 0, strong ? 1e60 : 1);
            EXPECT_EQ(Finish(), strong ? "win " : whenWeak);
            if (mode == PlayMode::SecretUndeadRoom) EXPECT_EQ(ModeModel::undeadRoomWin, strong);

            GameController::UpdateBattleSpeed(1);
            GameController::StartMode(PlayMode::Normal, -1);
            EXPECT_TRUE(RunUntil([] { return logic().player()->IsAttack(); }));
        }
    }
}

TEST_F(SpecialModeTest, TheKingsRecordIsTheDamageReallyDone) {
    auto& config = *ModeModel::config->GetModeConfig<DwarvenKingConfig>(PlayMode::DwarvenKing);
    config.maxWave = 3;
    const double first = config.GetKingData(0).second;
    const double second = config.GetKingData(1).second;
    Start(PlayMode::DwarvenKing, 0, 1e60);
    EnemyBase& king = AwaitFoe();
    king.TakeDamage(first + second / 4, false);
    EXPECT_DOUBLE_EQ(king.health(), second * 0.75);
    king.TakeDamage(second, false);
    EXPECT_EQ(Finish(), "win ");
    EXPECT_DOUBLE_EQ(ModeModel::currentDwarvenResult.damage, first + second);
}

TEST_F(SpecialModeTest, OneBlowBreaksSeveralOfTheGiantsBars) {
    auto& config = *ModeModel::config->GetModeConfig<AngryGiantConfig>(PlayMode::AngryGiantNewbie);
    const auto bar = [&](int index) { return config.GetAngryGiantData(0, 0, index).second; };
    config.maxWave = 5;
    Start(PlayMode::AngryGiantNewbie, 0, 1e60);
    EnemyBase& giant = AwaitFoe();
    giant.TakeDamage(bar(0) + bar(1) + bar(2) / 2, false);
    EXPECT_EQ(logic().currentMode()->currentWave(), 2);
    EXPECT_DOUBLE_EQ(giant.health(), bar(2) / 2);
}

}  // namespace

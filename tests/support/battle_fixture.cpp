/*
 * Runs the battle field on simulated time and answers the events that other screens would handle.
 * OpenField must come first, since the waiting methods only step the scene that it loads. Run and
 * AwaitFoe both go through RunUntil, which advances the scene frame by frame.
 */
#include "support/battle_fixture.h"

#include "engine/scene/layouts.h"
#include "engine/scene/scene.h"
#include "engine/time/time.h"
#include "services/remote_config.h"

void BattleFixture::OpenField() {
    MainModel::aspect = 1;
    RemoteConfig::showCutsceneStart = false;
    // Subscribed before the scene loads, so that even a transition raised during loading has its
    // callback run.
    GameController::onSceneTransitionEvent.Subscribe(
        [](float seconds, const Action& done) { Tween::DelayedCall(&Scene::root(), seconds, done); });
    GameController::updateResourceUiEvent.Subscribe([](ResourceType, Vec2, std::optional<Vec2>, double,
                                                       const Action& credit, CurrencyEffectPosition) { credit(); });
    Layouts::Define("test-battle", R"(<node><include layout="battle/field"/>
                                      <canvas><include layout="battle/hud"/></canvas></node>)");
    Scene::LoadNow("test-battle");
    Run(0.1);
}

void BattleFixture::Run(double seconds) {
    // A condition that never holds leaves the time limit as the only end.
    RunUntil([] { return false; }, seconds);
}

bool BattleFixture::RunUntil(const std::function<bool()>& condition, double seconds) {
    // The condition is tested before each step, so one that already holds costs no frame. It is
    // evaluated again for the result, so it must bear repeated calls.
    for (const double end = Time::now() + seconds; Time::now() < end && !condition();) Scene::Step(1.0 / 60);
    return condition();
}

EnemyBase& BattleFixture::AwaitFoe() {
    EXPECT_TRUE(RunUntil([] { return !logic().enemies().empty() && logic().enemies().front()->IsVisible(); }));
    return *logic().enemies().at(0);
}

bool BattleFixture::Shown(std::string_view name) {
    return Scene::FindByName(name) != nullptr;
}

void BattleFixture::SetFoes(double health, double damage, double bossHealth, double bossDamage) {
    // One row replaces the whole table.
    RemoteConfig::enemyStatsRemoteConfig.enemyDatas = {{0, health, damage}};
    RemoteConfig::bossStatsRemoteConfig.bossDatas = {{0, bossHealth, bossDamage}};
}

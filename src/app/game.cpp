/*
 * Brings up the platform, then the random seed and optional fixed clock; a quit raises its event
 * before flushing the cloud save and shutting the platform down.
 */
#include "app/game.h"

#include <random>

#include "core/config_loader.h"
#include "core/save/save_service.h"
#include "engine/app/application.h"
#include "engine/random/random.h"
#include "engine/scene/scene.h"
#include "engine/time/clock.h"
#include "platform/platform.h"

Game::Game(const GameOptions& options) {
    Platform::Install(Platform::Open({options.saveDir, options.cloudDir, options.remoteFile}));
    // A given seed makes the random draws repeatable; otherwise each run gets a fresh one.
    Random::Seed(options.seed ? *options.seed : std::random_device{}());
    if (options.now) Clock::Fix(*options.now);
}

Game::~Game() {
    Restart::ResetEverything();
    Platform::Install(nullptr);
}

void Game::Start() {
    Scene::LoadNow("scenes/loading");
}

void Game::Quit() {
    Application::quitEvent.Raise();
    ConfigLoader::instance().cloudSave().Flush();
    Platform::Get().Shutdown();
}

#include "app/game.h"

#include <random>

#include "engine/app/application.h"
#include "engine/random/random.h"
#include "engine/time/clock.h"

Game::Game(const GameOptions& options) {
    Random::Seed(options.seed ? *options.seed : std::random_device{}());
    if (options.now) Clock::Fix(*options.now);
}

Game::~Game() {
    Restart::ResetEverything();
}

void Game::Start() {}

void Game::Quit() {
    Application::quitEvent.Raise();
}

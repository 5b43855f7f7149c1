/*
 * Judges the running game from outside by its scene, its balances, what lies under two screen
 * points and the course of the battle. Await drives the game frame by frame, and both Boot and
 * RequireBattleToGoOn wait through it. The waits are counted in game seconds, not real ones. Boot
 * comes first, since the other checks read the state of a started game.
 */
#include "drive/faults/checkup.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "battle/game_logic.h"
#include "battle/units/enemy_base.h"
#include "core/game_controller.h"
#include "core/main_model.h"
#include "drive/driver.h"
#include "drive/faults/isolation.h"
#include "engine/scene/scene.h"
#include "engine/ui/input.h"
#include "engine/ui/pointer_target.h"

namespace {

constexpr double LONG_FRAME = 0.1;
constexpr double LONGEST_BOOT = 60;
constexpr double LONGEST_LULL = 300;

// On the battle field, clear of its buttons, and on the bottom bar.
const Vec2 FIELD{0, 300};
const Vec2 BAR{0, -900};

void RequireSound(std::string_view name, double balance) {
    // NaN compares false with 0, so the sign test alone would let it through.
    if (balance < 0 || !std::isfinite(balance)) throw DriveError(fmt::format("The {} balance is {}", name, balance));
}

// Climbs from the node through its parents; a null node, or running past the root, gives false.
bool IsInLayout(const Node* node, std::string_view layout) {
    return node && (node->layoutName() == layout || IsInLayout(node->parent(), layout));
}

}  // namespace

bool Checkup::Await(const std::function<bool()>& condition, double seconds) {
    // The condition is tested before the time, so one that turns true on the last frame still
    // counts. A limit of 300 takes about 3000 frames.
    for (double waited = 0; !condition(); waited += LONG_FRAME) {
        if (waited >= seconds) return false;
        Child::StillAlive();
        Scene::Step(LONG_FRAME);
    }
    return true;
}

void Checkup::Boot(Driver& driver) {
    driver.Start();
    if (!Await([] { return Scene::name() == "scenes/game"; }, LONGEST_BOOT)) {
        throw DriveError("The loading screen does not end");
    }
}

void Checkup::RequireSoundBalances() {
    RequireSound("coin", MainModel::totalCoin());
    RequireSound("gem", MainModel::totalGem());
    for (const auto& [resource, amount] : MainModel::totalResources()) RequireSound(NameOf(resource), amount);
    for (const auto& [item, copies] : MainModel::collectedEquippableAmount()) RequireSound(item, copies);
}

bool Checkup::IsOnMainScreen() {
    if (Scene::name() != "scenes/game" || MainModel::battleSpeed <= 0) return false;
    if (MainModel::hasPopupDisplayed() || MainModel::hasCustomZonePopupDisplayed) return false;
    // The field must have nothing under it, while the topmost hit on the bar must belong to the
    // bar itself, so an overlay across either fails.
    return !Input::HitTest(FIELD) && IsInLayout(Input::HitTest(BAR), "screen/bottom-bar");
}

// A hero that the developers' panel has left too weak to fell its foes, and too strong to fall to them, still fights:
// the foes that were on the field lose health.
void Checkup::RequireBattleToGoOn() {
    bool wentOn = false;
    const auto notice = [&wentOn](auto&&...) { wentOn = true; };
    Subscription signs[] = {GameController::enemyKillEvent.Subscribe(notice),
                            GameController::playerDieEvent.Subscribe(notice),
                            GameController::finishBossWaveEvent.Subscribe(notice)};
    // Health before the wait; foes that arrive later are not compared.
    std::vector<std::pair<Ref<EnemyBase>, double>> foes;
    for (const Ref<EnemyBase>& foe : GameLogic::instance().enemies()) {
        if (foe) foes.emplace_back(foe, foe->health());
    }
    Await([&] { return wentOn; }, LONGEST_LULL);
    for (Subscription& sign : signs) sign.End();
    const auto hurt = [](const auto& foe) { return foe.first && foe.first->health() < foe.second; };
    // Without an event, a foe that went from 500 to 480 is enough, but one back at 500 by the end
    // is not.
    if (!wentOn && !std::ranges::any_of(foes, hurt)) throw DriveError("The battle stands still");
}

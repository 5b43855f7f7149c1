/*
 * Collects reset callbacks in a function-local list, so that static objects can register whatever
 * order their files initialise in.
 */
#include "engine/base/restart.h"

#include <vector>

#include "engine/scene/scene.h"

namespace {

std::vector<void (*)()>& Resets() {
    static std::vector<void (*)()> resets;
    return resets;
}

}  // namespace

OnRestart::OnRestart(void (*reset)()) {
    Resets().push_back(reset);
}

void Restart::ResetEverything() {
    Scene::Clear();
    ++s_generation;
    for (auto reset : Resets()) reset();
}

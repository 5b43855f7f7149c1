#include "engine/base/restart.h"

#include <vector>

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
    ++s_generation;
    for (auto reset : Resets()) reset();
}

/*
 * Writes a counter's number and runs it towards a new one.
 */
#include "ui/hud/counting_text.h"

#include "core/game_utils.h"
#include "engine/ui/label.h"

namespace {

constexpr float COUNT_SECONDS = 1;

}  // namespace

void ShowCount(Label& text, double& shown, double value, int minChar) {
    shown = value;
    text.SetText(GameUtils::DoubleToString(value, minChar));
}

Tween CountTo(const Component& owner, const Ref<Label>& text, double& shown, double target, int minChar) {
    // `shown` is held by reference and must outlive the tween; a count stopped at 60 resumes from
    // 60.
    return Tween::Value(&owner, shown, target, COUNT_SECONDS,
                        [text, &shown, minChar](double value) { ShowCount(*text, shown, value, minChar); });
}

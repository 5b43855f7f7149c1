#include "ui/hud/counting_text.h"

#include "core/game_utils.h"
#include "engine/ui/label.h"

namespace {

constexpr float COUNT_SECONDS = 1;

}  // namespace

void CountingText::Set(double value) {
    m_tweener.Kill();
    Write(value);
}

void CountingText::CountTo(double target, float delay) {
    m_tweener.Kill();
    m_tweener = Tween::Value(label.get(), m_value, target, COUNT_SECONDS, [this](double value) { Write(value); });
    m_tweener.Delay(delay);
}

void CountingText::Write(double value) {
    m_value = value;
    label->SetText(GameUtils::DoubleToString(value, minChar));
}

#pragma once

#include "engine/tween/tween.h"

class Label;

// The number on a counter, which runs after the balance instead of jumping to it.
class CountingText {
public:
    CountingText() = default;
    CountingText(const CountingText&) = delete;
    CountingText& operator=(const CountingText&) = delete;
    ~CountingText() { m_tweener.Kill(); }

    void Set(double value);
    // Goes on from whatever is shown at the moment.
    void CountTo(double target, float delay = 0);

    Ref<Label> label;
    // How many groups of thousands are written out before letters take over.
    int minChar = 0;

private:
    void Write(double value);

    double m_value = 0;
    Tween m_tweener;
};

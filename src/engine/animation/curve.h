#pragma once

#include <vector>

#include "engine/tween/ease.h"

class DataNode;

// A value over time. In data it is a number, or keys [time, value, ease into this key (InOutSine)].
class Curve {
public:
    void Read(const DataNode& in);

    // Holds its first and last value outside its keys; without keys it gives the fallback.
    float At(float time, float fallback) const;

private:
    struct Key {
        float time = 0;
        float value = 0;
        Ease ease = Ease::InOutSine;
    };

    std::vector<Key> m_keys;
};

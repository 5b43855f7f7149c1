#include "engine/animation/curve.h"

#include "engine/assets/data_node.h"

void Curve::Read(const DataNode& in) {
    m_keys.clear();
    if (in.isNumber()) {
        m_keys.push_back({0, in.As<float>()});
        return;
    }
    for (const DataNode& item : in.items()) {
        const std::vector<DataNode> parts = item.items();
        // The first two places are read, and a shorter key would read past its end.
        item.Require(parts.size() == 2 || parts.size() == 3, "must be [time, value] or [time, value, ease]");
        Key key{parts[0].As<float>(), parts[1].As<float>()};
        if (parts.size() == 3) parts[2].To(key.ease);
        // A value is read between the first key past its time and the key listed before that: out of order, a key
        // between would be skipped, and the curve show values it was never given.
        item.Require(m_keys.empty() || m_keys.back().time <= key.time, "is earlier than the key before it");
        m_keys.push_back(key);
    }
}

float Curve::At(float time, float fallback) const {
    if (m_keys.empty()) return fallback;
    if (time < m_keys.front().time) return m_keys.front().value;
    for (size_t i = 1; i < m_keys.size(); ++i) {
        const Key& from = m_keys[i - 1];
        const Key& to = m_keys[i];
        if (time >= to.time) continue;
        return from.value + (to.value - from.value) * Eased(to.ease, (time - from.time) / (to.time - from.time));
    }
    return m_keys.back().value;
}

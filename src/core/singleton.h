#pragma once

#include <memory>
#include <mutex>

#include "engine/base/restart.h"

// Gives a plain class one instance, created on first use. A class with a private constructor befriends its base.
template <class T>
class Singleton {
public:
    static T& instance() {
        // A game started anew would otherwise go on with the last game's object and all it holds.
        static const OnRestart reset{[] { m_instance.reset(); }};
        const std::lock_guard lock(m_mutex);
        if (!m_instance) m_instance = std::make_unique<Holder>();
        return m_instance->value;
    }

protected:
    Singleton() = default;

private:
    struct Holder {
        T value = CreateInstanceOfT();
    };

    static T CreateInstanceOfT() { return T(); }

    static inline std::unique_ptr<Holder> m_instance;
    static inline std::mutex m_mutex;
};

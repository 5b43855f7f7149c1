#pragma once

// What a flying chest holds: gems, coins, or a spell of shorter skill cooldowns.
enum class FlyingChestType { Gem = 0, Gold = 1, Blessing = 2 };

struct FlyingChestConstant {
    // Seconds of shorter cooldowns that a boost chest gives, and by how much in percent.
    static constexpr int BOOST_SECONDS = 600;
    static constexpr float BOOST_PERCENT = 40;
};

// There is no `FlyingChestConfig` component: it would have no fields and nothing reads it.

#pragma once

#include <cstdint>
#include <string_view>

// A set of the collider layers that config/layers.json names. In a layout it is their names, such as "enemy hero".
struct LayerMask {
    uint32_t bits = 0;

    static constexpr LayerMask All() { return {~0u}; }
    // Throws DataError for an unknown name.
    static LayerMask Of(std::string_view names);

    bool empty() const { return bits == 0; }
    bool Meets(LayerMask other) const { return (bits & other.bits) != 0; }
};

bool ParseText(std::string_view text, LayerMask& value);

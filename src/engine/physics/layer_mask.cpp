#include "engine/physics/layer_mask.h"

#include <algorithm>

#include "engine/assets/data_node.h"

namespace {

constexpr const char* LAYERS_FILE = "config/layers.json";

}  // namespace

LayerMask LayerMask::Of(std::string_view names) {
    LayerMask mask;
    // A mask short of a layer it names would let the overlap queries pass over whatever stands on that layer.
    if (!ParseText(names, mask)) throw DataError(fmt::format("{}: \"{}\" is not among them", LAYERS_FILE, names));
    return mask;
}

bool ParseText(std::string_view text, LayerMask& value) {
    static const auto layers = DataNode::Load(LAYERS_FILE).As<std::vector<std::string>>();
    value = {};
    for (const std::string_view name : SplitWords(text)) {
        const auto found = std::ranges::find(layers, name);
        if (found == layers.end()) return false;
        value.bits |= 1u << (found - layers.begin());
    }
    return true;
}

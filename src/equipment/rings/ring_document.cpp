/*
 * Turns the kept rings into XML text and back for RingModel. Each record is described once, by a
 * lambda that both directions share, so what is written and what is read cannot drift apart. The
 * descriptions nest: the container lists rings, and a ring lists its two kinds of options.
 */
#include "core/xml_record.h"
#include "equipment/rings/ring_model.h"

// The saved form of the kept rings. Element names and their order are part of the save format.
namespace {

constexpr const char* ROOT = "RingDataContainer";

constexpr auto OPTION = [](auto& xml, auto& option) {
    xml.Field("optionType", option.optionType);
    xml.Field("impactStats", option.impactStats);
    xml.Field("slope", option.slope);
    xml.Field("intercept", option.intercept);
};

constexpr auto BATTLE_OPTION = [](auto& xml, auto& option) {
    xml.Field("impactStats", option.impactStats);
    xml.Field("minValue", option.minValue);
    xml.Field("maxValue", option.maxValue);
    // Saved beside its range because it was drawn at random and cannot be worked out again.
    xml.Field("value", option.value);
};

// ATK and HP are left out: they are computed from these numbers and the catalogue whenever asked
// for.
constexpr auto RING = [](auto& xml, auto& ring) {
    xml.Field("ringDataID", ring.ringDataID);
    xml.Field("ringID", ring.ringID);
    xml.Field("ringRarity", ring.ringRarity);
    xml.Field("ringLevel", ring.ringLevel);
    xml.Field("ringEnhanceLevel", ring.ringEnhanceLevel);
    xml.List("ringOptions", "RingOption", ring.ringOptions, OPTION);
    xml.List("ringBattleOptions", "RingBattleOption", ring.ringBattleOptions, BATTLE_OPTION);
};

constexpr auto CONTAINER = [](auto& xml, auto& container) {
    xml.List("ringDatas", "RingData", container.ringDatas, RING);
};

}  // namespace

RingDataContainer RingModel::StringToRingDataContainer(std::string_view text) {
    return XmlRecord::Read<RingDataContainer>(text, ROOT, CONTAINER);
}

std::string RingModel::RingDataToString(const RingDataContainer& ringDataContainer) {
    return XmlRecord::Write(ROOT, ringDataContainer, CONTAINER);
}

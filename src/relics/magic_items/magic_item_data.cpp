#include "relics/magic_items/magic_item_data.h"

#include <algorithm>

#include "core/xml_record.h"

namespace {

constexpr const char* ROOT = "MIDataContainer";

// Type and rarity are saved as numbers; one that the game does not have (a damaged save) reads as the nearest it
// has, so that the item keeps a slot, a step and a grade that its tables, names and frames know.
template <class Enum>
void NumberField(XmlRecord::Writer& xml, const char* name, Enum value) {
    xml.Field(name, static_cast<int>(value));
}

template <class Enum>
void NumberField(XmlRecord::Reader& xml, const char* name, Enum& value) {
    int number = 0;
    xml.Field(name, number);
    // A damaged number is held to the kinds and grades there are: a grade past the last would ask for a rarity frame
    // that does not exist, and the look-up would throw and stop the screen that shows the item.
    value = static_cast<Enum>(std::clamp(number, 0, static_cast<int>(ValuesOf<Enum>().back())));
}

constexpr auto ITEM = [](auto& xml, auto& item) {
    xml.Field("dataID", item.dataID);
    xml.Field("magicItemID", item.magicItemID);
    NumberField(xml, "typeIndex", item.typeIndex);
    xml.Field("magicItemEnhanceLevel", item.magicItemEnhanceLevel);
    NumberField(xml, "magicItemRarity", item.magicItemRarity);
    xml.Field("equipped", item.equipped);
    xml.Field("isKit", item.isKit);
};

void DescribeShared(XmlRecord::Writer& xml, const MagicItemRef& item) {
    ITEM(xml, *item);
}

void DescribeShared(XmlRecord::Reader& xml, MagicItemRef& item) {
    item = std::make_shared<MagicItemData>();
    ITEM(xml, *item);
}

constexpr auto INVENTORY = [](auto& xml, auto& inventory) {
    xml.List("mIDatas", "MagicItemData", inventory.mIDatas,
             [](auto& entry, auto& item) { DescribeShared(entry, item); });
};

}  // namespace

int MagicItemData::CompareTo(const MagicItemData& other) const {
    return static_cast<int>(other.magicItemRarity) - static_cast<int>(magicItemRarity);
}

MagicItemRef MagicItemData::ShallowCopy() const {
    return std::make_shared<MagicItemData>(*this);
}

std::string MIDataContainer::ToXml() const {
    return XmlRecord::Write(ROOT, *this, INVENTORY);
}

MIDataContainer MIDataContainer::FromXml(std::string_view text) {
    return XmlRecord::Read<MIDataContainer>(text, ROOT, INVENTORY);
}

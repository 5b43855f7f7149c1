#include <algorithm>

#include "core/xml_record.h"
#include "equipment/toys/toy_model.h"

// The saved form of the kept toys. Element names and their order are part of the save format.
namespace {

constexpr const char* ROOT = "ToyDataContainer";

constexpr auto BUFF = [](auto& xml, auto& buff) {
    xml.Field("impactStats", buff.impactStats);
    xml.Field("baseValue", buff.baseValue);
    xml.Field("increasePerLevel", buff.increasePerLevel);
};

constexpr auto TOY = [](auto& xml, auto& toy) {
    xml.TextOrNone("toyDataID", toy.toyDataID);
    xml.TextOrNone("toyID", toy.toyID);
    xml.Field("toyEnhanceLevel", toy.toyEnhanceLevel);
    xml.Field("locked", toy.locked);
    xml.List("buffs", "ToyBuff", toy.buffs, BUFF);
};

constexpr auto CONTAINER = [](auto& xml, auto& toys) { xml.List("toyDatas", "ToyData", toys, TOY); };

}  // namespace

ToyDataContainer ToyModel::StringToCurrentToys(std::string_view text) {
    ToyDataContainer container;
    for (ToyData& toy : XmlRecord::Read<std::vector<ToyData>>(text, ROOT, CONTAINER)) {
        // A damaged level below 0 reads as 0: the enhance check would otherwise walk cost rows before the table's
        // first, up to two billion of them.
        toy.toyEnhanceLevel = std::max(0, toy.toyEnhanceLevel);
        container.toyDatas.push_back(std::make_shared<ToyData>(std::move(toy)));
    }
    return container;
}

std::string ToyModel::CurerntToysToString(const ToyDataContainer& container) {
    std::vector<ToyData> toys;
    for (const ToyHandle& toy : container.toyDatas) toys.push_back(*toy);
    return XmlRecord::Write(ROOT, toys, CONTAINER);
}

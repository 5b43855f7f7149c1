#include "rewards/blessing/blessing_config.h"

#include "engine/assets/data_node.h"

namespace {

// The game reads a blessing's value by its level and its record by its type without a test, and a VIP row by the VIP
// level with one that stops the game: a table short of a level or a blessing would read what is not there, and one
// short of a VIP row would stop the game.
constexpr size_t LEVELS = 30;
constexpr size_t VIP_ROWS = 11;

}  // namespace

void BlessingDataByType::Read(const DataNode& in) {
    in.Field("blessingType", blessingType);
    in.Field("icon", icon);
    in.Field("values", values);
    in["values"].Require(values.size() == LEVELS, "must hold 30 levels");
    in.Field("nameLocaleKey", nameLocaleKey);
    in.Field("descriptionLocaleKey", descriptionLocaleKey);
}

void BlessingVIPData::Read(const DataNode& in) {
    in.Field("nextLevelCondition", nextLevelCondition);
    in.Field("bonusAtk", bonusAtk);
    in.Field("bonusHP", bonusHP);
}

void BlessingVIPConfig::Read(const DataNode& in) {
    in.Field("values", values);
    in["values"].Require(values.size() == VIP_ROWS, "must hold the VIP levels 0 to 10");
}

void BlessingConfig::Read(const DataNode& in) {
    in.Field("configs", configs);
    for (BlessingType type : ValuesOf<BlessingType>())
        in["configs"].Require(GetBlessingDataByType(type) != nullptr, "must hold every blessing");
    in.Field("blessingVIPConfig", blessingVIPConfig);
    in.Field("receiveAdLocaleKey", receiveAdLocaleKey);
    in.Field("receiveLocaleKey", receiveLocaleKey);
}

const BlessingDataByType* BlessingConfig::GetBlessingDataByType(BlessingType type) const {
    for (const BlessingDataByType& data : configs)
        if (data.blessingType == type) return &data;
    return nullptr;
}

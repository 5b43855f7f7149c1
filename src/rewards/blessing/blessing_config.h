#pragma once

#include <string>
#include <vector>

#include "engine/assets/asset_name.h"
#include "engine/base/named_enum.h"

class DataNode;

// Plutus raises the gold bonus, Hercules attack, and Hermes shortens skill cooldowns.
NAMED_ENUM(BlessingType, Plutus = 0, Hercules, Hermes);

struct BlessingDataByType {
    void Read(const DataNode& in);

    BlessingType blessingType = BlessingType::Plutus;
    SpriteName icon;
    // The editor's labels (`blessingName`, its description) are not kept: the cell shows the localized texts.
    // The bonus in percent at each level.
    std::vector<float> values;
    TextKey nameLocaleKey;
    TextKey descriptionLocaleKey;
};

struct BlessingVIPData {
    void Read(const DataNode& in);

    // Videos needed to pass from this level to the next.
    int nextLevelCondition = 0;
    int bonusAtk = 0;
    int bonusHP = 0;
};

struct BlessingVIPConfig {
    void Read(const DataNode& in);

    // One row per VIP level, 0 to 10.
    std::vector<BlessingVIPData> values;
};

class BlessingConfig {
public:
    void Read(const DataNode& in);

    const BlessingDataByType* GetBlessingDataByType(BlessingType type) const;
    const BlessingVIPData& GetBlessingVIPData(int level) const {
        return blessingVIPConfig.values.at(static_cast<size_t>(level));
    }

    std::vector<BlessingDataByType> configs;
    BlessingVIPConfig blessingVIPConfig;
    TextKey receiveAdLocaleKey;
    TextKey receiveLocaleKey;
};

#pragma once

#include <string>
#include <vector>

#include "engine/assets/asset_name.h"
#include "rewards/reward.h"
#include "store/iap_manager.h"

class DataNode;

// One pack, the same wherever it is sold: what it holds, how often it may be bought, and how the store shows it.
struct Product {
    void Read(const DataNode& in);

    std::string id;
    // The store's name of the pack. The card's title, when it has one, shows the allowance in place of "/0/".
    TextKey name;
    TextKey title;
    // The nominal price in dollars; nothing is sold for money.
    float price = 0;
    PeriodicType period = PeriodicType::None;
    // Purchases allowed in a period.
    int maximum = 2;
    // Booked before its contents are paid, for contents that look whether the pack is bought.
    bool bookFirst = false;
    CostCenterItemSource gemSource = CostCenterItemSource::iap_otherpack;
    std::vector<Reward> contents;

    // "packs/" and the id after "com.tinkerfall.", its dots turned into dashes.
    SpriteName picture() const;
    // The first purchase ever of this pack pays its first bonuses.
    bool IsFirstGrant() const;
};

// The table of every pack.
class ProductConfig {
public:
    void Read(const DataNode& in);

    const Product* Find(const std::string& id) const;

    std::vector<Product> products;
};

class Products {
public:
    static inline const ProductConfig* config = nullptr;

    static void Init(const ProductConfig& products) { config = &products; }
    // None for an id that the table lacks.
    static const Product* Find(const std::string& id) { return config->Find(id); }
};

#include "store/shop/product_config.h"

#include <algorithm>
#include <set>

#include <fmt/format.h>
#include "engine/assets/data_node.h"
#include "engine/base/lookup.h"
#include "engine/base/restart.h"

namespace {

// The table belongs to the loader, which a restart empties.
const OnRestart reset{[] { Products::config = nullptr; }};

constexpr std::string_view ID_PREFIX = "com.tinkerfall.";

}  // namespace

void Product::Read(const DataNode& in) {
    in.Field("id", id);
    in["id"].Require(id.starts_with(ID_PREFIX) && id.size() > ID_PREFIX.size(), "must begin with \"com.tinkerfall.\"");
    in.Optional("title", title);
    name = title;
    in.Optional("name", name);
    // A pack of no name would show an empty title on its card and on the store's purchase sheet.
    in.Require(!name.empty(), "needs a name or a title");
    in.Field("price", price);
    // The card shows this price and the store asks for it; a pack at none or below would be given away.
    in["price"].Require(price > 0, "must be above 0");
    in.Optional("period", period);
    if (period == PeriodicType::Once) maximum = 1;
    in.Optional("maximum", maximum);
    // The start-up and lost-battle offers drop a pack sold once at its first purchase: a card allowing more would sell
    // it again, and a once-only bonus granted a second time changes nothing for the second payment.
    in.Require(period != PeriodicType::Once || maximum == 1, "allows exactly one purchase of a pack sold once");
    // A pack with an allowance writes its count into its title: with none its card would show a blank for the count.
    in.Require(period == PeriodicType::None || !title.empty(), "needs a title to show its allowance");
    in.Optional("bookFirst", bookFirst);
    in.Optional("gemSource", gemSource);
    in.Optional("contents", contents);
}

SpriteName Product::picture() const {
    std::string shortId = id.substr(ID_PREFIX.size());
    std::ranges::replace(shortId, '.', '-');
    return SpriteName("packs/" + shortId);
}

bool Product::IsFirstGrant() const {
    return std::ranges::find(IAPManager::productBought(), id) == IAPManager::productBought().end();
}

void ProductConfig::Read(const DataNode& in) {
    in.Field("products", products);
    std::set<std::string> seen;
    const std::vector<DataNode> rows = in["products"].items();
    for (size_t row = 0; row < rows.size(); ++row) {
        const std::string& id = products[row].id;
        // A pack is looked up by its id, so a second record of one would never be read.
        rows[row].Require(seen.insert(id).second, "sells \"" + id + "\" a second time");
    }
    // A pack that a card or an offer sells without a record here would show no price and buy nothing.
    for (const char* id : IAPManager::ALL) in.Require(seen.contains(id), fmt::format("lacks the pack \"{}\"", id));
}

const Product* ProductConfig::Find(const std::string& id) const {
    return FindBy(products, &Product::id, id);
}

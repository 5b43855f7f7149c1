#include "castle/cards/card_config.h"

namespace {

template <class Row>
int RequireRates(const DataNode& in, const std::vector<Row>& rows) {
    int total = 0;
    for (const Row& row : rows) {
        // A negative rate adds its share back to the roll: the rows after it would be drawn by other odds than their
        // rates say, and a list whose rates add up to 100 could hide a row that is never drawn.
        in.Require(row.rate >= 0, "must have no negative rate");
        total += row.rate;
    }
    return total;
}

}  // namespace

void ValueWithRate::Read(const DataNode& in) {
    in.Field("value", value);
    // A negative amount would take from the player what the turned card shows as won.
    in["value"].Require(value >= 0, "must not be negative");
    in.Field("rate", rate);
}

void CaseValue::Read(const DataNode& in) {
    in.Field("flipTimeCondition", flipTimeCondition);
    in.Field("valueWithRate", valueWithRate);
    // Only negative rates are refused here: rates short of 100 are let be, and the rolls they leave pay nothing.
    RequireRates(in["valueWithRate"], valueWithRate);
}

void CardInfo::Read(const DataNode& in) {
    in.Field("cardType", cardType);
    in.Optional("cardIcon", cardIcon);
    in.Field("rate", rate);
    in.Optional("caseValues", caseValues);
}

void CardConfig::Read(const DataNode& in) {
    if (in.Has("conditionType") || in.Has("conditionValue")) {
        in.Field("conditionType", conditionType);
        in.Field("conditionValue", conditionValue);
    }
    in.Field("listCards", listCards);
    const int total = RequireRates(in["listCards"], listCards);
    in["listCards"].Require(total == 100, "must have rates that add up to 100, not " + std::to_string(total));
}

/*
 * Loads the mastery table and answers look-ups in it. Reading fills the title rows, both trees and
 * the type records, then checks the trees against those records. Later look-ups search the lists
 * by type or title key, and texts are localized at each call.
 */
#include "heroes/mastery/mastery_config.h"

#include "core/game_utils.h"
#include "engine/assets/data_node.h"
#include "engine/base/lookup.h"

std::string MasteryTypeConfig::LocalizedDescriptionString() const {
    return GameUtils::GetLocalizedValueOr(languageId, description);
}

void MasteryTypeConfig::Read(const DataNode& in) {
    in.Optional("languageId", languageId);
    in.Field("masteryType", masteryType);
    in.Field("impactStats", impactStats);
    in.Optional("icon", icon);
    in.Optional("description", description);
    in.Optional("isPercentage", isPercentage);
}

std::string MasteryKeyLanguage::LocalizedString() const {
    return GameUtils::GetLocalizedValueByKey(keyId);
}

void MasteryKeyLanguage::Read(const DataNode& in) {
    in.Field("keyTitle", keyTitle);
    in.Field("keyId", keyId);
}

// Null for a type without a record, which the check in Read rules out for the types that the
// trees' nodes use.
const MasteryTypeConfig* MasteryConfig::GetMasteryTypeConfig(MasteryType type) const {
    return FindBy(m_masteryTypeConfigs, &MasteryTypeConfig::masteryType, type);
}

std::string MasteryConfig::GetTitleLanguage(KeyTitleMastery keyTitle) const {
    const MasteryKeyLanguage* row = FindBy(keyLanguages, &MasteryKeyLanguage::keyTitle, keyTitle);
    // The title rows are optional in the table, so a title may have none.
    return row ? row->LocalizedString() : "";
}

void MasteryConfig::Read(const DataNode& in) {
    in.Optional("keyLanguages", keyLanguages);
    in.Field("commonMastery", commonMastery);
    in.Field("promotionMastery", promotionMastery);
    in.Field("masteryTypeConfigs", m_masteryTypeConfigs);

    // Has to follow the reading of the type records, which the look-up searches: any earlier, even
    // a valid node would be refused.
    for (const char* tree : {"commonMastery", "promotionMastery"}) {
        for (const DataNode& node : in[tree]["nodes"].items()) {
            const DataNode type = node["masteryType"];
            // A node's icon, stat and description are read through its type's record: without one, the board that
            // draws the node and the upgrade that books its stat would read through nothing and crash.
            type.Require(GetMasteryTypeConfig(type.As<MasteryType>()), "has no record in masteryTypeConfigs");
        }
    }
}

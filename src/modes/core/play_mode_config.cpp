#include "modes/core/play_mode_config.h"

#include "modes/core/mode_model.h"

void BackgroundModeData::Read(const DataNode& in) {
    in.Field("background", background);
    in.Field("startDiff", startDiff);
    in.Field("endDiff", endDiff);
}

void PlayModeConfig::Read(const DataNode& in) {
    in.Field("playMode", playMode);
    in.Field("ticketResourceType", ticketResourceType);
    // Entries are counted and spent from the mode's own ticket: another resource here would be the one the entry popup
    // shows, while the counts and spends went on with the mode's own.
    in["ticketResourceType"].Require(ticketResourceType == ModeModel::GetTicketResource(playMode),
                                     "is not the ticket that this mode spends");
    unlock.ReadFields(in, "unlockConditionType", "unlockConditionValue", false);
    in.Optional("maxBattleTime", maxBattleTime);
    in.Field("maxWave", maxWave);
    // A mode of no waves would never be won: its first wave would already end past the last one.
    in.Require(maxWave >= 1, "needs a maxWave of 1 or more");
    in.Optional("modeSelectorBackground", modeSelectorBackground);
    in.Optional("rewardFrame", rewardFrame);
    in.Optional("rewardIcon", rewardIcon);
    in.Optional("ticketIcon", ticketIcon);
    in.Optional("nameBg", nameBg);
    in.Field("ticketRenewPerDay", ticketRenewPerDay);
    in.Optional("popupIntro", popupIntro);
    in.Optional("popupWin", popupWin);
    in.Optional("nameLocaleKey", nameLocaleKey);
    in.Optional("backgroundData", backgroundData);
}

// A table's health must be above 0: an enemy spawned with none counts as dead already, so no hit reaches it, no
// kill is raised for it and its wave is never cleared.
double ReadHealth(const DataNode& in) {
    const auto health = in.As<double>();
    in.Require(health > 0, "must be above 0");
    return health;
}

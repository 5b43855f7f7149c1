#include "modes/core/mode_model.h"

#include "core/main_model.h"
#include "engine/base/lookup.h"
#include "engine/base/restart.h"
#include "ui/ui_config.h"

namespace {

constexpr int DEFAULT_TICKETS_PER_DAY = 2;

const OnRestart reset{[] {
    ModeModel::config = nullptr;
    ModeModel::currentDifficultyMode = 0;
    ModeModel::currentDwarvenResult = {};
    ModeModel::currentSecretUndeadRoomReward.clear();
    ModeModel::undeadRoomWin = false;
    ModeModel::finishChestEarringNormal = nullptr;
    ModeModel::finishChestEarringGold = nullptr;
    ModeModel::quickSweepLegion = false;
    ModeModel::legionFullClear = false;
    ModeModel::legionFullClearBooked = false;
    ModeModel::entrySpentWithResult.reset();
    ModeModel::currentChooseOptionLegion = {};
    ModeModel::currentLevelLegion = 0;
    ModeModel::currentCharacterLegion = 0;
    ModeModel::currentCharacterSelectLegion.clear();
    ModeModel::historyOptionLegion.clear();
}};

// Saturating: a damaged count near the limit would otherwise wrap round to a large negative.
void Add(Saved<ModeModel::ByMode>& saved, PlayMode mode, int value) {
    saved.Edit([&](auto& counts) { counts[mode] = SaturatingAdd(counts[mode], value); });
}

// The campaign has no mode table (the loader refuses one), and the list may leave a mode out: either stays at level 0
// rather than reading a table that is not there.
int MaxLevelOf(PlayMode mode) {
    const PlayModeConfig* config = ModeModel::config->GetModeConfig(mode);
    return config ? config->MaxLevel() : 0;
}

}  // namespace

void ModeModel::Init(const PlayModeLoader& loader) {
    config = &loader;
    LoadData();
}

// The dictionaries load themselves on first read, so filling the missing entries is all there is to do.
void ModeModel::LoadData() {
    InitEmptyData();
}

// Also brings saved levels and sweep levels back inside the mode's table: a damaged save, or one from before a
// table shrank, would otherwise offer and sweep difficulties that have no row.
void ModeModel::InitEmptyData() {
    for (PlayMode mode : ValuesOf<PlayMode>()) {
        int& level = modeLevels.InMemory()[mode];
        level = std::clamp(level, 0, MaxLevelOf(mode));
        if (!modeAdTickets().contains(mode) || !modeTickets().contains(mode)) {
            // The renewal also zeroes the VIP-sweep count, which is saved apart: a damaged daily or ad count would
            // otherwise take the player's held VIP-sweep entries with it, though they were saved whole.
            const bool vipSweepSaved = modeVipSweepTickets().contains(mode);
            const int heldVipSweep = modeVipSweepTickets().Get(mode, 0);
            RenewModeTicket(mode);
            if (vipSweepSaved) modeVipSweepTickets.InMemory()[mode] = heldVipSweep;
        }
        modeVipSweepTickets.InMemory().try_emplace(mode, 0);
        const int sweepLevel = modeSweepLevels().Get(mode, level - 1);
        modeSweepLevels.InMemory()[mode] = std::clamp(sweepLevel, -1, MaxLevelOf(mode));
    }
    modeLevels.Save();
    SaveTickets();
    modeSweepLevels.Save();
    InitSecretUndeadRoomReward();
}

void ModeModel::UpdateModeLevel(PlayMode mode, int value) {
    modeLevels.Edit([&](auto& levels) { levels[mode] = std::clamp(levels[mode] + value, 0, MaxLevelOf(mode)); });
}

void ModeModel::UpdateModeSweepLevel(PlayMode mode, int value) {
    modeSweepLevels.Edit([&](auto& levels) { levels[mode] = value; });
}

void ModeModel::UpdateTicket(PlayMode mode, int value) {
    Add(modeTickets, mode, value);
}

void ModeModel::UpdateAdTicket(PlayMode mode, int value) {
    Add(modeAdTickets, mode, value);
}

void ModeModel::UpdateModeVipSweep(PlayMode mode, int value) {
    Add(modeVipSweepTickets, mode, value);
}

void ModeModel::RenewModeTicket(PlayMode mode) {
    const PlayModeConfig* modeConfig = config->GetModeConfig(mode);
    const int tickets = modeConfig ? modeConfig->ticketRenewPerDay : DEFAULT_TICKETS_PER_DAY;
    modeTickets.InMemory()[mode] = tickets;
    modeAdTickets.InMemory()[mode] = tickets;
    modeVipSweepTickets.InMemory()[mode] = 0;
}

void ModeModel::RenewAllModeTickets() {
    // An absent ticket dictionary already reads as an empty one, so none needs replacing first.
    for (PlayMode mode : ValuesOf<PlayMode>()) {
        if (mode != PlayMode::Normal) RenewModeTicket(mode);
    }
    SaveTickets();
}

void ModeModel::SaveTickets() {
    modeTickets.Save();
    modeAdTickets.Save();
    modeVipSweepTickets.Save();
}

ResourceType ModeModel::GetTicketResource(PlayMode mode) {
    switch (mode) {
        case PlayMode::GoldRush: return ResourceType::GoldRushTicket;
        case PlayMode::VillageRaid: return ResourceType::VillageRaidTicket;
        case PlayMode::DwarvenKing: return ResourceType::DwarvenKingTicket;
        case PlayMode::Legion: return ResourceType::LegionTicket;
        case PlayMode::SecretUndeadRoom: return ResourceType::SecretUndeadRoomTicket;
        case PlayMode::AngryGiantNewbie: return ResourceType::AngryGiantTicket;
        default: return ResourceType::BossRushTicket;
    }
}

int ModeModel::CountEntries(PlayMode mode) {
    // A damaged held amount below 0 would take away the day's own entries, and one past any int would overflow the
    // cast and turn the count round.
    const double held = std::clamp<double>(MainModel::GetResource(GetTicketResource(mode)), 0, INT32_MAX);
    return SaturatingAdd(static_cast<int64_t>(held) + modeVipSweepTickets().Get(mode), modeTickets().Get(mode));
}

bool ModeModel::HasModeTicketRemain() {
    for (PlayMode mode : ValuesOf<PlayMode>()) {
        if (mode == PlayMode::Normal || mode == PlayMode::AngryGiantNewbie) continue;
        const PlayModeConfig* modeConfig = config->GetModeConfig(mode);
        if (!modeConfig || !modeConfig->unlock.IsMet()) continue;
        if (CountEntries(mode) > 0) return true;
    }
    return false;
}

bool ModeModel::IsHighestDwarvenRecord(DwarvenResult result) {
    if (result.damage <= dwarvenDamageRecord()) return false;
    UpdateHighestDwarvenDamage(result.damage);
    UpdateHighestDwarvenLevel(result.level);
    return true;
}

void ModeModel::InitSecretUndeadRoomReward() {
    currentSecretUndeadRoomReward = {{EarringChestType::Normal, 0}, {EarringChestType::Gold, 0}};
}

int ModeModel::GetCurrentBackgroundIndex(int level, PlayMode mode) {
    // Asked only as a mode starts, after the mode was built from its configuration: a mode without one is refused
    // before this.
    const PlayModeConfig& modeConfig = *config->GetModeConfig(mode);
    for (const BackgroundModeData& row : modeConfig.backgroundData) {
        if (level < row.startDiff || level > row.endDiff) continue;
        const int index = UIConfig::Get().GetBackgroundId(row.background, mode);
        return index == -1 ? level : index;
    }
    return 0;
}

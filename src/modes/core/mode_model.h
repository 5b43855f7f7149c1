#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "core/saved.h"
#include "engine/scene/object.h"
#include "equipment/rings/ring_data.h"
#include "modes/core/play_mode_loader.h"
#include "modes/core/secret_undead_room_config.h"

class Node;

// What the player picks between two legion waves, or nothing.
using LegionOption = std::variant<std::monostate, RingOption, RingBattleOption>;

struct DwarvenResult {
    double damage = 0;
    // The health bar reached.
    int level = 0;
};

// The levels, entries and records of the play modes, and the state of the run in progress. It raises no events.
class ModeModel {
public:
    // After Init each of these has an entry for every mode. Keyed by the mode itself, whose number the save keeps, so
    // that a level or a count cannot be taken for a mode without a word from the compiler.
    using ByMode = OrderedMap<PlayMode, int>;

    static inline const PlayModeLoader* config = nullptr;

    static void Init(const PlayModeLoader& loader);

    // The highest difficulty offered, and the one that a sweep repeats (-1 before the first win).
    static inline Saved<ByMode> modeLevels{"mode-level"};
    static inline Saved<ByMode> modeSweepLevels{"mode-sweep-level"};
    // Today's entries. VIP tickets are never spent directly: the daily count goes below 0 in their place.
    static inline Saved<ByMode> modeTickets{"mode-ticket"};
    static inline Saved<ByMode> modeAdTickets{"mode-ad-ticket"};
    static inline Saved<ByMode> modeVipSweepTickets{"mode-vip-sweep-ticket"};

    static void UpdateTicket(PlayMode mode, int value);
    static void UpdateAdTicket(PlayMode mode, int value);
    static void UpdateModeVipSweep(PlayMode mode, int value);
    // Adds, within the mode's table.
    static void UpdateModeLevel(PlayMode mode, int value);
    // Sets.
    static void UpdateModeSweepLevel(PlayMode mode, int value);
    // Daily and video entries back to the day's number, VIP entries to 0; in memory only.
    static void RenewModeTicket(PlayMode mode);
    static void RenewAllModeTickets();
    // The resource each mode spends first, which `ModeController::UpdateModeTicket` takes: kept here, with the count
    // below that reads it, so that what is counted and what is spent come from one map.
    static ResourceType GetTicketResource(PlayMode mode);
    // The runs that can start without a video: held tickets, VIP tickets and daily ones.
    static int CountEntries(PlayMode mode);
    static void InitSecretUndeadRoomReward();

    static inline Saved<double> dwarvenDamageRecord{"dwarven-damage-record"};
    // Absent, it reads -1 (the save's defaults) rather than 0: with no run there is no bar reached, which the king's
    // entry would otherwise show as a first bar beaten.
    static inline Saved<int> dwarvenLevelRecord{"dwarven-level-record"};

    static void UpdateHighestDwarvenDamage(double damage) { dwarvenDamageRecord.Set(damage); }
    static void UpdateHighestDwarvenLevel(int level) { dwarvenLevelRecord.Set(level); }
    // Stores the result when it beats the record.
    static bool IsHighestDwarvenRecord(DwarvenResult result);

    // True once the mode has been entered, which puts its "new" notice out.
    static inline Saved<bool> showNoticeLegion{"mode-legion-notice"};
    static inline Saved<bool> showNoticeSecretUndeadRoom{"mode-secret-undead-room-notice"};
    static void UpdateLegionNotice() { showNoticeLegion.Set(true); }
    static void UpdateSecretUndeadRoomNotice() { showNoticeSecretUndeadRoom.Set(true); }
    static inline Saved<bool> hasAutoSelectOptionsLegion{"mode-legion-auto-select-options"};
    static inline Saved<std::vector<std::string>> historyCharacterSelectLegion{"history-character-select-legion"};
    static void UpdateLegionCharacterSelect() { historyCharacterSelectLegion.Set(currentCharacterSelectLegion); }

    // Among the mode's backgrounds in the interface table.
    static int GetCurrentBackgroundIndex(int level, PlayMode mode);
    // Whether an unlocked mode of the mode list has one.
    static bool HasModeTicketRemain();

    // The difficulty whose reward a won run's result popup has still to pay, from its opening to its claim: paid at
    // the next start when the game ended in between.
    static inline Saved<ByMode> owedWinRewards{"mode-win-owed"};

    // The run in progress; none of it is saved.
    static inline int currentDifficultyMode = 0;
    static inline DwarvenResult currentDwarvenResult;
    static inline OrderedMap<EarringChestType, int> currentSecretUndeadRoomReward;
    static inline bool undeadRoomWin = false;
    // Where the chests of the secret room land: the parents of the two counters of the mode screen.
    static inline Ref<Node> finishChestEarringNormal;
    static inline Ref<Node> finishChestEarringGold;
    static inline bool quickSweepLegion = false;
    // A run whose entry is spent by the result popup that pays it, as that popup is made: spent as the run is won,
    // the entry of a game ended before that popup paid would be lost with no reward.
    static inline std::optional<PlayMode> entrySpentWithResult;
    // The legion run ended by clearing its last wave: told by the wave count alone, a squad that falls in the last
    // wave would be paid as a full clear, having taken as many options.
    static inline bool legionFullClear = false;
    // What the full clear raises and owes is booked, by the frame that spends the entry or else by the result popup;
    // booked by both, it would owe a second box.
    static inline bool legionFullClearBooked = false;
    static inline LegionOption currentChooseOptionLegion;
    static inline int currentLevelLegion = 0;
    // The slot now fighting, and the squad in slot order.
    static inline int currentCharacterLegion = 0;
    static inline std::vector<std::string> currentCharacterSelectLegion;
    static inline std::vector<int> historyOptionLegion;

private:
    static void LoadData();
    static void InitEmptyData();
    static void SaveTickets();
};

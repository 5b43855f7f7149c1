#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/event.h"
#include "engine/time/date_time.h"
#include "modes/core/mode_model.h"

// The operations of the play modes. Many only relay a signal, so that the battle and the screens need not know each
// other. A mode travels as its `PlayMode`, which keeps its number, also where the entries and levels take it as an
// integer (`UpdateModeTicket`, `updateModeTicketEvent` and their kin): beside the count they change, a bare int could
// take the one for the other without a word from the compiler. A number that no mode has still spends the boss rush's
// ticket.
class ModeController {
public:
    // The king and the giant. A broken bar reports the health left (0 or less) and is answered with the next bar.
    using NextBar = std::function<void(bool finished, double damage, double health)>;

    // The 23 events.
    static inline Event<PlayMode> updateModeTicketEvent;
    static inline Event<PlayMode> updateModeLevelEvent;
    static inline Event<double, NextBar> updateModeDemonKingEvent;
    static inline Event<float> updateHealthBarModeDemonKingEvent;
    static inline Event<double, NextBar> updateModeAngryGiantEvent;
    static inline Event<float> updateHealthBarModeAngryGiantEvent;
    static inline Event<std::string> legionSelectCharacterEvent;
    static inline Event<LegionOption> legionChooseOptionEvent;
    // The squad without the hero who fights first.
    static inline Event<std::vector<std::string>> renewLegionCharacterEvent;
    // The slot of the hero who fell.
    static inline Event<int> updateLegionCharacterEvent;
    static inline Event<> clearLegionCharacterEvent;
    // The field is flat: the position of the hand-over is a point with no depth.
    static inline Event<Vec2, std::function<void()>> updateSwitchLegionCharacterEvent;
    static inline Event<Vec2, int> updateKillSecretUndeadRoomEvent;
    static inline Event<Vec2, EarringChestType, int> updateChestEarringEvent;
    static inline Event<EarringChestType, int, bool> updateUiChestEarringEvent;
    static inline Event<float> updateProgressSecretUndeadRoomEvent;
    static inline Event<PlayMode> notEnoughKeyEvent;
    static inline Event<PlayMode, bool> updateModeNoticeEvent;
    static inline Event<> updateModeRemainNotiEvent;
    static inline Event<PlayMode, int> quickSweepDungeonEvent;
    static inline Event<> renewTimePlayModeEvent;
    static inline Event<> onRefreshAngryGiantShopEvent;
    static inline Event<TimeSpan> onUpdateSeasonalTimeEvent;

    // Entries, levels and notices. A spend takes a held ticket before a daily one; a gain is always daily. The mode
    // comes as its PlayMode, which keeps its number, rather than a bare int: a resource or ticket number could
    // otherwise pass for a mode unnoticed.
    static void UpdateModeTicket(PlayMode mode, int value);
    // Spends the entry of the run that a result popup of this mode pays, when the run left it to that popup: a game
    // that ends before the popup pays then keeps its key.
    static void SpendEntryWithResult(PlayMode mode);
    static void UpdateModeAdTicket(PlayMode mode, int value);
    static void UpdateModeLevel(PlayMode mode, int value);
    static void UpdateModeVipSweep(PlayMode mode, int value) { ModeModel::UpdateModeVipSweep(mode, value); }
    static void RenewAllModeTickets() { ModeModel::RenewAllModeTickets(); }
    static void UpdateModeNotice(PlayMode mode, bool show) { updateModeNoticeEvent.Raise(mode, show); }
    static void UpdateNotiModeRemain() { updateModeRemainNotiEvent.Raise(); }
    static void NotEnoughKey(PlayMode mode) { notEnoughKeyEvent.Raise(mode); }
    static void QuickSweepDungeon(PlayMode mode, int difficulty) { quickSweepDungeonEvent.Raise(mode, difficulty); }

    // Relays from the battle.
    static void UpdateModeKing(double excess, const NextBar& reply) { updateModeDemonKingEvent.Raise(excess, reply); }
    static void UpdateHealthBarModeDemonKing(float fraction) { updateHealthBarModeDemonKingEvent.Raise(fraction); }
    static void UpdateModeAngryGiant(double excess, const NextBar& reply) {
        updateModeAngryGiantEvent.Raise(excess, reply);
    }
    static void UpdateHealthBarModeAngryGiant(float fraction) { updateHealthBarModeAngryGiantEvent.Raise(fraction); }
    static void UpdateKillSecretUndeadRoom(Vec2 position, int enemiesAlive) {
        updateKillSecretUndeadRoomEvent.Raise(position, enemiesAlive);
    }
    static void UpdateProgressSecretUndeadRoom(float fraction) { updateProgressSecretUndeadRoomEvent.Raise(fraction); }
    static void RenewTimePlayMode() { renewTimePlayModeEvent.Raise(); }
    static void UpdateUIChestEarring(EarringChestType chest, int amount, bool reset) {
        updateUiChestEarringEvent.Raise(chest, amount, reset);
    }
    static void UpdateSeasonalTimer(TimeSpan timeLeft) { onUpdateSeasonalTimeEvent.Raise(timeLeft); }
    static void RefreshAngryGiantShop() { onRefreshAngryGiantShopEvent.Raise(); }

    // The secret undead room's chests.
    static void UpdateChestEarring(Vec2 startPosition, EarringChestType chest, int amount);

    // The legion.
    static void LegionSelectCharacter(const std::string& heroId) { legionSelectCharacterEvent.Raise(heroId); }
    static void LegionChooseOptionBattle(const LegionOption& option) { legionChooseOptionEvent.Raise(option); }
    static void RenewLegionCharacters(const std::vector<std::string>& heroIds);
    // Starts the run, held until the first option is chosen.
    static void PlayModeHeroLegion(int startLevel);
    // Applies the pending option to the ring being forged.
    static void UpdateChooseOptionRing();
    static void UpdateLegionCharacter(int slotIndex) { updateLegionCharacterEvent.Raise(slotIndex); }
    static void ClearLegionCharacter() { clearLegionCharacterEvent.Raise(); }
    static void SwitchLegionCharacter(Vec2 position, const std::function<void()>& done) {
        updateSwitchLegionCharacterEvent.Raise(position, done);
    }
};

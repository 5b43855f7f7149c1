#pragma once

#include <string>

#include "castle/cards/card_config.h"
#include "core/saved.h"

struct CardConstant {
    static constexpr const char* KEY_CARD_TICKET = "card-ticket";
    static constexpr const char* KEY_COUNT_FLIP_CARD = "count-flip-card";
    static constexpr const char* KEY_TICKET_RECOVERY_START_TIME = "ticket-recovery-start-time";
    static constexpr const char* KEY_CARD_WATCH_AD_TODAY = "card-watch-ad-today";
    static constexpr int CARD_PICKAXE_LIMIT_DEFAULT = 60;
    static constexpr int CARD_CHARGE_SPEED_DEFAULT = 900;
    static constexpr int MAX_BONUS_CARD_WITH_AD_PER_DAY = 2;
    static constexpr int PICKAXES_PER_AD = 15;
    static constexpr int PICKAXES_FOR_NOTICE = 20;
    static constexpr const char* AD_PLACEMENT = "WATCH_AD_GET_CARD";
};

// The tickets of the card board, and the pickaxes that grow back in real time.
class CastleModel {
public:
    static inline const CardConfig* cardConfig = nullptr;
    // Keyed, and the operations below take their mode, by the board's enum rather than a bare int, as
    // CastleController's entry does: a number naming no tool would add a count to the map, or a mode to the board.
    static inline Saved<OrderedMap<FlipCardMode, int>> cardTickets{CardConstant::KEY_CARD_TICKET};
    static inline Saved<int> flipCardTime{CardConstant::KEY_COUNT_FLIP_CARD};
    static inline Saved<int> cardWatchAdToday{CardConstant::KEY_CARD_WATCH_AD_TODAY};
    // Seconds since 1970; empty while no recharge runs.
    static inline Saved<std::string> ticketRecoveryStartTimeString{CardConstant::KEY_TICKET_RECOVERY_START_TIME};
    static inline FlipCardMode currentFlipCardMode = FlipCardMode::Bomb;
    static inline int cardPickaxeLimit = 0;
    static inline int cardChargeSpeed = 0;  // Seconds per pickaxe.

    static void Init(const CardConfig& cardConfigObj);
    static void LoadData();
    static void InitEmptyData();
    static bool unlocked();

    static ResourceType ResourceOf(FlipCardMode mode);
    static FlipCardMode ModeOf(ResourceType ticket);
    static int GetCardTicket(FlipCardMode mode);
    static int GetAmountCardTicket();
    // Silent; other features go through CastleController.
    static void UpdateCardTicket(FlipCardMode flipCardMode, int addValue);
    static void UpdateFlipCardMode(FlipCardMode mode);

    // Sets cardPickaxeLimit and cardChargeSpeed as the board does when it opens, in single precision. The board's
    // computation is kept here beside the catch-up's, in double, so that the two read the same totals and stars and
    // differ only where the precision makes them.
    static void UpdateChargeForBoard();
    static void AddCardTicketWithCharge();
    static bool CheckNotiCard();

    static void ResetCardWatchAdToday();
    static void UpdateCardWatchAdToday();
};

#include "castle/cards/castle_model.h"

#include <algorithm>
#include <cmath>

#include "castle/astrology/astrology_model.h"
#include "castle/cards/castle_controller.h"
#include "core/game_utils.h"
#include "core/main_model.h"
#include "engine/base/restart.h"
#include "engine/time/clock.h"

namespace {

const OnRestart reset{[] {
    CastleModel::cardConfig = nullptr;
    CastleModel::currentFlipCardMode = FlipCardMode::Bomb;
    CastleModel::cardPickaxeLimit = 0;
    CastleModel::cardChargeSpeed = 0;
}};

// The board works in single and the catch-up in double precision; their results can be a second apart.
template <class Number>
void UpdateCharge() {
    // Held below an int's range: a damaged total would otherwise wrap the limit negative and stop the recharge.
    const double extraLimit = MainModel::totalStats[PlayerStats::ResearchCardLimit];
    CastleModel::cardPickaxeLimit =
        static_cast<int>(std::min(extraLimit, 1e9)) + CardConstant::CARD_PICKAXE_LIMIT_DEFAULT;

    const float fromStars =
        AstrologyModel::GetAstrologyStats(AstrologyModel::EVERYTHING, PlayerStats::ResearchCardChargeSpeed);
    // A charge-speed total of 0, or a star reduction of 100 % or more, would leave no time per pickaxe and divide
    // by it: the total counts as 1 and the time is held at one second.
    const double speed = MainModel::totalStats[PlayerStats::ResearchCardChargeSpeed];
    const double seconds = std::floor(CardConstant::CARD_CHARGE_SPEED_DEFAULT / (speed > 0 ? speed : 1));
    const float factor = 1 - std::min(fromStars, 100.0f) / 100;
    // The board takes the base seconds as a whole number before single precision. They are whole already and go there
    // straight: on the way through an int, a damaged, tiny charge-speed total would overflow it into a negative time,
    // which the one-second hold below would turn into a pickaxe every second.
    CastleModel::cardChargeSpeed = std::max(static_cast<int>(static_cast<Number>(seconds) * factor), 1);
}

}  // namespace

void CastleModel::Init(const CardConfig& cardConfigObj) {
    cardConfig = &cardConfigObj;
    InitEmptyData();
}

void CastleModel::LoadData() {
    InitEmptyData();
}

void CastleModel::InitEmptyData() {
    if (!cardTickets().empty()) return;
    cardTickets.Set({{FlipCardMode::Bomb, 0},
                     {FlipCardMode::Pickaxe, CardConstant::CARD_PICKAXE_LIMIT_DEFAULT},
                     {FlipCardMode::Drill, 0}});
}

bool CastleModel::unlocked() {
    return GameUtils::CheckUnlocked(cardConfig->conditionType, cardConfig->conditionValue);
}

// The three tools and their tickets come in the same order: bomb, pickaxe, drill. Were the two lists to part, a ticket
// granted as a resource would land on another tool's count, and the pickaxe counters would show another tool's.
static_assert(static_cast<int>(ResourceType::CardDrillTicket) - static_cast<int>(ResourceType::CardBombTicket) ==
              static_cast<int>(FlipCardMode::Drill));

ResourceType CastleModel::ResourceOf(FlipCardMode mode) {
    return static_cast<ResourceType>(static_cast<int>(ResourceType::CardBombTicket) + static_cast<int>(mode));
}

FlipCardMode CastleModel::ModeOf(ResourceType ticket) {
    return static_cast<FlipCardMode>(static_cast<int>(ticket) - static_cast<int>(ResourceType::CardBombTicket));
}

int CastleModel::GetCardTicket(FlipCardMode mode) {
    return cardTickets().Get(mode);
}

int CastleModel::GetAmountCardTicket() {
    return GetCardTicket(currentFlipCardMode);
}

void CastleModel::UpdateCardTicket(FlipCardMode flipCardMode, int addValue) {
    // Added without wrapping: a grant onto a count near the top of the range would otherwise turn it negative, and so
    // to nothing.
    cardTickets.Edit([&](auto& tickets) {
        tickets[flipCardMode] = std::max(SaturatingAdd(tickets.Get(flipCardMode), addValue), 0);
    });
}

void CastleModel::UpdateFlipCardMode(FlipCardMode mode) {
    currentFlipCardMode = mode;
}

void CastleModel::UpdateChargeForBoard() {
    UpdateCharge<float>();
}

void CastleModel::AddCardTicketWithCharge() {
    // A start that does not read as a number, as in a damaged save, gives the catch-up no moment to count the
    // pickaxes from, and reading one would crash: it runs no recharge, as an empty one, and the board starts a new one.
    const std::optional<double> start = ParseValueText<double>(ticketRecoveryStartTimeString());
    if (!start) return;
    UpdateCharge<double>();

    const int room = cardPickaxeLimit - GetCardTicket(FlipCardMode::Pickaxe);
    if (room <= 0) {
        ticketRecoveryStartTimeString.Set("");
        return;
    }
    // The start was stamped on the clock that never goes back, and is read against it: against a device clock set
    // back, the recharge would stand still until the clock came right again.
    const double elapsed = Clock::Latest().epochSeconds() - *start;
    if (elapsed <= cardChargeSpeed) return;

    const double charged = std::min<double>(std::floor(elapsed / cardChargeSpeed), room);
    ticketRecoveryStartTimeString.Set(charged < room ? ToValueText(*start + charged * cardChargeSpeed) : "");
    CastleController::UpdateCardTicket(FlipCardMode::Pickaxe, static_cast<int>(charged));
}

bool CastleModel::CheckNotiCard() {
    AddCardTicketWithCharge();
    return GetCardTicket(FlipCardMode::Pickaxe) >= CardConstant::PICKAXES_FOR_NOTICE;
}

void CastleModel::ResetCardWatchAdToday() {
    cardWatchAdToday.Set(0);
}

void CastleModel::UpdateCardWatchAdToday() {
    cardWatchAdToday.Add(1);
}

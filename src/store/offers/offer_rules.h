#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "services/remote_records.h"

// Which packs the start-up and the lost-battle offers show, by the remote stage windows and the bookkeeping.
namespace OfferRules {

// A pack of an offer's table. Its card (`iapProductUI`) is the offer's card at the same index. The two offers' rows
// are alike, so one record serves both tables (no `PopupSuggestOpen::PackData` and `PopupSuggestLose::PackData`).
struct PackData {
    const char* productId;
    // Kept with its pack for reference: a card takes its title from the product's own record, which holds the same.
    const char* localeNameKey;
};

// The start-up offer's packs; a window's pack group holds indexes into this table.
extern const std::array<PackData, 9> START_UP_PACKS;
// The lost-battle offer's candidates, in the order they are tried.
extern const std::array<PackData, 7> LOST_BATTLE_PACKS;
constexpr size_t MAX_START_UP_CARDS = 3;

template <typename Row>
bool Matches(const Row& row, int stage) {
    return row.start_stage <= stage && stage <= row.end_stage;
}

// The start-up trigger takes the first window that holds the stage.
const IAPShowSuggestLogin* FirstStartUpWindow(const IAPShowSuggestLoginContainer& windows, int stage);
// The offer itself, and the lost-battle offer, take the last one.
std::vector<int> StartUpGroup(const IAPShowSuggestLoginContainer& windows, int stage);
std::string LostBattleText(const IAPShowSuggestLoseContainer& windows, int stage);

// Whether enough time has passed since the text of seconds stored at the last showing.
bool StartUpDue(const std::string& lastShownSeconds, double nowSeconds, int64_t interval);

// A pack's allowance in its period, as its card holds it.
using MaximumOf = std::function<int(const std::string& productId)>;
bool IsStartUpPackValid(const std::string& productId, const MaximumOf& maximum);
bool IsLostBattlePackEligible(const std::string& productId, const MaximumOf& maximum);

// The indexes of the cards to show, in group order: valid, known, at most three. Each is handed to `bind` as it is
// taken, before the next pack of the group is looked at.
std::vector<int> PickStartUpPacks(const std::vector<int>& group, const MaximumOf& maximum,
                                  const std::function<void(int index)>& bind = {});
// The candidates that are eligible and named in the window's text.
std::vector<int> LostBattleCandidates(const std::string& packText, const MaximumOf& maximum);

}  // namespace OfferRules

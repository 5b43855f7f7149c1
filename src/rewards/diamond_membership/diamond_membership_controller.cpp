/*
 * Changes the membership and its shop through DiamondMembershipModel, then raises the event that
 * open screens redraw from. The event comes last, so a listener already reads the new state.
 */
#include "rewards/diamond_membership/diamond_membership_controller.h"

#include "core/game_controller.h"
#include "core/game_utils.h"
#include "rewards/diamond_membership/diamond_membership_model.h"

void DiamondMembershipController::UpdateEndTimeDiamondMenbership(int days) {
    DiamondMembershipModel::UpdateEndTimeDiamondMenbership(days);
    activeDiamondMenbershipEvent.Raise();
}

// The 2000 diamonds are shown as 1800 and today's 200. The day is marked paid before the term
// starts, so CanClaimDaily stays false when the event is raised and the daily payment does not add
// another 200.
void DiamondMembershipController::GrantMembership() {
    using Model = DiamondMembershipModel;
    GameController::ShowReceiveResource({{ResourceType::Diamond, Model::GRANT_DIAMONDS - Model::DAILY_DIAMONDS},
                                         {ResourceType::Diamond, Model::DAILY_DIAMONDS}},
                                        GameUtils::GetLocalizedStringByKey(Model::shopConfig->keyDiamondMembership));
    Model::UpdateClaimDaily();
    UpdateEndTimeDiamondMenbership(Model::MEMBERSHIP_DAYS);
}

void DiamondMembershipController::RenewDaily() {
    DiamondMembershipModel::RenewDaily();
    renewShopEvent.Raise();
}

void DiamondMembershipController::RefreshShop() {
    DiamondMembershipModel::UpdateDailyRefreshed();
    renewShopEvent.Raise();
}

void DiamondMembershipController::BuyItem(int slot, const AShopPremiumItem& row, Vec2 start) {
    DiamondMembershipModel::UpdateShopBoughtSlots(slot);
    DiamondMembershipModel::OnGetItem(row, start);
    buyItemEvent.Raise(slot);
}

/*
 * Saves changes to the login track before raising their event, so listeners read the new state.
 */
#include "rewards/login7days/login7days_controller.h"

#include "rewards/login7days/login7days_model.h"

void Login7DaysController::RenewLogin7Days() {
    // Six claimed days still leave day 7 to claim; at seven the flag stays as it was.
    if (Login7DaysModel::currentLogin() <= Login7DaysConstant::LIMIT_LOGIN_DAYS - 1)
        Login7DaysModel::isRewardReady.Set(true);
    onRenewDayEvent.Raise();
}

void Login7DaysController::EventLogin7Days() {
    onRenewDayEvent.Raise();
}

void Login7DaysController::ClaimRewardLogin7Days() {
    Login7DaysModel::UpdateRewardLogin7Days();
    onClaimRewardEvent.Raise();
}

void Login7DaysController::ShowLogin7Days() {
    onShowLogin7DaysEvent.Raise();
}

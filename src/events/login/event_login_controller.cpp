/*
 * Passes calendar changes to the model and announces renewals.
 */
#include "events/login/event_login_controller.h"

#include "events/login/event_login_model.h"

void EventLoginController::RenewLoginDay() {
    EventLoginModel::RenewLoginDay();
    // Raised after the model's update, even when that closed the event.
    renewLoginDayEvent.Raise();
}

bool EventLoginController::ClaimRewardLoginDay() {
    return EventLoginModel::ClaimRewardLoginDay();
}

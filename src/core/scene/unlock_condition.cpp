#include "core/scene/unlock_condition.h"

#include "core/game_controller.h"

void UnlockCondition::Bind(Binder& bind) {
    BIND(m_unlock);
}

// Both subscriptions end with the component: that is the whole of its step when it is destroyed.
void UnlockCondition::OnCreate() {
    Listen(GameController::stageCompleteEvent, &UnlockCondition::OnCompleteDifficulty);
    Listen(GameController::questCompletedEvent, &UnlockCondition::OnCompleteQuest);
}

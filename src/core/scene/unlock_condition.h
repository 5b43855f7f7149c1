#pragma once

#include "core/unlocks.h"
#include "engine/scene/component.h"

// The base of widgets that appear once their rule holds. Layouts name the rule: unlock="daily-quests".
// A class that overrides Bind or OnCreate calls this one's too.
class UnlockCondition : public Component {
public:
    void Bind(Binder& bind) override;
    void OnCreate() override;

    bool unlock() const { return m_unlock.IsMet(); }

protected:
    virtual void OnCompleteQuest() {}
    virtual void OnCompleteDifficulty() {}

    UnlockRule m_unlock;
};

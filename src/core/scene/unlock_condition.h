#pragma once

#include "core/unlocks.h"
#include "engine/scene/component.h"

// The base of widgets that appear once their rule holds. Layouts name the rule: unlock="daily-quests". The rule's
// type and threshold (`m_conditionType`, `m_conditionValue`) are held together as one `UnlockRule`, looked up by the
// feature's name, so that the order in which the game opens up stays in its one table rather than in each layout.
// A class that overrides Bind or OnCreate calls this one's too.
class UnlockCondition : public Component {
public:
    void Bind(Binder& bind) override;
    void OnCreate() override;

    bool unlock() const { return m_unlock.IsMet(); }

protected:
    virtual void OnCompleteQuest() {}
    virtual void OnCompleteDifficulty() {}

    // The widget's rule, its type and value in one (`m_conditionType` and `m_conditionValue`), set in the layout.
    UnlockRule m_unlock;
};

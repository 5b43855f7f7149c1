#pragma once

#include "core/unlocks.h"
#include "engine/scene/component.h"

class ClipPlayer;
class Toggle;

// Keeps one tab of the hero popup locked until its rule holds, and tells the rule when it is pressed too early.
class CharacterEquipmentToggle : public Component {
public:
    void Bind(Binder& bind) override;
    void OnEnable() override;

    Toggle& toggle() const;
    // Read afresh, so that a shortcut taken before the tab has woken still finds its lock.
    bool unlocked() const { return m_unlock.IsMet(); }

private:
    void CheckUnlocked();
    void OnPointerDown();

    // The rule's type and threshold (`m_unlockConditionType`, `m_unlockCondition`) in one, read from the unlock
    // table by the feature's name or written out.
    UnlockRule m_unlock;
    Ref<Node> m_text;
    Ref<Node> m_lock;
    Ref<Toggle> m_toggle;
    bool m_unlocked = false;
    Ref<ClipPlayer> m_lockAnim;

public:
    // Whether a press gives any feedback.
    bool readyToClick = true;
};

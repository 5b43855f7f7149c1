#pragma once

#include "engine/scene/component.h"

class Button;
class Image;
class Label;
class Toggle;

// The looks of one toggle of the bottom bar: its icon, its padlock and its highlight under the finger.
class BottomFeatureToggle : public Component {
public:
    void Bind(Binder& bind) override;

    Toggle& toggle() const;
    bool locked() const { return m_lock->active(); }

    // A padlock that was shown comes off with a flourish.
    void ActivateLock(bool toActive);
    // The close icon while the toggle is on, and its own otherwise.
    void UpdateIcon(const SpriteName& iconX);
    void DeactiveLockMask();

private:
    void OnPointerEnter();
    void OnPointerExit() { DeactiveLockMask(); }
    void PlayUnlock();

    Ref<Node> m_lock;
    Ref<Button> m_button;
    Ref<Node> m_holdImage;
    Ref<Node> m_lockMask;
    Ref<Toggle> m_toggle;
    Ref<Image> m_icon;
    SpriteName m_ownIcon;
    Ref<Label> m_label;
    Color m_lockedColor;
    Ref<Node> m_unlockEffect;
};

#pragma once

#include "engine/scene/component.h"

class Button;
class Image;
class Label;
class Toggle;
struct PointerEvent;

// The looks of one toggle of the bottom bar: its icon, its padlock and its highlight under the finger.
class BottomFeatureToggle : public Component {
public:
    void Bind(Binder& bind) override;

    Toggle& toggle() const;
    bool locked() const { return m_lock->active(); }

    // Its icon and name go grey while it is locked.
    void ActivateLock(bool toActive);
    void DeactiveLockMask();

private:
    // Bound to the pointer events of the toggle; the pointer's data is not read.
    void OnPointerEnter(const PointerEvent& eventData);
    void OnPointerExit(const PointerEvent& /*eventData*/) { DeactiveLockMask(); }

    Ref<Node> m_lock;
    Ref<Button> m_button;
    Ref<Node> m_holdImage;
    Ref<Node> m_lockMask;
    Ref<Toggle> m_toggle;
    Ref<Image> m_icon;
    Ref<Label> m_label;
    Color m_lockedColor;
};

#pragma once

#include "core/types.h"
#include "engine/scene/component.h"

// The base of the feature popups that the bottom bar opens. One of each lives in the game scene, and shows or hides
// its "panel" when the hub names its type. A class that overrides Bind or OnCreate calls this one's first.
class Popup : public Component {
public:
    void Bind(Binder& bind) override;
    // Hears the hub's open and close events; both subscriptions end when the popup is destroyed, so it needs no
    // destruction handler of its own to drop them.
    void OnCreate() override;

    PopupType myType = PopupType::CharacterEquipment;

protected:
    virtual void OnOpenPopup(PopupType type);
    virtual void OnClosePopup(PopupType type);

    virtual void Open() {}
    // The bar closes every popup before it opens one, so this also runs on a popup that is not open.
    virtual void Close() {}

    Ref<Node> m_panel;
    Ref<Node> m_blockInput;
};

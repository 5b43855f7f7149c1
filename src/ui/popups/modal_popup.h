#pragma once

#include "core/types.h"
#include "engine/scene/component.h"

// The base of the modal popups. SecondZoneManager makes one for each showing, pops its child "panel" in and out, and
// destroys it afterwards. A class that overrides Bind calls this one's first.
class ModalPopup : public Component {
public:
    explicit ModalPopup(SecondZonePopupType type) : m_popupType(type) {}

    void Bind(Binder& bind) override;

protected:
    virtual void OnAndroidBack() = 0;
    // Only after an animated opening.
    virtual void OnOpenComplete() {}

    // From this call on the popup takes no input.
    void Close(bool anim = true);

private:
    SecondZonePopupType m_popupType;
};

#pragma once

#include "engine/tween/tween.h"
#include "ui/popups/popup.h"

// A feature popup whose body draws itself into place, and over which one panel at a time is laid on a backdrop.
class PanelHost : public Popup {
public:
    // The host that a tab or a panel lies in.
    static PanelHost& Of(const Component& part) { return *part.node().GetInParents<PanelHost>(); }

    void Bind(Binder& bind) override;

    // Hides every overlaid panel, then shows or hides their backdrop. The caller shows its own panel afterwards.
    virtual void ActivateOtherPanel(bool toActive);
    void CloseAllOtherPanel() { ActivateOtherPanel(false); }

protected:
    void Open() override;
    void Close() override;
    // What Open does once the body is shown: it reaches past its place and draws itself in.
    void SlideIn();

private:
    Ref<Node> m_otherPanelContainer;
    Tween m_showTweener;
};

// A panel laid over its host. The back key reaches it for as long as it is shown. Every such panel closes alike on its
// Close button and on the back key, so its `CloseOnClick` and `OnAndroidBack` are here.
class OverlaidPanel : public Component {
public:
    void Bind(Binder& bind) override;
    void OnEnable() override;
    void OnDisable() override;

    void CloseOnClick();
    virtual void OnAndroidBack() { ClosePanel(); }

protected:
    // The panel keeps no `m_manager`: it finds the host it lies in when it closes.
    void ClosePanel() { PanelHost::Of(*this).CloseAllOtherPanel(); }
};

#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "core/types.h"
#include "engine/scene/component.h"

// The layer of modal popups: it shows one at a time over a dimmed screen, and keeps later requests waiting in order.
class SecondZoneManager : public Component {
public:
    void Bind(Binder& bind) override;
    void OnCreate() override;

private:
    struct PopupTemplate {
        SecondZonePopupType type{};
        Template layout;
        bool loaded = false;

        void Bind(Binder& bind) { BIND(type, layout); }
    };

    enum class Phase { Loading, Open, Closing };

    struct Showing {
        SecondZonePopupType type;
        Phase phase = Phase::Loading;
        Ref<Node> instance;
    };

    void OnOpenPopup(SecondZonePopupType type, bool playAnim);
    void OpenPopup(SecondZonePopupType type, bool playAnim);
    Routine IOpen(SecondZonePopupType type, bool playAnim);
    void ClosePopup(SecondZonePopupType type, bool anim);
    void FinishClosing();
    PopupTemplate* FindTemplate(SecondZonePopupType type);

    Ref<Node> m_mask;
    std::vector<PopupTemplate> m_templates;

    std::optional<Showing> m_current;
    std::deque<SecondZonePopupType> m_queue;
};

#include "core/game_controller.h"
#include "engine/scene/component.h"

// Blocks the screen while an account is linked and its save fetched.
class MaskLoading : public Component {
public:
    void Bind(Binder& bind) override { BIND(m_mask); }
    void OnStart() override { Listen(GameController::activeLoadingEvent, &MaskLoading::OnShow); }

private:
    void OnShow(bool active) { m_mask->SetActive(active); }

    Ref<Node> m_mask;
};

REGISTER_COMPONENT(MaskLoading);

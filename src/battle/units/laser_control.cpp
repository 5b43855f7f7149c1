#include <cmath>

#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/ribbon.h"

namespace {

// Keeps a beam and its trigger reaching just past the right edge of the screen.
class LaserControl : public Component {
public:
    void Bind(Binder& bind) override { BIND(m_endBeam, m_enemyBeam, m_collider); }
    void OnStart() override { OnUpdate(); }

    void OnUpdate() override {
        const float edge = Camera::ScreenToWorld({SCREEN_WIDTH + 100, 0}).x;
        // The field's units are the screen's pixels, so the distance is the beam's length as it stands.
        const float length = std::abs(node().position().x - edge);
        m_enemyBeam->SetPoint(1, {length, 0});
        m_endBeam->SetLocalPosition({length, 0});
        m_collider->offset = {length * 0.5f, 0};
        m_collider->SetSize({length, m_enemyBeam->thickness});
    }

private:
    // The beam's start stays where the template puts it, so nothing holds it here (`m_startBeam`). The line that
    // `m_enemyBeam` carries is bound as the beam itself, and the camera is the one view of the field, so neither is
    // looked up when the beam is made.
    Ref<Node> m_endBeam;
    Ref<LineRenderer> m_enemyBeam;
    Ref<BoxCollider> m_collider;
};
REGISTER_COMPONENT(LaserControl);

}  // namespace

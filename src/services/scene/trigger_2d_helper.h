#pragma once

#include "engine/physics/collider.h"

// The payload of a forwarded contact whose handler names a sender; without one it is the other collider alone.
struct CollisionData {
    Ref<Node> sender;
    Ref<Collider> data;
};

// Forwards the contacts of its node's colliders as named messages.
class Trigger2DHelper : public Component {
public:
    void Bind(Binder& bind) override { BIND(m_layerMask, m_onTriggerEnter2D, m_onTriggerExit2D, m_onTriggerStay2D); }
    void OnCreate() override;

private:
    struct TriggerHandler {
        Ref<Node> sender;
        Ref<Node> gameObject;
        std::string method;

        void Bind(Binder& bind) {
            BIND(method);
            BIND_OPTIONAL(sender, gameObject);
        }
    };

    void Forward(const std::vector<TriggerHandler>& handlers, const Ref<Collider>& other) const;

    // Empty lets every layer through.
    LayerMask m_layerMask;
    std::vector<TriggerHandler> m_onTriggerEnter2D;
    std::vector<TriggerHandler> m_onTriggerExit2D;
    std::vector<TriggerHandler> m_onTriggerStay2D;
};

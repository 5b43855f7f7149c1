#pragma once

#include <variant>

#include "engine/physics/collider.h"

// The payload of a forwarded contact whose handler names a sender; without one it is the record alone: the other
// collider of a trigger contact, or the Collision of a solid one.
struct CollisionData {
    Ref<Node> sender;
    std::variant<Ref<Collider>, Collision> data;

    // Null once it is destroyed.
    Collider* other() const {
        return std::visit(
            [](const auto& record) -> Collider* {
                if constexpr (std::is_same_v<std::decay_t<decltype(record)>, Collision>) {
                    return record.collider.get();
                } else {
                    return record.get();
                }
            },
            data);
    }
};

// Forwards the contacts of its node's colliders as named messages.
class Trigger2DHelper : public Component {
public:
    void Bind(Binder& bind) override {
        BIND(m_layerMask, m_onTriggerEnter2D, m_onTriggerExit2D, m_onTriggerStay2D, m_onCollisionEnter2D,
             m_onCollisionExit2D, m_onCollisionStay2D);
    }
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

    template <typename Record>
    void Forward(const std::vector<TriggerHandler>& handlers, const Record& record) const;

    // Empty lets every layer through.
    LayerMask m_layerMask;
    std::vector<TriggerHandler> m_onTriggerEnter2D;
    std::vector<TriggerHandler> m_onTriggerExit2D;
    std::vector<TriggerHandler> m_onTriggerStay2D;
    std::vector<TriggerHandler> m_onCollisionEnter2D;
    std::vector<TriggerHandler> m_onCollisionExit2D;
    std::vector<TriggerHandler> m_onCollisionStay2D;
};

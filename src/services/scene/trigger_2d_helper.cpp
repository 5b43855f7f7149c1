/*
 * Turns the contacts of its node's colliders into messages whose receiver and method name come
 * from data. OnCreate subscribes to six events on each collider it finds, and each listener passes
 * its record and the matching handler list to Forward. Forward filters by layer, then sends to the
 * handlers in list order.
 */
#include "services/scene/trigger_2d_helper.h"

#include "engine/base/log.h"

REGISTER_COMPONENT(Trigger2DHelper);

void Trigger2DHelper::OnCreate() {
    // The colliders are gathered once, here: one added to the node afterwards is not heard.
    for (Collider* collider : node().GetAll<Collider>()) {
        Listen(collider->enterEvent, [this](const Ref<Collider>& other) { Forward(m_onTriggerEnter2D, other); });
        Listen(collider->exitEvent, [this](const Ref<Collider>& other) { Forward(m_onTriggerExit2D, other); });
        Listen(collider->stayEvent, [this](const Ref<Collider>& other) { Forward(m_onTriggerStay2D, other); });
        Listen(collider->collisionEnterEvent, [this](const Collision& hit) { Forward(m_onCollisionEnter2D, hit); });
        Listen(collider->collisionExitEvent, [this](const Collision& hit) { Forward(m_onCollisionExit2D, hit); });
        Listen(collider->collisionStayEvent, [this](const Collision& hit) { Forward(m_onCollisionStay2D, hit); });
    }
}

template <typename Record>
void Trigger2DHelper::Forward(const std::vector<TriggerHandler>& handlers, const Record& record) const {
    // A contact whose other collider an earlier listener already destroyed is dropped: reading its layer would end the
    // game, and a receiver would be handed a contact with nothing.
    const Collider* other = CollisionData{{}, record}.other();
    if (!other || (!m_layerMask.empty() && !m_layerMask.Meets(other->layer))) return;
    for (const TriggerHandler& handler : handlers) {
        Node* receiver = handler.gameObject;
        if (!receiver) continue;
        // The type inside the payload depends on the handler: CollisionData when it names a
        // sender, otherwise the bare Ref<Collider> or Collision. A receiver has to unpack that
        // exact type.
        const std::any payload = handler.sender ? std::any(CollisionData{handler.sender, record}) : std::any(record);
        if (!receiver->SendMessage(handler.method, payload)) {
            Log::Error("Trigger2DHelper - {} has no receiver for {}", receiver->path(), handler.method);
        }
    }
}

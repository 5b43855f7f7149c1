/*
 * Registers the components that order, fade and clip subtrees; their setters report to Node a
 * changed setting that hit tests depend on, but not a call that leaves it as it was.
 */
#include "engine/render/canvas.h"

REGISTER_COMPONENT(Canvas);
REGISTER_COMPONENT(SortOrder);
REGISTER_COMPONENT(CanvasGroup);
REGISTER_COMPONENT(Clip);
REGISTER_TAG("canvas", Canvas);

void Canvas::Bind(Binder& bind) {
    BIND(order, takesInput);
}

void Canvas::OnCreate() {
    node().SetSize(CanvasSize);
}

void Canvas::SetTakesInput(bool takes) {
    // Compared before the assignment, after which the two would always be equal.
    if (takes != takesInput) Node::CountHitShapeChange();
    takesInput = takes;
}

void SortOrder::SetOrder(int newOrder) {
    if (newOrder != order) Node::CountHitShapeChange();
    order = newOrder;
}

void SortOrder::Bind(Binder& bind) {
    BIND(order, byHeight, keepsClip);
}

void CanvasGroup::Bind(Binder& bind) {
    BIND(m_alpha, interactable, blocksRaycasts);
}

void CanvasGroup::SetBlocksRaycasts(bool blocks) {
    if (blocks != blocksRaycasts) Node::CountHitShapeChange();
    blocksRaycasts = blocks;
}

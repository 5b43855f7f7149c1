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

void SortOrder::Bind(Binder& bind) {
    BIND(order, byHeight);
}

void CanvasGroup::Bind(Binder& bind) {
    BIND(m_alpha, interactable, blocksRaycasts);
}

/*
 * Removes the components under a node that are of none of the listed kinds.
 */
#include "engine/ui/look_only.h"

#include "engine/render/canvas.h"
#include "engine/render/drawable.h"
#include "engine/scene/node.h"
#include "engine/ui/control.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_view.h"

namespace {

template <typename... Kinds>
bool IsOneOf(const Component* component) {
    // The cast matches derived classes too, so a Row passes as a LayoutGroup and a PageView as a
    // ScrollView.
    return (dynamic_cast<const Kinds*>(component) || ...);
}

}  // namespace

void StripBehaviour(Node& root) {
    for (Component* component : root.GetAllInChildren<Component>()) {
        const bool shapesTheLook =
            IsOneOf<Drawable, Control, ScrollView, LayoutGroup, LayoutItem, Canvas, SortOrder, CanvasGroup, Clip>(
                component);
        if (!shapesTheLook) component->Remove();
    }
}

/*
 * Walks the draw order from back to front and lets each live Drawable paint itself, passing over
 * nodes whose inherited alpha is zero.
 */
#include "engine/render/renderer.h"

#include "engine/render/draw_list.h"
#include "engine/render/draw_order.h"
#include "engine/render/drawable.h"

void Renderer::DrawScene(DrawList& list) {
    for (const DrawItem& item : DrawOrder::Collect()) {
        if (!(item.node->roles() & RenderRole::DRAWABLE) || item.alpha <= 0) continue;
        for (const auto& component : item.node->components()) {
            if (!(component->roles() & RenderRole::DRAWABLE) || !component->activeAndEnabled()) continue;
            // Set for each component, so drawables on one node do not inherit each other's
            // changes.
            list.state = {item.toCanvas, item.alpha, item.clip};
            static_cast<Drawable&>(*component).Draw(list);
        }
    }
}

/*
 * Advances an image's tile offset at each update by speed times frame time.
 */
#include "ui/widgets/background_scroller.h"

#include "engine/time/time.h"
#include "engine/ui/image.h"

REGISTER_COMPONENT(BackgroundScroller);

void BackgroundScroller::Bind(Binder& bind) {
    BIND(m_bg, m_x, m_y);
}

void BackgroundScroller::OnUpdate() {
    m_bg->SetTileOffset(m_bg->tileOffset() + Vec2{m_x, m_y} * Time::delta());
}

// Leaves the offset reached so far, so the pattern turns without a jump.
void BackgroundScroller::SetSpeed(float x, float y) {
    m_x = x;
    m_y = y;
}

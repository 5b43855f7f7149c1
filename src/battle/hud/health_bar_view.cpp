#include "battle/hud/health_bar_view.h"

#include <algorithm>

REGISTER_COMPONENT(HealthBarView);

void HealthBarView::UpdateValue(float percent) {
    const float width = percent > 0 ? std::min(percent, 1.0f) * m_hpProgressWhite->size().x : 0;
    m_hpProgress->SetSize({width, m_hpProgress->size().y});
    // A side of 0 draws the sprite at its own width, so an empty bar hides its fill instead.
    m_hpProgress->SetActive(width > 0);
}

#include "battle/hud/health_bar_view.h"

#include <algorithm>

REGISTER_COMPONENT(HealthBarView);

void HealthBarView::UpdateValue(float percent) {
    const float width = percent > 0 ? std::min(percent, 1.0f) * m_hpProgressWhite->size().x : 0;
    m_hpProgress->SetSize({width, m_hpProgress->size().y});
    m_hpProgress->SetActive(width > 0);
}

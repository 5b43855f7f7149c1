/*
 * Draws a run's progress as a row of points and a fill behind the wave reached. The points'
 * sprites follow from the wave alone, and the fill from where the points stand, so it ends on a
 * point even when they are unevenly spaced.
 */
#include "modes/legion/legion_track.h"

#include <algorithm>

#include "engine/ui/layout_group.h"
#include "engine/ui/widgets.h"
#include "modes/legion/legion_options.h"

REGISTER_COMPONENT(LegionTrack);

void LegionTrack::Bind(Binder& bind) {
    BIND(m_points, m_pointSprites, m_pointBossSprites, m_bossSprite, m_fillAmount);
}

void LegionTrack::ShowPoints(int wave, bool last) {
    const int count = static_cast<int>(m_points.size());
    for (int i = 0; i < count; ++i) {
        const bool isLast = i == count - 1;
        // Skipped whole, its notice included.
        if (isLast && !last) continue;
        const auto& sprites = LegionOptionDraw::IsBossWave(i) ? m_pointBossSprites : m_pointSprites;
        Image& point = *m_points[i];
        // Tested before the last point's own look, so the final wave shows as current once
        // reached.
        if (i == wave) {
            point.SetSprite(sprites.at(1));
        } else if (isLast) {
            point.SetSprite(m_bossSprite);
        } else {
            point.SetSprite(sprites.at(i < wave ? 0 : 2));
        }
        // Set on every point drawn, which also turns off the notice of the wave before.
        point.node().FindDescendant("effect-notice")->SetActive(i == wave);
    }
}

float LegionTrack::FillOf(int wave) const {
    UiLayout::Flush();
    // A wave past the last point fills the line to its end.
    const int at = std::clamp(wave, 0, static_cast<int>(m_points.size()) - 1);
    const float first = m_points.front()->node().anchoredPosition().x;
    // Measured at each call, once the layout is flushed, rather than kept from creation (`m_maxSize`), when the points
    // may not stand where they will.
    const float maxSize = m_points.back()->node().anchoredPosition().x - first;
    // With points at 100, 300 and 900, wave 1 gives (300 - 100) / 800 = 0.25.
    return (m_points[at]->node().anchoredPosition().x - first) / maxSize;
}

void LegionTrack::SetFill(int wave) {
    m_fillAmount->SetFill(FillOf(wave));
}

// The target is measured at the call, before the delay runs.
Tween LegionTrack::MoveFill(int wave, float seconds, float delay) {
    return Tween::Fill(m_fillAmount, FillOf(wave), seconds).Delay(delay).Ease(Ease::Linear);
}

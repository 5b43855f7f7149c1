#pragma once

#include "engine/scene/component.h"
#include "engine/tween/tween.h"

class Image;

// The run's fifteen waves as points on a line, the boss waves marked, filled up to the wave reached. The option
// popup and the result popup draw the same track, so its points, sprites and fill are this piece's, not each popup's.
class LegionTrack : public Component {
public:
    void Bind(Binder& bind) override;

    // Passed points, the current one with its notice, those to come; `last` also sets the final point's look. The
    // result popup passes false: its last point keeps its look.
    void ShowPoints(int wave, bool last = true);
    void SetFill(int wave);
    Tween MoveFill(int wave, float seconds, float delay);
    // Along the line, 0 at the first point and 1 at the last.
    float FillOf(int wave) const;

private:
    std::vector<Ref<Image>> m_points;
    // Passed, current, to come.
    std::vector<SpriteName> m_pointSprites;
    std::vector<SpriteName> m_pointBossSprites;
    SpriteName m_bossSprite;
    Ref<Image> m_fillAmount;
};

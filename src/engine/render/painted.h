#pragma once

#include "engine/render/draw_list.h"
#include "engine/render/drawable.h"

// A Drawable with a colour that layouts, code and tweens can change.
class Painted : public Drawable {
public:
    void Bind(Binder& bind) override {
        bind.Field("color", m_paint.color);
        bind.Field("additive", m_paint.additive);
        bind.Field("grey", m_paint.grey);
    }

    Color color() const { return m_paint.color; }
    void SetColor(Color color) { m_paint.color = color; }
    float alpha() const { return m_paint.color.a; }
    void SetAlpha(float alpha) { m_paint.color.a = alpha; }
    void SetGrey(bool grey) { m_paint.grey = grey; }

    // The colour of the fill, which at a phase of 1 makes it a silhouette in that colour.
    void SetFlashColor(Color color) { m_paint.flashColor = color; }
    void SetFlashPhase(float phase) { m_paint.flash = phase; }

    const Paint& paint() const { return m_paint; }

private:
    Paint m_paint;
};

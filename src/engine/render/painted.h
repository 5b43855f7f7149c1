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

    // At 1 it is a silhouette in that colour.
    void SetFlash(float amount, Color color = {}) {
        m_paint.flash = amount;
        m_paint.flashColor = color;
    }

    const Paint& paint() const { return m_paint; }

private:
    Paint m_paint;
};

#pragma once

#include "engine/render/drawable.h"

// What images and labels share: a colour that tweens can tint and fade.
class Graphic : public Drawable {
public:
    void Bind(Binder& bind) override { BIND(m_color); }

    Color color() const { return m_color; }
    void SetColor(Color color) { m_color = color; }
    float alpha() const { return m_color.a; }
    void SetAlpha(float alpha) { m_color.a = alpha; }

private:
    Color m_color;
};

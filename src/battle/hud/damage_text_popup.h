#pragma once

#include <optional>
#include <string>

#include "battle/pool/pooled_object.h"

class CanvasGroup;
class Label;

// The number that pops over an enemy that was hit.
class DamageTextPopup : public PooledObject {
public:
    static constexpr const char* KIND = "DamageText";

    void Bind(Binder& bind) override;
    void OnEnable() override;
    void OnDisable() override;

    // `keepClear`: what the number must leave readable, such as the foe's health bar.
    void SetUp(std::string text, bool isCrit, std::optional<Rect> keepClear = std::nullopt);
    // The pop: it grows, rises and fades, then goes back to the pool. Played every time the number is shown.
    void PlayEffect();

private:
    // What the number covers, around its body.
    Rect Footprint() const;

    Ref<Label> m_text;
    Ref<Node> m_body;
    Ref<Node> m_burst;
    Ref<CanvasGroup> m_group;
    float m_yMoveDistance = 0;
    Vec2 m_size;
};

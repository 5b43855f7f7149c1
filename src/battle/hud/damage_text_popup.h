#pragma once

#include <string>

#include "battle/pool/pooled_object.h"

class CanvasGroup;
class Label;

// The number that pops over an enemy that was hit.
class DamageTextPopup : public PooledObject {
public:
    static constexpr const char* KIND = "DamageText";

    void Bind(Binder& bind) override;
    void OnEnable() override { PlayEffect(); }

    void SetUp(std::string text, bool isCrit);

private:
    void PlayEffect();

    Ref<Label> m_text;
    Ref<Node> m_body;
    Ref<Node> m_burst;
    Ref<CanvasGroup> m_group;
    float m_yMoveDistance = 0;
};

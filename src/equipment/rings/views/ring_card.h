#pragma once

#include "engine/scene/component.h"

class Image;
class Label;
class RingCell;
class ScrollView;
struct RingData;

// Everything that one kept ring gives: its bonuses, the skill it strengthens and its options.
class RingCard : public Component {
public:
    void Bind(Binder& bind) override;
    void ShowRing(const RingData& data);

private:
    void UpdateOptionDisplays(const RingData& data);

    Ref<RingCell> m_picture;
    Ref<Image> m_ringRarityIcon;
    Ref<Label> m_ringNameText;
    Ref<Label> m_atkText;
    Ref<Label> m_hpText;
    Ref<Label> m_skillNameText;
    Ref<Label> m_skillDamageText;
    Ref<ScrollView> m_optionContainer;
    Template m_optionDisplaySample;
};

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
    // The rows are the container's children, destroyed here and made again below: there is no `m_optionDisplays`
    // list.
    void ClearAllOptionDisplay();

private:
    void UpdateOptionDisplays(const RingData& data);

    // The ring's picture with its level and enhance level (`m_ringLevelText`, `m_ringEnhanceLevelText`), drawn as
    // every ring cell draws it: the green of its "MAX" (the panel's `m_green`) is the picture's own.
    Ref<RingCell> m_picture;
    Ref<Image> m_ringRarityIcon;
    Ref<Label> m_ringNameText;
    Ref<Label> m_atkText;
    Ref<Label> m_hpText;
    // A localized label that takes its own variable (no `m_skillNameStringEvent`).
    Ref<Label> m_skillNameText;
    Ref<Label> m_skillDamageText;
    Ref<ScrollView> m_optionContainer;
    Template m_optionDisplaySample;
};

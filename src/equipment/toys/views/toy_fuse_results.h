#pragma once

#include <vector>

#include "equipment/toys/toy_data.h"
#include "equipment/views/sub_panel.h"

class Grid;
class Image;
class Label;

// One fused toy: its new rarity and maximum level beside the old ones. The popup would never write lines of the
// hero's damage, so the window lays out none (`m_lastCharacterDamageText`, `m_targetCharacterDamageText`).
class ToyFuseSuccessSingle : public StackedSubPanel {
public:
    void Bind(Binder& bind) override;
    void OnEnable() override;
    void Init(const ToyData& toyData);

private:
    Ref<Image> m_targetToyFrame;
    Ref<Image> m_targetToyIcon;
    Ref<Label> m_targetToyLevel;
    Ref<Label> m_targetToyNameText;
    Ref<Label> m_targetCharacterText;
    Ref<Label> m_lastRarityText;
    Ref<Label> m_targetRarityText;
    Ref<Label> m_lastMaxLevelText;
    Ref<Label> m_targetMaxLevelText;
    Ref<Node> m_targetUnlockBuff;
};

// Several fused toys, as cells. The cells are the container's children, so no list of them is kept beside it.
class ToyFuseResultMultiple : public StackedSubPanel {
public:
    void Bind(Binder& bind) override;
    void OnEnable() override;
    void OnDisable() override;
    void Init(const std::vector<ToyHandle>& toyDatas);

private:
    void ClearAllItems();

    Ref<Grid> m_container;
    Template m_itemSample;
    float m_maxHeight = 0;
};

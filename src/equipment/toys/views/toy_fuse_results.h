#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "equipment/toys/toy_data.h"

class Grid;
class Image;
class Label;

// What the two results of a toy fuse share. The toy panel shows the node and then fills it with Init.
class ToyFuseResult : public Component {
public:
    void Bind(Binder& bind) override;
    void OnEnable() override;
    void OnDisable() override;

    void CloseOnClick();
    void OnAndroidBack() { CloseOnClick(); }

private:
    Ref<Node> m_window;
    bool m_closing = false;
};

// One fused toy: its new rarity and maximum level beside the old ones.
class ToyFuseSuccessSingle : public ToyFuseResult {
public:
    void Bind(Binder& bind) override;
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

// Several fused toys, as cells.
class ToyFuseResultMultiple : public ToyFuseResult {
public:
    void Bind(Binder& bind) override;
    void OnDisable() override;
    void Init(const std::vector<ToyHandle>& toyDatas);

private:
    void ClearAllItems();

    Ref<Grid> m_container;
    Template m_itemSample;
    float m_maxHeight = 0;
};

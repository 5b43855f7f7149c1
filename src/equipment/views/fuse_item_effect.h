#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "equipment/equippable_item.h"

class Grid;
class ScrollView;

// Reveals the items whose spare copies fused and what they became. When it closes, it passes on the levels that the
// same tap gained.
class FuseItemEffect : public Component {
public:
    void Bind(Binder& bind) override;
    void OnCreate() override;

    void CloseOnClick();

private:
    void OnShow(const std::vector<FuseItemData>& fuseDatas, const std::vector<FuseResult>& fuseResults,
                const std::vector<EnhanceResult>& enhanceResults);
    // Takes the two lists for its own, so the popup keeps no `m_fuseDatas` and `m_fuseResults`.
    Routine IShow(std::vector<FuseItemData> fuseDatas, std::vector<FuseResult> fuseResults);
    void Reserve(Grid& grid, size_t cellCount) const;
    void Reveal(Node& node) const;
    void Clear();

    Ref<Node> m_bg;
    Ref<Node> m_window;
    Ref<ScrollView> m_scroll;
    Ref<Grid> m_fused;
    Ref<Grid> m_received;
    Ref<Node> m_buttonClose;
    Template m_itemFuseData;
    Template m_itemFuseResult;
    Ref<Node> m_arrow;
    SoundName m_audio;
    float m_rowPitch = 0;
    float m_maxHeight = 0;

    std::vector<EnhanceResult> m_enhanceResults;
};

#pragma once

#include <vector>

#include "core/event_payloads.h"
#include "engine/tween/tween.h"

class Grid;
class Image;
class PackButton;
class ResourceDisplay;

// Turns up the items of a summon one by one, and offers the same packs again, by a tap or until the gems run out.
// All has been paid and collected before it opens, so it may be closed at any moment.
class SummonResult : public Component {
public:
    void Bind(Binder& bind) override;
    void OnCreate() override;

    void HideOnClick();

private:
    void OnShow(const std::vector<const EquippableItem*>& items, const SummonData& data, bool center,
                bool allowContinue);
    void PrepareGrid();
    void InitBuyButtons();
    Routine IShow();
    void ShakeGrid();
    void RevealItem(const EquippableItem& item, bool highlighted);
    void PopBuyButtons();

    void UpdateAffordability();
    void UpdateCanAuto();
    void UpdateAutoButton();
    void OnUpdateResource(ResourceType resource, double amount);

    void SmallPackOnClick();
    void BigPackOnClick();
    void AutoSummonOnClick();
    void StopAutoOnClick();
    void SetAutoSummon(bool on);
    void OnAndroidBack();
    void Hide();

    Ref<Node> m_bg;
    Ref<Grid> m_container;
    int m_columns = 5;
    float m_rowHeight = 0;
    Template m_itemSample;
    Ref<Node> m_buttonClose;
    Ref<PackButton> m_buttonSmallPack;
    Ref<PackButton> m_buttonBigPack;
    Ref<Node> m_buttonAuto;
    Ref<Image> m_buttonStopAuto;
    Ref<Node> m_buttonGroup;
    // Holds the stop button and the counter too, so the counter has no holder of its own
    // (`m_autoSummonResourceDisplay`).
    Ref<Node> m_autoDisplay;
    Ref<ResourceDisplay> m_resourceDisplay;
    // Each repeat button keeps its own pair of sprites (`m_buttonSprites`): the banners' pack buttons share its face.
    // Stop requested, running.
    std::vector<SpriteName> m_buttonStopSprites;
    SoundName m_audioStart;
    SoundName m_audioEpic;
    SoundName m_audioLegendary;
    float timeBetweenItems = 0.08f;
    float timeBetweenItemsValuable = 0.3f;

    SummonData m_summonData;
    std::vector<const EquippableItem*> m_itemList;
    std::vector<Ref<Node>> m_items;
    ResourceType m_summonResourceType = ResourceType::Gem;
    bool m_allowContinue = false;
    bool m_summoning = false;
    bool m_autoSummon = false;
    bool m_stopingAuto = false;
    bool m_canAuto = false;
    RoutineHandle m_showRoutine;
    Tween m_shakeTweener;
};

#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "heroes/evolution/evolution_config.h"

class Image;

// One cell of the evolution tree on screen. It opens for purchase once a neighbour is bought; the hero's is always
// open.
class EvolutionNodeUI : public Component {
public:
    void Bind(Binder& bind) override;
    // Every cell of the tree has been given its data and its neighbours by now.
    void OnStart() override;

    void Init(const EvolutionCell& cell);
    void AddNearNode(EvolutionNodeUI& neighbour) { m_nearNodes.emplace_back(neighbour); }
    // After the purchase has been recorded.
    void UnlockNode();

    const std::string& nodeName() const { return m_nodeName; }
    bool IsTypeScoped() const { return m_nodeName.find("Fragment") != std::string::npos; }
    // The kind (`EvolutionType`): a member of the enum's own name would hide the enum inside the class.
    EvolutionType type() const { return m_evolutionType; }
    const EvolutionNodeCost& Cost() const { return m_cost; }
    bool IsCompleted() const { return m_isCompleted; }
    // The hero's cell is the tree's one Awaken node, so no flag of its own marks it (`m_isHero`).
    bool IsHero() const { return m_evolutionType == EvolutionType::Awaken; }
    bool CanUnlock() const { return m_canUnlock; }
    bool CheckCost() const;
    const SpriteName& CurrentFrame() const;
    const SpriteName& CurrentIcon() const;

private:
    void UpdateCost();
    void UpdateNodeState();
    void UpdateMaterial();
    void UpdateIcon();
    void UpdateNearNodes();
    void UpdateFirstNodeTarget();
    void UpdateCanUnlock(bool value);
    void UpdateNoti();
    void OnSelectNode(EvolutionNodeUI* selected) { m_borderSelected->SetActive(selected == this); }
    // Another purchase may have used up what this cell's price needs.
    void OnNodeCompleted(const std::string& nodeName, EvolutionType type);
    // Pulses and passes the pulse on, once for each purchase.
    void PlayAnim(const std::string& name);
    void SelectOnClick();

    std::string m_nodeName;
    Ref<Image> m_icon;
    // The hero's cell has neither the type icon nor the badge.
    Ref<Image> m_iconFragment;
    Ref<Node> m_borderSelected;
    Ref<Image> m_frame;
    Ref<Node> m_noti;
    // Only the hero's cell has the glow.
    Ref<Node> m_lightEffect;
    // Locked or bought, then for sale.
    std::vector<SpriteName> m_frameSprites;
    EvolutionType m_evolutionType = EvolutionType::Awaken;
    std::vector<Ref<EvolutionNodeUI>> m_nearNodes;
    EvolutionNodeCost m_cost;
    bool m_isCompleted = false;
    bool m_canUnlock = false;
    // Every purchase whose pulse has passed. With only the last (`m_animName`), two pulses could chase each other for
    // ever.
    std::vector<std::string> m_animNames;
};

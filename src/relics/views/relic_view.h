#pragma once

#include <string>

#include "engine/scene/component.h"
#include "relics/relics/relic_config.h"

class Button;
class Image;
class Label;

// The relic tab of the hero popup: forks, the relics found, their owned bonus and the button that finds the next.
class RelicView : public Component {
public:
    void Bind(Binder& bind) override;
    void OnCreate() override;
    void OnEnable() override;

private:
    void UpdateFork();
    void UpdateFindRelic(const std::string& relicId);
    void FindRelicOnclick();
    void CollectionOnclick();

    Ref<Button> m_buttonFindRelic;
    Ref<Label> m_textDiscoveredRelic;
    Ref<Label> m_textRelic;
    Ref<Label> m_textOwnedATK;
    Ref<Label> m_textOwnedHP;
    Ref<Label> m_textAmountFindRelic;
    bool m_fullRelic = false;
};

// One slot of the relic tab, for one group: locked until a relic of the group is found, then the worn relic.
class RelicGroupSlot : public Component {
public:
    void Bind(Binder& bind) override;
    void OnCreate() override;

private:
    void FullRefresh();
    void Display();
    void DetailGroupOnlick();

    RelicGroupType m_relicGroupType{};
    Ref<Node> m_maskObject;
    Ref<Node> m_lockObject;
    Ref<Node> m_iconObject;
    Ref<Node> m_upgradeObject;
    Ref<Image> m_iconRelicItem;
    Ref<Image> m_iconStar;
    Ref<Label> m_textStar;
    Ref<Label> m_textLevel;

    const RelicGroup* m_config = nullptr;
    std::string m_selectRelicId;
    bool m_unlock = false;
    bool m_upgrade = false;
};

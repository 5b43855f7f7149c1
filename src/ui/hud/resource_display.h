#pragma once

#include "core/types.h"
#include "ui/hud/counting_text.h"

class Image;

// The counter of one resource. It moves only for changes that ask for it, and for gems.
class ResourceDisplay : public Component {
public:
    void Bind(Binder& bind) override;
    void OnStart() override;

    // At once; a counter without an icon keeps its resource.
    void ChangeResource(ResourceType targetResource);

private:
    double Owned() const;
    void ShowResource();
    void OnUpdateResource(ResourceType resourcesType);
    void OnUpdateTotalGem();

    ResourceType m_resourceType = ResourceType::Gem;
    Ref<Image> m_icon;
    float m_delayTweenTime = 0;
    int m_minChar = 0;
    CountingText m_amount;
};

#pragma once

#include "core/types.h"
#include "engine/tween/tween.h"

class Image;
class Label;

// The counter of one resource. It moves only for changes that ask for it, and for gems.
class ResourceDisplay : public Component {
public:
    void Bind(Binder& bind) override;
    void OnStart() override;

    // At once. Its icon is a required field, so a layout without one is refused and there is no iconless counter
    // that would have to keep its resource.
    void ChangeResource(ResourceType targetResource);

private:
    double Owned() const;
    void ShowIcon();
    void OnUpdateResource(ResourceType resourcesType);
    // The gems added are not read: the counter runs to the balance.
    void OnUpdateTotalGem(double value);

    ResourceType m_resourceType = ResourceType::Gem;
    Ref<Label> m_text;
    Ref<Image> m_icon;
    float m_delayTweenTime = 0;
    int m_minChar = 0;
    double m_value = 0;
    Tween m_tweener;
};

#include <algorithm>
#include <vector>

#include "engine/ui/widgets.h"

// A row or column of feature buttons that closes up around the hidden ones. Each child stays active, to go on
// listening for its unlock, and shows or hides its own first child, the button.
class ContainerFeatureUI : public Component {
public:
    void OnStart() override {
        for (const auto& child : node().children()) {
            LayoutItem* item = child->Get<LayoutItem>();
            m_features.push_back(
                {item ? item : &child->Add<LayoutItem>(), child->childCount() > 0 ? &child->child(0) : nullptr});
        }
        Repaint();
    }

    void OnUpdate() override {
        if (std::ranges::any_of(m_features, [](const Feature& f) { return f.shown() != f.visible; })) Repaint();
    }

private:
    struct Feature {
        Ref<LayoutItem> layoutElement;
        Ref<Node> button;
        bool visible = false;

        bool shown() const { return button && button->active(); }
    };

    void Repaint() {
        for (Feature& feature : m_features) {
            feature.visible = feature.shown();
            if (feature.layoutElement) feature.layoutElement->SetIgnoreLayout(!feature.visible);
        }
        UiLayout::Flush();
    }

    std::vector<Feature> m_features;
};

REGISTER_COMPONENT(ContainerFeatureUI);

#include <vector>

#include "engine/ui/widgets.h"

// A row or column of feature buttons that closes up around the hidden ones. Each child stays active, to go on
// listening for its unlock, and shows or hides its own first child, the button.
class ContainerFeatureUI : public Component {
public:
    void OnStart() override {
        for (const auto& child : node().children()) {
            // The buttons' own layouts carry no layout element, so each child is given one here; without it a
            // hidden button would go on holding its gap in the row.
            LayoutItem* item = child->Get<LayoutItem>();
            layoutElements.emplace_back(item ? item : &child->Add<LayoutItem>());
            featureChilds.emplace_back(child->childCount() > 0 ? &child->child(0) : nullptr);
            visible.push_back(Shown(featureChilds.size() - 1));
        }
        for (size_t i = 0; i < featureChilds.size(); ++i) {
            if (layoutElements[i]) layoutElements[i]->SetIgnoreLayout(!visible[i]);
        }
        UiLayout::Flush();
    }

    void OnUpdate() override {
        for (size_t i = 0; i < featureChilds.size(); ++i) {
            if (Shown(i) != visible[i]) return Repaint();
        }
    }

private:
    bool Shown(size_t index) const { return featureChilds[index] && featureChilds[index]->active(); }

    // No `currentRectContainer` to rebuild: the flush arranges every group that changed, this one with them.
    void Repaint() {
        for (size_t i = 0; i < featureChilds.size(); ++i) {
            const bool shown = Shown(i);
            if (layoutElements[i]) layoutElements[i]->SetIgnoreLayout(!shown);
            visible[i] = shown;
        }
        UiLayout::Flush();
    }

    std::vector<Ref<LayoutItem>> layoutElements;
    std::vector<Ref<Node>> featureChilds;
    std::vector<bool> visible;
};

REGISTER_COMPONENT(ContainerFeatureUI);

#include <algorithm>

#include "castle/treasures/treasure_controller.h"
#include "castle/treasures/treasure_model.h"
#include "engine/ui/widgets.h"

// The treasures worn in each group, on the castle's treasure entry, and a mark while one of them can be upgraded.
class TreasureCastleUI : public Component {
public:
    void Bind(Binder& bind) override { BIND(m_upgradeObject, m_treasures); }

    void OnCreate() override {
        m_groupConfig = &TreasureModel::config->treasureGroups;
        UpdateGroup();
        Listen(TreasureController::onEquipTreasureEvent, &TreasureCastleUI::OnEquipTreasure);
        Listen(TreasureController::onUpgradeTreasureEvent, &TreasureCastleUI::OnUpdateTreasure);
        Listen(TreasureController::onBuyTreasureEvent, &TreasureCastleUI::OnUpdateTreasure);
    }

private:
    void OnEquipTreasure(const std::string& /*groupId*/, const std::string& /*treasureId*/) { UpdateGroup(); }
    // An upgrade or a purchase.
    void OnUpdateTreasure(const std::string& /*treasureId*/) { UpdateGroup(); }

    void UpdateGroup() {
        const std::vector<TreasureGroup>& groups = *m_groupConfig;
        // The row's cells are walked, not the groups: a catalogue with fewer groups than cells would otherwise leave
        // a spare cell showing a stale icon, and one with more would read past the row.
        for (size_t i = 0; i < m_treasures.size(); ++i) {
            const std::string worn = i < groups.size() ? TreasureModel::GetOutfit(groups[i].treasureGroupId) : "";
            m_treasures[i]->SetActive(!worn.empty());
            if (worn.empty()) continue;
            Image& icon = *m_treasures[i]->Find("icon")->Get<Image>();
            // What is worn is a treasure of the catalogue, or nothing.
            icon.SetSprite(TreasureModel::config->GetTreasureData(worn)->icon);
            icon.SetNativeSize();
        }
        const bool upgradable = std::ranges::any_of(groups, [](const TreasureGroup& group) {
            return std::ranges::any_of(group.treasureGroups, [](const std::string& id) {
                return TreasureModel::IsCollection(id) && TreasureModel::IsUpgradeTreasure(id);
            });
        });
        m_upgradeObject->SetActive(upgradable);
    }

    Ref<Node> m_upgradeObject;
    std::vector<Ref<Node>> m_treasures;
    const std::vector<TreasureGroup>* m_groupConfig = nullptr;
};

REGISTER_COMPONENT(TreasureCastleUI);

#include "core/config_loader.h"
#include "core/game_utils.h"
#include "core/save/value_text.h"
#include "engine/ui/widgets.h"
#include "equipment/main_stats/main_stats.h"
#include "heroes/traits/trait_model.h"

// A rarity's badge and a line of text.
class TraitStatsDisplay : public Component {
public:
    void Bind(Binder& bind) override { BIND(m_rarityIcon, m_text); }

    void Init(const SpriteName& rarityIcon, const std::string& text) {
        m_rarityIcon->SetSprite(rarityIcon);
        m_rarityIcon->SetNativeSize();
        m_text->SetText(text);
    }

private:
    Ref<Image> m_rarityIcon;
    Ref<Label> m_text;
};

// Lists the chance of each rarity and every trait's bonus at each. It grows by one row a frame.
class PanelTraitInfor : public Component {
public:
    void Bind(Binder& bind) override { BIND(m_titleSample, m_itemSample, m_container); }
    // The section titles, the chances' first and then one for each trait type in its order, are made from one sample
    // when the panel is first shown, one more than there are types, and kept from then on (`m_titleObjects`).
    void OnCreate() override {
        for (size_t title = 0; title <= ValuesOf<TraitType>().size(); ++title) {
            m_titleObjects.emplace_back(m_titleSample.Instantiate<Label>(*m_container));
        }
    }
    void OnEnable() override { StartRoutine(IFill()); }

private:
    Routine IFill() {
        const TraitConfig& config = *TraitModel::config;
        for (const std::shared_ptr<Node>& child : std::vector(m_container->children())) {
            if (!IsTitle(*child)) child->Destroy();
        }
        for (const Ref<Label>& title : m_titleObjects) title->SetActive(false);
        co_await NextFrame();

        co_await IShowTitle(0, GameUtils::GetLocalizedStringByKey("CONST_TRAIT_ACQUISITION_TITLE"));
        // Loading refuses a table without one rate for each rarity, so none is read past its end.
        for (TraitRariy value : ValuesOf<TraitRariy>()) {
            const int rarity = static_cast<int>(value);
            co_await IAddRow(rarity, ToValueText(config.rarityAppearRates[rarity]) + "%");
        }

        for (TraitType type : ValuesOf<TraitType>()) {
            const TraitConfigByStats* record = config.GetTraitConfigByType(type);
            // The table is checked for nine records, not for one of each type: a type left out would have its stat
            // read through a missing record and bring the panel down, so it gets no title and no rows.
            if (!record) continue;
            co_await IShowTitle(static_cast<int>(type) + 1,
                                ConfigLoader::instance().mainStatsConfig->GetStatsName(record->playerStats));
            for (int rarity = static_cast<int>(record->values.size()) - 1; rarity >= 0; --rarity) {
                co_await IAddRow(rarity, record->GetDescription(rarity));
            }
        }
    }

    bool IsTitle(const Node& child) const {
        return std::ranges::any_of(m_titleObjects,
                                   [&child](const Ref<Label>& title) { return &title->node() == &child; });
    }

    // The title stands at the end of the list a frame before it is worded.
    Routine IShowTitle(int index, std::string title) {
        Label& label = *m_titleObjects.at(index);
        label.SetActive(true);
        label.node().SetAsLastSibling();
        co_await NextFrame();
        label.SetText("<sprite name=\"decor_trait_left\">" + title + "<sprite name=\"decor_trait_right\">");
    }

    Routine IAddRow(int rarity, std::string text) {
        m_itemSample.Instantiate<TraitStatsDisplay>(*m_container).Init(TraitModel::config->GetRarityIcon(rarity), text);
        co_await NextFrame();
    }

    Template m_titleSample;
    std::vector<Ref<Label>> m_titleObjects;
    Template m_itemSample;
    Ref<Node> m_container;
};

REGISTER_COMPONENT(TraitStatsDisplay);
REGISTER_COMPONENT(PanelTraitInfor);

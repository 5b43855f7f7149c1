#include <fmt/format.h>

#include "engine/ui/widgets.h"
#include "heroes/traits/trait_controller.h"
#include "heroes/traits/trait_model.h"

// The badge of one set on the trait tab: its icon, in colour once the set has a level, and that level.
class SynergyDisplay : public Component {
public:
    void Bind(Binder& bind) override {
        BIND(m_traitSet, m_icon, m_levelText, m_noneLevelColor, m_levelColor, m_maxLevelColor);
    }

    void OnCreate() override {
        const TraitSetConfig& set = *TraitModel::config->GetTraitSetConfig(m_traitSet);
        m_maxLevel = static_cast<int>(set.values.size()) - 1;
        m_icon->SetSprite(set.setIcon);
        m_icon->SetNativeSize();
    }

    void OnEnable() override {
        RefreshUI();
        ListenWhileEnabled(TraitController::updateTraitSetLevelEvent, &SynergyDisplay::RefreshUI);
    }

private:
    // The set's bonus moved with the slot change that moved its level (TraitController::PlaceTrait), so the badge
    // keeps no level of its own booked (`m_lastLevel`) and only shows; the level and the set's record are read where
    // they are used (`m_level`, `m_config`).
    void RefreshUI() {
        const int level = TraitModel::traitSetLevels().at(m_traitSet);
        m_levelText->SetText(fmt::format("LV {}", int64_t{level} + 1));
        m_levelText->SetColor(level < 0 ? m_noneLevelColor : level < m_maxLevel ? m_levelColor : m_maxLevelColor);
        m_icon->SetColor(level < 0 ? m_noneLevelColor : Color{});
    }

    TraitSet m_traitSet = TraitSet::Water;
    Ref<Image> m_icon;
    Ref<Label> m_levelText;
    Color m_noneLevelColor;
    Color m_levelColor;
    Color m_maxLevelColor;

    int m_maxLevel = 0;
};

// One set in the panel of sets: what each of its levels needs and gives, the present one marked. The panel itself
// has no behaviour, so it carries no component (`PanelSynergyInfor`).
class SynergyInforItem : public Component {
public:
    void Bind(Binder& bind) override {
        BIND(m_traitSet, m_frame, m_nameText, m_levelText, m_valueTexts, m_levelColor, m_currentLevelColor);
    }

    // The set's record is read where it is used rather than kept (`m_config`).
    void OnCreate() override {
        const TraitSetConfig& set = config();
        m_nameText->SetText(set.setName);
        m_frame->SetSprite(set.frameSprite);
        m_frame->SetNativeSize();
        for (int row = 0; row < std::ssize(m_valueTexts); ++row) {
            const bool shown = row < std::ssize(set.values);
            m_valueTexts[row]->SetActive(shown);
            if (shown) WriteValue(row);
        }
    }

    void OnEnable() override {
        const int level = TraitModel::traitSetLevels().at(m_traitSet);
        m_frame->SetAlpha(level < 0 ? 0.5f : 1);
        m_levelText->SetText(fmt::format("Lv {}", int64_t{level} + 1));
        for (int row = 0; row < std::ssize(m_valueTexts) && row < std::ssize(config().values); ++row) {
            WriteValue(row);
            m_valueTexts[row]->SetColor(row == level ? m_currentLevelColor : m_levelColor);
        }
    }

private:
    const TraitSetConfig& config() const { return *TraitModel::config->GetTraitSetConfig(m_traitSet); }
    void WriteValue(int row) {
        const TraitSetConfig& set = config();
        m_valueTexts[row]->SetText(fmt::format("({}) {}", set.conditions[row], set.GetDescription(row)));
    }

    TraitSet m_traitSet = TraitSet::Water;
    Ref<Image> m_frame;
    Ref<Label> m_nameText;
    Ref<Label> m_levelText;
    std::vector<Ref<Label>> m_valueTexts;
    Color m_levelColor;
    Color m_currentLevelColor;
};

REGISTER_COMPONENT(SynergyDisplay);
REGISTER_COMPONENT(SynergyInforItem);

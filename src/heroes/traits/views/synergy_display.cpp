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

    // The set's record is read here rather than kept (`m_config`). The name, the frame and the value texts are written
    // with the rest each time the row is enabled, the first time as the panel is made.
    void OnEnable() override {
        const TraitSetConfig& set = *TraitModel::config->GetTraitSetConfig(m_traitSet);
        const int level = TraitModel::traitSetLevels().at(m_traitSet);
        m_nameText->SetText(set.setName);
        m_frame->SetSprite(set.frameSprite);
        m_frame->SetNativeSize();
        m_frame->SetAlpha(level < 0 ? 0.5f : 1);
        m_levelText->SetText(fmt::format("Lv {}", int64_t{level} + 1));

        for (int row = 0; row < std::ssize(m_valueTexts); ++row) {
            Label& text = *m_valueTexts[row];
            text.SetActive(row < std::ssize(set.values));
            if (!text.node().active()) continue;
            text.SetText(fmt::format("({}) {}", set.conditions[row], set.GetDescription(row)));
            text.SetColor(row == level ? m_currentLevelColor : m_levelColor);
        }
    }

private:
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

#include "castle/astrology/astrology_model.h"
#include "companions/companion_config.h"
#include "companions/companion_model.h"
#include "core/game_utils.h"
#include "core/main_model.h"
#include "engine/ui/widgets.h"
#include "equipment/line_up/views/line_up_detail.h"
#include "equipment/views/item_look.h"
#include "ui/descriptions/item_info_panel.h"

namespace {

// A type chip is as wide as its name and this much more.
constexpr float CHIP_MARGIN = 40;

int LevelOf(const Companion& companion) {
    return companion.GetStatsByLevel(companion.level()).level;
}

// The lines that both panels show: a companion's attack, its speed and a chip for each of its types. Their texts and
// the chips' container and template (`m_detailATKText`, `m_detailASPDText`, `m_containerType`, `m_sampleType`) are
// kept here for both, not in the detail panel and the info panel each.
class CompanionFacts : public Component {
public:
    void Bind(Binder& bind) override {
        bind.Field("attack-text", m_detailATKText);
        bind.Field("speed-text", m_detailASPDText);
        BIND(m_containerType, m_sampleType);
    }

    void ShowStats(const Companion& companion) {
        m_detailATKText->SetText(GameUtils::DoubleToString(companion.GetAttackValue()));
        const double speed = companion.attackSpeed * MainModel::totalStats[PlayerStats::CompanionASPD];
        // Through LINE_UP_SPEED, "{value:0.##}" in every language: the string table is where the game rounds a
        // number to two places at most, always with the invariant point.
        m_detailASPDText->SetVariable("value", speed);
    }

    void ShowTypes(const Companion& companion) {
        m_containerType->DestroyChildren();
        for (const std::string& tag : CompanionModel::GetCompanionTypes(companion.itemID)) {
            const CompanionTypeConfig* type = CompanionModel::GetCompanionType(tag);
            // Every catalogue tag has its record; a saved star tag that names none (a damaged save) has no name to
            // read, where reading it would crash: it gets no chip.
            if (!type) continue;
            Node& chip = m_sampleType.Instantiate(*m_containerType);
            // The chip is a tag, whose one text is its child "label" (named so by every tag) rather than "text".
            Label& text = *chip.GetInChildren<Label>();
            const bool star = tag == AstrologyModel::GetAstrologyCompanionTag(companion.itemID);
            text.SetText((star ? "<sprite name=\"item_astrology_bonus\">" : "") + type->GetName());
            // The chip's row, with its 20 on each side, keeps to the same width as it arranges.
            chip.SetSize({GameUtils::UpdatePreferredWidth(text) + CHIP_MARGIN, chip.size().y});
        }
    }

private:
    Ref<Label> m_detailATKText;
    Ref<Label> m_detailASPDText;
    Ref<Node> m_containerType;
    Template m_sampleType;
};
REGISTER_COMPONENT(CompanionFacts);

// The detail panel of the companion screen.
class CompanionEquipmentDetail : public LineUpDetail {
public:
    void Bind(Binder& bind) override {
        LineUpDetail::Bind(bind);
        BIND(m_facts);
        BIND_ACTIONS(EquipCompanionOnClick, RemoveCompanionOnClick);
    }

private:
    void EquipCompanionOnClick() { Equip(); }
    void RemoveCompanionOnClick() { Remove(); }
    void ShowFacts(const EquippableItem& item) override { m_facts->ShowStats(static_cast<const Companion&>(item)); }
    void ShowTail(const EquippableItem& item) override { m_facts->ShowTypes(static_cast<const Companion&>(item)); }
    int ShownLevel(const EquippableItem& item) const override { return LevelOf(static_cast<const Companion&>(item)); }

    Ref<CompanionFacts> m_facts;
};
REGISTER_COMPONENT(CompanionEquipmentDetail);

// Describes a companion that is offered as a reward.
class PanelCompanionInfo : public DetailInfoPanel {
public:
    void Bind(Binder& bind) override {
        DetailInfoPanel::Bind(bind);
        BIND(m_companionLevelProcess, m_facts, m_detailOwnedEffectText);
    }

    void InitItem(const std::string& itemID) override {
        const Companion* companion = CompanionModel::GetCompanion(itemID);
        // An id the catalogue does not hold has no companion to draw: reading it would crash. The panel stays shut.
        if (!companion) return;

        UpdateUI(*companion);
        Open();
    }

private:
    // Handed the companion alone: the drawing it shares with the detail panel reads the level row and the copies
    // held itself, so no enhance tuple or collected flag is worked out beforehand to hand over.
    void UpdateUI(const Companion& companion) {
        ShowHead(companion, LevelOf(companion));
        ShowCopies(companion, "MAX", *m_companionLevelProcess);
        m_facts->ShowStats(companion);
        m_detailOwnedEffectText->SetText(ItemLook::ColouredEffect(PlayerStats::ATK, companion.GetOwnedEffect()));
        m_facts->ShowTypes(companion);
    }

    // After the head's fields, which the base declares: the bar, which the panel lists beside the frame, and the
    // facts, whose chips it lists after the owned effect.
    Ref<Image> m_companionLevelProcess;
    Ref<CompanionFacts> m_facts;
    Ref<Label> m_detailOwnedEffectText;
};
REGISTER_COMPONENT(PanelCompanionInfo);

}  // namespace

#include "equipment/views/enhance_result_popup.h"

#include <fmt/format.h>

#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/scene/ui_stack_manager.h"
#include "engine/tween/tween.h"
#include "engine/ui/widgets.h"
#include "equipment/gear_kind.h"
#include "equipment/line_up/line_up.h"
#include "equipment/owned_totals.h"
#include "equipment/views/item_look.h"
#include "equipment/views/result_grid.h"
#include "services/sound_manager.h"

namespace {

using Items = std::vector<const EquippableItem*>;

constexpr EnhanceResultPopup::Pace BRISK{.afterCells = 0.3f, .betweenLines = 0.2f};
constexpr EnhanceResultPopup::Pace SLOW{.afterCells = 0.5f, .betweenLines = 0.3f};
constexpr float ROW_PITCH = 122;
constexpr float MARGINS = 36;
constexpr int ROWS_IN_VIEW = 5;

template <GearType Type>
Items AllGear() {
    return GearKind::Of(Type)->items();
}

Items AllSkills() {
    return LineUp::Skills().items();
}

Items AllCompanions() {
    return LineUp::Companions().items();
}

struct EnhancedEffect : EnhanceResultPopup {
    EnhancedEffect() : EnhanceResultPopup({AllGear<GearType::Weapon>, PlayerStats::ATK, BRISK, true}) {}
};

struct ArmorEnhancedEffect : EnhanceResultPopup {
    ArmorEnhancedEffect() : EnhanceResultPopup({AllGear<GearType::Armor>, PlayerStats::HP, BRISK, true}) {}
};

struct EarringEnhanceEffect : EnhanceResultPopup {
    EarringEnhanceEffect() : EnhanceResultPopup({AllGear<GearType::Earring>, PlayerStats::ATK, SLOW, true}) {}
};

struct SkillEnhanceEffect : EnhanceResultPopup {
    SkillEnhanceEffect() : EnhanceResultPopup({AllSkills, PlayerStats::ATK, SLOW, false}) {}
};

struct TalismanEnhanceEffect : EnhanceResultPopup {
    TalismanEnhanceEffect() : EnhanceResultPopup({AllGear<GearType::Talisman>, std::nullopt, SLOW, false}) {}
};

struct CompanionEnhanceEffect : EnhanceResultPopup {
    CompanionEnhanceEffect() : EnhanceResultPopup({AllCompanions, PlayerStats::ATK, SLOW, true, true}) {}
};

}  // namespace

REGISTER_COMPONENT(EnhancedEffect);
REGISTER_COMPONENT(ArmorEnhancedEffect);
REGISTER_COMPONENT(EarringEnhanceEffect);
REGISTER_COMPONENT(SkillEnhanceEffect);
REGISTER_COMPONENT(TalismanEnhanceEffect);
REGISTER_COMPONENT(CompanionEnhanceEffect);

void EnhanceResultPopup::Bind(Binder& bind) {
    BIND(m_bg, m_window, m_cells, m_scroll, m_itemContainer, m_buttonClose, m_itemSample);
    BIND(m_lastValueText, m_currentValueText, m_arrow, m_effect, m_smallEffect, m_audioItem);
    BIND_ACTIONS(Hide, OnAndroidBack);
}

void EnhanceResultPopup::OnCreate() {
    Listen(GameController::showEnhanceResultEvent, &EnhanceResultPopup::OnShow);
}

void EnhanceResultPopup::OnShow(const std::vector<EnhanceResult>& results) {
    // A popup in a closed screen ignores the event: it would open over whatever screen is showing, and an empty list
    // has no first item to read.
    if (results.empty() || !node().activeInScene()) return;
    // The first item decides for the whole list, so that only one of the six opens and shows its own kind's totals.
    if (std::ranges::count(m_variant.catalogue(), results.front().item) == 0) return;

    // The container starts again from its top row, with no reveal of a showing still open going on: the rows that the
    // last showing climbed would hold the new cells above the view, and the old reveal would lay its cells among them.
    Clear();
    // A showing over one already revealed would keep the close button up through its own reveal.
    m_buttonClose->Hide();
    UIStackManager::AddPopup(this);
    m_bg->Show();
    m_window->Show();
    // The body grows in from 0.85 in 180 ms, as the art direction has every popup do. Its own steps, not the shared
    // opening's: no close of this popup shrinks it or switches its taps off, so there is nothing of one to undo.
    m_window->SetScale(0.85f);
    Tween::Scale(*m_window, 1, 0.18f).Ease(Ease::OutBack);

    const int rows = ResultGrid::Prepare(*m_itemContainer, results.size());
    // At most five rows tall: a long enhance would stretch the view past the popup's frame; the rest scroll.
    const float height = ROW_PITCH * static_cast<float>(std::min(rows, ROWS_IN_VIEW)) + MARGINS;
    Node& view = m_scroll->node();
    view.SetSize({view.size().x, height});
    m_cells->SetSize(view.size() * view.scale());

    CalculateChange(results);
    StartRoutine(IShow(results));
}

void EnhanceResultPopup::CalculateChange(const std::vector<EnhanceResult>& results) {
    // The kind's owned totals are summed where the panels' total lines sum theirs, in this popup's own order (the
    // enhanced items at their old levels, then every collected item), so that a total line and the after line agree.
    std::string before, after;
    for (const OwnedTotal& total : SumOwnedEffects(m_variant.catalogue(), m_variant.stat, results)) {
        if (!m_variant.stat && total.before == total.after) continue;
        const char* separator = before.empty() ? "" : "\n";
        before += separator + ItemLook::Effect(total.stat, total.before);
        after += separator + ItemLook::Percent(total.after);
    }
    m_lastValueText->SetText(before);
    m_currentValueText->SetText(after);
}

Routine EnhanceResultPopup::IShow(std::vector<EnhanceResult> results) {
    for (Node* hidden : {m_arrow.get(), &m_lastValueText->node(), &m_currentValueText->node()}) {
        // A line that the last showing was still growing when it closed would go on growing from 0.
        Tween::Kill(hidden);
        hidden->SetScale(0);
    }

    // The 0-based number of cells placed so far.
    int index = 0;
    for (const EnhanceResult& result : results) {
        SoundManager::PlaySound(m_audioItem);
        AddCell(result);
        // Each further row of five completed, from the fifth row on (indices 24, 29, 34 and so on).
        if (m_variant.scrolls && index >= 24 && (index + 1) % 5 == 0) ScrollOneRow();
        ++index;
        co_await Seconds(0.1);
    }
    co_await Seconds(m_variant.pace.afterCells);

    Tween::Scale(m_lastValueText, 1, 0.3f).Ease(Ease::OutBack);
    co_await Seconds(m_variant.pace.betweenLines);
    m_arrow->SetScale(1);
    Tween::PunchScale(m_arrow, Vec2{0.1f}, 0.25f, 1, 1);
    co_await Seconds(m_variant.pace.betweenLines);
    Tween::Scale(m_currentValueText, 1, 0.3f).Ease(Ease::OutBack);
    co_await Seconds(m_variant.pace.betweenLines);
    m_buttonClose->Show();
    m_buttonClose->SetScale(0);
    Tween::Scale(*m_buttonClose, 1, 0.3f).Ease(Ease::OutBack);
}

void EnhanceResultPopup::AddCell(const EnhanceResult& result) {
    Node& cell = ResultGrid::Add(*m_itemContainer, m_itemSample, *result.item);
    cell.Find("icon")->Get<Image>()->SetNativeSize();
    Label& line = *cell.Find("level-text")->Get<Label>();
    if (m_variant.levelPair) {
        // Every kind's cell is the one sample, which holds both looks: a companion's cell is its two numbers alone,
        // so the line is switched off and the numbers on.
        line.Hide();
        for (const auto& [name, level] :
             {std::pair{"last-level", result.lastLevel}, {"current-level", result.item->level()}}) {
            Label& number = *cell.Find(name)->Get<Label>();
            number.Show();
            number.SetText(std::to_string(level + 1));
        }
    } else {
        line.SetText(fmt::format("{} <sprite name=\"arrow_horizontal\"> <color=#86FF00>{}", result.lastLevel + 1,
                                 result.item->level() + 1));
    }

    // The tweens end with their targets, so the cell outlives both callbacks.
    cell.SetScale(0);
    Tween::Scale(cell, 1, 0.2f).Ease(Ease::OutBack).OnComplete(this, [this, &cell] {
        Node& spark = m_smallEffect.Instantiate(cell);
        spark.SetAnchoredPosition({-45, -115});
        Tween::AnchorPosX(spark, 45, 0.2f).OnComplete(this, [this, &cell] {
            m_effect.Instantiate(cell).SetLocalPosition({0, 0});
        });
    });
}

void EnhanceResultPopup::ScrollOneRow() {
    Node& container = m_itemContainer->node();
    Tween::LocalMoveY(container, container.localPosition().y + ROW_PITCH, 0.4f)
        .Ease(Ease::Linear)
        .OnComplete(this, [this] { m_scroll->SetVerticalPosition(0); });
}

void EnhanceResultPopup::Hide() {
    // A popup already hidden has nothing to close: it would play the closing sound for nothing.
    if (!m_bg->active()) return;
    SoundManager::PlaySound(GameConstant::AUDIO_UI_CLOSE);
    StopAllRoutines();
    m_itemContainer->node().DestroyChildren();
    m_bg->Hide();
    m_buttonClose->Hide();
    m_window->Hide();
    UIStackManager::RemovePopup(this);
}

void EnhanceResultPopup::Clear() {
    StopAllRoutines();
    Node& container = m_itemContainer->node();
    Tween::Kill(container);
    container.DestroyChildren();
    container.SetAnchoredPosition({0, 0});
}

#include <algorithm>

#include "core/game_controller.h"
#include "core/main_model.h"
#include "core/scene/game_extension.h"
#include "engine/time/time.h"
#include "engine/ui/widgets.h"
#include "equipment/main_stats/views/main_upgrade_item.h"

namespace {

constexpr double HAND_SECONDS = 2;

struct StatRow {
    PlayerStats stats = PlayerStats::ATK;
    SpriteName tile;

    void Bind(Binder& bind) { BIND(stats, tile); }
};

// The list of stats that coins upgrade. For quests and the tutorial it scrolls to a row and points at it.
class MainUpgradeManager : public Component {
public:
    void Bind(Binder& bind) override { BIND(m_item, m_rows, m_container, m_scrollRect, m_panel, m_handTutorial); }
    void OnStart() override { StartRoutine(Build()); }

private:
    // How fast a snap scrolls the list, in UI units per second.
    static constexpr float M_SPEED_SCROLL_STATS = 1000;

    Routine Build();
    // The position is the scroll view's; the rows are measured against the viewport instead.
    void OnSnapScrollItem(int elementIndex, bool showHandTutorial);
    void OnChangeValue(Vec2 position);
    // The hand routine (`IShowHand`) in two: the first places the hand, the second takes it away after its time.
    void ShowHand(Node& button);
    Routine KeepHand();
    void OnOpenPopup(PopupType type);
    void OnClosePopup(PopupType type);

    Template m_item;
    // The ten stats of the list in stat order (ATK to TripleShot, AdvanceAttack, NormalEnemyDamage), as the layout
    // lists them, each with the colour of its icon's tile.
    std::vector<StatRow> m_rows;
    Ref<Node> m_container;
    // Its viewport is asked of it when needed (no `m_viewPort`).
    Ref<ScrollView> m_scrollRect;
    Ref<Node> m_panel;
    Ref<Node> m_handTutorial;

    // The upgrade buttons in the order of the stats, and whether each is wholly in view.
    std::vector<Ref<Node>> m_elements;
    std::vector<bool> m_hasElements;
    Tween m_snap;
    RoutineHandle m_handRoutine;
};
REGISTER_COMPONENT(MainUpgradeManager);

Routine MainUpgradeManager::Build() {
    MainModel::canSaveCoinAndStatsLevel = true;

    // The rows (`m_items`) are needed only to send those at their top level to the end, so the list keeps none.
    std::vector<Ref<MainUpgradeItem>> items;
    for (const StatRow& row : m_rows) {
        MainUpgradeItem& item = m_item.Instantiate<MainUpgradeItem>(*m_container);
        // A copy of the row's layout is made active already: the activation changes nothing but for a row kept hidden.
        item.node().SetActive(true);
        // Named after its stat, so that a play can find the row and tap it; the list itself reads no name.
        item.node().SetName(std::string(NameOf(row.stats)));
        item.Init(row.stats, row.tile);
        m_elements.emplace_back(item.buttonEnhance());
        m_hasElements.push_back(false);
        items.emplace_back(item);
    }
    for (MainUpgradeItem* item : items) {
        if (item->isMax()) item->node().SetAsLastSibling();
    }

    GameController::UpdateReferenceTutorial(static_cast<int>(TutorialUIType::Enhance), m_elements);
    GameController::UpdateStateEnhanceTutorial(m_hasElements);
    Listen(GameController::onSnapElementEnhanceEvent, &MainUpgradeManager::OnSnapScrollItem);
    Listen(m_scrollRect->changedEvent, &MainUpgradeManager::OnChangeValue);
    Listen(GameController::openPopopEvent, &MainUpgradeManager::OnOpenPopup);
    Listen(GameController::closePopupEvent, &MainUpgradeManager::OnClosePopup);

    co_await Frames(2);
    OnChangeValue(m_scrollRect->normalizedPosition());
}

void MainUpgradeManager::OnChangeValue(Vec2 /*position*/) {
    for (size_t i = 0; i < m_elements.size(); ++i) {
        m_hasElements[i] = RectTransformExtension::FullyContains(m_scrollRect->viewport(), *m_elements[i]);
    }
    GameController::UpdateStateEnhanceTutorial(m_hasElements);
}

void MainUpgradeManager::OnSnapScrollItem(int elementIndex, bool showHandTutorial) {
    const Ref<Node> button = m_elements.at(elementIndex);
    const auto arrive = [this, button, showHandTutorial] {
        if (showHandTutorial) ShowHand(*button);
    };
    const Node& viewport = m_scrollRect->viewport();
    if (RectTransformExtension::FullyContains(viewport, *button)) return arrive();
    UiLayout::Flush();

    // The button comes to just under the top edge, or as near to it as the end of the list allows: a row near the end
    // would otherwise pull the list past it, with nothing under the last row.
    const Affine toView = m_scrollRect->node().transform().Inverse();
    const float depth =
        toView.Apply(m_container->position()).y - (toView.Apply(button->position()).y + button->size().y * 0.6666667f);
    const float targetY = std::clamp(depth, 0.f, std::max(m_container->size().y - viewport.size().y, 0.f));
    const float duration = std::abs(m_container->anchoredPosition().y - targetY) / M_SPEED_SCROLL_STATS;
    GameController::UpdateTimeEnhanceTutorial(duration);
    // The list's own glide, or a snap still running, would pull against this one.
    m_scrollRect->StopMovement();
    m_snap.Kill();
    m_snap = Tween::AnchorPos(m_container, {0, targetY}, duration).Ease(Ease::Linear).OnComplete(this, arrive);
}

void MainUpgradeManager::ShowHand(Node& button) {
    m_handRoutine.Stop();
    m_handTutorial->SetParent(button);
    m_handTutorial->SetLocalPosition({0, 0});
    m_handTutorial->Show();
    m_handRoutine = StartRoutine(KeepHand());
}

Routine MainUpgradeManager::KeepHand() {
    co_await Seconds(HAND_SECONDS);
    m_handTutorial->Hide();
}

void MainUpgradeManager::OnOpenPopup(PopupType type) {
    if (type == PopupType::ModeSelection) m_panel->Hide();
}

void MainUpgradeManager::OnClosePopup(PopupType type) {
    if (type == PopupType::ModeSelection) m_panel->Show();
}

}  // namespace

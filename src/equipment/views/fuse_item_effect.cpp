#include "equipment/views/fuse_item_effect.h"

#include "core/game_controller.h"
#include "engine/tween/tween.h"
#include "engine/ui/widgets.h"
#include "equipment/views/result_grid.h"
#include "services/sound_manager.h"

REGISTER_COMPONENT(FuseItemEffect);

namespace {

constexpr double STEP_SECONDS = 0.1;

}  // namespace

void FuseItemEffect::Bind(Binder& bind) {
    BIND(m_bg, m_window, m_scroll, m_fused, m_received, m_buttonClose, m_itemFuseData, m_itemFuseResult, m_arrow);
    BIND(m_audio, m_rowPitch, m_maxHeight);
    BIND_ACTIONS(CloseOnClick);
}

void FuseItemEffect::OnCreate() {
    Listen(GameController::showFuseEquippableItemEvent, &FuseItemEffect::OnShow);
}

void FuseItemEffect::OnShow(const std::vector<FuseItemData>& fuseDatas, const std::vector<FuseResult>& fuseResults,
                            const std::vector<EnhanceResult>& enhanceResults) {
    // A popup in a closed screen ignores the event, which would otherwise open it over whatever screen is showing.
    if (!node().activeInScene()) return;
    // A showing that comes while one is up starts afresh: its cells would otherwise stay on beside the new ones.
    Clear();
    m_enhanceResults = enhanceResults;
    m_bg->Show();
    // The art direction's grow of a popup from 0.85 in 180 ms; the reveal below then runs as the popup has it. Its own
    // steps, not the shared opening's: its close hides it unshrunk and leaves its taps on, so there is nothing to undo.
    m_window->SetScale(0.85f);
    Tween::Scale(*m_window, 1, 0.18f).Ease(Ease::OutBack);

    Reserve(*m_fused, fuseDatas.size());
    Reserve(*m_received, fuseResults.size());
    UiLayout::Flush();
    Node& view = m_scroll->node();
    // Never past the popup's room: a long fuse would stretch the view off its frame, and the rest scroll.
    view.SetSize({view.size().x, std::min(m_scroll->content().size().y, m_maxHeight)});

    StartRoutine(IShow(fuseDatas, fuseResults));
}

// The window has its full height from the start instead of growing with every row. Rows are of five from the left;
// only a single cell stands in the middle of its row. The two grids own their cells and do what blank cells and a
// marker before the arrow would in one container (`m_itemContainer`, with `m_invisibleItem` and `m_topArrow`), so no
// list of cells or blanks is kept (`m_items`, `m_invisibleItems`).
void FuseItemEffect::Reserve(Grid& grid, size_t cellCount) const {
    const int rows = ResultGrid::Prepare(grid, cellCount);
    if (cellCount > 1) grid.SetColumns(ResultGrid::COLUMNS);
    grid.node().SetSize({grid.node().size().x, m_rowPitch * static_cast<float>(rows)});
}

Routine FuseItemEffect::IShow(std::vector<FuseItemData> fuseDatas, std::vector<FuseResult> fuseResults) {
    m_buttonClose->Hide();
    // An arrow that a showing closed midway was still growing would go on growing now and stand before its cells.
    Tween::Kill(*m_arrow);
    m_arrow->SetScale(0);
    SoundManager::PlaySound(m_audio);

    // The grids need no blank cells to fill out a row, but each blank's frame is still waited (`blanks` stands for
    // `invisibleItemToSpawn`), so that every cell and the arrow come at the moment they would after the blanks.
    const int fused = static_cast<int>(fuseDatas.size());
    const int blanks = fused == 1 ? 2 : (ResultGrid::COLUMNS - fused % ResultGrid::COLUMNS) % ResultGrid::COLUMNS;
    if (fused == 1) co_await Frames(blanks);
    for (const FuseItemData& data : fuseDatas) {
        Node& cell = ResultGrid::Add(*m_fused, m_itemFuseData, *data.item);
        cell.Find("icon")->Get<Image>()->SetNativeSize();
        Reveal(cell);
        co_await Seconds(STEP_SECONDS);
    }
    if (blanks > 0) co_await Frames(blanks);
    Reveal(*m_arrow);
    co_await Seconds(STEP_SECONDS);
    if (fuseResults.size() == 1 && blanks > 0) co_await Frames(blanks);

    for (const FuseResult& result : fuseResults) {
        Node& cell = ResultGrid::Add(*m_received, m_itemFuseResult, *result.item);
        cell.Find("icon")->Get<Image>()->SetNativeSize();
        // The game's reward cell writes its count in its child "amount" (the "amount-text" of a cell of its own).
        cell.Find("amount")->Get<Label>()->SetText(std::to_string(result.amount));
        Reveal(cell);
        co_await Seconds(STEP_SECONDS);
    }
    m_buttonClose->Show();
    m_buttonClose->SetScale(0);
    Tween::Scale(*m_buttonClose, 1, 0.3f).Ease(Ease::OutBack);
}

void FuseItemEffect::Reveal(Node& node) const {
    UiLayout::Flush();
    // More rows than the window holds scroll, and the view follows each cell as it appears unless the player drags:
    // a cell past the window's edge would otherwise pop in out of sight.
    if (!m_scroll->dragging()) m_scroll->CenterOn(node);
    node.SetScale(0);
    Tween::Scale(node, 1, 0.2f).Ease(Ease::OutBack);
}

void FuseItemEffect::CloseOnClick() {
    Clear();
    m_bg->Hide();
    m_buttonClose->Hide();

    // A fuse with no levels gained opens nothing after it, and has no first item to tell the badges of.
    if (m_enhanceResults.empty()) return;
    GameController::ShowEnhanceResult(m_enhanceResults);
    GameController::UpdateEquippableItemNotification(m_enhanceResults.front().item);
}

void FuseItemEffect::Clear() {
    StopAllRoutines();
    m_fused->node().DestroyChildren();
    m_received->node().DestroyChildren();
}

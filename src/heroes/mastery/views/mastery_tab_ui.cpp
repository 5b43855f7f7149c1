#include "core/game_utils.h"
#include "engine/tween/tween.h"
#include "engine/ui/widgets.h"
#include "heroes/mastery/mastery_controller.h"
#include "heroes/mastery/views/mastery_node_ui.h"

// The board of one mastery tree: a row for each generation with the root at the bottom. Whenever it is shown it
// scrolls to the node that the player is working on.
class MasteryTabUI : public Component {
public:
    void Bind(Binder& bind) override {
        BIND(m_masteryTab, m_generalContainer, m_masteryContainerSample, m_masterySample, m_lineSample, m_scrollRect);
    }

    // Here and not on creation, because only the cells of a board that is showing are put in their places. The tree
    // is built and laid out within this one call, so no frame passes in which the half-built board could be scrolled,
    // and no `m_isInit` flag has to hold the snap back.
    void OnStart() override {
        const Mastery& tree = MasteryModel::GetCurrentMastery(m_masteryTab);
        // The rows are found through their cells' parents, so no list of them is kept.
        for (int generation = tree.GetMaxGeneration(); generation >= 0; --generation) {
            // A copy comes out shown, so it is not activated here.
            Node& row = m_masteryContainerSample.Instantiate(*m_generalContainer);
            for (const MasteryNode* masteryNode : tree.GetNodesSameGeneration(generation)) {
                // A copy comes out shown, so it is not activated here.
                MasteryNodeUI& cell = m_masterySample.Instantiate<MasteryNodeUI>(row);
                cell.Init(*masteryNode, m_masteryTab);
                m_nodes.emplace_back(cell);
            }
        }

        UiLayout::Flush();
        // A line for each name in the node's parent list, in its order. The trees refuse a parent that they lack when
        // they are read, so the untracked stub that such a name would leave at the cell never arises.
        for (const Ref<MasteryNodeUI>& cell : m_nodes) {
            for (const std::string& parent : cell->config->GetParents()) {
                if (const MasteryNodeUI* parentCell = CellNamed(parent)) cell->LinkTo(*parentCell, m_lineSample);
            }
        }
        for (const Ref<MasteryNodeUI>& cell : m_nodes) cell->UpdateLineSprite();
    }

    void OnEnable() override { StartRoutine(IDelaySnap()); }

private:
    static constexpr int SNAP_DELAY_FRAMES = 3;
    static constexpr float SCROLL_SECONDS = 0.5f;

    MasteryNodeUI* CellOf(const MasteryNode* masteryNode) const {
        for (const Ref<MasteryNodeUI>& cell : m_nodes) {
            if (cell->config == masteryNode) return cell.get();
        }
        return nullptr;
    }

    // The first cell whose node has that name.
    const MasteryNodeUI* CellNamed(const std::string& name) const {
        for (const Ref<MasteryNodeUI>& cell : m_nodes) {
            if (cell->config->GetName() == name) return cell.get();
        }
        return nullptr;
    }

    Routine IDelaySnap() {
        co_await Frames(SNAP_DELAY_FRAMES);
        const MasteryNode* current = MasteryModel::ChooseCurrentNode(m_masteryTab);
        ScrollToTargetNode(current);
        MasteryController::SelectMasteryNode(current);
    }

    void ScrollToTargetNode(const MasteryNode* masteryNode) {
        // With no node to work on, or none on this board, there is no row to bring into view.
        const MasteryNodeUI* cell = CellOf(masteryNode);
        if (!cell) return;
        UiLayout::Flush();
        // The view stretches over its board, so its height is its size: its size delta, the stretch's excess, is 0.
        const float viewHeight = m_scrollRect->node().size().y;
        const float contentHeight = m_generalContainer->sizeDelta().y;
        const float centred = GameUtils::CalculatorSnap(*m_scrollRect, *cell->node().parent(), 0, viewHeight / 2).y;
        // A content no taller than the view has nowhere to go, and the clamp needs its bounds in order.
        const float travel = std::max(contentHeight - viewHeight, 0.f);
        m_scrollTweener.Kill();
        m_scrollTweener = Tween::AnchorPosY(m_generalContainer, std::clamp(centred, 0.f, travel), SCROLL_SECONDS);
    }

    MasteryTab m_masteryTab = MasteryTab::Common;
    Ref<Node> m_generalContainer;
    Template m_masteryContainerSample;
    Template m_masterySample;
    Template m_lineSample;

    std::vector<Ref<MasteryNodeUI>> m_nodes;
    // The board's own scroll view, named in the layout.
    Ref<ScrollView> m_scrollRect;
    Tween m_scrollTweener;
};

REGISTER_COMPONENT(MasteryTabUI);

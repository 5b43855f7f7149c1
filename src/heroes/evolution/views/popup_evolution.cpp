#include <algorithm>

#include "core/config_loader.h"
#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/resource_config.h"
#include "engine/tween/tween.h"
#include "engine/ui/widgets.h"
#include "heroes/evolution/evolution_controller.h"
#include "heroes/evolution/views/evolution_node_ui.h"
#include "heroes/tree_branch.h"
#include "services/sound_manager.h"
#include "ui/hud/resource_display.h"
#include "ui/popups/modal_popup.h"
#include "ui/ui_config.h"

namespace {

// Room around the outermost cells for their frames and the selection ring.
constexpr float CELL_ROOM = 230;
// Below this the cells would be too small to read and to tap; a larger tree is scrolled instead.
constexpr float SMALLEST_TREE_SCALE = 0.62f;

}  // namespace

// The evolution tree of the target hero: it grows the tree from its table, describes the selected cell and sells it.
class PopupEvolution : public ModalPopup {
public:
    PopupEvolution() : ModalPopup(SecondZonePopupType::Evolution) {}

    void Bind(Binder& bind) override;
    void OnCreate() override;
    void OnStart() override;

private:
    void BuildTree(const EvolutionTree& tree);
    void OnSelectNode(EvolutionNodeUI* cell);
    void OnScrollToNode(Node* cell, float duration);
    Routine IScrollToNode(Ref<Node> cell, float duration);

    void EvolutionOnClick();
    void CloseOnClick();
    void OnAndroidBack() override { CloseOnClick(); }

    Ref<Label> m_textEffectDes;
    Ref<Label> m_textFragmentPrice;
    Ref<Label> m_textExpShardPrice;
    Ref<Label> m_textButtonEvolution;
    Ref<Image> m_frameNodeSelected;
    Ref<Image> m_iconNodeSelected;
    Ref<Image> m_iconFragmentNodeSelected;
    Ref<Button> m_btnEvolution;
    Ref<Node> m_frameUnlock;
    Ref<Node> m_frameCompleted;
    // Grey is a switch of each image itself, so there is no `m_grayMaterial` to hold.
    SoundName m_soundEvolution;
    Color m_colorRed;
    Ref<ScrollView> m_scrollRect;
    Ref<Node> m_content;
    Ref<Node> m_branchLayer;
    Ref<Node> m_cellLayer;
    Template m_cellSample;
    Template m_heroCellSample;
    Template m_branchSample;
    Ref<ResourceDisplay> m_fragmentDisplay;
    Ref<Image> m_iconFragmentCost;
    Ref<Node> m_evolutionPanelAwaken;

    Ref<EvolutionNodeUI> m_nodeSelected;
    RoutineHandle m_scrollCoroutine;
    // The smooth scroll is a linear move tween, which places the content each frame as a `SmoothScroll` routine
    // would, so there is no `m_smoothScrollCoroutine`.
    Tween m_smoothScroll;
};

REGISTER_COMPONENT(PopupEvolution);

void PopupEvolution::Bind(Binder& bind) {
    ModalPopup::Bind(bind);
    BIND(m_textEffectDes, m_textFragmentPrice, m_textExpShardPrice, m_textButtonEvolution, m_frameNodeSelected,
         m_iconNodeSelected, m_iconFragmentNodeSelected, m_btnEvolution, m_frameUnlock, m_frameCompleted,
         m_soundEvolution, m_colorRed);
    BIND(m_scrollRect, m_content, m_branchLayer, m_cellLayer, m_cellSample, m_heroCellSample, m_branchSample,
         m_fragmentDisplay, m_iconFragmentCost, m_evolutionPanelAwaken);
    BIND_ACTIONS(EvolutionOnClick, CloseOnClick);
}

void PopupEvolution::OnCreate() {
    Listen(EvolutionController::selectNodeEvent, &PopupEvolution::OnSelectNode);
    Listen(EvolutionController::scrollToNodeEvent, &PopupEvolution::OnScrollToNode);
}

void PopupEvolution::OnStart() {
    // A hero whose tree is missing from the table opens on an empty tree: reading the missing tree would crash.
    if (const EvolutionTree* tree = EvolutionModel::GetTree()) BuildTree(*tree);

    const ResourceType fragment = EvolutionModel::GetFragmentType();
    m_fragmentDisplay->ChangeResource(fragment);
    m_iconFragmentCost->SetSprite(ConfigLoader::instance().resourceConfig->GetIconResource(fragment));
    m_iconFragmentCost->SetNativeSize();
    m_iconFragmentNodeSelected->SetSprite(EvolutionModel::GetFragmentIcon());
    m_iconFragmentNodeSelected->SetNativeSize();
}

void PopupEvolution::BuildTree(const EvolutionTree& tree) {
    // The whole tree is shown at once where it can be, so that no cell sits cut by the frame as the screen opens;
    // there is room as well to bring even the outermost cell to the middle.
    Vec2 reach{0, 0};
    for (const EvolutionCell& data : tree.cells) reach = glm::max(reach, glm::abs(data.position));
    const Vec2 view = m_scrollRect->viewport().size();
    const Vec2 extent = 2.f * reach + Vec2(CELL_ROOM);
    const float scale = std::clamp(std::min(view.x / extent.x, view.y / extent.y), SMALLEST_TREE_SCALE, 1.f);
    m_content->SetSize(2.f * reach * scale + view);
    m_cellLayer->SetScale(scale);
    m_branchLayer->SetScale(scale);

    for (const EvolutionCell& data : tree.cells) {
        const Template& sample = data.type == EvolutionType::Awaken ? m_heroCellSample : m_cellSample;
        auto& cell = sample.Instantiate<EvolutionNodeUI>(*m_cellLayer);
        cell.Init(data);

        // A link is made by whichever of its ends comes second: the first finds its neighbour not yet built, and
        // reading that missing cell would crash.
        for (const std::string& name : data.nearNodes) {
            const Node* built = m_cellLayer->Find(name);
            if (!built) continue;
            auto& neighbour = *built->Get<EvolutionNodeUI>();
            cell.AddNearNode(neighbour);
            neighbour.AddNearNode(cell);
            // Drawn as the tree is laid, and never changed after: a cell alone tells what is bought.
            SpanBranch(m_branchSample.Instantiate<Image>(*m_branchLayer).node(), cell.node(), neighbour.node());
        }
    }
}

void PopupEvolution::OnSelectNode(EvolutionNodeUI* cell) {
    m_nodeSelected = cell;
    const bool bought = cell->IsCompleted();
    const bool forSale = !bought && (cell->CanUnlock() || cell->IsHero());
    const bool affordable = cell->CheckCost();

    m_frameNodeSelected->SetSprite(cell->CurrentFrame());
    m_iconNodeSelected->SetSprite(cell->CurrentIcon());
    m_iconNodeSelected->SetNativeSize();
    m_frameUnlock->SetActive(!bought);
    m_frameCompleted->SetActive(bought);
    m_iconFragmentNodeSelected->SetActive(cell->IsTypeScoped());
    for (const Ref<Image>& image : {m_frameNodeSelected, m_iconNodeSelected, m_iconFragmentNodeSelected}) {
        image->SetGrey(!bought && !cell->CanUnlock());
    }
    m_btnEvolution->SetActive(forSale);
    if (!bought) m_btnEvolution->image()->SetGrey(!(forSale && affordable));

    const EvolutionNodeCost& cost = cell->Cost();
    m_textEffectDes->SetText(EvolutionModel::GetDescription(*EvolutionModel::GetNodeData(cell->type())));
    m_textFragmentPrice->SetText(std::to_string(cost.fragment));
    m_textExpShardPrice->SetText(std::to_string(cost.expShard));
    m_textFragmentPrice->SetColor(EvolutionModel::GetFragmentResource() >= cost.fragment ? Color{} : m_colorRed);
    m_textExpShardPrice->SetColor(EvolutionModel::GetExpShardResource() >= cost.expShard ? Color{} : m_colorRed);
    m_textButtonEvolution->SetColor(affordable ? Color{} : m_colorRed);
    m_iconNodeSelected->node().SetScale(cell->type() == EvolutionType::Awaken ? 0.5f : 0.75f);
}

void PopupEvolution::OnScrollToNode(Node* cell, float duration) {
    m_scrollCoroutine.Stop();
    m_scrollCoroutine = StartRoutine(IScrollToNode(cell, duration));
}

Routine PopupEvolution::IScrollToNode(Ref<Node> cell, float duration) {
    co_await NextFrame();
    // The cells stand at their own positions, not in a layout group, so there is no layout to bring up to date. The
    // viewport is the scroll view itself, the content's parent, so it adds no offset of its own.
    const Vec2 target = -m_content->transform().Inverse().Apply(cell->position());
    // A fling still running would carry the content on past the cell.
    m_scrollRect->StopMovement();
    m_smoothScroll.Kill();
    if (duration <= 0) co_return m_content->SetLocalPosition(target);
    m_smoothScroll = Tween::LocalMove(m_content, target, duration).Ease(Ease::Linear);
}

void PopupEvolution::EvolutionOnClick() {
    if (!m_nodeSelected || m_nodeSelected->IsCompleted()) return;
    EvolutionNodeUI& cell = *m_nodeSelected;
    if (!cell.CheckCost()) {
        GameController::ShowNotification(
            UIConfig::Get().GetMutipleLanguageByType(ConstTitle::NotiNotEnoughMaterial, "..."));
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK_DISABLE);
        return;
    }

    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    SoundManager::PlaySound(m_soundEvolution);
    GameController::UpdateResource(ResourceType::EXPShard, -cell.Cost().expShard, true);
    GameController::UpdateResource(EvolutionModel::GetFragmentType(), -cell.Cost().fragment, true);
    // Before the purchase is recorded, so that the overlay opens on the old look.
    if (cell.IsHero()) m_evolutionPanelAwaken->Show();
    EvolutionController::NodeCompleted(cell.nodeName(), cell.type());
    cell.UnlockNode();
    m_frameUnlock->Hide();
    m_btnEvolution->Hide();
    m_frameCompleted->Show();
    m_frameNodeSelected->SetSprite(cell.CurrentFrame());
    for (const Ref<Image>& image : {m_frameNodeSelected, m_iconNodeSelected, m_iconFragmentNodeSelected}) {
        image->SetGrey(false);
    }
}

void PopupEvolution::CloseOnClick() {
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    Close();
}

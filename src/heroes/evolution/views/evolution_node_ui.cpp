#include "heroes/evolution/views/evolution_node_ui.h"

#include "core/game_constant.h"
#include "engine/tween/tween.h"
#include "engine/ui/widgets.h"
#include "heroes/evolution/evolution_controller.h"
#include "services/sound_manager.h"

REGISTER_COMPONENT(EvolutionNodeUI);

namespace {

constexpr float SCROLL_SECONDS = 0.15f;
constexpr float PULSE_SCALE = 1.25f;
constexpr float HALF_PULSE_SECONDS = 0.035f;

}  // namespace

void EvolutionNodeUI::Bind(Binder& bind) {
    BIND(m_icon, m_borderSelected, m_frame, m_frameSprites);
    // The hero's cell has the glow and neither the type icon nor the badge; every other cell the reverse.
    BIND_OPTIONAL(m_iconFragment, m_noti, m_lightEffect);
    BIND_ACTIONS(SelectOnClick);
}

void EvolutionNodeUI::Init(const EvolutionCell& cell) {
    m_nodeName = cell.nodeName;
    m_evolutionType = cell.type;
    node().SetName(m_nodeName);
    node().SetAnchoredPosition(cell.position);

    EvolutionModel::UpdateNodeContainer(m_nodeName);
    Listen(EvolutionController::selectNodeEvent, &EvolutionNodeUI::OnSelectNode);
    Listen(EvolutionController::nodeCompletedEvent, &EvolutionNodeUI::OnNodeCompleted);
    UpdateCost();
    UpdateNodeState();
    UpdateMaterial();
}

void EvolutionNodeUI::UpdateCost() {
    m_cost = EvolutionModel::GetNodeCost(m_evolutionType);
}

void EvolutionNodeUI::OnStart() {
    UpdateIcon();
    UpdateNearNodes();
    UpdateFirstNodeTarget();
}

bool EvolutionNodeUI::CheckCost() const {
    return EvolutionModel::GetFragmentResource() >= m_cost.fragment &&
           EvolutionModel::GetExpShardResource() >= m_cost.expShard;
}

const SpriteName& EvolutionNodeUI::CurrentFrame() const {
    return m_frame->sprite();
}

const SpriteName& EvolutionNodeUI::CurrentIcon() const {
    return m_icon->sprite();
}

void EvolutionNodeUI::UpdateNodeState() {
    m_isCompleted = EvolutionModel::IsNodeCompleted(m_nodeName);
    if (m_lightEffect) m_lightEffect->SetActive(IsHero() && !m_isCompleted);
}

void EvolutionNodeUI::OnNodeCompleted(const std::string& nodeName, EvolutionType) {
    if (nodeName != m_nodeName && m_canUnlock) UpdateNoti();
}

// The grey look is a switch of the image itself, so the cells keep no `m_grayMaterial`.
void EvolutionNodeUI::UpdateMaterial() {
    if (IsHero()) return;
    for (const Ref<Image>& image : {m_frame, m_icon, m_iconFragment}) image->SetGrey(!m_isCompleted && !m_canUnlock);
}

// The trees are data and their cells come from one sample, so a cell's own icon is its kind's, and the small type
// icon is shown on the cells whose name makes them the type's.
void EvolutionNodeUI::UpdateIcon() {
    if (IsHero()) {
        m_icon->SetSprite(EvolutionModel::GetAvatar());
    } else {
        m_iconFragment->SetActive(IsTypeScoped());
        if (IsTypeScoped()) m_iconFragment->SetSprite(EvolutionModel::GetFragmentIcon());
        m_icon->SetSprite(IsSkillEvolution(m_evolutionType)
                              ? EvolutionModel::GetIconSkill()
                              : EvolutionModel::evolutionConfig->GetIcon(m_evolutionType));
    }
    m_icon->SetNativeSize();
}

void EvolutionNodeUI::UpdateNearNodes() {
    if (!m_isCompleted) return;
    for (const Ref<EvolutionNodeUI>& neighbour : m_nearNodes) {
        if (!neighbour->IsCompleted()) neighbour->UpdateCanUnlock(true);
    }
}

void EvolutionNodeUI::UpdateFirstNodeTarget() {
    const std::string& latest = EvolutionModel::FirstNodeTarget();
    // With the whole tree bought the hero's cell alone is chosen: the latest cell bought would otherwise be chosen
    // beside it, and whichever came last would win.
    const bool opensHere = latest.empty() || EvolutionModel::IsDone() ? IsHero() : latest == m_nodeName;
    if (opensHere) EvolutionController::SelectNode(this, &node(), 0);
}

void EvolutionNodeUI::UpdateCanUnlock(bool value) {
    if (IsHero()) return;
    m_canUnlock = value;
    m_frame->SetSprite(m_frameSprites.at(value));
    UpdateNoti();
    UpdateMaterial();
}

void EvolutionNodeUI::UpdateNoti() {
    m_noti->SetActive(!m_isCompleted && m_canUnlock && CheckCost());
}

void EvolutionNodeUI::UnlockNode() {
    if (m_isCompleted) return;
    UpdateNodeState();
    UpdateNearNodes();
    UpdateCanUnlock(false);
    PlayAnim(m_nodeName);
}

// The pulse is a tween of the cell's own node and dies with it, so a cell destroyed mid-pulse has nothing to kill.
void EvolutionNodeUI::PlayAnim(const std::string& name) {
    if (std::ranges::count(m_animNames, name) > 0) return;
    m_animNames.push_back(name);
    Tween::Scale(node(), PULSE_SCALE, HALF_PULSE_SECONDS).Loops(2, LoopType::Yoyo).OnComplete(this, [this, name] {
        node().SetScale(1);
        for (const Ref<EvolutionNodeUI>& neighbour : m_nearNodes) neighbour->PlayAnim(name);
    });
}

void EvolutionNodeUI::SelectOnClick() {
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    EvolutionController::SelectNode(this, &node(), SCROLL_SECONDS);
}

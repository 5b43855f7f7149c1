#include "heroes/mastery/views/mastery_node_ui.h"

#include "core/game_constant.h"
#include "engine/ui/widgets.h"
#include "heroes/mastery/mastery_controller.h"
#include "heroes/tree_branch.h"
#include "services/sound_manager.h"

REGISTER_COMPONENT(MasteryNodeUI);

void MasteryNodeUI::Bind(Binder& bind) {
    BIND(m_emblem, m_outline, m_lineSprites, m_effectUpgrade);
    BIND_ACTIONS(SelectOnclick);
}

void MasteryNodeUI::OnDisable() {
    m_effectUpgrade->Hide();
}

void MasteryNodeUI::Init(const MasteryNode& masteryNode, MasteryTab tab) {
    config = &masteryNode;
    masteryTab = tab;
    // Named after its node, so that the scripted plays can find and tap it by the node's name; nothing the player
    // sees depends on it.
    node().SetName(config->GetName());
    m_emblem->ShowIcon(*config);
    UpdateUI();

    Listen(MasteryController::onUpgradeCommonNodeEvent, &MasteryNodeUI::OnEnhanceNode);
    Listen(MasteryController::onUpgradePromotionNodeEvent, &MasteryNodeUI::OnEnhanceNode);
    Listen(MasteryController::onResetCommonEvent, &MasteryNodeUI::UpdateUI);
    Listen(MasteryController::onResetPromotionEvent, &MasteryNodeUI::UpdateUI);
    Listen(MasteryController::selectMasteryNodeEvent, [this](const MasteryNode* selected) {
        if (selected) m_outline->SetActive(selected->GetName() == config->GetName());
    });
}

void MasteryNodeUI::LinkTo(const MasteryNodeUI& parent, const Template& lineSample) {
    // A copy comes out shown, so it is not activated here.
    Image& line = lineSample.Instantiate<Image>(node());
    line.node().SetAsFirstSibling();
    SpanBranch(line.node(), node(), parent.node());
    m_lines.emplace_back(line);
}

// Each redraw of the cell's state is followed by its lines' look, so the two run as one; at its making the cell has no
// lines yet.
void MasteryNodeUI::UpdateUI() {
    m_emblem->ShowLook(masteryTab, *config, /*withIcon=*/false);
    m_emblem->ShowLevel(masteryTab, *config);
    UpdateLineSprite();
}

void MasteryNodeUI::UpdateLineSprite() {
    const bool isMaxLevel = MasteryModel::IsNodeMaxLevel(masteryTab, config->GetName());
    for (const Ref<Image>& line : m_lines) line->SetSprite(m_lineSprites.at(isMaxLevel));
}

void MasteryNodeUI::OnEnhanceNode(const std::string& name) {
    UpdateUI();
    if (name != config->GetName()) return;
    m_effectUpgrade->Hide();
    m_effectUpgrade->Show();
}

void MasteryNodeUI::SelectOnclick() {
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    MasteryController::SelectMasteryNode(config);
}

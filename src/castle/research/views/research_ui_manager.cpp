/*
 * Draws the research tree and turns clicks into research, skips and claimed results. The screen
 * builds a row of node views for each generation, joins parents to children with lines, then
 * selects a node and scrolls to it. Clicks go to ResearchController or the ads service, and the
 * controller's events come back to the screen and to the node views, which read ResearchModel
 * again and repaint. The side panel follows the selected node, while the mask over it follows the
 * running research, so the two can concern different nodes.
 */
#include "castle/research/views/research_ui_manager.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>

#include "castle/research/research.h"
#include "castle/research/research_controller.h"
#include "castle/research/research_model.h"
#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/game_utils.h"
#include "core/main_model.h"
#include "core/module_bridge.h"
#include "engine/random/random.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/widgets.h"
#include "services/ads_manager.h"
#include "services/sound_manager.h"

REGISTER_COMPONENT(ResearchNodeUI);
REGISTER_COMPONENT(ResearchUIManager);

namespace {

constexpr const char* WHITE = "<color=#FFFFFF>";
constexpr const char* GREEN = "<color=#62FF00>";
constexpr float RESULT_START_SCALE = 2;
constexpr float RESULT_SECONDS = 0.15f;
// Equal to ResearchConstant::SECONDS_SKIPPED_PER_AD, and the two must change together: at or below
// this remaining time one ad covers all that is left.
constexpr double AD_SKIP_TITLE_BELOW = 1800;
constexpr const char* AD_PLACEMENT = "WATCH_AD_RESEARCH_SPEEDUP";
constexpr float SCROLL_SECONDS = 0.5f;
// Where the opening scroll puts a row, for the tree's view of 860 that the layout gives it.
constexpr float SCROLL_ROW_BELOW_TOP = 500;
constexpr float SCROLL_VIEW_HEIGHT = 860;

double MineCubes() {
    return MainModel::GetResource(ResourceType::MineCube);
}

float ValueAt(const ResearchNode& node, int level) {
    return node.GetImpactValue(level);
}

// The label takes the type's key itself, with the same inner variables, rather than a nested "research-current-des"
// entry pointing at that key: the text reads the same, and the nesting would need an entry of its own, holding only
// that variable, in every language.
void Describe(Label& label, const ResearchNode& node, int level, const char* color) {
    label.SetKey(node.GetLocaleKey(), {TextVariable("research-value", ValueAt(node, level)),
                                       TextVariable("color", std::string_view(color))});
}

}  // namespace

// A node of the tree.

void ResearchNodeUI::Bind(Binder& bind) {
    BIND(m_frame, m_icon, m_process, m_processText, m_iconClock, m_outline, m_noti, m_frameSprites, m_lineSprites);
    BIND_ACTIONS(OnClick);
}

// The handlers capture this view, so they end with it: one still subscribed would reach into a
// destroyed node.
void ResearchNodeUI::OnDestroy() {
    for (Subscription& handler : m_handlers) handler.End();
}

// Keeps a pointer to the tree's node, not a copy, so the tree must outlive the view. The other
// methods dereference it without a check, which is why the screen calls this right after making
// the view.
void ResearchNodeUI::Init(const ResearchNode& node) {
    m_node = &node;
    m_icon->SetSprite(node.GetIcon());
    m_icon->SetNativeSize();
    m_handlers = {
        Listen(ResearchController::increaseResearchNodeLevelEvent,
               [this](const std::string& name) {
                   // Each view repaints whichever node was raised, because the clock and the
                   // notice depend on the one research shared by the whole tree.
                   UpdateUI();
                   // The lines kept here lead from this node to its children and depend on this
                   // node's level alone, so other names leave them as they are.
                   if (name == m_node->name) UpdateLineSprite();
               }),
        Listen(ResearchController::enhanceResearchNodeEvent, [this] { UpdateUI(); }),
        Listen(ResearchController::selectResearchNodeEvent,
               [this](const ResearchNode* selected) { m_outline->SetActive(selected == m_node); }),
    };
    UpdateUI();
}

void ResearchNodeUI::UpdateUI() {
    const ResearchNode& node = *m_node;
    m_maxLevel = node.GetMaxLevel();
    m_currentLevel = ResearchModel::GetNodeLevel(node.name);
    m_isMaxLevel = m_currentLevel >= m_maxLevel;
    // The price is looked up by the current level, so it is what the next step costs.
    m_cost = node.GetCost(m_currentLevel);
    m_unlocked = ResearchModel::config->IsNodeUnlocked(&node);
    // Index 1 is the frame of a node at its top level, 0 that of the others. The list needs both
    // entries, as at() throws past the end.
    m_frame->SetSprite(m_frameSprites.at(m_isMaxLevel ? 1 : 0));
    m_frame->SetGrey(!m_unlocked);
    m_icon->SetGrey(!m_unlocked);
    if (m_isMaxLevel) {
        m_processText->SetKey("CONST_MAX");
    } else {
        // Levels count from 0 but are shown from 1: level 2 with a top level of 4 reads 3/5.
        m_processText->SetText(fmt::format("{}/{}", m_currentLevel + 1, m_maxLevel + 1));
    }
    // The same example fills 3 / 5 = 0.6. Without the casts, integer division would give 0 for
    // each level below the top.
    m_process->SetFill(static_cast<float>(m_currentLevel + 1) / static_cast<float>(m_maxLevel + 1));
    m_iconClock->SetActive(ResearchModel::IsNodeEnhancing(node.name));
    // Lit only if research on this node could start now: the cubes suffice, it is unlocked and
    // below its top level, and nothing else is running. CanEnhance asks the same of the selected
    // node.
    m_noti->SetActive(MineCubes() >= m_cost && m_unlocked && !m_isMaxLevel && !ResearchModel::HasNodeEnhancing());
}

// Only stores the line. Its sprite is set by UpdateLineSprite, which InitResearchTree calls once
// all lines are laid.
void ResearchNodeUI::AddLine(Image& newLine) {
    m_lines.emplace_back(&newLine);
}

// Reads the level from the model rather than from m_isMaxLevel, so it gives the right sprite
// whether or not UpdateUI has run since the level changed.
void ResearchNodeUI::UpdateLineSprite() {
    const bool top = ResearchModel::GetNodeLevel(m_node->name) >= m_node->GetMaxLevel();
    for (const Ref<Image>& line : m_lines) line->SetSprite(m_lineSprites.at(top ? 1 : 0));
}

// The view does not mark itself: the controller's selection event moves the outline on all views
// and fills the screen's panel, so both follow one selection.
void ResearchNodeUI::OnClick() {
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    ResearchController::SelectResearchNode(m_node);
}

// The screen.

void ResearchUIManager::Bind(Binder& bind) {
    ModalPopup::Bind(bind);
    BIND(m_generalContainer, m_itemContainerSample, m_itemSample, m_lineSample, m_selectedFrame);
    BIND(m_selectedIcon, m_currentDescriptionText, m_nextDescriptionText, m_enhanceProcess, m_enhanceProcessText);
    BIND(m_enhanceTimeText, m_enhanceCostText, m_buttonEnhance, m_currentNodeNoti, m_maxLevelObject);
    BIND(m_maxLevelDescriptionText, m_lockObject, m_lockDescriptionText, m_enhancingMask, m_enhancingNodeNameText);
    BIND(m_enhanceTimerText, m_skipCostText, m_buttonSkipGemImage, m_buttonSkipWithAd, m_skipWithAdTitleText);
    BIND(m_skipWithAdText, m_resultObject, m_resultPanel, m_resultIcon, m_resultNameText, m_resultDescriptionText);
    BIND(m_buttonClose, m_itemFrameSprites, m_itemFrameNullSprite, m_buttonSprites, m_audioEnhance);
    BIND(m_audioEnhanceComplete);
    BIND_ACTIONS(EnhanceOnClick, SkipWithGemOnClick, SkipWithAdOnClick, CloseResultOnClick, CloseOnClick);
}

void ResearchUIManager::OnStart() {
    // Each label carries its own text variables: there are no localized-text components to find first.
    StartRoutine(InitResearchTree());
    // Covers research that finished while the screen was closed. One that finishes while it is
    // open arrives through OnEnhanceComplete instead.
    if (ResearchModel::HasJustEnhanceNode()) ShowEnhanceResult();
    // The routine started above selects its opening node only after waiting three frames, so this
    // listener is in place by then and the panel gets that first selection.
    Listen(ResearchController::selectResearchNodeEvent, &ResearchUIManager::OnSelectNode);
    Listen(ResearchController::updateEnhanceRemainTimeEvent, &ResearchUIManager::OnUpdateEnhanceTime);
    Listen(ResearchController::enhanceResearchNodeEvent, &ResearchUIManager::OnEnhanceNode);
    Listen(ResearchController::increaseResearchNodeLevelEvent, &ResearchUIManager::OnEnhanceComplete);
    Listen(ResearchController::updateSkipResearchWithAdEvent, &ResearchUIManager::OnSkipEnhance);
    Listen(GameController::updateResourceEvent, &ResearchUIManager::OnUpdateResource);
    ModuleBridge::UpdateReferenceTutorial(static_cast<int>(TutorialUIType::EnhanceResearch),
                                          {Ref<::Node>(&m_buttonEnhance->node())});
    ModuleBridge::UpdateReferenceTutorial(static_cast<int>(TutorialUIType::MasteryBackResearch), {m_buttonClose});
}

// Works in a fixed order: rows and nodes first, then a wait for the layout, then the lines, and
// last the opening selection. It is a routine because of that wait in the middle.
Routine ResearchUIManager::InitResearchTree() {
    m_enhancingMask->SetActive(ResearchModel::HasNodeEnhancing());
    if (ResearchModel::HasNodeEnhancing()) UpdateEnhancingInfor();
    const Research& tree = *ResearchModel::config;
    // Generations start at 0 and the highest is included, so a highest generation of 5 makes six
    // rows.
    for (int generation = 0; generation <= tree.GetMaxGeneration(); ++generation) {
        ::Node& row = m_itemContainerSample.Instantiate(*m_generalContainer);
        m_itemContainers.emplace_back(&row);
        for (const ResearchNode* node : tree.GetNodesSameGeneration(generation)) {
            ResearchNodeUI& view = m_itemSample.Instantiate<ResearchNodeUI>(row);
            view.Init(*node);
            m_nodes.emplace_back(&view);
        }
    }
    // The lines below are measured between node positions, which the layout has to settle first.
    // Measured at once, they would take the places the nodes had before being arranged.
    co_await Frames(3);
    UiLayout::Flush();

    // Children are listed by name, so each is searched for among the views made above. A name with
    // no view gives null, which the caller must check.
    const auto viewOf = [this](const std::string& name) -> ResearchNodeUI* {
        for (const Ref<ResearchNodeUI>& view : m_nodes) {
            if (view->Node()->name == name) return view.get();
        }
        return nullptr;
    };
    for (const Ref<ResearchNodeUI>& parent : m_nodes) {
        for (const std::string& child : parent->Node()->GetChildren()) {
            Image& line = m_lineSample.Instantiate<Image>(parent->node());
            line.node().SetAsFirstSibling();
            line.node().SetLocalPosition({});
            ResearchNodeUI* target = viewOf(child);
            if (!target) continue;
            const Vec2 from = parent->node().position();
            const Vec2 to = target->node().position();
            const Vec2 step = to - from;
            // The lines are laid while the popup still scales in: the distance between the two screen positions,
            // taken as the line's own height, would stop short of the child, so it is measured in the node's scale.
            const float scale = glm::length(parent->node().transform().y);
            // The width stays that of the sample; only the height follows the distance. With the
            // popup at half scale, a screen distance of 100 gives a height of 200, which the
            // parent's scale brings back to 100.
            line.node().SetSize({line.node().size().x, glm::length(step) / scale});
            // The line runs along its own upward axis, and this is the angle that turns that axis
            // onto the step. A step of (100, 0), straight right, gives atan2(-100, 0) = -90
            // degrees, and one straight down gives a half turn.
            line.node().SetRotation(glm::degrees(std::atan2(-step.x, step.y)));
            parent->AddLine(line);
        }
    }
    // Done after the loop so that each view already holds all its lines.
    for (const Ref<ResearchNodeUI>& view : m_nodes) view->UpdateLineSprite();
    // The candidates are the unlocked nodes of the highest generation saved. One is picked at
    // random, so the screen may open on a different node each time.
    const std::vector<const ResearchNode*> open = tree.GetUnlockedNodesSameGeneration(ResearchModel::highestGen());
    // A damaged generation with no open node opens on the root: a pick from an empty row would read past its end.
    const ResearchNode* opening = open.empty() ? tree.GetRootNode() : Random::Pick(open);
    // Goes through the controller like a click, so the outlines and the panel are set by the same
    // event.
    ResearchController::SelectResearchNode(opening);
    ScrollToTargetNode(opening);
}

void ResearchUIManager::ScrollToTargetNode(const ResearchNode* node) {
    ResearchNodeUI* view = nullptr;
    for (const Ref<ResearchNodeUI>& candidate : m_nodes) {
        if (candidate->Node() == node) view = candidate.get();
    }
    // A null node, or one that has no view in this tree, leaves the scroll where it is.
    if (!view) return;
    UiLayout::Flush();
    // The tree glides to put the node's row 500 below the top of its view, 860 tall, as far as the content goes.
    Node& content = *m_generalContainer;
    const ::Node& row = *view->node().parent();
    // The height of the content's top edge in its own coordinates: 0 for a pivot at the top, 1000
    // for a centred pivot and a height of 2000.
    const float contentTop = (1 - content.pivot().y) * content.size().y;
    const float rowBelowTop = std::abs(contentTop - (row.localPosition().y + row.rect().center().y));
    // A tree shorter than the view stays at its top: a clamp with its upper bound below its lower one is undefined.
    const float travel = std::max(content.size().y - SCROLL_VIEW_HEIGHT, 0.f);
    // With a content height of 2000 the travel is 2000 - 860 = 1140. A row 900 below the top
    // scrolls to 400, one at 1800 would want 1300 and stops at 1140, and one at 300 stays at 0.
    const float target = std::clamp(rowBelowTop - SCROLL_ROW_BELOW_TOP, 0.f, travel);
    // An earlier glide may still be running, and two tweens on the same position would pull
    // against each other.
    m_scrollTweener.Kill();
    m_scrollTweener = Tween::AnchorPosY(content, target, SCROLL_SECONDS);
}

void ResearchUIManager::OnUpdateEnhanceTime() {
    if (ResearchModel::HasNodeEnhancing()) UpdateEnhancingInfor();
}

void ResearchUIManager::OnSelectNode(const ResearchNode* node) {
    // Choosing the same node again repaints nothing. Changes in cubes or research do not pass
    // through here: their handlers call UpdateCurrentNodeInfor themselves.
    if (node == m_selected) return;
    m_selected = node;
    UpdateCurrentNodeInfor();
}

// The level, the lock and the running research are read afresh, but m_hasEnoughMoney is what the
// last UpdateCurrentNodeInfor found. The panel must therefore be repainted whenever the selection
// or the cubes change, or this answers for an older price.
bool ResearchUIManager::CanEnhance() const {
    if (!m_selected) return false;
    const int level = ResearchModel::GetNodeLevel(m_selected->name);
    return ResearchModel::config->IsNodeUnlocked(m_selected) && level < m_selected->GetMaxLevel() && m_hasEnoughMoney &&
           !ResearchModel::HasNodeEnhancing();
}

// Accepts an empty selection: level -1 and count 0 then stand for no node, top and unlocked both
// come out false, and the panel takes its locked look.
void ResearchUIManager::UpdateCurrentNodeInfor() {
    const ResearchNode* node = m_selected;
    const int level = node ? ResearchModel::GetNodeLevel(node->name) : -1;
    const int count = node ? static_cast<int>(node->GetResearchNodeValues().size()) : 0;
    const bool top = node && level >= node->GetMaxLevel();
    const bool unlocked = node && ResearchModel::config->IsNodeUnlocked(node);
    m_maxLevelObject->SetActive(top);
    m_lockObject->SetActive(!unlocked);
    if (!unlocked) {
        if (node) {
            // A locked node shows the effect of its next level, in white, rather than the current
            // and next pair alone.
            Describe(*m_lockDescriptionText, *node, level + 1, WHITE);
        } else {
            m_lockDescriptionText->SetText("");
        }
    }
    m_selectedIcon->node().SetActive(node != nullptr);
    if (node) {
        m_selectedIcon->SetSprite(node->GetIcon());
        if (!node->GetIcon().empty()) m_selectedIcon->SetNativeSize();
        m_selectedIcon->SetGrey(!unlocked);
    }
    // The lock is tested before the level, so a locked or absent node gets the empty frame
    // whatever its level.
    m_selectedFrame->SetSprite(unlocked ? m_itemFrameSprites.at(top ? 1 : 0) : m_itemFrameNullSprite);
    m_selectedFrame->SetGrey(!unlocked);
    const float cost = node ? node->GetCost(level) : 0;
    m_currentNodeNoti->SetActive(node && MineCubes() >= cost && unlocked && !top && !ResearchModel::HasNodeEnhancing());

    if (top) {
        Describe(*m_maxLevelDescriptionText, *node, level, WHITE);
        // The value texts stand beside the max text: left as they were, they would show the levels of the node
        // selected before next to this one's.
        m_currentDescriptionText->SetText("");
        m_nextDescriptionText->SetText("");
        m_enhanceProcess->SetFill(1);
        m_enhanceProcessText->SetKey("CONST_MAX");
        m_enhanceTimeText->SetText("");
        return;
    }
    if (node) {
        Describe(*m_currentDescriptionText, *node, level, WHITE);
        Describe(*m_nextDescriptionText, *node, level + 1, GREEN);
        // The total here is the size of the node's value table, while the tree's views use the top
        // level plus one. The two bars agree as long as the table has one entry for each level
        // from 0.
        m_enhanceProcessText->SetText(fmt::format("{}/{}", level + 1, count));
        m_enhanceProcess->SetFill(static_cast<float>(level + 1) / count);
        m_enhanceTimeText->SetText("<sprite name=\"clock_4x3_0\">" +
                                   GameUtils::TimeToString(node->GetEnhanceTime(level, false)));
    } else {
        // Nothing selected has no effect to describe: the two value texts stand empty with the rest.
        m_currentDescriptionText->SetText("");
        m_nextDescriptionText->SetText("");
        m_enhanceProcessText->SetText("");
        // Nothing selected has no level count to divide by (0 / 0): the bar stands empty.
        m_enhanceProcess->SetFill(0);
        m_enhanceTimeText->SetText("");
    }
    m_hasEnoughMoney = cost <= MineCubes();
    m_enhanceCostText->SetText(node ? GameUtils::DoubleToString(cost) : std::string());
    m_enhanceCostText->SetColor(m_hasEnoughMoney || !node ? Color{1, 1, 1, 1} : Color{1, 0, 0, 1});
    // Must follow the line that sets m_hasEnoughMoney, because CanEnhance reads it.
    m_buttonEnhance->SetGrey(!CanEnhance());
}

void ResearchUIManager::EnhanceOnClick() {
    if (!CanEnhance()) {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK_DISABLE);
        // A refusal offers a purchase only when cubes are short; with enough of them, a locked
        // node or a research already running gets just the sound.
        if (!m_hasEnoughMoney) GameController::SuggestIAP("product-weekly-mine-cube");
        return;
    }
    SoundManager::PlaySound(m_audioEnhance);
    const int level = ResearchModel::GetNodeLevel(m_selected->name);
    // Read before the research starts, so the price belongs to the level the player saw. It is
    // passed on negated because UpdateResource takes a change, not a new total.
    const float cost = m_selected->GetCost(level);
    ResearchController::EnhanceResearchNode(m_selected->name, m_selected->GetEnhanceTime(level, true));
    GameController::UpdateResource(ResourceType::MineCube, -cost, true);
}

void ResearchUIManager::UpdateEnhancingInfor() {
    const ResearchNode* running = ResearchModel::config->GetNode(ResearchModel::enhancingNodeName());
    // OnSkipEnhance calls this method without asking whether research is running, so this return
    // is what stops it when the saved name finds no node.
    if (!running) return;
    // Starts from -1, so successive refreshes show no dot, one, two, then none again. The pace is
    // that of the refreshes, not of a timer here.
    m_dots = (m_dots + 1) % 3;
    m_enhancingNodeNameText->SetVariable("dots", std::string(static_cast<size_t>(m_dots), '.'));
    const double remaining = ResearchModel::GetEnhancingTime();
    m_enhanceTimerText->SetText("<sprite name=\"castle/clock\" anim=\"0,9,20\">" + GameUtils::TimeToString(remaining));
    const int cost = ResearchModel::GetSkipEnhanceCost();
    m_skipCostText->SetText(GameUtils::DoubleToString(cost));
    // Having exactly the price is enough, as in SkipWithGemOnClick; the two comparisons must stay
    // alike or the button would look different from what it does.
    m_buttonSkipGemImage->SetSprite(m_buttonSprites.at(cost <= MainModel::totalGem() ? 1 : 0));
    const int used = ResearchModel::researchSkipWithAd();
    m_buttonSkipWithAd->SetActive(used < ResearchConstant::MAX_RESEARCH_SKIP_AD_PER_DAY);
    // The limit itself counts as done: 1800 seconds left offers completion, 1801 offers a skip of
    // 30 minutes.
    GameUtils::UpdateLocalizeStringEvent(
        *m_skipWithAdTitleText, remaining <= AD_SKIP_TITLE_BELOW ? "CONST_COMPLETE_NOW!" : "CONST_SKIP_30_MINUTES!");
    const std::string ads = MainModel::removeAd() ? "" : "<sprite name=\"icon_ads\">";
    // Shows the skips left: with 1 used of 4 it reads (3/4). The ad icon is left out for players
    // who have ads removed.
    m_skipWithAdText->SetText(fmt::format("{}({}/{})", ads, ResearchConstant::MAX_RESEARCH_SKIP_AD_PER_DAY - used,
                                          ResearchConstant::MAX_RESEARCH_SKIP_AD_PER_DAY));
}

void ResearchUIManager::SkipWithGemOnClick() {
    // Asked for again rather than taken from the label, since the remaining time may have moved on
    // since the last refresh.
    const int cost = ResearchModel::GetSkipEnhanceCost();
    if (cost > MainModel::totalGem()) {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        return;
    }
    GameController::UpdateTotalGem(-cost);
    // Skips take a negative change in seconds, so passing the whole remaining time negated brings
    // it to zero: with 600 left it passes -600.
    ResearchController::SkipEnhance(-ResearchModel::GetEnhancingTime());
}

void ResearchUIManager::SkipWithAdOnClick() {
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    // The time is taken off in the reward callback, not at the click. The callback captures
    // nothing of the screen, so it does not depend on the screen still being open.
    AdsManager::ShowVideoReward(
        AD_PLACEMENT, [] { ResearchController::SkipEnhanceWithAd(-ResearchConstant::SECONDS_SKIPPED_PER_AD); });
}

void ResearchUIManager::OnEnhanceNode(const std::string&) {
    m_enhancingMask->SetActive(ResearchModel::HasNodeEnhancing());
    if (ResearchModel::HasNodeEnhancing()) UpdateEnhancingInfor();
    UpdateCurrentNodeInfor();
}

// The name in the event is not used: ShowEnhanceResult reads justEnhanceNode, so the model must
// hold the finished node before the event is raised.
void ResearchUIManager::OnEnhanceComplete(const std::string&) {
    ShowEnhanceResult();
    m_enhancingMask->Hide();
    UpdateCurrentNodeInfor();
}

void ResearchUIManager::OnSkipEnhance() {
    UpdateEnhancingInfor();
}

void ResearchUIManager::OnUpdateResource(ResourceType type, double /*value*/) {
    // Cubes are the only resource that the selected node's price, colour and notice depend on.
    if (type == ResourceType::MineCube) UpdateCurrentNodeInfor();
}

void ResearchUIManager::ShowEnhanceResult() {
    const ResearchNode* node = ResearchModel::config->GetNode(ResearchModel::justEnhanceNode());
    // A saved finish that names no node of the tree has no icon, name or value to read: showing it would crash.
    if (!node) return;
    const int level = ResearchModel::GetNodeLevel(node->name);
    SoundManager::PlaySound(m_audioEnhanceComplete);
    m_resultObject->Show();
    // A result that follows one still growing: the last one's tween, older, would write its scale first each frame,
    // and this one would start from that scale rather than from 2.
    Tween::Kill(*m_resultPanel);
    m_resultPanel->SetScale(RESULT_START_SCALE);
    Tween::Scale(*m_resultPanel, 1, RESULT_SECONDS).Ease(Ease::OutBack);
    m_resultIcon->SetSprite(node->GetIcon());
    m_resultIcon->SetNativeSize();
    // The tree names its nodes by a key: written as it stands, the panel would show the key instead of the name.
    m_resultNameText->SetText(GameUtils::GetLocalizedStringByKey(node->GetName()));
    Describe(*m_resultDescriptionText, *node, level, GREEN);
    // Claimed as soon as it is shown, so closing the panel has nothing left to do but hide it. It
    // comes last because the lines above still work from the waiting result.
    ResearchController::ClaimResult();
}

void ResearchUIManager::CloseResultOnClick() {
    m_resultObject->Hide();
    // Stops a growth still under way on the hidden panel. The scale it stops at does not matter,
    // as the next result sets its own starting scale.
    Tween::Kill(*m_resultPanel);
}

void ResearchUIManager::CloseOnClick() {
    SoundManager::PlaySound(GameConstant::AUDIO_UI_CLOSE);
    Close(true);
}

void ResearchUIManager::OnAndroidBack() {
    // With a result open, the back key closes only that; a second press closes the screen.
    if (m_resultObject->active()) return CloseResultOnClick();
    Close(true);
}

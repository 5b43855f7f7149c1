/*
 * Runs the mastery screen: two boards, one card for the selected node, the purchase of levels and
 * the paid reset. The chosen tab and the selected node are the state that nearly all of it reads,
 * and the tab must be set before a node is chosen for it. A selection goes out through the
 * controller's event and comes back through the view's own listener, which stores the node and
 * redraws the card. Purchases and resets also go through the controller, whose events bring the
 * redraw, so their handlers do not redraw anything themselves.
 */
#include "heroes/mastery/views/mastery_view.h"

#include "core/config_loader.h"
#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/game_utils.h"
#include "core/main_model.h"
#include "core/module_bridge.h"
#include "core/resource_config.h"
#include "engine/ui/guide.h"
#include "engine/ui/widgets.h"
#include "heroes/mastery/mastery_bridge.h"
#include "heroes/mastery/mastery_controller.h"
#include "quests/tutorial/tutorial_model.h"
#include "services/sound_manager.h"
#include "services/tracking_manager.h"

REGISTER_COMPONENT(MasteryView);

namespace {

constexpr int OPENING_DELAY_FRAMES = 2;
constexpr float HALF_FLASH_SECONDS = 0.1f;
constexpr float RESET_PANEL_SECONDS = 0.4f;
constexpr float RESET_PANEL_SCALE = 0.8f;

// A balance equal to the price is enough.
bool CanPayReset() {
    return MainModel::totalGem() >= MasteryConstant::PRICE_RESET_TREE;
}

void Notify(KeyTitleMastery title) {
    GameController::ShowNotification(MasteryModel::config->GetTitleLanguage(title));
}

}  // namespace

void MasteryView::Bind(Binder& bind) {
    ButtonAuto::Bind(bind);
    BIND(m_toggleCommon, m_boardCommon, m_boardPromotion, m_notiCommon, m_notiPromotion, m_currentDisplay,
         m_lockDisplay, m_panelResetDisplay, m_flash, m_emblem, m_iconButtonEnhance, m_buttonReset, m_buttonEnhance,
         m_objectBlockPromotion, m_textCostEnhance, m_textDescriptionCurrent, m_textDescriptionNext,
         m_textDescriptionMastery);
    BIND_ACTIONS(TabCommonOnclick, TabPromotionOnclick, ResetOnclick, PanelResetDisplayOnclick,
                 PanelInformationDisplayOnclick, ShowNotificationPromotion);
}

void MasteryView::OnCreate() {
    // The node name that the upgrade events carry is not needed, because the card shows the
    // selected node whichever one was levelled.
    const auto updateDetail = [this] { UpdateDetailMastery(); };
    Listen(MasteryController::onUpgradeCommonNodeEvent, updateDetail);
    Listen(MasteryController::onUpgradePromotionNodeEvent, updateDetail);
    Listen(MasteryController::onResetCommonEvent, updateDetail);
    Listen(MasteryController::onResetPromotionEvent, updateDetail);
    Listen(MasteryController::selectMasteryNodeEvent, [this](const MasteryNode* selected) {
        m_selectNode = selected;
        UpdateDetailMastery();
    });

    Listen(MasteryController::onNotiCommonTabEvent, [this](bool show) { m_notiCommon->SetActive(show); });
    Listen(MasteryController::onNotiPromotionTabEvent, [this](bool show) { m_notiPromotion->SetActive(show); });
    // The marks on the tabs compare node costs with the two point balances, so a change of another
    // resource cannot alter them.
    Listen(GameController::updateResourceEvent, [this](ResourceType type, double) {
        if (type == ResourceType::CommonMasteryPoint || type == ResourceType::PromotionMasteryPoint) UpdateNotis();
    });
    Listen(GameController::updateTotalGemEvent, updateDetail);
    // Sets the marks once at the start, as no event may have come yet.
    UpdateNotis();
}

void MasteryView::OnEnable() {
    // The lock is read at each opening, so an unlock made while the view was closed shows the next
    // time.
    m_objectBlockPromotion->SetActive(!MasteryModel::unlockPromotion());
    m_toggleCommon->SetInteractable(MasteryModel::unlockPromotion());
    // Heard until the closing lets go of it, once the view's routines have stopped.
    Listen(ButtonAuto::onUpgradeComplete, &MasteryView::EnhanceOnclick);
    StartRoutine(IOpenCommonTab());
}

void MasteryView::OnDisable() {
    ButtonAuto::OnDisable();
    StopAllRoutines();
    StopListening(ButtonAuto::onUpgradeComplete);
    // The model subtracts a price without testing the balance, so a balance below 0 is reported
    // here, when the view closes.
    if (GetResourceMaterial(MasteryTab::Common) < 0) TrackingManager::Error("COMMON_MASTERY_POINT");
    if (GetResourceMaterial(MasteryTab::Promotion) < 0) TrackingManager::Error("PROMOTION_MASTERY_POINT");
}

ResourceType MasteryView::GetResourceIndex(MasteryTab tab) {
    switch (tab) {
        case MasteryTab::Common: return ResourceType::CommonMasteryPoint;
        case MasteryTab::Promotion: return ResourceType::PromotionMasteryPoint;
    }
    // Both tabs have returned above, so this is reached only by a value outside the enum.
    return ResourceType{};
}

double MasteryView::GetResourceMaterial(MasteryTab tab) {
    return MasteryBridge::GetResource(GetResourceIndex(tab));
}

// Having no selection counts as not having enough. A balance equal to the cost buys: 5 points pay
// for a cost of 5.
bool MasteryView::HasEnoughMoney() const {
    return m_selectNode && GetResourceMaterial(m_chooseMastery) >= m_selectNode->GetCost();
}

// The balance is left out on purpose of this test: a node that is open and below its cap keeps its
// button when the points are short, and the button only turns grey.
bool MasteryView::IsReadyToUpgrade() const {
    return m_selectNode && MasteryModel::IsNodeUnlocked(m_chooseMastery, m_selectNode->GetName()) &&
           !MasteryModel::IsNodeMaxLevel(m_chooseMastery, m_selectNode->GetName());
}

std::string MasteryView::GetNotification() const {
    return MasteryModel::config->GetTitleLanguage(KeyTitleMastery::ConstNotEnoughMasteryPoint);
}

Routine MasteryView::IOpenCommonTab() {
    co_await Frames(OPENING_DELAY_FRAMES);
    // The toggle is set silently and the tab's handler is then called directly, so the opening
    // takes the same path as a tap.
    m_toggleCommon->SetOnSilently(true);
    TabCommonOnclick();
}

void MasteryView::SwitchTab(MasteryTab tab) {
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    m_boardCommon->Hide();
    m_boardPromotion->Hide();
    // Must come before the choice of a node and the redraw, since both look up the tree and its
    // levels by this field.
    m_chooseMastery = tab;
    (tab == MasteryTab::Common ? m_boardCommon : m_boardPromotion)->Show();
    ChooseCurrentNode();
    UpdateDetailMastery();
}

// The deepest row that has an open node decides alone: when all of its open nodes are at their cap, the selection
// stays. The board makes its own choice once it has settled.
void MasteryView::ChooseCurrentNode() {
    const Mastery& tree = MasteryModel::GetCurrentMastery(m_chooseMastery);
    for (int generation = tree.GetMaxGeneration(); generation >= 0; --generation) {
        const Mastery::Nodes open = tree.GetUnlockedNodesSameGeneration(generation);
        if (open.empty()) continue;
        const MasteryNode* chosen = nullptr;
        int chosenLevel = 0;
        for (const MasteryNode* candidate : open) {
            if (tree.IsNodeMaxLevel(candidate->GetName())) continue;
            const int level = MasteryModel::GetMasteryNodeLevel(m_chooseMastery, candidate->GetName());
            // Only a strictly higher level displaces the node already chosen, so a tie goes to the
            // earlier one: levels 2, 5 and 5 give the first 5. The first node below its cap is
            // taken at whatever level it has, 0 included.
            if (chosen && level <= chosenLevel) continue;
            chosen = candidate;
            chosenLevel = level;
        }
        if (chosen) m_selectNode = chosen;
        break;
    }
    // Raised even when the selection has not changed, so that the cells of the board set their
    // outlines again. A null selection leaves the outlines as they are.
    MasteryController::SelectMasteryNode(m_selectNode);
}

// Both marks are worked out whichever tab is showing, since each tells of its own tree.
void MasteryView::UpdateNotis() {
    m_notiCommon->SetActive(
        MasteryModel::IsEnhanceMasteryTree(MasteryTab::Common, GetResourceIndex(MasteryTab::Common)));
    m_notiPromotion->SetActive(
        MasteryModel::IsEnhanceMasteryTree(MasteryTab::Promotion, GetResourceIndex(MasteryTab::Promotion)));
}

void MasteryView::UpdateDetailMastery() {
    // Without a selection the card keeps what it last showed.
    if (!m_selectNode) return;
    const MasteryNode& selected = *m_selectNode;
    const int level = MasteryModel::GetMasteryNodeLevel(m_chooseMastery, selected.GetName());
    const bool isMaxLevel = MasteryModel::IsNodeMaxLevel(m_chooseMastery, selected.GetName());
    // At the cap no further level can be bought, so this makes the same call as a refused
    // purchase.
    if (isMaxLevel) ResetUpgrade();

    m_emblem->ShowLook(m_chooseMastery, selected, /*withIcon=*/true);
    const ResourceType points = GetResourceIndex(m_chooseMastery);
    m_iconButtonEnhance->SetSprite(ConfigLoader::instance().resourceConfig->GetIconResource(points));
    m_iconButtonEnhance->SetNativeSize();
    m_textCostEnhance->SetText(GameUtils::DoubleToString(selected.GetCost()));
    m_emblem->ShowLevel(m_chooseMastery, selected);

    // The two displays exclude each other, and a node at its cap gets the same one as a locked
    // node. Price plays no part here and shows only in the grey of the button.
    const bool forSale = IsReadyToUpgrade();
    m_buttonEnhance->SetActive(forSale);
    m_currentDisplay->SetActive(forSale);
    m_lockDisplay->SetActive(!forSale);
    m_buttonEnhance->image()->SetGrey(!HasEnoughMoney());
    // Tests the same two conditions as CheckReset, so the button is grey exactly when a tap on it
    // would be refused.
    m_buttonReset->image()->SetGrey(!CanPayReset() || !MasteryModel::IsResetMasteryTree(m_chooseMastery));

    m_textDescriptionCurrent->SetText(selected.GetDescription(level, true));
    m_textDescriptionNext->SetText(selected.GetDescription(level + 1, true));
    // A node at its cap is described at the level it has, any other at level 1. At 3 of 10 the
    // texts are for levels 3, 4 and 1; at 10 of 10 this one is for level 10.
    m_textDescriptionMastery->SetText(selected.GetDescription(isMaxLevel ? level : 1, true));
}

// Buys one level each time the base class reports a completed upgrade. The model tests neither
// balance, cap nor lock, so all three have to be tested here before the controller is called.
void MasteryView::EnhanceOnclick() {
    if (!m_selectNode) return;
    // A hold never ends in a click, which is what a tutorial step hears: its hook on the button is run, and only it.
    if (TutorialModel::hasTutorial) {
        if (TapHook* hook = m_buttonEnhance->node().Get<TapHook>()) hook->OnPointerClick({});
    }
    const double cost = m_selectNode->GetCost();
    // A locked node is refused as well: levelling it would book a bonus ahead of the nodes it hangs from.
    if (!IsReadyToUpgrade() || cost > GetResourceMaterial(m_chooseMastery)) return ResetUpgrade();

    Flash();
    // The cost does not grow with the level, and a refund pays back cost times level. The price of
    // one level therefore has to be exactly this cost for a reset to return what was spent.
    const MasteryModel::Materials price{{GetResourceIndex(m_chooseMastery), cost}};
    if (m_chooseMastery == MasteryTab::Promotion) {
        MasteryController::EnhancePromotionNode(m_selectNode->GetName(), price);
    } else {
        MasteryController::EnhanceCommonNode(m_selectNode->GetName(), price);
    }
}

void MasteryView::Flash() {
    m_flash->SetColor(Color{}.WithAlpha(0));
    // A flash lasts 0.2 seconds, two legs of 0.1, and the next purchase may come sooner. The old
    // sequence is stopped so that two of them do not drive the same alpha.
    m_flashSequence.Kill();
    // A flash curve that neither repeats nor overshoots within one leg is a straight line, so each leg is linear.
    m_flashSequence = Tween::Sequence(this)
                          .Append(Tween::Fade(m_flash, 1, HALF_FLASH_SECONDS).Ease(Ease::Linear))
                          .Append(Tween::Fade(m_flash, 0, HALF_FLASH_SECONDS).Ease(Ease::Linear));
}

bool MasteryView::CheckReset() const {
    if (CanPayReset() && MasteryModel::IsResetMasteryTree(m_chooseMastery)) return true;
    // At least one of the two tests has failed by now, so enough gems means that the tree has
    // nothing to reset. When both fail, the gems are what the player is told about.
    Notify(CanPayReset() ? KeyTitleMastery::ConstCannotReset : KeyTitleMastery::ConstNotEnoughGem);
    return false;
}

void MasteryView::ResetOnclick() {
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    // Asked again: the question stays open after a reset, and a second tap would pay 10 gems for a tree with nothing
    // left to refund, or with gems that are no longer there.
    if (!CheckReset()) return;

    // The controller and the model reset without asking for a price, so the gems are taken here,
    // after the check has passed.
    ModuleBridge::UpdateGem(-MasteryConstant::PRICE_RESET_TREE);
    if (m_chooseMastery == MasteryTab::Promotion) {
        MasteryController::ResetPromotion();
    } else {
        MasteryController::ResetCommon();
    }
}

void MasteryView::PanelResetDisplayOnclick(bool active) {
    if (m_panelResetDisplay->active() == active) return;
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    // Closing returns before the check, so the panel can still be closed after a reset has left
    // nothing to refund or too few gems.
    if (!active) return m_panelResetDisplay->Hide();
    if (!CheckReset()) return;
    m_panelResetDisplay->Show();
    Node& panel = *m_panelResetDisplay->Find("panel");
    // A pop left running by a quick close and reopen would fight the new one and leave the panel where it ended.
    Tween::Kill(panel);
    // The pop starts at 0.8, and the easing carries it a little past full size before it settles
    // at 1.
    panel.SetScale(RESET_PANEL_SCALE);
    Tween::Scale(panel, 1, RESET_PANEL_SECONDS).Ease(Ease::OutBack);
}

void MasteryView::PanelInformationDisplayOnclick(bool active) {
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    // Only opening does something beyond the click sound; a call with false leaves the popup
    // alone.
    if (active) GameController::OpenSecondZonePopup(SecondZonePopupType::MasteryTooltips, false);
}

void MasteryView::ShowNotificationPromotion() {
    // Once the promotion tree is unlocked the call does nothing.
    if (!MasteryModel::unlockPromotion()) Notify(KeyTitleMastery::ConstReachHero);
}

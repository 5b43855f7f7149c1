#include "castle/looting/views/popup_loot.h"

#include "castle/looting/loot_model.h"
#include "castle/looting/views/loot_panels.h"
#include "castle/looting/views/loot_rewards.h"
#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/game_utils.h"
#include "core/main_model.h"
#include "core/scene/ui_stack_manager.h"
#include "engine/localization/localized_text.h"
#include "engine/tween/tween.h"
#include "engine/ui/widgets.h"
#include "services/sound_manager.h"
#include "store/iap_manager.h"
#include "store/shop/pack_seller.h"
#include "store/shop/product_config.h"

REGISTER_COMPONENT(PopupLoot);

namespace {

constexpr int STARTER_COPPER = 100;
constexpr float POP_SECONDS = 0.15f;

const char* PackId(int pack) {
    return pack == 0 ? IAPManager::PRODUCT_LOOT_BONUS_1 : IAPManager::PRODUCT_LOOT_BONUS_2;
}

}  // namespace

void PopupLoot::Bind(Binder& bind) {
    ModalPopup::Bind(bind);
    BIND(m_copperTarget, m_silverTarget, m_goldTarget, m_otherTarget, m_panelAreaInfo, m_areaInfoWindow);
    BIND(m_panelSelectCharacter, m_selectCharacterWindow, m_panelBoost, m_boostWindow, m_panelLevels, m_levelsWindow);
    BIND(m_panelTooltip, m_packPanels, m_claimDisplay, m_levelUpDisplay, m_boostIcon, m_boostText);
    BIND(m_packButton, m_packButtonSprites, m_audioPurchase);
    BIND_ACTIONS(LevelOnClick, BoostOnClick, ReceiveOnClick, PackOnClick, BuyPackOnClick, HidePackOnClick,
                 TooltipOnClick, HideTooltipOnClick, CloseOnClick);
}

void PopupLoot::OnCreate() {
    m_targets = {{ResourceType::CopperOffering, m_copperTarget},
                 {ResourceType::SilverOffering, m_silverTarget},
                 {ResourceType::GoldOffering, m_goldTarget},
                 {ResourceType::Gem, m_otherTarget},
                 {ResourceType::CardPickaxeTicket, m_otherTarget}};
    Listen(LootController::selectAreaEvent, &PopupLoot::OnSelectArea);
    Listen(LootController::showSelectCharacterEvent,
           [this] { LootPanel::Open(*m_panelSelectCharacter, *m_selectCharacterWindow); });
    Listen(LootController::rewardClaimDisplayEvent, &PopupLoot::OnRewardClaimDisplay);
    Listen(LootController::levelUpLootingEvent, &PopupLoot::OnLevelUpLooting);
    Listen(LootController::updateAreaDataWithLevelUpEvent, [] { LootModel::UpdateAllAreaActiveData(); });
    Listen(LootController::showEffectResourceEvent, &PopupLoot::OnShowEffectResource);
    Listen(LootController::updateTimeRemaingEvent, [this] {
        m_boostText->SetText(GameUtils::TimeToString(LootModel::timeBoostRemaining));
        if (LootModel::timeBoostRemaining == 0) UpdateBoost(false);
    });
    Listen(LootController::updateTimeBoostEvent, [this] { UpdateBoost(true); });
    Listen(IAPManager::purchaseResultEvent, &PopupLoot::OnPurchaseResult);
}

void PopupLoot::OnStart() {
    if (MainModel::GetResource(ResourceType::CopperOffering) <= 0 &&
        LootModel::GetAreaLevel(LootAreaName::Area1) == 0) {
        GameController::UpdateResource(ResourceType::CopperOffering, STARTER_COPPER, true);
    }
    // The two offers are this screen's own panels rather than the shop's product cards (`IAPProductUI`): the screen
    // writes their titles and prices here, and their buy buttons ask the store through it.
    // The pack titles leave a place for a period, which these packs, bought once, do not have.
    for (size_t pack = 0; pack < m_packPanels.size(); ++pack) {
        Node* title = m_packPanels[pack]->FindDescendant("title");
        const std::string key = pack == 0 ? "CONST_IAP_LOOT_BONUS_1" : "CONST_IAP_LOOT_BONUS_2";
        title->Get<Label>()->SetText(ReplaceAll(GameUtils::GetLocalizedStringByKey(key), " /0/", ""));
    }
    // Each offer's buy button carries the store's price of its pack.
    for (size_t pack = 0; pack < m_packPanels.size(); ++pack) {
        // The pack table is refused as it loads unless it sells both looting packs.
        const Product& product = *Products::Find(PackId(static_cast<int>(pack)));
        m_packPanels[pack]
            ->Find("window/body/buy/price")
            ->Get<Label>()
            ->SetText(LocalizedText{"STORE_PRICE", {{"value", product.price}}}.Get());
    }
    UpdatePackButton();
    UpdateBoost(LootModel::timeBoostRemaining > 0);
}

// Closing the screen ends the level-up displays still waiting, and the boxes their levels owe would wait for its next
// close: they are paid now, and whatever is still owed when the game ends waits in the save.
void PopupLoot::OnDestroy() {
    LootController::PayPendingLevelRewards(false);
}

void PopupLoot::UpdateBoost(bool running) {
    m_boostIcon->SetGrey(!running);
    m_boostText->node().SetActive(running);
    if (running) m_boostText->SetText(GameUtils::TimeToString(LootModel::timeBoostRemaining));
}

void PopupLoot::UpdatePackButton() {
    const bool first = LootModel::firstBonusPurchased();
    m_packButton->node().SetActive(!(first && LootModel::secondBonusPurchased()));
    m_packButton->image()->SetSprite(m_packButtonSprites[first ? 1 : 0]);
}

void PopupLoot::OnSelectArea(Node*) {
    if (!m_panelAreaInfo->active()) LootPanel::Open(*m_panelAreaInfo, *m_areaInfoWindow);
}

void PopupLoot::OnRewardClaimDisplay(const LootController::Rewards& rewards, int xp) {
    m_claimDisplay->node().Show();
    m_claimDisplay->Init(rewards, xp);
}

void PopupLoot::OnLevelUpLooting(int level) {
    StartRoutine([](Ref<PopupLoot> self, int level) -> Routine {
        // The wait ends with the screen, which is what holds it.
        co_await Until([self] { return !self->m_claimDisplay->node().active(); });
        self->m_levelUpDisplay->node().Show();
        self->m_levelUpDisplay->Init(level + 1);
    }(this, level));
}

void PopupLoot::OnShowEffectResource(ResourceType type, int amount, Vec2 start) {
    const auto target = m_targets.find(type);
    if (target == m_targets.end()) return;
    GameController::UpdateResourceUI(type, start, target->second->position(), amount, nullptr,
                                     CurrencyEffectPosition::Zone2);
}

void PopupLoot::LevelOnClick() {
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    LootPanel::Open(*m_panelLevels, *m_levelsWindow);
}

void PopupLoot::BoostOnClick() {
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    LootPanel::Open(*m_panelBoost, *m_boostWindow);
}

void PopupLoot::ReceiveOnClick() {
    LootController::ClaimAllAreas();
}

void PopupLoot::PackOnClick() {
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    const int pack = LootModel::firstBonusPurchased() ? 1 : 0;
    LootPanel::Open(*m_packPanels[pack], m_packPanels[pack]->child(1));
}

void PopupLoot::BuyPackOnClick(int pack) {
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    PackSeller seller;
    seller.options.origin = &node();
    IAPManager::RequestPurchase(PackId(pack), std::move(seller));
}

void PopupLoot::HidePackPanel(Node& panel) {
    SoundManager::PlaySound(GameConstant::AUDIO_UI_CLOSE);
    Tween::Scale(panel.child(1), 0, POP_SECONDS).Ease(Ease::InBack).OnComplete(&panel, [&panel] { panel.Hide(); });
}

void PopupLoot::HidePackOnClick() {
    for (const Ref<Node>& panel : m_packPanels) {
        if (panel->active()) return HidePackPanel(*panel);
    }
}

void PopupLoot::TooltipOnClick() {
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    m_panelTooltip->Show();
}

void PopupLoot::HideTooltipOnClick() {
    m_panelTooltip->Hide();
}

void PopupLoot::CloseOnClick() {
    SoundManager::PlaySound(GameConstant::AUDIO_UI_CLOSE);
    CloseScreen();
}

void PopupLoot::CloseScreen() {
    // The level-up displays still waiting end with the screen: the boxes their levels owe open now, not lost with them.
    LootController::PayPendingLevelRewards(true);
    Close(true);
}

void PopupLoot::OnAndroidBack() {
    for (const Ref<Node>& panel : m_packPanels) {
        if (panel->active()) return HidePackPanel(*panel);
    }
    CloseScreen();
}

// The store pays the pack, so that a grant that comes while the screen is closed is not lost, and one that another
// screen selling the pack hears as well is not paid twice; the screen only follows.
void PopupLoot::OnPurchaseResult(const std::string& productId, bool granted) {
    if (!granted) return;
    if (productId == IAPManager::PRODUCT_LOOT_BONUS_1 || productId == IAPManager::PRODUCT_LOOT_BONUS_2) {
        HidePackOnClick();
        if (productId == IAPManager::PRODUCT_LOOT_BONUS_1) PackOnClick();
        SoundManager::PlaySound(m_audioPurchase);
    }
    UpdatePackButton();
}

#include <fmt/format.h>

#include "castle/alchemy/alchemy_controller.h"
#include "castle/alchemy/alchemy_model.h"
#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/game_utils.h"
#include "core/main_model.h"
#include "core/module_bridge.h"
#include "engine/tween/tween.h"
#include "engine/ui/widgets.h"
#include "quests/daily/daily_quest_config.h"
#include "services/sound_manager.h"
#include "services/tracking_manager.h"
#include "store/iap_manager.h"
#include "store/shop/pack_seller.h"
#include "store/shop/views/iap_product_ui.h"

namespace {

constexpr float TAB_SELECTED_SCALE = 1.15f;
constexpr float TAB_IDLE_SCALE = 0.8f;
constexpr float GROW_SECONDS = 0.3f;

bool PackOwned(const char* productId) {
    return IAPManager::GetOnceProductBought(productId) > 0;
}

const char* FIRST_PACK = IAPManager::PRODUCT_ALCHEMY_BONUS_1;
const char* SECOND_PACK = IAPManager::PRODUCT_ALCHEMY_BONUS_2;

double HeldElixir() {
    return MainModel::GetResource(ResourceType::Elixir);
}

std::string Coloured(const std::string& text, bool enough) {
    return fmt::format("<color={}>{}</color>", enough ? "#FFFFFF" : "#FF0000", text);
}

}  // namespace

class AlchemyShopManager;

// The alchemy workshop: the day's elixir over the header, its pages on tabs, and the openers of its two packs.
class PopupAlchemy : public Component {
public:
    void Bind(Binder& bind) override {
        BIND(m_tabs, m_tabContents, m_selectedTabImage);
        BIND(m_elixirText, m_availableElixirText, m_receivedElixirText, m_buttonClaimElexir, m_notiClaimElixir1,
             m_notiClaimElixir2, m_warningElixirObject, m_receiveElixirObject);
        BIND(m_firstPackOpener, m_secondPackOpener, m_firstPackObject, m_secondPackObject, m_firstPackPanel,
             m_secondPackPanel, m_firstPackTap, m_secondPackTap, m_buttonFirstPack, m_buttonSecondPack);
        BIND(m_panelTooltip, m_audioClaimElixir, m_audioBuyIAP);
        BIND_ACTIONS(TabOnClick, ClaimElexirOnClick, ConfirmClaimElexirOnClick, CloseElexirClaimWarning,
                     CloseReceiveEffect, ShowFirstPack, ShowSecondPack, HideIAPPack, TooltipOnClick,
                     CloseTooltipOnClick, CloseOnClick, OnAndroidBack);
    }

    void OnCreate() override {
        m_currentTabIndex = -1;
        for (const Ref<Node>& tab : m_tabs) m_tabIcons.push_back(*tab->FindDescendant("icon"));
        m_warningPanel = *m_warningElixirObject->FindDescendant("panel");
        m_receivePanel = *m_receiveElixirObject->FindDescendant("panel");
        // The two cards are told their packs here, as the store's cards are; what they show and how they sell is the
        // store's.
        const IAPProductUI::SellerFactory seller = [self = Ref(this)] {
            PackSeller pack;
            if (self) pack.options.origin = self->node();
            return pack;
        };
        m_buttonFirstPack->Init(FIRST_PACK, seller);
        m_buttonSecondPack->Init(SECOND_PACK, seller);
    }

    void OnStart() override {
        UpdateElexir();
        const int target = AlchemyModel::targetTab;
        TabOnClick(target >= 0 ? target : 0);
        AlchemyModel::targetTab = -1;
        UpdatePackOpeners();
        TrackingManager::Impression("ALCHEMY");
        Listen(GameController::updateResourceEvent, [this](ResourceType, double) {
            m_availableElixir = 0;
            UpdateElexir();
        });
        // A hero crafted here raises the tier after its fragments were spent: without this the header, and a claim
        // in the same visit, would keep the old tier's daily amount.
        Listen(AlchemyController::updateElexirProductionEvent, [this] { UpdateElexir(); });
        Listen(AlchemyController::claimDailyElixirEvent, &PopupAlchemy::OnClaimDailyElixir);
        Listen(IAPManager::purchaseResultEvent, &PopupAlchemy::OnPurchaseResult);
        Listen(AlchemyController::activeIAPBonusEvent, [this] {
            UpdatePackOpeners();
            UpdateElexir();
        });
    }

    void ShowFirstPack() { ShowPack(m_firstPackObject, m_firstPackPanel, m_firstPackTap); }
    void ShowSecondPack() { ShowPack(m_secondPackObject, m_secondPackPanel, m_secondPackTap); }

private:
    void UpdateElexir() {
        m_elixirText->SetText(fmt::format("{}/{}", HeldElixir(), AlchemyModel::GetElixirCapacity()));
        const bool unclaimed = !AlchemyModel::elexirClaimed();
        m_buttonClaimElexir->SetActive(unclaimed);
        m_notiClaimElixir1->SetActive(unclaimed);
        m_notiClaimElixir2->SetActive(unclaimed);
        if (!unclaimed) return;
        m_availableElixir = AlchemyModel::GetDailyElixir();
        m_availableElixirText->SetText(fmt::format("{}", m_availableElixir));
    }

    void TabOnClick(int tabIndex) {
        if (tabIndex == m_currentTabIndex) return;
        // An index the tab list does not have (a button laid out past it, or a stale target) would read past the pages
        // and crash the popup.
        if (tabIndex < 0 || tabIndex >= std::ssize(m_tabContents)) return;
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        m_selectedScaleTweener.Kill();
        m_currentTabIndex = tabIndex;
        m_selectedTabImage->SetScale(TAB_SELECTED_SCALE);
        for (const Ref<Node>& page : m_tabContents) page->Hide();
        for (const Ref<Node>& icon : m_tabIcons) {
            Tween::Kill(*icon);
            Tween::Scale(*icon, TAB_IDLE_SCALE, 0.25f);
        }
        m_tabContents[tabIndex]->Show();
        if (tabIndex == 0) TrackingManager::Impression("SUMMON_TAB");

        // The tab row is arranged at the end of the frame: on opening the tabs do not stand in their places yet, and
        // the frame, which slides only along the row, would stay off its tab.
        UiLayout::Flush();
        m_selectedTabImage->SetParent(*m_tabs[tabIndex], /*keepWorldPlace=*/true);
        m_selectedTabImage->SetAsFirstSibling();
        Tween::Scale(*m_tabIcons[tabIndex], TAB_SELECTED_SCALE, GROW_SECONDS);
        // Only the punch is kept: a tab tapped during the slide stops the punch, not the slide.
        Tween::AnchorPosX(m_selectedTabImage, 0, 0.25f).OnComplete(this, [this] {
            // A punch swings about the scale it starts from: begun during the last slide's punch, it would leave the
            // frame that much too large or small for good.
            m_selectedScaleTweener.Kill();
            m_selectedTabImage->SetScale(TAB_SELECTED_SCALE);
            m_selectedScaleTweener =
                Tween::PunchScale(m_selectedTabImage, Vec2{0.1f}, 0.25f, 2, 1).Ease(Ease::OutBounce);
        });
    }

    void ClaimElexirOnClick() {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        // A tap that still reaches the button once the day is claimed would pay the day's elixir a second time.
        if (AlchemyModel::elexirClaimed()) return;
        if (HeldElixir() + m_availableElixir > AlchemyModel::GetElixirCapacity()) {
            m_warningElixirObject->Show();
            // A close still shrinking the panel would hide the warning again as it grows.
            Tween::Kill(*m_warningPanel);
            m_warningPanel->SetScale(0);
            Tween::Scale(*m_warningPanel, 1, 0.5f).Ease(Ease::OutBack);
            return;
        }
        AlchemyController::ClaimDailyElixir(m_availableElixir);
    }

    void ConfirmClaimElexirOnClick() {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        m_warningElixirObject->Hide();
        // A confirm that still reaches the warning once the day is claimed would pay the day's elixir a second time.
        if (AlchemyModel::elexirClaimed()) return;
        AlchemyController::ClaimDailyElixir(AlchemyModel::GetClaimableElixir());
    }

    void CloseElexirClaimWarning() {
        SoundManager::PlaySound(GameConstant::AUDIO_UI_CLOSE);
        // A grow still running would pull the panel back up against the shrink and leave it grown once hidden.
        Tween::Kill(*m_warningPanel);
        Tween::Scale(*m_warningPanel, 0, GROW_SECONDS).Ease(Ease::InBack).OnComplete(this, [this] {
            m_warningElixirObject->Hide();
        });
    }

    void OnClaimDailyElixir(double value) {
        SoundManager::PlaySound(m_audioClaimElixir);
        m_receivedElixirText->SetText("x" + GameUtils::DoubleToString(value, 0));
        m_canCloseReceiveElixir = false;
        m_receiveElixirObject->Show();
        // A close still shrinking the panel would hide the display as it grows.
        Tween::Kill(*m_receivePanel);
        m_receivePanel->SetScale(0.5f);
        Tween::Scale(*m_receivePanel, 1, GROW_SECONDS).Ease(Ease::OutBack).OnComplete(this, [this] {
            m_canCloseReceiveElixir = true;
        });
    }

    void CloseReceiveEffect() {
        if (!m_canCloseReceiveElixir) return;
        SoundManager::PlaySound(GameConstant::AUDIO_UI_CLOSE);
        m_canCloseReceiveElixir = false;
        // A grow still running would pull the panel back up against the shrink.
        Tween::Kill(*m_receivePanel);
        m_receivePanel->SetScale(1);
        Tween::Scale(*m_receivePanel, 0, GROW_SECONDS).Ease(Ease::InBack).OnComplete(this, [this] {
            m_receiveElixirObject->Hide();
        });
    }

    void UpdatePackOpeners() {
        m_firstPackOpener->SetActive(!PackOwned(FIRST_PACK));
        m_secondPackOpener->SetActive(PackOwned(FIRST_PACK) && !PackOwned(SECOND_PACK));
    }

    void ShowPack(const Ref<Node>& object, const Ref<Node>& panel, const Ref<Node>& tap) {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        m_canCloseIAPPack = false;
        object->Show();
        // A grow from an earlier opening would make the pack closable, and grow its tap part, before this one is grown.
        Tween::Kill(*panel);
        Tween::Kill(*tap);
        panel->SetScale(0);
        tap->SetScale(0);
        Tween::Scale(panel, 1, GROW_SECONDS).Ease(Ease::OutBack).OnComplete(this, [this, tap] {
            m_canCloseIAPPack = true;
            Tween::Scale(tap, 1, GROW_SECONDS).Ease(Ease::OutBack);
        });
    }

    void HideIAPPack(bool force) {
        if (!m_canCloseIAPPack && !force) return;
        m_firstPackObject->Hide();
        m_secondPackObject->Hide();
    }

    // The store has booked and paid the pack already, wherever it was bought; booking or paying it here again would
    // list the pack twice among those bought. This only shows what changed.
    void OnPurchaseResult(const std::string& productId, bool success) {
        if (!success) return;
        UpdatePackOpeners();
        if (productId == FIRST_PACK) {
            HideIAPPack(true);
            // A pop still running from an earlier grant would fight this one for the opener's scale.
            Tween::Kill(*m_secondPackOpener);
            m_secondPackOpener->SetScale(0);
            Tween::Scale(m_secondPackOpener, 1, 0.7f).Ease(Ease::OutBack);
        } else if (productId == SECOND_PACK) {
            HideIAPPack(true);
        } else {
            return;
        }
        SoundManager::PlaySound(m_audioBuyIAP);
    }

    void TooltipOnClick() {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        m_panelTooltip->Show();
    }

    // A tap anywhere closes the tooltip, which would otherwise lie over the whole shop and take its every tap.
    void CloseTooltipOnClick() { m_panelTooltip->Hide(); }

    void CloseOnClick() {
        SoundManager::PlaySound(GameConstant::AUDIO_UI_CLOSE);
        GameController::CloseSecondZonePopup(SecondZonePopupType::Alchemy, false);
    }

    void OnAndroidBack() {
        const bool packShown = m_firstPackObject->active() || m_secondPackObject->active();
        if (packShown && m_canCloseIAPPack) return HideIAPPack(false);
        CloseOnClick();
    }

    std::vector<Ref<Node>> m_tabs;
    std::vector<Ref<Node>> m_tabContents;
    Ref<Node> m_selectedTabImage;
    std::vector<Ref<Node>> m_tabIcons;
    int m_currentTabIndex = -1;
    Tween m_selectedScaleTweener;

    Ref<Label> m_elixirText;
    Ref<Label> m_availableElixirText;
    Ref<Label> m_receivedElixirText;
    Ref<Node> m_buttonClaimElexir;
    Ref<Node> m_notiClaimElixir1;
    Ref<Node> m_notiClaimElixir2;
    Ref<Node> m_warningElixirObject;
    Ref<Node> m_receiveElixirObject;
    Ref<Node> m_warningPanel;
    Ref<Node> m_receivePanel;
    double m_availableElixir = 0;
    bool m_canCloseReceiveElixir = false;

    Ref<Node> m_firstPackOpener;
    Ref<Node> m_secondPackOpener;
    Ref<Node> m_firstPackObject;
    Ref<Node> m_secondPackObject;
    Ref<Node> m_firstPackPanel;
    Ref<Node> m_secondPackPanel;
    Ref<Node> m_firstPackTap;
    Ref<Node> m_secondPackTap;
    Ref<IAPProductUI> m_buttonFirstPack;
    Ref<IAPProductUI> m_buttonSecondPack;
    bool m_canCloseIAPPack = false;

    Ref<Node> m_panelTooltip;
    SoundName m_audioClaimElixir;
    SoundName m_audioBuyIAP;
};

REGISTER_COMPONENT(PopupAlchemy);

// One offer of the elixir shop.
class AlchemyShopItemUI : public Component {
public:
    void Bind(Binder& bind) override {
        BIND(m_frame, m_itemIcon, m_amountText, m_costText, m_soldOutObject, m_costDisplay);
        BIND_ACTIONS(OnClick);
    }

    void Init(const AlchemyItem& item, int slot, AlchemyShopManager& manager, bool firstTime);
    void OnClick();

private:
    void UpdateSoldOut() {
        m_bought = AlchemyModel::IsSlotBought(m_slot);
        m_soldOutObject->SetActive(m_bought);
        m_costDisplay->SetActive(!m_bought);
    }

    // The price may change with the packs, so it is asked again at every refresh.
    void UpdateCost() {
        m_cost = m_item.GetPrice();
        m_enoughMoney = m_cost <= HeldElixir();
        m_canBuy = !m_bought && m_enoughMoney;
        // The colour is the price's: a colour tag round the elixir sprite would tint the icon red with it.
        m_costText->SetText(fmt::format("<sprite name=\"icon_elixir\"> {}",
                                        Coloured(GameUtils::DoubleToString(m_cost, 0), m_enoughMoney)));
    }

    void OnBuyShopItem(int slot);

    Ref<Image> m_frame;
    Ref<Image> m_itemIcon;
    Ref<Label> m_amountText;
    Ref<Label> m_costText;
    Ref<Node> m_soldOutObject;
    Ref<Node> m_costDisplay;

    AlchemyItem m_item;
    double m_baseCost = 0;
    bool m_bought = false;
    int m_slot = 0;
    Ref<AlchemyShopManager> m_manager;
    // Worked out from the offer at every cost refresh.
    double m_cost = 0;
    bool m_enoughMoney = false;
    bool m_canBuy = false;
};

REGISTER_COMPONENT(AlchemyShopItemUI);

// The elixir shop: today's offers, a few refreshes a day, and a notice for what was bought.
class AlchemyShopManager : public Component {
public:
    void Bind(Binder& bind) override {
        BIND(m_itemContainer, m_itemSample, m_manager, m_buttonRefresh, m_refreshLock, m_refreshText, m_boughtNoti,
             m_boughtIcon, m_boughtValueText);
        BIND_ACTIONS(RefreshOnClick);
    }

    void OnStart() override {
        const int slots = static_cast<int>(AlchemyModel::alchemyConfig->alchemyShopSlots.size());
        for (int slot = 0; slot < slots; ++slot) {
            auto& cell = m_itemSample.Instantiate<AlchemyShopItemUI>(*m_itemContainer);
            // A copy comes out shown already, so this show changes nothing.
            cell.node().Show();
            m_items.push_back(cell);
            if (const AlchemyItem* offer = AlchemyModel::GetAlchemyItem(slot)) {
                cell.Init(*offer, slot, *this, true);
            } else {
                cell.node().Hide();
            }
        }
        UpdateRefreshButton();
        Listen(AlchemyController::refreshShopItemsEvent, &AlchemyShopManager::ReinitialiseCells);
        // A new day brings new offers: a shop left open over midnight shows them, not yesterday's.
        Listen(AlchemyController::renewAlchemyEvent, &AlchemyShopManager::ReinitialiseCells);
        Listen(AlchemyController::activeIAPBonusEvent, &AlchemyShopManager::UpdateRefreshButton);
    }

    void ShowBoughtNotification(const SpriteName& icon, int amount) {
        m_boughtNoti->Show();
        m_boughtSlide.Kill();
        m_boughtHide.Kill();
        m_boughtNoti->SetAnchoredPosition({0, 0});
        m_boughtIcon->SetSprite(icon);
        m_boughtIcon->SetNativeSize();
        m_boughtValueText->SetText(fmt::format("x{}", amount));
        m_boughtSlide = Tween::AnchorPosY(m_boughtNoti, 700, 0.5f).OnComplete(this, [this] {
            m_boughtHide = Tween::DelayedCall(this, 1, [this] { m_boughtNoti->Hide(); });
        });
    }

    PopupAlchemy& popup() { return *m_manager; }

private:
    void ReinitialiseCells() {
        for (int slot = 0; slot < std::ssize(m_items); ++slot) {
            if (const AlchemyItem* offer = AlchemyModel::GetAlchemyItem(slot)) {
                // A slot that had no offer when the page was built shows the one it has now, and its cell listens
                // from now on as the others do: without that, its sale would be booked and never handed over.
                AlchemyShopItemUI& cell = *m_items[slot];
                const bool firstTime = !cell.node().active();
                cell.node().Show();
                cell.Init(*offer, slot, *this, firstTime);
            }
        }
        UpdateRefreshButton();
    }

    void UpdateRefreshButton() {
        m_canRefresh = AlchemyModel::HasRemainRefresh();
        m_refreshLock->SetActive(!m_canRefresh);
        const int limit = AlchemyModel::maxRefreshPerDay();
        m_refreshText->SetVariable("remain", fmt::format("{}/{}", limit - AlchemyModel::dailyRefreshed(), limit));
    }

    void RefreshOnClick() {
        if (m_canRefresh) {
            SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
            AlchemyController::RefreshShopItems();
        } else if (!PackOwned(FIRST_PACK)) {
            m_manager->ShowFirstPack();
        } else if (!PackOwned(SECOND_PACK)) {
            m_manager->ShowSecondPack();
        }
    }

    Ref<Node> m_itemContainer;
    Template m_itemSample;
    std::vector<Ref<AlchemyShopItemUI>> m_items;
    Ref<PopupAlchemy> m_manager;
    Ref<Node> m_buttonRefresh;
    Ref<Node> m_refreshLock;
    Ref<Label> m_refreshText;
    bool m_canRefresh = false;
    Ref<Node> m_boughtNoti;
    Ref<Image> m_boughtIcon;
    Ref<Label> m_boughtValueText;
    Tween m_boughtSlide;
    Tween m_boughtHide;
};

REGISTER_COMPONENT(AlchemyShopManager);

void AlchemyShopItemUI::Init(const AlchemyItem& item, int slot, AlchemyShopManager& manager, bool firstTime) {
    m_item = item;
    m_slot = slot;
    m_manager = manager;
    m_baseCost = item.elexirCost;
    m_frame->SetSprite(AlchemyModel::alchemyConfig->GetFrame(item));
    m_itemIcon->SetSprite(item.GetIcon());
    m_itemIcon->SetNativeSize();
    m_amountText->SetText(fmt::format("x{}", item.value));
    UpdateSoldOut();
    UpdateCost();
    if (!firstTime) return;
    Listen(GameController::updateResourceEvent, [this](ResourceType type, double) {
        if (type == ResourceType::Elixir) UpdateCost();
    });
    Listen(AlchemyController::buyShopItemEvent, &AlchemyShopItemUI::OnBuyShopItem);
    Listen(AlchemyController::activeIAPBonusEvent, [this] {
        if (m_item.resourceType == ResourceType::SlimeStone) UpdateCost();
    });
}

void AlchemyShopItemUI::OnClick() {
    if (!m_canBuy) {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK_DISABLE);
        if (m_bought) m_manager->ShowBoughtNotification(m_item.GetIcon(), m_item.value);
        return;
    }
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    ModuleBridge::UpdateCollectDailyQuest(static_cast<int>(DailyQuestPropertyType::BuyAlchemyItems), 1);
    AlchemyController::BuyShopItem(m_slot);
}

void AlchemyShopItemUI::OnBuyShopItem(int slot) {
    if (slot == m_slot) {
        UpdateSoldOut();
        m_item.OnBuy(node().position());
        GameController::UpdateResource(ResourceType::Elixir, -m_item.GetPrice(), true);
        if (m_item.equippableItemType == EquippableItemType::Skill) {
            m_manager->ShowBoughtNotification(m_item.GetIcon(), m_item.value);
        }
    }
    UpdateCost();
}

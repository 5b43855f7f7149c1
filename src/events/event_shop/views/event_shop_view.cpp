#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <utility>

#include "core/config_loader.h"
#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/game_utils.h"
#include "core/main_model.h"
#include "core/module_bridge.h"
#include "core/resource_config.h"
#include "engine/time/clock.h"
#include "engine/tween/tween.h"
#include "engine/ui/widgets.h"
#include "equipment/equippable_item.h"
#include "events/event_shop/event_shop_controller.h"
#include "events/event_shop/event_shop_model.h"
#include "rewards/reward_grant.h"
#include "services/sound_manager.h"
#include "ui/hud/resource_display.h"
#include "ui/popups/modal_popup.h"
#include "ui/ui_config.h"

namespace {

constexpr float TAB_SECONDS = 0.25f;
constexpr int FLOWN_COPIES = 3;
constexpr Color AFFORDABLE{1, 1, 1, 1};
constexpr Color UNAFFORDABLE{1, 0, 0, 1};

const EventShopItem& SlotOf(int tab, int slot) {
    return EventShopModel::config->eventShopTabContainers[tab].eventShopItems[slot];
}

}  // namespace

// One slot of the shop: today's item, its copies and price, and the sold-out mark once bought.
class EventShopItemUI : public Component {
public:
    void Bind(Binder& bind) override {
        BIND(m_frame, m_itemIcon, m_textAmount, m_textPrice, m_soldOutObject);
        BIND_ACTIONS(BuyOnClick, ItemOnClick);
    }

    void Init(const EventShopItem& item, int tab, int slot) {
        m_tabIndex = tab;
        m_slotIndex = slot;
        m_config = &item;
        LoadIcon();
        m_frame->SetSprite(m_config->GetFrame());
        m_textAmount->SetText(fmt::format("x{}", m_config->amount));
        m_textPrice->SetText(fmt::format("{} {}", EventShopModel::GetCostTypeSpriteAsset(tab), m_config->costValue));
        m_soldOutObject->SetActive(EventShopModel::IsSlotBought(tab, slot));
        ColourPrice();
        Listen(EventShopController::buyItemEvent, [this](int boughtTab, int boughtSlot) {
            if (boughtTab == m_tabIndex && boughtSlot == m_slotIndex) m_soldOutObject->Show();
        });
        Listen(EventShopController::renewShopEvent, [this] {
            LoadIcon();
            m_soldOutObject->Hide();
        });
        Listen(GameController::updateResourceEvent, [this](ResourceType type, double) {
            if (type == m_config->costType) ColourPrice();
        });
    }

private:
    std::string ItemId() const { return EventShopModel::GetItemId(m_tabIndex, m_slotIndex); }

    // A slot whose draw found nothing has no icon.
    void LoadIcon() {
        const SpriteName icon = m_config->GetIcon(m_tabIndex, m_slotIndex);
        m_itemIcon->SetActive(!icon.empty());
        if (icon.empty()) return;
        m_itemIcon->SetSprite(icon);
        m_itemIcon->SetNativeSize();
    }

    void ColourPrice() {
        m_textPrice->SetColor(MainModel::GetResource(m_config->costType) >= m_config->costValue ? AFFORDABLE
                                                                                                : UNAFFORDABLE);
    }

    // A slot whose draw found nothing has no item to sell: taking its price would pay for nothing.
    void BuyOnClick() {
        const std::string id = ItemId();
        if (id.empty()) return;
        if (EventShopModel::IsSlotBought(m_tabIndex, m_slotIndex)) {
            SoundManager::PlaySound(GameConstant::AUDIO_CLICK_DISABLE);
            GameController::ShowNotificationItem(m_itemIcon->sprite(), m_config->amount,
                                                 GameUtils::GetLocalizedValueByKey("CONST_PURCHASE_COMPLETE"));
            return;
        }
        if (MainModel::GetResource(m_config->costType) >= m_config->costValue) {
            SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
            GameController::UpdateResource(m_config->costType, -m_config->costValue, true);
            EventShopController::BuyItem(m_tabIndex, m_slotIndex);
            GetItem(id);
            return;
        }
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK_DISABLE);
        GameController::ShowNotification(GameUtils::GetLocalizedValueByKey(EventShopModel::config->keyNotEnoughTicket),
                                         0);
    }

    // The first copy of an item books its owned effect before the copies are added; later copies book nothing. The
    // copies fly from the cell, with no overlay to tap away after each purchase.
    void GetItem(const std::string& id) {
        const EquippableItem* item = EventShopModel::FindItem(m_config->itemType, id);
        // An id its catalogue no longer holds (a stock drawn before the table lost it) is not collected: copies of no
        // item would stay in the save, and the slots that list the copies would find nothing to show.
        if (!item) return;
        // A slot of no copies books nothing: the owned effect would stay booked on an item still not owned.
        if (m_config->amount > 0 && !MainModel::IsEquippableItemCollected(id)) {
            item->BookFirstCopy(static_cast<StatsSource>(m_config->itemType));
        }
        ModuleBridge::CollectEquippableItem(id, m_config->amount);
        // The purchase goes to the device with this frame, as every grant does: the save gate may be shut until a
        // wave's last coin, and a game ended before then would lose the item and the slot bought.
        RewardGrant::SaveWithThisFrame();
        GameController::CollectItemUIEffect(m_itemIcon->sprite(), FLOWN_COPIES, node().position(), true);
    }

    // Nor has it an item to describe: the tap would click and open no description.
    void ItemOnClick() {
        const std::string id = ItemId();
        if (id.empty()) return;
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        GameController::ShowEquippableDescription(id, m_config->itemType);
    }

    Ref<Image> m_frame, m_itemIcon;
    Ref<Label> m_textAmount, m_textPrice;
    Ref<Node> m_soldOutObject;
    const EventShopItem* m_config = nullptr;
    int m_tabIndex = 0;
    int m_slotIndex = 0;
};
REGISTER_COMPONENT(EventShopItemUI);

// One row of the rainbow exchange: a ticket kind, how many the player holds and how many rainbow tickets turn
// into it.
class EventShopRainbowTicketItemUI : public Component {
public:
    void Bind(Binder& bind) override {
        BIND(m_ticketType, m_textHave, m_iconTicket, m_textExchangeAmount, m_buttonIncrease, m_buttonDecrease);
        BIND_ACTIONS(IncreaseOnClick, DecreaseOnClick);
    }

    void OnCreate() override {
        m_iconTicket->SetSprite(ConfigLoader::instance().resourceConfig->GetIconResource(m_ticketType));
    }

    void Reset() {
        m_textHave->SetText(GameUtils::DoubleToString(MainModel::GetResource(m_ticketType)));
        m_exchangeAmount = 0;
        // The shown amount is reset with it: the row would otherwise show the tickets just exchanged as still chosen.
        m_textExchangeAmount->SetText("0");
    }

    void RefreshButtons(double remaining) {
        m_buttonDecrease->SetInteractable(m_exchangeAmount > 0);
        m_buttonIncrease->SetInteractable(remaining > 0);
    }

    double exchangeAmount() const { return m_exchangeAmount; }

    // Animated: a ticket counter follows only animated changes, so the tab's counter would keep its old count.
    void ExchangeTicket() const { GameController::UpdateResource(m_ticketType, m_exchangeAmount, true); }

private:
    void IncreaseOnClick() { Change(1); }
    void DecreaseOnClick() { Change(-1); }

    void Change(int value) {
        m_exchangeAmount += value;
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        m_textExchangeAmount->SetText(GameUtils::DoubleToString(m_exchangeAmount));
        EventShopController::ChangeExchangeRainbow(value);
    }

    ResourceType m_ticketType = ResourceType::RedTicket;
    Ref<Label> m_textHave;
    Ref<Image> m_iconTicket;
    Ref<Label> m_textExchangeAmount;
    Ref<Button> m_buttonIncrease, m_buttonDecrease;
    double m_exchangeAmount = 0;
};
REGISTER_COMPONENT(EventShopRainbowTicketItemUI);

// The exchange of rainbow tickets, one for one, into the other tickets.
class EventShopPanelRainbowTicket : public Component {
public:
    void Bind(Binder& bind) override {
        BIND(m_listTicket, m_textRainbowTicket, m_buttonExchange, m_buttonExchangeSprites);
        BIND_ACTIONS(ExchangeOnClick, CloseOnClick);
    }

    void OnEnable() override {
        Refresh();
        ListenWhileEnabled(EventShopController::changeExchangeRainbowEvent,
                           &EventShopPanelRainbowTicket::OnChangeExchange);
    }

private:
    std::vector<EventShopRainbowTicketItemUI*> Rows() const {
        std::vector<EventShopRainbowTicketItemUI*> rows;
        for (const auto& child : m_listTicket->children()) {
            rows.push_back(child->Get<EventShopRainbowTicketItemUI>());
        }
        return rows;
    }

    void Refresh() {
        m_currentRainbowTicket = m_remainingRainbowTicket = MainModel::GetResource(ResourceType::RainbowTicket);
        ShowCount();
        ShowExchangeSprite();
        for (EventShopRainbowTicketItemUI* row : Rows()) {
            row->Reset();
            row->RefreshButtons(m_remainingRainbowTicket);
        }
    }

    void ShowCount() {
        m_textRainbowTicket->SetText(fmt::format("{}/{}", m_remainingRainbowTicket, m_currentRainbowTicket));
    }

    void ShowExchangeSprite() {
        const bool nothingChosen = m_remainingRainbowTicket == m_currentRainbowTicket;
        m_buttonExchange->image()->SetSprite(m_buttonExchangeSprites[nothingChosen ? 1 : 0]);
    }

    void OnChangeExchange(int value) {
        m_remainingRainbowTicket -= value;
        ShowCount();
        for (EventShopRainbowTicketItemUI* row : Rows()) row->RefreshButtons(m_remainingRainbowTicket);
        ShowExchangeSprite();
    }

    void ExchangeOnClick() {
        if (m_remainingRainbowTicket == m_currentRainbowTicket) {
            SoundManager::PlaySound(GameConstant::AUDIO_CLICK_DISABLE);
            return;
        }
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        // Animated, as the gains are: a counter of rainbow tickets would otherwise keep its old count.
        GameController::UpdateResource(ResourceType::RainbowTicket, m_remainingRainbowTicket - m_currentRainbowTicket,
                                       true);
        for (EventShopRainbowTicketItemUI* row : Rows()) {
            if (row->exchangeAmount() != 0) row->ExchangeTicket();
        }
        Refresh();
    }

    void CloseOnClick() {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        node().Hide();
    }

    Ref<Node> m_listTicket;
    Ref<Label> m_textRainbowTicket;
    Ref<Button> m_buttonExchange;
    std::vector<SpriteName> m_buttonExchangeSprites;
    double m_remainingRainbowTicket = 0;
    double m_currentRainbowTicket = 0;
};
REGISTER_COMPONENT(EventShopPanelRainbowTicket);

// The shop: a tab per ticket kind with today's slots, the time to the next restock and the rainbow exchange.
class EventShopView : public Component {
public:
    void Bind(Binder& bind) override {
        BIND(m_timeDailyText, m_panelRainbowTicket, m_tabs, m_tabContents, m_itemPrefab, m_selectedTabImage);
        BIND(m_ticketDisplay, m_rainbowButton, m_textRainbowTicket, m_bg, m_bgContent, m_bgLockContent, m_textLockTab,
             m_bgSprites, m_bgContentSprites);
        BIND_ACTIONS(TabOnClick, ShowDesTicket, RainbowTicketOnClick);
    }

    void OnCreate() override {
        // Stocks are drawn at a day's first login; a save whose stock was lost, or whose login today came before it
        // held any, would otherwise sell nothing until midnight.
        EventShopModel::StockIfEmpty();
        const auto& tabs = EventShopModel::config->eventShopTabContainers;
        ShowRainbowCount();
        m_tabUnlocked.assign(tabs.size(), false);
        m_currentTabIndex = -1;
        for (const auto& button : m_tabs->children()) m_tabIcons.push_back(button->FindDescendant("icon"));
        for (int tab = 0; tab < std::ssize(tabs); ++tab) {
            Node& content = *m_tabContents->children().at(tab);
            // Each tab's cell parent is found in its content (no `m_containerItems` list beside them).
            Node& parent = *content.FindDescendant("cells");
            auto& cells = m_items[tab];
            for (int slot = 0; slot < std::ssize(tabs[tab].eventShopItems); ++slot) {
                auto& cell = m_itemPrefab.Instantiate<EventShopItemUI>(parent);
                cell.Init(tabs[tab].eventShopItems[slot], tab, slot);
                // Hidden until its slot's rule holds: a locked slot would otherwise be on sale from the start.
                cell.node().Hide();
                cells.push_back(&cell.node());
            }
        }
    }

    void OnEnable() override {
        const auto& tabs = EventShopModel::config->eventShopTabContainers;
        for (int tab = 0; tab < std::ssize(tabs); ++tab) {
            if (!m_tabUnlocked[tab]) m_tabUnlocked[tab] = tabs[tab].IsUnlocked();
        }
        // The view opens through the first tab's own switch: its click, or nothing when that tab is already chosen.
        TabOnClick(0);
        // The time to midnight is the calendar's, which the raw clock tells, as the day's roll-over does.
        m_timeDailyText->SetText(
            GameUtils::TimeToString((GameUtils::EndOfDay(Clock::Now()) - Clock::Now()).totalSeconds()));
        for (const auto& [tab, cells] : m_items) {
            for (int slot = 0; slot < std::ssize(cells); ++slot) {
                if (!cells[slot]->active() && SlotOf(tab, slot).IsUnlocked()) cells[slot]->Show();
            }
        }
        ListenWhileEnabled(GameController::updateDailyTimerEvent, [this](TimeSpan left) {
            m_timeDailyText->SetText(GameUtils::TimeToString(left.totalSeconds()));
        });
        ListenWhileEnabled(GameController::updateResourceEvent, [this](ResourceType type, double) {
            if (type == ResourceType::RainbowTicket) ShowRainbowCount();
        });
    }

private:
    // The rainbow counter is the count on the exchange's button, and the two show and hide together.
    void ShowRainbowCount() {
        const double held = MainModel::GetResource(ResourceType::RainbowTicket);
        m_textRainbowTicket->SetText(GameUtils::DoubleToString(held));
        m_rainbowButton->SetActive(held > 0);
    }

    void TabOnClick(int tab) {
        if (tab == m_currentTabIndex) return;
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        SwitchTab(tab);
    }

    void SwitchTab(int tab) {
        const auto& tabs = EventShopModel::config->eventShopTabContainers;
        // In a shop of fewer tabs than the scene has buttons, a tap on one beyond them would read past the table.
        if (tab < 0 || tab >= std::ssize(tabs)) return;
        m_currentTabIndex = tab;
        // The backgrounds repeat when the scene holds fewer than the shop has tabs, which would read past its lists.
        const SpriteName& contentSprite = m_bgContentSprites.at(tab % std::ssize(m_bgContentSprites));
        m_bgLockContent->SetActive(!m_tabUnlocked[tab]);
        if (!m_tabUnlocked[tab]) {
            m_bgLockContent->SetSprite(contentSprite);
            m_textLockTab->SetText(fmt::format(
                R"(<sprite name="icon_lock"> {})",
                GameUtils::UnlockConditionToString(tabs[tab].unlock.conditionType, tabs[tab].unlock.conditionValue)));
        }
        m_ticketDisplay->ChangeResource(tabs[tab].resourceTab);

        Node& button = *m_tabs->children().at(tab);
        m_selectedScaleTweener.Kill();
        m_selectedTabImage->SetScale(1.15f);
        m_selectedTabImage->SetParent(button, true);
        m_selectedTabImage->SetSiblingIndex(1);
        Tween::AnchorPosX(m_selectedTabImage, 0, TAB_SECONDS).OnComplete(this, [this] {
            // A punch swings about the scale it starts from: begun during the last slide's punch, it would leave the
            // frame that much too large or small for good.
            m_selectedScaleTweener.Kill();
            m_selectedTabImage->SetScale(1.15f);
            m_selectedScaleTweener =
                Tween::PunchScale(m_selectedTabImage, {0.1f, 0.1f}, TAB_SECONDS, 2, 1).Ease(Ease::OutBounce);
        });

        for (const auto& content : m_tabContents->children()) content->Hide();
        for (const Ref<Node>& icon : m_tabIcons) {
            Tween::Scale(icon, 1, TAB_SECONDS);
            Tween::Rotate(icon, 0, TAB_SECONDS);
        }
        m_tabContents->children().at(tab)->Show();
        const Ref<Node>& icon = m_tabIcons.at(tab);
        Tween::Scale(icon, 1.2f, 0.3f).Ease(Ease::OutBack);
        Tween::Rotate(icon, 25, 0.3f).Ease(Ease::OutBack);
        m_bg->SetSprite(m_bgSprites.at(tab % std::ssize(m_bgSprites)));
        m_bgContent->SetSprite(contentSprite);
    }

    void ShowDesTicket() {
        const int tab = m_currentTabIndex;
        const DescriptionType type =
            tab >= 0 && tab <= 3 ? static_cast<DescriptionType>(static_cast<int>(DescriptionType::RedTicket) + tab)
                                 : DescriptionType::None;
        GameController::ShowDescription(type, m_ticketDisplay->node().position());
    }

    void RainbowTicketOnClick() {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        m_panelRainbowTicket->Show();
    }

    Ref<Label> m_timeDailyText;
    Ref<Node> m_panelRainbowTicket, m_tabs, m_tabContents;
    Template m_itemPrefab;
    Ref<Node> m_selectedTabImage;
    Ref<ResourceDisplay> m_ticketDisplay;
    Ref<Node> m_rainbowButton;
    Ref<Label> m_textRainbowTicket;
    Ref<Image> m_bg, m_bgContent, m_bgLockContent;
    Ref<Label> m_textLockTab;
    std::vector<SpriteName> m_bgSprites, m_bgContentSprites;

    int m_currentTabIndex = -1;
    // Each tab button's child named "icon", which turns as its tab is chosen.
    std::vector<Ref<Node>> m_tabIcons;
    std::vector<bool> m_tabUnlocked;
    std::map<int, std::vector<Node*>> m_items;
    Tween m_selectedScaleTweener;
};
REGISTER_COMPONENT(EventShopView);

// The event shop's place among the modal popups.
class PopupEventShop : public ModalPopup {
public:
    PopupEventShop() : ModalPopup(SecondZonePopupType::EventShop) {}

    void Bind(Binder& bind) override {
        ModalPopup::Bind(bind);
        BIND(m_panelRainbowTicket);
        BIND_ACTIONS(CloseOnclick);
    }

private:
    // The shop's own close clicks, as the close of the event list it is opened from does.
    void CloseOnclick() {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        Close();
    }

    // The exchange closes first: the back key would otherwise drop the whole shop from under a half-made choice.
    void OnAndroidBack() override {
        if (m_panelRainbowTicket->active()) return m_panelRainbowTicket->Hide();
        CloseOnclick();
    }

    Ref<Node> m_panelRainbowTicket;
};
REGISTER_COMPONENT(PopupEventShop);

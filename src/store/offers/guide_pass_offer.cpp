#include <fmt/format.h>

#include <algorithm>

#include "core/config_loader.h"
#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/scene/ui_stack_manager.h"
#include "engine/skeleton/skeleton.h"
#include "engine/tween/tween.h"
#include "engine/ui/widgets.h"
#include "events/guide/event_guide_config.h"
#include "events/guide/event_guide_controller.h"
#include "events/guide/event_guide_model.h"
#include "heroes/roster/character_controller.h"
#include "rewards/reward_grant.h"
#include "services/sound_manager.h"
#include "store/iap_manager.h"
#include "store/offers/iap_suggestion_name.h"
#include "store/shop/pack_seller.h"
#include "store/shop/views/iap_product_ui.h"
#include "store/summon/reward_boxes.h"

// The beginner guide's premium pass: its rewards in a row of cells, then a chest that opens while they are paid.
// Each row of the pass is paid, keys go to the held mode tickets (as daily entries the next day's renewal would take
// them back), and reward boxes queue for opening.
class EventGuidePremiumPassPackSuggestion : public Component {
public:
    void Bind(Binder& bind) override {
        BIND(m_panel, m_popup, m_product, m_itemSample, m_containerItem, m_boxContainer, m_boxAnimation);
        BIND_ACTIONS(BuyOnClick, CloseOnClick, OnAndroidBack);
    }

    void OnStart() override {
        m_product->Init(IAPManager::PRODUCT_PREMIUM_PASS_EVENT_GUIDE,
                        [self = Ref(this)] { return self ? self->Seller() : PackSeller{}; });
        Listen(GameController::suggestIAPEvent, &EventGuidePremiumPassPackSuggestion::OnSuggestIAP);
        Listen(GameController::closeResultBoxSummonEvent, &EventGuidePremiumPassPackSuggestion::OnCloseResultBoxSummon);
        m_panel->Hide();
    }

    bool canClose() const { return m_canClose; }

private:
    static constexpr float POPUP_SECONDS = 0.3f;
    static constexpr float CELL_SECONDS = 0.35f;

    // The frame of that colour: the rarity frames are drawn in the same hues, though red and yellow come in the
    // other order among the rarities (Legendary is gold, Mythic red).
    static const SpriteName& FrameOf(FrameColorReward colour) {
        const auto rarity = [colour] {
            switch (colour) {
                case FrameColorReward::Gray: return ItemRarity::Common;
                case FrameColorReward::Green: return ItemRarity::Uncommon;
                case FrameColorReward::Blue: return ItemRarity::Rare;
                case FrameColorReward::Purple: return ItemRarity::Epic;
                case FrameColorReward::Red: return ItemRarity::Mythic;
                case FrameColorReward::Yellow: return ItemRarity::Legendary;
                case FrameColorReward::Mint: return ItemRarity::Exotic;
            }
            return ItemRarity::Common;
        }();
        return ConfigLoader::instance().GetItemRarityFrame(rarity);
    }

    // The rows that the pass pays, in the guide's order, each with what it pays.
    static std::vector<std::pair<const EventGuidePremiumRewardData*, Reward>> Rows() {
        std::vector<std::pair<const EventGuidePremiumRewardData*, Reward>> rows;
        for (const EventGuidePremiumRewardData& row : EventGuideModel::config->premiumRewardDatas) {
            if (const std::optional<Reward> reward = EventGuideController::PassRewardOf(row))
                rows.emplace_back(&row, *reward);
        }
        return rows;
    }

    void OnSuggestIAP(const std::string& data) {
        if (data == IAPSuggestionName::PRODUCT_PREMIUM_PASS_EVENT_GUIDE) Show();
    }

    void Show() {
        // Raised again while shown, the offer would follow its chest twice, and the first follower would outlive the
        // closing.
        if (m_shown) return;
        m_shown = true;
        UIStackManager::AddPopup(this);
        m_panel->Show();
        m_popup->SetScale(Vec2{0});
        Tween::Scale(*m_popup, 1, POPUP_SECONDS).Ease(Ease::OutBack).OnComplete(this, [this] { ScaleItem(); });
        // Built once, counted by the list rather than by the container's children: the row template stands in the
        // container, so a count of children would never build the cells. Built, the cells come at scale 0; kept, they
        // are set back to it.
        if (m_listItems.empty()) {
            BuildCells();
        } else {
            for (const Ref<Node>& cell : m_listItems) cell->SetScale(Vec2{0});
        }
        m_chestFollowed =
            m_boxAnimation->completeEvent.Subscribe(Guard([this](const std::string& name) { OnAnimCompleted(name); }));
    }

    // The pass's rows, in their order, from the guide's own list of them, each cell framed in its row's colour.
    // A row that pays nothing gets no cell: it would promise the player a reward that is never paid.
    void BuildCells() {
        for (const auto& [row, reward] : Rows()) {
            Node& cell = m_itemSample.Instantiate(*m_containerItem);
            cell.FindDescendant("frame")->Get<Image>()->SetSprite(FrameOf(row->frameColorReward));
            // The icon comes from the guide's own table of reward types. A type the table lacks takes the reward's own
            // icon, where a read of the missing record would crash the game.
            const EventGuideRewardType* type = EventGuideModel::GetRewardType(row->rewardType);
            Image& icon = *cell.FindDescendant("icon")->Get<Image>();
            icon.SetSprite(type ? type->icon : LookOf(reward).icon);
            icon.SetNativeSize();
            const bool hours = reward.kind == RewardKind::Resource && reward.resource == ResourceType::IdleGold;
            cell.FindDescendant("amount")->Get<Label>()->SetText(hours ? fmt::format("{}h", reward.amount)
                                                                       : fmt::format("x{}", reward.amount));
            cell.SetScale(Vec2{0});
            m_listItems.emplace_back(&cell);
        }
    }

    void ScaleItem() {
        // A pass without rows must not trap the player behind its panel.
        if (m_listItems.empty()) m_canClose = true;
        for (size_t i = 0; i < m_listItems.size(); ++i) {
            Tween tween = Tween::Scale(*m_listItems[i], 1, CELL_SECONDS).Ease(Ease::OutBack);
            if (i + 1 == m_listItems.size()) tween.OnComplete(this, [this] { m_canClose = true; });
            m_listItems[i]->Show();
        }
    }

    void OnAnimCompleted(const std::string& name) {
        if (name == "idle") m_boxAnimation->SetAnimation(0, "open", false);
        if (name == "open") m_boxAnimation->SetAnimation(0, "open_loop", true);
    }

    void Hide() {
        m_shown = false;
        UIStackManager::RemovePopup(this);
        m_canClose = false;
        Tween::Scale(*m_popup, 0, POPUP_SECONDS).Ease(Ease::InBack).OnComplete(this, [this] { m_panel->Hide(); });
        m_chestFollowed.End();
    }

    // Each row flies from its cell into the chest. The store's grant pays the pack through this seller, so the offer
    // has no granted-pack handler of its own.
    PackSeller Seller() {
        PackSeller seller;
        seller.options.origin = Ref<Node>(&node());
        for (const auto& entry : Rows()) {
            const Reward& reward = entry.second;
            if (reward.kind != RewardKind::Resource) continue;
            // Idle gold is paid, and flies, as coins. Gem and coin flights draw their own number of icons, so the 0 the
            // grant gives them shows the same as the amount.
            const ResourceType flown = reward.resource == ResourceType::IdleGold ? ResourceType::Coin : reward.resource;
            seller.options.landing[flown] = m_boxContainer;
        }
        // Each row flies from its own cell. The cells are built, one to a row, when the panel first shows, before its
        // card can be tapped.
        seller.options.rowOrigins = m_listItems;
        seller.beforePay = Guard([this](const std::string&) { BeforePaid(); });
        seller.paid = Guard([this](const std::string&) { OnPaid(); });
        // The boxes are paid with the rest, and wait in the queue until the panel has closed.
        seller.options.holdBoxes = true;
        return seller;
    }

    // The chest comes up, and the panel holds, before the rows are paid.
    void BeforePaid() {
        m_countOpenedBoxSummon = 0;
        m_boxContainer->Show();
        m_canClose = false;
    }

    // The store has paid every row; the chest shows a little longer, then the boxes are opened one by one. The pass is
    // stored with the rows, ahead of the wait: stored by the offer, a pass the store hands over while it is closed
    // would be paid and never stored. Started here, the wait draws nothing before its first pause.
    void OnPaid() {
        // Every box row counts: were each row to set the count, the pass's large boxes would give way to its mega
        // box and never be opened.
        m_amountRewardBoxSummon = 0;
        for (const auto& entry : Rows())
            if (entry.second.kind == RewardKind::RewardBox) m_amountRewardBoxSummon += entry.second.amount;
        StartRoutine(ICloseAfterBuyPass());
    }

    Routine ICloseAfterBuyPass() {
        co_await Seconds(2);
        m_boxContainer->Hide();
        co_await Seconds(0.5);
        m_canClose = true;
        CloseOnClick();
        co_await Seconds(0.5);
        // One reveal for each box, one after the other. The boxes wait in the queue with their kinds, as the grant
        // put them there, so no `m_boxSummonType` is kept here.
        if (m_amountRewardBoxSummon > 0) RewardBoxes::showQueuedEvent.Raise();
    }

    void OnCloseResultBoxSummon() {
        if (m_amountRewardBoxSummon == 0) return;
        if (++m_countOpenedBoxSummon == m_amountRewardBoxSummon && IAPManager::tempFirstPurchase)
            CharacterController::ShowFirstPurchase();
    }

    // The pass is sold once: bought, its button asks for nothing more. Otherwise the card asks for it, with the click.
    void BuyOnClick() {
        if (EventGuideModel::hasBoughtPremiumPass()) return;
        m_product->BuyOnClick();
    }

    void CloseOnClick() {
        if (!m_canClose) return;
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        Hide();
    }

    void OnAndroidBack() { CloseOnClick(); }

    Ref<Node> m_panel, m_popup;
    Ref<IAPProductUI> m_product;
    Template m_itemSample;
    Ref<Node> m_containerItem;
    std::vector<Ref<Node>> m_listItems;
    Ref<Node> m_boxContainer;
    Ref<Skeleton> m_boxAnimation;
    int m_amountRewardBoxSummon = 0;
    int m_countOpenedBoxSummon = 0;
    bool m_canClose = false;
    Subscription m_chestFollowed;
    bool m_shown = false;
};
REGISTER_COMPONENT(EventGuidePremiumPassPackSuggestion);

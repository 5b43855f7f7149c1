#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/saved.h"
#include "core/types.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "store/shop/pack_seller.h"

class Label;
class IAPProductUI;

NAMED_ENUM(OfferLink, None = 0, CastleCard, ResearchToCastleCard, ModeSelection);
NAMED_ENUM(OfferAdCounter, None = 0, DailyBomb, DailyCard, WeeklyDrill, WeeklyTraitPoint, Character18);

// An offer that answers a shortage: it names what is missing, shows the packs that sell it and, while it is shown,
// pays any of them that is granted. Some offer a video for a small bonus, or a way to the place that earns it.
class IAPSuggestionPopup : public Component {
public:
    void Bind(Binder& bind) override;
    void OnCreate() override;
    void OnDestroy() override;

    bool shown() const { return m_shown; }
    bool canClose() const { return m_canClose; }

    // How an offer's parts come and go: in one after another, each springing to its size, or out all at once; it
    // ends as the last one settles. A hidden part is passed over unless every part counts.
    static Routine ScaleParts(std::vector<Ref<Node>> parts, bool scaleUp, bool everyPart);

protected:
    // Whether this offer owns the key. Offers for mode keys answer the mode event instead.
    virtual bool OwnsKey(const std::string& key) const { return key == m_offerKey; }
    // The offer's key handler, subscribed as it is created: the offer event's, or the mode event's for mode keys.
    virtual void ListenForItsKey();
    // Lays out what this offer alone shows, just before it is shown.
    virtual void UpdateUI() {}
    // After a granted pack was paid and booked.
    virtual void AfterGrant(const std::string&) {}
    // Where the icons of a pack's contents land; those not named land on their counters.
    virtual std::map<ResourceType, Ref<Node>> Landing(const std::string& productId) const;
    // Where the video's bonus lands; none: on its counter.
    virtual std::optional<Vec2> AdLanding() const { return std::nullopt; }
    virtual std::string ShortageText() const;

    // Takes a text, not any object: the offer event carries its key as text, so no payload of another kind can reach
    // the handler to be turned away.
    void OnSuggestIAP(const std::string& data);
    // Gate, video box, text, layout, then Show.
    void Raise();
    void Show();
    void Hide();
    void RestartScale();
    Routine IScaleObjects(bool scaleUp);

    // How a card of this offer asks for its pack: where the icons fly, and what follows the purchase.
    PackSeller Seller(const std::string& productId);

    // A buy button asks for its pack through the card that shows it: the click, and nothing asked while the card is
    // hidden or its allowance is used up.
    void BuyPack(std::string_view productId);
    // The offer's own pack: its only one, or the first of the hero and promotion offers.
    void BuyOnClick() { BuyPack(m_products.front()); }

    void WatchAdOnClick();
    void CloseOnClick();
    void OnAndroidBack() { CloseOnClick(); }
    void LinkModeOnClick();

    Saved<int>* AdCounter() const;
    void RefreshAdBox();
    void PayAdBonus();

    Ref<Node> m_panel;
    std::vector<Ref<Node>> m_objects;
    Ref<Label> m_text;
    // The offers' cards by place, one list for every offer, in place of a field per card (`m_dailyPromotion`,
    // `m_weeklyPromotionPack` and their kin).
    std::vector<Ref<IAPProductUI>> m_cards;
    // The pack of each card, in the same order.
    std::vector<std::string> m_products;
    RoutineHandle m_scaleRoutine;
    bool m_canClose = false;

    std::string m_offerKey;
    std::string m_shortageKey;
    // Every part scales and waits, shown or not.
    bool m_scaleEveryPart = false;
    // The card board plays the effect of what is paid.
    bool m_cardBoardEffects = false;
    // Every layout is arranged at once after the parts have scaled in or out.
    bool m_refreshLayout = false;

    // The unlock gate.
    bool m_gated = false;
    UnlockConditionType m_conditionType = UnlockConditionType::Difficulty;
    int m_conditionValue = 0;
    bool m_unlocked = true;

    // The video alternative.
    OfferAdCounter m_adCounter = OfferAdCounter::None;
    std::string m_adPlacement;
    ResourceType m_adResource = ResourceType::Coin;
    // The hero offer's shards too, set in its layout: no `m_adShardBonus` or `m_adShardText` of its own.
    Ref<Node> m_adBox;
    int m_adCardBonus = 15;
    int m_maxAdPerDay = 1;
    Ref<Node> m_iconAd, m_textGet;
    Ref<Label> m_adCardText;
    int m_adWatchedToday = 0;

    OfferLink m_link = OfferLink::None;

    bool m_shown = false;
};

// An offer of one pack, bought with `BuyOnClick`.
class SinglePackSuggestion : public IAPSuggestionPopup {
public:
    void Bind(Binder& bind) override {
        IAPSuggestionPopup::Bind(bind);
        BIND_ACTIONS(BuyOnClick);
    }
};

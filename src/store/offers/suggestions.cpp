#include "core/game_utils.h"
#include "engine/base/strings.h"
#include "engine/ui/widgets.h"
#include "modes/core/mode_controller.h"
#include "modes/core/mode_model.h"
#include "modes/core/play_mode_config.h"
#include "modes/core/play_mode_loader.h"
#include "rewards/diamond_membership/views/premium_shop_cells.h"
#include "store/iap_manager.h"
#include "store/offers/iap_suggestion_popup.h"
#include "store/shop/views/iap_product_ui.h"

// Crystal balls: the daily, weekly and monthly observation packs.
class AstrologySuggestion : public IAPSuggestionPopup {
public:
    void Bind(Binder& bind) override {
        IAPSuggestionPopup::Bind(bind);
        BIND_ACTIONS(BuyDailyOnClick, BuyWeeklyOnClick, BuyMonthlyOnClick);
    }

private:
    void BuyDailyOnClick() { BuyPack(IAPManager::PRODUCT_ASTROLOGY_DAILY_1); }
    void BuyWeeklyOnClick() { BuyPack(IAPManager::PRODUCT_ASTROLOGY_WEEKLY_1); }
    void BuyMonthlyOnClick() { BuyPack(IAPManager::PRODUCT_ASTROLOGY_MONTHLY_1); }
};
REGISTER_COMPONENT(AstrologySuggestion);

// Experience shards: the limited hero pack while it is on sale, then the three promotion packs.
class Character18Suggestion : public IAPSuggestionPopup {
public:
    void Bind(Binder& bind) override {
        IAPSuggestionPopup::Bind(bind);
        BIND(m_finishGem, m_finishShard, m_objectMargin, m_mainIcon, m_packPromotions);
        BIND_ACTIONS(BuyOnClick, PackDailyPromotionOnClick, PackWeeklyPromotionOnClick, PackPromotionOnClick);
    }

private:
    void PackDailyPromotionOnClick() { BuyPack(IAPManager::PRODUCT_PROMOTION_DAILY_1); }
    void PackWeeklyPromotionOnClick() { BuyPack(IAPManager::PRODUCT_PROMOTION_WEEKLY_1); }
    void PackPromotionOnClick() { BuyPack(IAPManager::PRODUCT_PROMOTION_LIMITED_1); }

    void UpdateUI() override {
        // The hero card is its own holder in this layout: it hides itself once its once-only pack is used up or
        // locked, so the holder asked is the card's own object.
        const bool heroOnSale = m_cards.front()->node().active();
        m_objectMargin->SetActive(heroOnSale);
        m_mainIcon->SetActive(heroOnSale);
        m_packPromotions->SetActive(!heroOnSale);
    }

    std::map<ResourceType, Ref<Node>> Landing(const std::string& productId) const override {
        std::map<ResourceType, Ref<Node>> landing{{ResourceType::Gem, m_finishGem}};
        if (productId == IAPManager::PRODUCT_CHARACTER_LIMITED_1) landing[ResourceType::EXPShard] = m_finishShard;
        // The limited promotion pack's shards and tears land with the gems.
        if (productId == IAPManager::PRODUCT_PROMOTION_LIMITED_1) {
            landing[ResourceType::EXPShard] = m_finishGem;
            landing[ResourceType::Tear] = m_finishGem;
        }
        return landing;
    }

    // The video's shards land where the hero pack's do.
    std::optional<Vec2> AdLanding() const override { return m_finishShard->position(); }

    void AfterGrant(const std::string& productId) override {
        if (productId != IAPManager::PRODUCT_CHARACTER_LIMITED_1) return;
        UpdateUI();
        RestartScale();
    }

    Ref<Node> m_finishGem, m_finishShard, m_objectMargin, m_mainIcon, m_packPromotions;
};
REGISTER_COMPONENT(Character18Suggestion);

// Tears for a promotion; every icon lands on one point of the panel.
class PromotionPackSuggestion : public IAPSuggestionPopup {
public:
    void Bind(Binder& bind) override {
        IAPSuggestionPopup::Bind(bind);
        BIND(m_effectContainer);
        BIND_ACTIONS(BuyOnClick, PackDailyPromotionOnClick, PackWeeklyPromotionOnClick);
    }

private:
    void PackDailyPromotionOnClick() { BuyPack(IAPManager::PRODUCT_PROMOTION_DAILY_1); }
    void PackWeeklyPromotionOnClick() { BuyPack(IAPManager::PRODUCT_PROMOTION_WEEKLY_1); }

    std::map<ResourceType, Ref<Node>> Landing(const std::string&) const override {
        std::map<ResourceType, Ref<Node>> landing;
        for (const ResourceType resource : {ResourceType::Gem, ResourceType::Tear, ResourceType::EXPShard})
            landing[resource] = m_effectContainer;
        return landing;
    }

    Ref<Node> m_effectContainer;
};
REGISTER_COMPONENT(PromotionPackSuggestion);

// The card board's three tickets, each with a video for fifteen more.
class DailyBombSuggestion : public SinglePackSuggestion {};
REGISTER_COMPONENT(DailyBombSuggestion);
class DailyCardSuggestion : public SinglePackSuggestion {};
REGISTER_COMPONENT(DailyCardSuggestion);
class WeeklyDrillSuggestion : public SinglePackSuggestion {};
REGISTER_COMPONENT(WeeklyDrillSuggestion);

// Mine cubes for research, with the way to the card board.
class WeeklyMineCubeSuggestion : public SinglePackSuggestion {};
REGISTER_COMPONENT(WeeklyMineCubeSuggestion);

// Forks, heart gems and clockworks, and trait points: each with the way to the dungeons.
class MonthlyForkSuggestion : public SinglePackSuggestion {};
REGISTER_COMPONENT(MonthlyForkSuggestion);
class MonthlyBullKingSuggestion : public SinglePackSuggestion {};
REGISTER_COMPONENT(MonthlyBullKingSuggestion);
class WeeklyAccessorySuggestion : public SinglePackSuggestion {};
REGISTER_COMPONENT(WeeklyAccessorySuggestion);
class WeeklyTraitSuggestion : public SinglePackSuggestion {};
REGISTER_COMPONENT(WeeklyTraitSuggestion);

// Ring essence: the mysterious and the ornate ring packs.
class RingEssencePackSuggestion : public IAPSuggestionPopup {
public:
    void Bind(Binder& bind) override {
        IAPSuggestionPopup::Bind(bind);
        BIND_ACTIONS(PackMysteriousOnClick, PackOrnateOnClick);
    }

private:
    void PackMysteriousOnClick() { BuyPack(IAPManager::PRODUCT_RING_LIMITED_1); }
    void PackOrnateOnClick() { BuyPack(IAPManager::PRODUCT_RING_LIMITED_2); }
};
REGISTER_COMPONENT(RingEssencePackSuggestion);

// A dungeon without keys. Every mode has exactly one of these four offers.
class ModeKeySuggestion : public SinglePackSuggestion {
protected:
    void ListenForItsKey() override { Listen(ModeController::notEnoughKeyEvent, &ModeKeySuggestion::OnNotEnoughKey); }

    virtual bool Answers(PlayMode mode) const = 0;

    std::string ShortageText() const override {
        const std::string text = GameUtils::GetLocalizedStringByKey(m_shortageKey);
        const PlayModeConfig* config = ModeModel::config->GetModeConfig(m_mode);
        // A mode the table does not hold has no name to put in: reading its missing record would crash the game.
        if (!config) return text;
        return ReplaceAll(text, "/0/", GameUtils::GetLocalizedStringByKey(config->nameLocaleKey));
    }

private:
    void OnNotEnoughKey(PlayMode mode) {
        if (!Answers(mode)) return;
        m_mode = mode;
        SetMode();
        Raise();
    }

    PlayMode m_mode = PlayMode::BossRush;

protected:
    PlayMode mode() const { return m_mode; }
    // What the offer shows for the mode beside its text, set before the text.
    virtual void SetMode() {}
};

// Boss rush, gold rush, the dwarven king and any other mode: the daily key pack, and the premium shop's row of
// that mode's key for diamonds.
class KeyDailyPack1Suggestion : public ModeKeySuggestion {
public:
    void Bind(Binder& bind) override {
        ModeKeySuggestion::Bind(bind);
        BIND(m_diamondProduct);
    }

private:
    bool Answers(PlayMode mode) const override {
        return mode != PlayMode::VillageRaid && mode != PlayMode::Legion && mode != PlayMode::SecretUndeadRoom;
    }

    void SetMode() override {
        ResourceType key = ResourceType::BossRushTicket;
        if (mode() == PlayMode::DwarvenKing) key = ResourceType::DwarvenKingTicket;
        if (mode() == PlayMode::GoldRush) key = ResourceType::GoldRushTicket;
        // The cell binds its row whenever it is enabled, and hides itself while that row is locked. Enabled again
        // here, or a cell hidden for a locked row would stay away once the row opens.
        m_diamondProduct->node().Hide();
        m_diamondProduct->InitResource(key);
        m_diamondProduct->node().Show();
    }

    Ref<DiamondIAPSuggestItemUI> m_diamondProduct;
};
REGISTER_COMPONENT(KeyDailyPack1Suggestion);

class KeyDailyPack2Suggestion : public ModeKeySuggestion {
    bool Answers(PlayMode mode) const override { return mode == PlayMode::VillageRaid; }
};
REGISTER_COMPONENT(KeyDailyPack2Suggestion);

class KeyDailyPack3Suggestion : public ModeKeySuggestion {
    bool Answers(PlayMode mode) const override { return mode == PlayMode::Legion; }
};
REGISTER_COMPONENT(KeyDailyPack3Suggestion);

class WeeklySecretUndeadSuggestion : public ModeKeySuggestion {
    bool Answers(PlayMode mode) const override { return mode == PlayMode::SecretUndeadRoom; }
    // The secret room's text names no mode.
    std::string ShortageText() const override { return IAPSuggestionPopup::ShortageText(); }
};
REGISTER_COMPONENT(WeeklySecretUndeadSuggestion);

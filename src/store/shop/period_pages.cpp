#include "store/shop/period_pages.h"

#include <cmath>

#include <fmt/format.h>

#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/game_utils.h"
#include "engine/time/clock.h"
#include "engine/ui/widgets.h"
#include "services/sound_manager.h"
#include "store/shop/pack_seller.h"
#include "store/shop/views/iap_product_ui.h"
#include "store/summon/views/pack_unlock_condition.h"

namespace PeriodPages {

namespace {

constexpr int64_t DAY_SECONDS = 86'400;
constexpr int64_t WEEK_SECONDS = 7 * DAY_SECONDS;

}  // namespace

TimeSpan TimeLeft(PeriodicType period, DateTime now) {
    const auto base = static_cast<int64_t>(std::trunc((GameUtils::EndOfDay(now) - now).totalSeconds()));
    int64_t seconds = base;
    if (period == PeriodicType::Weekly && now.dayOfWeek() != 0) seconds += WEEK_SECONDS - now.dayOfWeek() * DAY_SECONDS;
    if (period == PeriodicType::Monthly)
        seconds += (DateTime::DaysInMonth(now.year(), now.month()) - now.day()) * DAY_SECONDS;
    return TimeSpan::FromSeconds(static_cast<double>(seconds));
}

std::string CountdownText(PeriodicType period, TimeSpan left) {
    const std::string clock = "<sprite name=\"icon_clock\">";
    if (period != PeriodicType::Daily && left.days() > 0)
        return clock + fmt::format("{} d {} h", left.days(), left.hours());
    return clock + fmt::format("{} h {} m", left.hours(), left.minutes());
}

}  // namespace PeriodPages

// A shop page of packs that may be bought a few times a day, a week or a month. It sells them through its cards;
// the store pays each pack and books it in its period.
class PeriodProductManager : public Component {
public:
    explicit PeriodProductManager(PeriodicType period) : m_period(period) {}

    void Bind(Binder& bind) override { BIND(m_timerText, m_cards, m_products, m_finishGem, m_packUnlockConditions); }

    void OnCreate() override {
        // The day's, week's and month's ends are the calendar's, as the roll-over that renews the pages counts them.
        OnTimer(PeriodPages::TimeLeft(m_period, Clock::Now()));
        InitProducts();
        UpdateUnlockProducts();
        Listen(TimerEvent(), &PeriodProductManager::OnTimer);
        Listen(GameController::stageCompleteEvent, &PeriodProductManager::UpdateUnlockProducts);
        Listen(GameController::questCompletedEvent, &PeriodProductManager::UpdateUnlockProducts);
    }

protected:
    // A buy button asks for its pack through the card that shows it: the click, and nothing asked while the card is
    // hidden or its allowance is used up.
    void BuyPack(std::string_view productId) {
        for (const Ref<IAPProductUI>& card : m_cards) {
            if (card->productId() == productId) return card->BuyOnClick();
        }
    }

private:
    Event<TimeSpan>& TimerEvent() const {
        if (m_period == PeriodicType::Weekly) return GameController::updateWeeklyTimerEvent;
        if (m_period == PeriodicType::Monthly) return GameController::updateMonthlyTimerEvent;
        return GameController::updateDailyTimerEvent;
    }

    void InitProducts() {
        // A layout whose lists of cards and packs differ in length binds only the pairs it has, rather than read
        // past the shorter list.
        // A card tapped after its page is gone sells without flying icons instead of calling into a dead page.
        for (size_t i = 0; i < m_cards.size() && i < m_products.size(); ++i) {
            m_cards[i]->Init(m_products[i],
                             [self = Ref(this), id = m_products[i]] { return self ? self->Seller(id) : PackSeller{}; });
        }
    }

    // The timer's handler, not named `OnUpdate`: that is every component's step of each frame.
    void OnTimer(TimeSpan left) { m_timerText->SetText(PeriodPages::CountdownText(m_period, left)); }

    void UpdateUnlockProducts() { PackUnlockCondition::Apply(m_packUnlockConditions); }

    // No `OnPurchaseResult` of the page's own, heard while it is enabled: the store pays and books the pack whether
    // or not the page is still open when it answers, as a pack answered for while the player is on another tab, or
    // after the popup has closed, would otherwise be paid for and never given.
    PackSeller Seller(const std::string& productId) const {
        PackSeller seller;
        // The icons start from the middle of the screen.
        seller.options.start = Vec2{0, 0};
        seller.options.landing[ResourceType::Gem] = m_finishGem;
        // The limited promotion pack's shards and tears land with the gems.
        if (productId == IAPManager::PRODUCT_PROMOTION_LIMITED_1) {
            seller.options.landing[ResourceType::EXPShard] = m_finishGem;
            seller.options.landing[ResourceType::Tear] = m_finishGem;
        }
        seller.options.quietCardTickets = true;
        return seller;
    }

    PeriodicType m_period;
    Ref<Label> m_timerText;
    // The cards and their packs by place, one list for the three pages, in place of a field per card
    // (`m_dailyPack1`, `m_weeklyCardPack`, `m_monthlyMagicItem` and their kin): the contents are the pack's record.
    std::vector<Ref<IAPProductUI>> m_cards;
    std::vector<std::string> m_products;
    Ref<Node> m_finishGem;
    std::vector<PackUnlockCondition> m_packUnlockConditions;
};

class DailyProductManager : public PeriodProductManager {
public:
    DailyProductManager() : PeriodProductManager(PeriodicType::Daily) {}

    void Bind(Binder& bind) override {
        PeriodProductManager::Bind(bind);
        BIND_ACTIONS(Pack1OnClick, DailyCardOnclick, Pack2OnClick, DailySuperDungeonOnClick, DailyPromotionOnClick,
                     DailyAdventureOnClick, DailyObservationOnClick, DailyAccessoryOnClick);
    }

private:
    void Pack1OnClick() { BuyPack(IAPManager::PRODUCT_KEY_DAILY_1); }
    void DailyCardOnclick() { BuyPack(IAPManager::PRODUCT_CARD_DAILY_1); }
    void Pack2OnClick() { BuyPack(IAPManager::PRODUCT_KEY_DAILY_2); }
    void DailySuperDungeonOnClick() { BuyPack(IAPManager::PRODUCT_KEY_DAILY_3); }
    void DailyPromotionOnClick() { BuyPack(IAPManager::PRODUCT_PROMOTION_DAILY_1); }
    void DailyAdventureOnClick() { BuyPack(IAPManager::PRODUCT_DAILY_ADVENTURE); }
    void DailyObservationOnClick() { BuyPack(IAPManager::PRODUCT_ASTROLOGY_DAILY_1); }
    void DailyAccessoryOnClick() { BuyPack(IAPManager::PRODUCT_ACCESSORY_DAILY_1); }
};
REGISTER_COMPONENT(DailyProductManager);

class WeeklyProductManager : public PeriodProductManager {
public:
    WeeklyProductManager() : PeriodProductManager(PeriodicType::Weekly) {}

    void Bind(Binder& bind) override {
        PeriodProductManager::Bind(bind);
        BIND_ACTIONS(Pack1OnClick, Pack2OnClick, PackWeeklyCardOnClick, PackWeeklyPromotionOnClick,
                     PackWeeklyAccessoryOnClick, PackWeeklySecretTreasureRoomOnClick, PackWeeklyObservationOnClick);
    }

private:
    void Pack1OnClick() { BuyPack(IAPManager::PRODUCT_KEY_WEEKLY_1); }
    void Pack2OnClick() { BuyPack(IAPManager::PRODUCT_TRAIT_WEEKLY_1); }
    void PackWeeklyCardOnClick() { BuyPack(IAPManager::PRODUCT_CARD_WEEKLY_1); }
    void PackWeeklyPromotionOnClick() { BuyPack(IAPManager::PRODUCT_PROMOTION_WEEKLY_1); }
    void PackWeeklyAccessoryOnClick() { BuyPack(IAPManager::PRODUCT_ACCESSORY_WEEKLY_1); }
    void PackWeeklySecretTreasureRoomOnClick() { BuyPack(IAPManager::PRODUCT_KEY_SECRET_WEEKLY_1); }
    void PackWeeklyObservationOnClick() { BuyPack(IAPManager::PRODUCT_ASTROLOGY_WEEKLY_1); }
};
REGISTER_COMPONENT(WeeklyProductManager);

class MonthlyProductManager : public PeriodProductManager {
public:
    MonthlyProductManager() : PeriodProductManager(PeriodicType::Monthly) {}

    void Bind(Binder& bind) override {
        PeriodProductManager::Bind(bind);
        BIND_ACTIONS(PackMonthlyNewbieOnClick, PackPromotionOnClick, PackMonthlyKeyOnClick, PackMonthlyAccessoryOnClick,
                     PackMonthlyAstrologyOnClick, PackMonthlyMagicItemOnClick);
    }

private:
    void PackMonthlyNewbieOnClick() { BuyPack(IAPManager::PRODUCT_RELIC_MONTHLY_1); }
    void PackPromotionOnClick() { BuyPack(IAPManager::PRODUCT_PROMOTION_LIMITED_1); }
    void PackMonthlyKeyOnClick() { BuyPack(IAPManager::PRODUCT_KEY_MONTHLY_1); }
    void PackMonthlyAccessoryOnClick() { BuyPack(IAPManager::PRODUCT_ACCESSORY_MONTHLY_1); }
    void PackMonthlyAstrologyOnClick() { BuyPack(IAPManager::PRODUCT_ASTROLOGY_MONTHLY_1); }
    void PackMonthlyMagicItemOnClick() { BuyPack(IAPManager::PRODUCT_MAGIC_ITEM_MONTHLY); }
};
REGISTER_COMPONENT(MonthlyProductManager);

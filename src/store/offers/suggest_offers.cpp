#include <algorithm>

#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/game_utils.h"
#include "core/main_model.h"
#include "engine/random/random.h"
#include "engine/time/clock.h"
#include "engine/tween/tween.h"
#include "engine/ui/widgets.h"
#include "quests/tutorial/tutorial_model.h"
#include "services/remote_config.h"
#include "services/sound_manager.h"
#include "services/tracking_manager.h"
#include "store/iap_manager.h"
#include "store/offers/offer_rules.h"
#include "store/shop/pack_seller.h"
#include "store/shop/product_config.h"
#include "store/shop/views/iap_product_ui.h"
#include "ui/popups/modal_popup.h"

namespace {

constexpr float CARD_SECONDS = 0.25f;
constexpr float CARD_GAP_SECONDS = 0.1f;
constexpr float SETTLE_SECONDS = 0.2f;

}  // namespace

// Opens the start-up offer once a game starts, when its interval has passed and a stage window holds the player.
class SuggestLoginManager : public Component {
public:
    void OnStart() override { StartRoutine(IStart()); }

private:
    static Routine IStart() {
        co_await Seconds(0.1);
        const IAPShowSuggestLoginContainer& windows = RemoteConfig::iapShowSuggestLoginConfig;
        if (windows.data.empty()) co_return;
        // By the clock that the offer's last showing is stamped with (`MainModel::UpdateLastOpenSuggestLogin`): read by
        // the raw clock, a stamp taken before the clock was set back would hold the offer back past its interval.
        if (!OfferRules::StartUpDue(MainModel::timeLastOpenSuggetLogin(), Clock::Latest().epochSeconds(),
                                    RemoteConfig::iapLoginDuration))
            co_return;
        if (!OfferRules::FirstStartUpWindow(windows, MainModel::currentStage())) co_return;
        co_await Until([] {
            return !MainModel::hasCustomZonePopupDisplayed && !MainModel::hasPopupDisplayed() &&
                   !TutorialModel::hasTutorial;
        });
        GameController::OpenSecondZonePopup(SecondZonePopupType::SuggestLogin, false);
    }
};
REGISTER_COMPONENT(SuggestLoginManager);

// What the start-up and the lost-battle offers share: a row of pack cards that scale in, and the packs of their
// own column paid while the offer is open, whether their card is shown or not.
class SuggestOfferPopup : public ModalPopup {
public:
    SuggestOfferPopup(SecondZonePopupType type, const char* placement, std::span<const OfferRules::PackData> packs)
        : ModalPopup(type), m_type(type), m_placement(placement), m_packs(packs) {}

    void Bind(Binder& bind) override {
        ModalPopup::Bind(bind);
        BIND(m_cards);
        BIND_ACTIONS(CloseOnClick);
    }

    void OnStart() override {
        Choose([this](int index) { BindCard(index); });
        StartRoutine(IScaleObjects(true));
    }

    bool canClose() const { return m_canClose; }

protected:
    // Binds the card of each pack the offer shows, by its index in the offer's table, as the pack is chosen.
    virtual void Choose(const std::function<void(int index)>& bind) = 0;

    void BindCard(int index) {
        IAPProductUI& card = *m_cards.at(index);
        const std::string productId = m_packs[index].productId;
        // The store's grant pays the pack through this seller, so there is no `OnPurchaseResult` here.
        card.Init(productId, [self = Ref<Node>(&node()), productId] {
            PackSeller seller;
            // The hero pack's gems and shards are paid without flying in.
            if (productId != IAPManager::PRODUCT_CHARACTER_LIMITED_1) seller.options.origin = self;
            return seller;
        });
        // Each card is its own holder in these layouts, so the card itself is what scales in and out.
        m_objects.emplace_back(&card.node());
    }

    // A buy button asks for its pack through the card that shows it: the click, and nothing asked while no card was
    // bound to it or its allowance is used up.
    void BuyPack(std::string_view productId) {
        for (const Ref<IAPProductUI>& card : m_cards) {
            if (card->productId() == productId) return card->BuyOnClick();
        }
    }

    static int MaximumOf(const std::string& productId) {
        const Product* product = Products::Find(productId);
        return product ? product->maximum : 0;
    }

private:
    void CloseOnClick() {
        if (!m_canClose) return;
        // A second tap while the cards scale out would close the offer twice.
        m_canClose = false;
        SoundManager::PlaySound(GameConstant::AUDIO_UI_CLOSE);
        StartRoutine(IScaleObjects(false));
    }

    void OnAndroidBack() override { CloseOnClick(); }

    Routine IScaleObjects(bool scaleUp) {
        for (const Ref<Node>& part : m_objects) {
            part->SetScale(Vec2{scaleUp ? 0.0f : 1.0f});
            Tween::Kill(*part);
        }
        for (const Ref<Node>& part : m_objects) {
            if (!part->active()) continue;
            Tween::Scale(*part, scaleUp ? 1.0f : 0.0f, CARD_SECONDS).Ease(scaleUp ? Ease::OutBack : Ease::InBack);
            if (scaleUp) co_await Seconds(CARD_GAP_SECONDS);
        }
        co_await Seconds(SETTLE_SECONDS);
        if (scaleUp) {
            TrackingManager::placementIAPLoginLose = m_placement;
            m_canClose = true;
            co_return;
        }
        for (const Ref<Node>& part : m_objects) Tween::Kill(*part);
        TrackingManager::placementIAPLoginLose.clear();
        GameController::CloseSecondZonePopup(m_type, false);
    }

    SecondZonePopupType m_type;
    const char* m_placement;
    std::span<const OfferRules::PackData> m_packs;
    // One card per row of the offer's pack table, at the same index, in place of a field per card
    // (`m_packCharacter1`, `m_autoBlessing`, `m_ringLimited1` and their kin).
    std::vector<Ref<IAPProductUI>> m_cards;
    std::vector<Ref<Node>> m_objects;
    bool m_canClose = false;
};

// Up to three packs of a remote group, offered when a game starts.
class PopupSuggestOpen : public SuggestOfferPopup {
public:
    PopupSuggestOpen()
        : SuggestOfferPopup(SecondZonePopupType::SuggestLogin, "iap_suggest_login", OfferRules::START_UP_PACKS) {}

    void Bind(Binder& bind) override {
        SuggestOfferPopup::Bind(bind);
        BIND_ACTIONS(PackCharacterOnClick, AutoBlessingOnClick, RelicMonthlyOnClick, DailyAdvantureOnClick,
                     KeyMonthlyOnClick, SpecialForeverOnClick, LootOnClick, AstrologyMonthlyOnClick,
                     AccessoryMonthlyOnClick);
    }

    // Stamped once its cards are bound and they begin to scale in.
    void OnStart() override {
        SuggestOfferPopup::OnStart();
        MainModel::UpdateLastOpenSuggestLogin();
    }

private:
    void PackCharacterOnClick() { BuyPack(IAPManager::PRODUCT_CHARACTER_LIMITED_1); }
    void AutoBlessingOnClick() { BuyPack(IAPManager::PRODUCT_AUTO_BLESSING); }
    void RelicMonthlyOnClick() { BuyPack(IAPManager::PRODUCT_RELIC_MONTHLY_1); }
    void DailyAdvantureOnClick() { BuyPack(IAPManager::PRODUCT_DAILY_ADVENTURE); }
    void KeyMonthlyOnClick() { BuyPack(IAPManager::PRODUCT_KEY_MONTHLY_1); }
    void SpecialForeverOnClick() { BuyPack(IAPManager::PRODUCT_REMOVE_AD_FOREVER); }
    void LootOnClick() { BuyPack(IAPManager::PRODUCT_LOOT_BONUS_1); }
    void AstrologyMonthlyOnClick() { BuyPack(IAPManager::PRODUCT_ASTROLOGY_MONTHLY_1); }
    void AccessoryMonthlyOnClick() { BuyPack(IAPManager::PRODUCT_ACCESSORY_MONTHLY_1); }

    void Choose(const std::function<void(int index)>& bind) override {
        const std::vector<int> group =
            OfferRules::StartUpGroup(RemoteConfig::iapShowSuggestLoginConfig, MainModel::currentStage());
        OfferRules::PickStartUpPacks(group, MaximumOf, bind);
    }
};
REGISTER_COMPONENT(PopupSuggestOpen);

// One pack drawn among those the stage's window names, and the ways of getting stronger.
class PopupSuggestLose : public SuggestOfferPopup {
public:
    PopupSuggestLose()
        : SuggestOfferPopup(SecondZonePopupType::SuggestLose, "iap_suggest_lose", OfferRules::LOST_BATTLE_PACKS) {}

    void Bind(Binder& bind) override {
        SuggestOfferPopup::Bind(bind);
        BIND_ACTIONS(PackCharacterOnClick, PackRing1OnClick, PackRing2OnClick, PackKeyMonthlyOnClick,
                     PackRelicMonthlyOnClick, PackAccessoryMonthlyOnClick, PackAstrologyMonthlyOnClick);
    }

private:
    void PackCharacterOnClick() { BuyPack(IAPManager::PRODUCT_CHARACTER_LIMITED_1); }
    void PackRing1OnClick() { BuyPack(IAPManager::PRODUCT_RING_LIMITED_1); }
    void PackRing2OnClick() { BuyPack(IAPManager::PRODUCT_RING_LIMITED_2); }
    void PackKeyMonthlyOnClick() { BuyPack(IAPManager::PRODUCT_KEY_MONTHLY_1); }
    void PackRelicMonthlyOnClick() { BuyPack(IAPManager::PRODUCT_RELIC_MONTHLY_1); }
    void PackAccessoryMonthlyOnClick() { BuyPack(IAPManager::PRODUCT_ACCESSORY_MONTHLY_1); }
    void PackAstrologyMonthlyOnClick() { BuyPack(IAPManager::PRODUCT_ASTROLOGY_MONTHLY_1); }

    void Choose(const std::function<void(int index)>& bind) override {
        const std::string text =
            OfferRules::LostBattleText(RemoteConfig::iapShowSuggestLoseConfig, MainModel::currentStage());
        const std::vector<int> left = OfferRules::LostBattleCandidates(text, MaximumOf);
        if (!left.empty()) bind(Random::Pick(left));
    }
};
REGISTER_COMPONENT(PopupSuggestLose);

// The kind of a shortcut. A named enum stands at namespace scope only, so the button takes it in as its `ItemType`.
NAMED_ENUM(SuggestLoseItem, Blessing = 0, Summmon, Upgrade, Relic, Treasure);

// A way of getting stronger, offered after a lost battle.
class ItemSuggestLose : public Component {
public:
    using ItemType = SuggestLoseItem;

    void Bind(Binder& bind) override {
        BIND(itemType);
        BIND_OPTIONAL(conditionType, conditionValue);
        BIND_ACTIONS(GoToDirection);
    }

    void OnStart() override { node().SetActive(GameUtils::CheckUnlocked(conditionType, conditionValue)); }

private:
    void GoToDirection() {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        GameController::CloseSecondZonePopup(SecondZonePopupType::SuggestLose, true);
        switch (itemType) {
            case ItemType::Blessing: GameController::OpenSecondZonePopup(SecondZonePopupType::Blessing, true); break;
            case ItemType::Summmon: GameController::FakePopupClick(PopupType::Summon); break;
            case ItemType::Upgrade: GameController::FakeCloseAllPopupClick(); break;
            case ItemType::Relic:
                GameController::FakePopupClick(PopupType::CharacterEquipment,
                                               PopupData{std::string("open-panel-relic")});
                break;
            case ItemType::Treasure: GameController::OpenSecondZonePopup(SecondZonePopupType::Treasure, true); break;
        }
    }

    ItemType itemType = ItemType::Upgrade;
    UnlockConditionType conditionType = UnlockConditionType::Difficulty;
    int conditionValue = 0;
};
REGISTER_COMPONENT(ItemSuggestLose);

#include <fmt/format.h>

#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/main_model.h"
#include "engine/localization/localization.h"
#include "engine/ui/widgets.h"
#include "services/ads_manager.h"
#include "services/sound_manager.h"
#include "services/tracking_manager.h"
#include "store/shop/pack_seller.h"
#include "store/shop/views/iap_product_ui.h"
#include "store/summon/views/pack_unlock_condition.h"
#include "ui/hud/economy_display.h"

// The gem page: the six gem packs and the packs sold once, and each day's free gems, then gems for a video.
class ShopGemManager : public Component {
public:
    static constexpr int FREE_GEMS = 200;
    static constexpr int VIDEO_GEMS = 250;
    static constexpr const char* VIDEO_PLACEMENT = "WATCH_AD_GEM_SHOP";

    void Bind(Binder& bind) override {
        BIND(m_buttonPack1, m_buttonPack2, m_buttonPack3, m_buttonPack4, m_buttonPack5, m_buttonPack6);
        BIND(m_buttonPackCharacter18, m_buttonPackMysterious, m_buttonPackOrnate, m_buttonPackLimitedAccessory,
             m_buttonPackAstrology, m_buttonPackMagicLimited1, m_buttonBestMagicItem, m_buttonAdvancedMagicItem);
        BIND(m_buttonAlchemy1, m_buttonAlchemy2, m_buttonMythicPackage, m_buttonLegendaryPackage,
             m_button3LegendaryPackage, m_buttonSkillPackage, m_buttonMagicPackage, m_buttonFragmentPackage,
             m_buttonFragmentPackage2, m_buttonBestRelicPackage, m_buttonBestAstrologyPackage,
             m_buttonAdvancedRelicPackage, m_buttonAdvancedAstrologyPackage);
        BIND_OPTIONAL(m_finishGem);
        BIND(m_buttonFreeGem, m_buttonAdGem, m_claimAdText, m_audioClaimFreeGem, m_packUnlockConditions);
        BIND_ACTIONS(FreeGemOnClick, ClaimAdGemOnClick);
        BIND_ACTIONS(Pack1OnClick, Pack2OnClick, Pack3OnClick, Pack4OnClick, Pack5OnClick, Pack6OnClick,
                     PackCharacter18OnClick, PackMysteriousOnClick, PackOrnateOnClick, PackLimitedAccessoryOnClick,
                     PackAstrologyOnClick, PackMagicLimited1OnClick, PackBestMagicItemOnClick,
                     PackAdvancedMagicItemOnClick, PackBestRelicOnClick, PackBestAstrologyOnClick,
                     PackAdvancedRelicOnClick, PackAdvancedAstrologyOnClick, Alchemy1OnClick, Alchemy2OnClick,
                     MythicPackageOnClick, LegendaryPackageOnClick, Legendary3PackageOnClick, SkillPackageOnClick,
                     MagicPackageOnClick, FragmentPackageOnClick, FragmentPackage2OnClick);
    }

    void OnCreate() override {
        InitProducts();
        UpdateUnlockProducts();
    }

    void OnEnable() override {
        UpdateFreeGemState();
        ListenWhileEnabled(GameController::stageCompleteEvent, &ShopGemManager::UpdateUnlockProducts);
        ListenWhileEnabled(GameController::questCompletedEvent, &ShopGemManager::UpdateUnlockProducts);
        // Left open over midnight, the page would go on showing the new day's free gems as claimed: it offers them.
        ListenWhileEnabled(GameController::updateDailyLoginEvent, [this](bool) { UpdateFreeGemState(); });
    }

private:
    // No `OnPurchaseResult` here: the store pays and books every pack it grants, the page open or not, so that a pack
    // granted while the tab is hidden is not lost; the page only chooses where the icons fly.
    void InitProducts() {
        // A card tapped after its page is gone sells without flying icons instead of calling into a dead page.
        const IAPProductUI::SellerFactory seller = [self = Ref(this)] { return self ? self->Seller() : PackSeller{}; };
        const std::pair<Ref<IAPProductUI>&, const char*> cards[] = {
            {m_buttonPack1, IAPManager::PRODUCT_ID_GEM_1},
            {m_buttonPack2, IAPManager::PRODUCT_ID_GEM_2},
            {m_buttonPack3, IAPManager::PRODUCT_ID_GEM_3},
            {m_buttonPack4, IAPManager::PRODUCT_ID_GEM_4},
            {m_buttonPack5, IAPManager::PRODUCT_ID_GEM_5},
            {m_buttonPack6, IAPManager::PRODUCT_ID_GEM_6},
            {m_buttonPackCharacter18, IAPManager::PRODUCT_CHARACTER_LIMITED_1},
            {m_buttonPackMysterious, IAPManager::PRODUCT_RING_LIMITED_1},
            {m_buttonPackOrnate, IAPManager::PRODUCT_RING_LIMITED_2},
            {m_buttonPackLimitedAccessory, IAPManager::PRODUCT_ACCESSORY_LIMITED_1},
            {m_buttonPackAstrology, IAPManager::PRODUCT_ASTROLOGY_LIMITED_1},
            {m_buttonPackMagicLimited1, IAPManager::PRODUCT_MAGIC_LIMITED_1},
            {m_buttonBestMagicItem, IAPManager::PRODUCT_BEST_MAGIC_ITEM},
            {m_buttonAdvancedMagicItem, IAPManager::PRODUCT_ADVANCED_MAGIC_ITEM},
            {m_buttonAlchemy1, IAPManager::PRODUCT_ALCHEMY_BONUS_1},
            {m_buttonAlchemy2, IAPManager::PRODUCT_ALCHEMY_BONUS_2},
            {m_buttonMythicPackage, IAPManager::PRODUCT_MYTHIC_PACKAGE},
            {m_buttonLegendaryPackage, IAPManager::PRODUCT_LEGENDARY_PACKAGE},
            {m_button3LegendaryPackage, IAPManager::PRODUCT_LEGENDARY_3_ITEM},
            {m_buttonSkillPackage, IAPManager::PRODUCT_LEGENDARY_SKILL},
            {m_buttonMagicPackage, IAPManager::PRODUCT_MYTHIC_SKILL},
            {m_buttonFragmentPackage, IAPManager::PRODUCT_FRAGMENT_1},
            {m_buttonFragmentPackage2, IAPManager::PRODUCT_FRAGMENT_2},
            {m_buttonBestRelicPackage, IAPManager::PRODUCT_BEST_RELIC},
            {m_buttonBestAstrologyPackage, IAPManager::PRODUCT_BEST_ASTROLOGY},
            {m_buttonAdvancedRelicPackage, IAPManager::PRODUCT_ADVANCED_RELIC},
            {m_buttonAdvancedAstrologyPackage, IAPManager::PRODUCT_ADVANCED_ASTROLOGY},
        };
        for (const auto& [card, productId] : cards) card->Init(productId, seller);
    }

    // Gems, and the hero pack's shards, land on the page's gem counter: the top bar's, unless the layout names one.
    PackSeller Seller() {
        const Ref<Node> finish = m_finishGem ? m_finishGem : EconomyDisplay::GemLanding();
        PackSeller seller;
        seller.options.origin = node();
        seller.options.landing[ResourceType::Gem] = finish;
        seller.options.landing[ResourceType::EXPShard] = finish;
        return seller;
    }

    // Each buy button asks for its own card's pack, through the card: the click, and nothing asked while the card
    // is hidden or its allowance is used up, which would sell a pack the page does not show or one past its allowance.
    void Pack1OnClick() { m_buttonPack1->BuyOnClick(); }
    void Pack2OnClick() { m_buttonPack2->BuyOnClick(); }
    void Pack3OnClick() { m_buttonPack3->BuyOnClick(); }
    void Pack4OnClick() { m_buttonPack4->BuyOnClick(); }
    void Pack5OnClick() { m_buttonPack5->BuyOnClick(); }
    void Pack6OnClick() { m_buttonPack6->BuyOnClick(); }
    void PackCharacter18OnClick() { m_buttonPackCharacter18->BuyOnClick(); }
    void PackMysteriousOnClick() { m_buttonPackMysterious->BuyOnClick(); }
    void PackOrnateOnClick() { m_buttonPackOrnate->BuyOnClick(); }
    void PackLimitedAccessoryOnClick() { m_buttonPackLimitedAccessory->BuyOnClick(); }
    void PackAstrologyOnClick() { m_buttonPackAstrology->BuyOnClick(); }
    void PackMagicLimited1OnClick() { m_buttonPackMagicLimited1->BuyOnClick(); }
    void PackBestMagicItemOnClick() { m_buttonBestMagicItem->BuyOnClick(); }
    void PackAdvancedMagicItemOnClick() { m_buttonAdvancedMagicItem->BuyOnClick(); }
    void PackBestRelicOnClick() { m_buttonBestRelicPackage->BuyOnClick(); }
    void PackBestAstrologyOnClick() { m_buttonBestAstrologyPackage->BuyOnClick(); }
    void PackAdvancedRelicOnClick() { m_buttonAdvancedRelicPackage->BuyOnClick(); }
    void PackAdvancedAstrologyOnClick() { m_buttonAdvancedAstrologyPackage->BuyOnClick(); }
    void Alchemy1OnClick() { m_buttonAlchemy1->BuyOnClick(); }
    void Alchemy2OnClick() { m_buttonAlchemy2->BuyOnClick(); }
    void MythicPackageOnClick() { m_buttonMythicPackage->BuyOnClick(); }
    void LegendaryPackageOnClick() { m_buttonLegendaryPackage->BuyOnClick(); }
    void Legendary3PackageOnClick() { m_button3LegendaryPackage->BuyOnClick(); }
    void SkillPackageOnClick() { m_buttonSkillPackage->BuyOnClick(); }
    void MagicPackageOnClick() { m_buttonMagicPackage->BuyOnClick(); }
    void FragmentPackageOnClick() { m_buttonFragmentPackage->BuyOnClick(); }
    void FragmentPackage2OnClick() { m_buttonFragmentPackage2->BuyOnClick(); }

    void UpdateUnlockProducts() { PackUnlockCondition::Apply(m_packUnlockConditions); }

    void UpdateFreeGemState() {
        const bool claimed = MainModel::dailyGemClaimed();
        m_buttonFreeGem->SetActive(!claimed);
        m_buttonAdGem->SetActive(claimed);
        m_claimAdText->SetText(fmt::format("<sprite name=\"icon_ads\">{}", Localization::Get("CONST_CLAIM")));
    }

    void FreeGemOnClick() {
        // A second tap before the page redraws would pay the day's free gems twice.
        if (MainModel::dailyGemClaimed()) return;
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        SoundManager::PlaySound(m_audioClaimFreeGem);
        ClaimGem(FREE_GEMS);
        TrackingManager::ResourceSourceCostCenterV2(TrackingManager::PARAM_GEM, FREE_GEMS,
                                                    CostCenterItemSource::shop_free);
        GameController::ClaimFreeDailyGem();
        UpdateFreeGemState();
    }

    // No limit and no cooldown, and shown even to a player without ads. The payment is guarded: a video may end after
    // the page is gone, and paying through it then would reach a destroyed page.
    void ClaimAdGemOnClick() {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        AdsManager::ShowVideoReward(VIDEO_PLACEMENT, Guard([this] {
                                        SoundManager::PlaySound(m_audioClaimFreeGem);
                                        ClaimGem(VIDEO_GEMS);
                                        TrackingManager::ResourceSourceCostCenterV2(
                                            TrackingManager::PARAM_GEM, VIDEO_GEMS, CostCenterItemSource::shop_ad);
                                    }),
                                    /*force=*/true);
    }

    // Credits the gems and flies them in; each claim reports its own income.
    void ClaimGem(int value) {
        RewardOptions options = Seller().options;
        options.trackGems = false;
        RewardGrant::Pay(Reward::Of(ResourceType::Gem, value), options);
    }

    Ref<IAPProductUI> m_buttonPack1, m_buttonPack2, m_buttonPack3, m_buttonPack4, m_buttonPack5, m_buttonPack6;
    Ref<IAPProductUI> m_buttonPackCharacter18, m_buttonPackMysterious, m_buttonPackOrnate, m_buttonPackLimitedAccessory,
        m_buttonPackAstrology, m_buttonPackMagicLimited1, m_buttonBestMagicItem, m_buttonAdvancedMagicItem,
        m_buttonAlchemy1, m_buttonAlchemy2, m_buttonMythicPackage, m_buttonLegendaryPackage, m_button3LegendaryPackage,
        m_buttonSkillPackage, m_buttonMagicPackage, m_buttonFragmentPackage, m_buttonFragmentPackage2,
        m_buttonBestRelicPackage, m_buttonBestAstrologyPackage, m_buttonAdvancedRelicPackage,
        m_buttonAdvancedAstrologyPackage;
    Ref<Node> m_finishGem;
    Ref<Node> m_buttonFreeGem;
    Ref<Node> m_buttonAdGem;
    Ref<Label> m_claimAdText;
    SoundName m_audioClaimFreeGem;
    std::vector<PackUnlockCondition> m_packUnlockConditions;
};

REGISTER_COMPONENT(ShopGemManager);

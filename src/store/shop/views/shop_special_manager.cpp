#include "core/game_constant.h"
#include "services/sound_manager.h"
#include "store/shop/pack_seller.h"
#include "store/shop/views/iap_product_ui.h"

// The special page: days without ads or none ever, and the VIP membership.
class ShopSpecialManager : public Component {
public:
    void Bind(Binder& bind) override {
        BIND(m_buttonRemoveAdForever, m_buttonRemoveAd3, m_buttonRemoveAd10, m_buttonRemoveAd14, m_buttonRemoveAd30);
        BIND_OPTIONAL(m_finishGem);
        BIND_ACTIONS(BuyVipSweep);
    }

    void OnCreate() override { InitProducts(); }

private:
    void InitProducts() {
        const IAPProductUI::SellerFactory seller = [self = Ref(this)] { return self ? self->Seller() : PackSeller{}; };
        const std::pair<Ref<IAPProductUI>&, const char*> cards[] = {
            {m_buttonRemoveAdForever, IAPManager::PRODUCT_REMOVE_AD_FOREVER},
            {m_buttonRemoveAd3, IAPManager::PRODUCT_REMOVE_AD_3},
            {m_buttonRemoveAd10, IAPManager::PRODUCT_REMOVE_AD_10},
            {m_buttonRemoveAd14, IAPManager::PRODUCT_REMOVE_AD_14},
            {m_buttonRemoveAd30, IAPManager::PRODUCT_REMOVE_AD_30},
        };
        for (const auto& [card, productId] : cards) card->Init(productId, seller);
    }

    PackSeller Seller() {
        PackSeller seller;
        seller.options.origin = node();
        seller.options.landing[ResourceType::Gem] = m_finishGem;
        return seller;
    }

    // The membership's card is its own; the page only asks for it.
    void BuyVipSweep() {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        IAPManager::RequestPurchase(IAPManager::PRODUCT_VIP_SWEEP, Seller());
    }

    Ref<IAPProductUI> m_buttonRemoveAdForever, m_buttonRemoveAd3, m_buttonRemoveAd10, m_buttonRemoveAd14,
        m_buttonRemoveAd30;
    Ref<Node> m_finishGem;
};

REGISTER_COMPONENT(ShopSpecialManager);

#include <fmt/format.h>

#include "core/game_constant.h"
#include "engine/base/lookup.h"
#include "engine/ui/widgets.h"
#include "services/sound_manager.h"
#include "store/shop/pack_seller.h"
#include "store/shop/product_config.h"
#include "store/shop/views/iap_product_ui.h"

// The premium page: six diamond packs, whose first purchase pays a bonus of its own in place of the regular one,
// and the monthly magic power pack.
// The magic power pack adds its 1000 magic cores to the player's as well as flying them in: a pack that showed its
// cores arriving and paid none would take the money for them.
class ShopPremiumManager : public Component {
public:
    static constexpr int DIAMOND_PACKS = 6;

    void Bind(Binder& bind) override {
        BIND(m_buttonPack1, m_buttonPack2, m_buttonPack3, m_buttonPack4, m_buttonPack5, m_buttonPack6);
        BIND(m_magicPowerPack, m_productHolders, m_finishDiamond, m_bonusTextGrayColor);
        // Without a gem counter of the page's own, the gems land on the top bar's.
        BIND_OPTIONAL(m_finishGem);
        BIND_ACTIONS(Pack1OnClick, Pack2OnClick, Pack3OnClick, Pack4OnClick, Pack5OnClick, Pack6OnClick,
                     MagicPowerOnClick);
    }

    void OnCreate() override { InitProducts(); }

    void OnStart() override {
        // Hidden too: a diamond pack is paid when the store answers, also after the player has left for another
        // tab, and the page must not come back promising a first bonus that is spent. Heard from the start, where
        // the labels are looked up below, and not from creation: an answer before then would find no labels.
        Listen(IAPManager::updateProductBoughtEvent, &ShopPremiumManager::OnProductBought);
        for (const Ref<Node>& holder : m_productHolders) {
            Node* texts = holder->FindDescendant("text-container");
            m_baseValueTexts.push_back(texts->FindDescendant("base-value-text")->Get<Label>());
            m_bonusValueTexts.push_back(texts->FindDescendant("bonus-value-text")->Get<Label>());
            m_firstPurchaseBonusTexts.push_back(texts->FindDescendant("first-purchase-bonus-value-text")->Get<Label>());
            m_wTexts.push_back(holder->FindDescendant("w-text"));
        }
        for (int index = 0; index < DIAMOND_PACKS; ++index) UpdateValueText(index, FirstPurchased(index));
    }

private:
    static const char* DiamondPack(int index) {
        static constexpr const char* PACKS[DIAMOND_PACKS] = {
            IAPManager::PRODUCT_ID_DIAMOND_1, IAPManager::PRODUCT_ID_DIAMOND_2, IAPManager::PRODUCT_ID_DIAMOND_3,
            IAPManager::PRODUCT_ID_DIAMOND_4, IAPManager::PRODUCT_ID_DIAMOND_5, IAPManager::PRODUCT_ID_DIAMOND_6};
        return PACKS[index];
    }

    // No `OnPurchaseResult`: the store pays and books every pack it grants, the page open or not, so that a pack
    // granted while the tab is hidden is not lost.
    // No `m_baseValues`, `m_bonusValues` or `m_firstPurchaseBonusValues`, nor a `ClaimDiamond`: a diamond pack's
    // amount, bonus and first bonus are the lines of its record, which the store's grant pays and the labels read.
    void InitProducts() {
        // A card tapped after its page is gone sells without flying icons instead of calling into a dead page.
        const IAPProductUI::SellerFactory seller = [self = Ref(this)] { return self ? self->Seller() : PackSeller{}; };
        const Ref<IAPProductUI> cards[DIAMOND_PACKS] = {m_buttonPack1, m_buttonPack2, m_buttonPack3,
                                                        m_buttonPack4, m_buttonPack5, m_buttonPack6};
        for (int index = 0; index < DIAMOND_PACKS; ++index) cards[index]->Init(DiamondPack(index), seller);
        m_magicPowerPack->Init(IAPManager::PRODUCT_MAGIC_POWER, seller);
    }

    // Each buy button asks for its own card's pack, through the card: the click, and nothing asked while the card
    // is hidden or its allowance is used up.
    void Pack1OnClick() { m_buttonPack1->BuyOnClick(); }
    void Pack2OnClick() { m_buttonPack2->BuyOnClick(); }
    void Pack3OnClick() { m_buttonPack3->BuyOnClick(); }
    void Pack4OnClick() { m_buttonPack4->BuyOnClick(); }
    void Pack5OnClick() { m_buttonPack5->BuyOnClick(); }
    void Pack6OnClick() { m_buttonPack6->BuyOnClick(); }
    void MagicPowerOnClick() { m_magicPowerPack->BuyOnClick(); }

    PackSeller Seller() {
        PackSeller seller;
        seller.options.origin = node();
        seller.options.landing[ResourceType::Gem] = m_finishGem;
        seller.options.landing[ResourceType::Diamond] = m_finishDiamond;
        return seller;
    }

    void OnProductBought(const std::string& productId) {
        for (int index = 0; index < DIAMOND_PACKS; ++index) {
            if (productId == DiamondPack(index)) UpdateValueText(index, FirstPurchased(index));
        }
    }

    static bool FirstPurchased(int index) { return Contains(IAPManager::productBought(), DiamondPack(index)); }

    // The regular bonus is shown struck through and grey while the first purchase's bonus still applies.
    void UpdateValueText(int index, bool firstPurchased) {
        // The page lays out a card for each of the six packs, and the pack table holds all six; a pack that the table
        // leaves empty (which it allows) has no value to show, and reading its first line would read past its end.
        const Product& product = *Products::Find(DiamondPack(index));
        if (product.contents.empty()) return;
        const Reward& diamonds = product.contents.front();

        Label& bonus = *m_bonusValueTexts[index];
        Label& firstBonus = *m_firstPurchaseBonusTexts[index];
        m_baseValueTexts[index]->SetText(fmt::format("x{}", diamonds.amount));
        bonus.SetText(fmt::format("+{}", diamonds.bonus));
        firstBonus.SetText(fmt::format("+{}", diamonds.firstBonus));

        const bool firstBonusApplies = !firstPurchased && diamonds.firstBonus > 0;
        bonus.SetColor(firstBonusApplies ? m_bonusTextGrayColor : firstBonus.color());
        bonus.node().child(0).SetActive(firstBonusApplies);
        bonus.node().SetActive(diamonds.bonus > 0);
        firstBonus.node().SetActive(firstBonusApplies);
        m_wTexts[index]->SetActive(!firstPurchased);
    }

    Ref<IAPProductUI> m_buttonPack1, m_buttonPack2, m_buttonPack3, m_buttonPack4, m_buttonPack5, m_buttonPack6;
    Ref<IAPProductUI> m_magicPowerPack;
    std::vector<Ref<Node>> m_productHolders;
    Ref<Node> m_finishDiamond;
    Ref<Node> m_finishGem;
    Color m_bonusTextGrayColor;

    std::vector<Ref<Label>> m_baseValueTexts;
    std::vector<Ref<Label>> m_bonusValueTexts;
    std::vector<Ref<Label>> m_firstPurchaseBonusTexts;
    std::vector<Ref<Node>> m_wTexts;
};

REGISTER_COMPONENT(ShopPremiumManager);

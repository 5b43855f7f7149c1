#include "castle/looting/views/pack_loot_storage_in_shop.h"

#include "castle/looting/loot_model.h"
#include "core/game_constant.h"
#include "core/game_utils.h"
#include "engine/ui/widgets.h"
#include "services/sound_manager.h"
#include "store/iap_manager.h"
#include "store/shop/pack_seller.h"

REGISTER_COMPONENT(PackLootStorageInShop);

namespace {

// What each pack does to the storage caps and the claims: the first card must not promise the second's twelve.
constexpr float FIRST_STORAGE = 6;
constexpr float FIRST_REWARDS = 1.5f;
constexpr float SECOND_STORAGE = 12;
constexpr float SECOND_REWARDS = 2;

}  // namespace

void PackLootStorageInShop::Bind(Binder& bind) {
    BIND(m_box, m_title, m_boxSprites, m_titleSprites, m_nameText, m_gemText, m_storageText, m_rewardsText);
    BIND(m_audioPurchase);
    BIND_ACTIONS(BuyOnClick);
}

void PackLootStorageInShop::OnEnable() {
    // Heard before the card is drawn: a card that hides itself as it is drawn ends its handlers with the hiding, where
    // one heard after would stay on the hidden card, be heard again at the next enabling, and play a grant's sound
    // twice.
    ListenWhileEnabled(IAPManager::purchaseResultEvent, &PackLootStorageInShop::OnPurchaseResult);
    Draw();
}

void PackLootStorageInShop::Draw() {
    if (!LootModel::unlocked() || LootModel::secondBonusPurchased()) return node().Hide();
    node().Show();
    const bool second = LootModel::firstBonusPurchased();
    // The pack's title leaves a place for the purchases left, which a pack bought once does not have: shown as it
    // stands, the card would read "/0/" after the name.
    if (second) {
        // Each picture only when its list holds it: an index past the list would read outside it.
        if (m_boxSprites.size() > 1) m_box->SetSprite(m_boxSprites[1]);
        if (m_titleSprites.size() > 1) m_title->SetSprite(m_titleSprites[1]);
        m_nameText->SetText(ReplaceAll(GameUtils::GetLocalizedStringByKey("CONST_IAP_LOOT_BONUS_2"), " /0/", ""));
        m_gemText->SetText("x28000");
    }
    // A layout gives a label no text variables, so the first pack's values are set here with the second's.
    m_storageText->SetVariable("value", second ? SECOND_STORAGE : FIRST_STORAGE);
    m_rewardsText->SetVariable("value", second ? SECOND_REWARDS : FIRST_REWARDS);
}

void PackLootStorageInShop::BuyOnClick() {
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    PackSeller seller;
    seller.options.origin = &node();
    // The card's gem target is the gem counter of the top bar, where a flight given no end point lands: its page has
    // no gem point of its own.
    IAPManager::RequestPurchase(
        LootModel::firstBonusPurchased() ? IAPManager::PRODUCT_LOOT_BONUS_2 : IAPManager::PRODUCT_LOOT_BONUS_1,
        std::move(seller));
}

// The store pays the pack, so that a grant that comes while the card is not shown is not lost, and one that
// another screen selling the pack hears as well is not paid twice; the card only moves on to the next one.
void PackLootStorageInShop::OnPurchaseResult(const std::string& productId, bool granted) {
    if (!granted) return;
    if (productId != IAPManager::PRODUCT_LOOT_BONUS_1 && productId != IAPManager::PRODUCT_LOOT_BONUS_2) return;
    SoundManager::PlaySound(m_audioPurchase);
    Draw();
}

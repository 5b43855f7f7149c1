#include <vector>

#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/main_model.h"
#include "core/unlocks.h"
#include "engine/scene/component.h"
#include "engine/ui/widgets.h"
#include "relics/magic_items/magic_item_controller.h"
#include "relics/magic_items/magic_item_model.h"
#include "services/sound_manager.h"
#include "services/tracking_manager.h"
#include "store/summon/views/pack_button.h"

// Magic items for diamonds, in a small and a big pack. Each item's rarity is drawn by the weights of the rarity
// table and its kind evenly; the first opening after the unlock gives the diamonds for the first small pack.
class SummonMagicItem : public Component {
public:
    void Bind(Binder& bind) override {
        BIND(m_unlock, m_smallPrice, m_bigPrice, m_smallAmount, m_bigAmount);
        BIND(m_smallButtonImage, m_bigButtonImage, m_lock, m_freeNoti);
        BIND_ACTIONS(BuySmallPack, BuyBigPack);
    }

    void OnCreate() override {
        m_conditionText = m_lock->FindDescendant("condition-text")->Get<Label>();
        OnUpdateResource(ResourceType::Diamond, 0);
        m_smallButtonImage->SetPrice(m_smallPrice, DIAMOND_PRICE_TAG);
        m_bigButtonImage->SetPrice(m_bigPrice, DIAMOND_PRICE_TAG);
        UpdateSummonRate();
        Listen(GameController::updateResourceEvent, &SummonMagicItem::OnUpdateResource);
    }

    void OnEnable() override {
        m_unlocked = m_unlock.IsMet();
        m_conditionText->SetText("<sprite name=\"icon_lock\"> " + m_unlock.Hint());
        m_lock->SetActive(!m_unlocked);
        if (UpdateFreeNoti()) MagicItemController::FirstBonus();
    }

private:
    // Shown until the first magic item is collected.
    bool UpdateFreeNoti() {
        const bool shown = m_unlocked && !MagicItemModel::firstSummon();
        m_freeNoti->SetActive(shown);
        return shown;
    }

    void BuySmallPack() { Buy(m_enoughToBuySmall, m_smallPrice, m_smallAmount, "SUMMON_MAGIC_ITEM_1"); }
    void BuyBigPack() { Buy(m_enoughToBuyBig, m_bigPrice, m_bigAmount, "SUMMON_MAGIC_ITEM_10"); }

    void Buy(bool affordable, int price, int amount, const char* impression) {
        if (!affordable) {
            SoundManager::PlaySound(GameConstant::AUDIO_CLICK_DISABLE);
            return;
        }
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        GameController::UpdateResource(ResourceType::Diamond, -price, true);
        BuyItems(amount);
        UpdateFreeNoti();
        TrackingManager::Impression(impression);
    }

    // The batch itself (each rarity by weight, then the kind, each record made, kept and collected, then shown) is
    // MagicItemController::SummonMagicItem, so that it runs without a scene.
    void BuyItems(int amount) {
        MagicItemController::SummonMagicItem(m_summonableRarities, m_summonableWeights, amount);
    }

    void UpdateSummonRate() {
        m_summonableRarities = MagicItemModel::config->GetSummonableRarities();
        m_summonableWeights.clear();
        for (const MagicItemRarityConfig& entry : m_summonableRarities) m_summonableWeights.push_back(entry.summonRate);
    }

    void OnUpdateResource(ResourceType resourceType, double /*value*/) {
        if (resourceType != ResourceType::Diamond) return;
        const double diamonds = MainModel::GetResource(ResourceType::Diamond);
        m_enoughToBuySmall = diamonds >= m_smallPrice;
        m_enoughToBuyBig = diamonds >= m_bigPrice;
        // The sprites, then the amounts, then the prices' colours.
        m_smallButtonImage->SetAffordableSprite(m_enoughToBuySmall);
        m_bigButtonImage->SetAffordableSprite(m_enoughToBuyBig);
        m_smallButtonImage->SetAmount(m_smallAmount);
        m_bigButtonImage->SetAmount(m_bigAmount);
        m_smallButtonImage->SetAffordablePrice(m_enoughToBuySmall);
        m_bigButtonImage->SetAffordablePrice(m_enoughToBuyBig);
    }

    // The panel's rule, its type and value in one (`m_conditionType` and `m_conditionValue`), set in the layout.
    UnlockRule m_unlock;
    int m_smallPrice = 200;
    int m_bigPrice = 1790;
    int m_smallAmount = 1;
    int m_bigAmount = 10;
    // Each pack's button holds its own sprites and its price and amount texts (`m_buttonSprites`, `m_smallPriceText`,
    // `m_smallAmountText`, `m_bigPriceText`, `m_bigAmountText`): the banners of the summon tab are the same piece.
    Ref<PackButton> m_smallButtonImage;
    Ref<PackButton> m_bigButtonImage;
    Ref<Node> m_lock;
    Ref<Node> m_freeNoti;

    bool m_enoughToBuySmall = false;
    bool m_enoughToBuyBig = false;
    Ref<Label> m_conditionText;
    bool m_unlocked = false;
    std::vector<MagicItemRarityConfig> m_summonableRarities;
    std::vector<float> m_summonableWeights;
};

REGISTER_COMPONENT(SummonMagicItem);

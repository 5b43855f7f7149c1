#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/unlocks.h"
#include "engine/scene/component.h"
#include "store/iap_manager.h"

class Button;
class Image;
class Label;
struct Product;

// One pack on sale: its picture, its contents, the allowance "(1/2)" in its title and its price on the buy button.
// The card shows itself while its rule holds (and, where it names one, once another pack has been bought), follows
// every booking and renewal of its period, and hides for good once a pack sold once is bought. It pays nothing:
// a tap asks the store, which pays whatever was bought.
// It sits on the card itself, the buy button's parent, which it shows and hides, rather than on the buy button: the
// card's title, picture and contents lie beside the button, and the pages and offers name the card.
class IAPProductUI : public Component {
public:
    using SellerFactory = std::function<PackSeller()>;

    void Bind(Binder& bind) override;

    // Binds the card to a pack of the table; the seller tells where the icons of a purchase fly.
    void Init(const std::string& productId, SellerFactory seller = {});

    void UpdatePeriodic();
    void UpdateButtonSprite(int spriteIndex);
    void BuyOnClick();

    const std::string& productId() const { return m_productID; }
    int MaxProductPerDuration() const { return m_maxProductPerDuration; }
    bool isMaxBought() const { return m_isMaxBought; }
    bool isShown() const { return m_unlocked && !m_onceBought; }

private:
    void ShowContents();
    void FitContents();
    void UpdateUnlocked();
    void UpdateVisibility();
    void OnCompleteDifficulty();
    void OnCompleteQuest();
    void OnProductBought(const std::string& productId);
    void OnRenew(PeriodicType periodicType);

    // The card's own rule, its type and value in one (`m_conditionType` and `m_conditionValue`); a remote override
    // replaces both at once.
    UnlockRule m_unlock{UnlockConditionType::QuestCompleted, 0};
    // The period and the allowance are the pack's record's, not the layout's: the cards share their layouts, and a
    // pack sold on a page and in an offer keeps one allowance.
    PeriodicType m_periodicType = PeriodicType::None;
    int m_maxProductPerDuration = 2;
    // Shown only once this pack has been bought; an empty id is the rule switched off, so no `m_needOtherPackFirst`
    // flag is kept beside it.
    std::string m_otherPackCondition;
    Ref<Label> m_remainProductText;
    // The used-up look first, then the available one.
    std::vector<SpriteName> m_buttonSprites;
    Ref<Button> m_button;
    Ref<Label> m_price;
    Ref<Image> m_picture;
    // One cell per line of the pack's contents, items among them: no `ItemCollectorUI` lines (`m_itemCollectors`,
    // each with an `m_itemID`) of the card's own, since the contents are the pack's record and the store's grant
    // pays its items, first copies' owned effects included (so the card has no `CollectItem` either).
    Ref<Node> m_contents;
    Template m_cellSample;
    // Room kept right of a line of contents, which shrinks to fit; unset, the line keeps its size.
    float m_contentsMargin = -1;

    std::string m_productID;
    // The title key is the record's own `title`, so no `m_productName` is kept.
    const Product* m_product = nullptr;
    int m_boughtProductInPeriodic = 0;
    bool m_unlocked = false;
    bool m_isMaxBought = false;
    bool m_onceBought = false;
    SellerFactory m_seller;
    bool m_listening = false;
};

#include <algorithm>

#include "core/game_constant.h"
#include "core/scene/game_extension.h"
#include "core/scene/ui_stack_manager.h"
#include "engine/skeleton/skeleton.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/widgets.h"
#include "heroes/roster/character_model.h"
#include "services/sound_manager.h"
#include "store/shop/limited_character_offer.h"
#include "store/shop/pack_seller.h"
#include "store/shop/views/iap_product_ui.h"

// The special page: days without ads or none ever, the VIP membership, the automatic blessings, and the hero of an
// ended battle pass season, picked among those that the player lacks.
class ShopSpecialManager : public Component {
public:
    void Bind(Binder& bind) override {
        BIND(m_buttonRemoveAdForever, m_buttonRemoveAd3, m_buttonRemoveAd10, m_buttonRemoveAd14, m_buttonRemoveAd30,
             m_buttonAutoBlessing, m_buttonLimitedCharacter);
        // Without a gem counter of the page's own, the gems land on the top bar's.
        BIND_OPTIONAL(m_finishGem);
        BIND(m_buttonSwapCharacter, m_panelSwapCharacter, m_characterContainer, m_characterSample);
        BIND(m_limitedCharacter, m_heroFigure, m_icon);
        BIND_ACTIONS(BuyPackForever, BuyVipSweep, BuyPack3Days, BuyPack10Days, BuyPack14Days, BuyPack30Days,
                     BuyAutoBlessing, BuyLimitedCharacter, SwapCharacterOnclick, OnAndroidBack);
    }

    void OnCreate() override {
        InitProducts();
        UpdateSwapCharacterUI(/*isInit=*/true);
    }

    void OnEnable() override {
        ListenWhileEnabled(IAPManager::purchaseResultEvent, &ShopSpecialManager::OnPurchaseResult);
        // Not only for a hero asked for: one collected since the page was last shown (on a running season's track,
        // say) would stay on offer, and its pack would pay another hero or nothing.
        UpdateSwapCharacterUI(/*isInit=*/false);
    }

    // The popup or the page closing under an open selector takes it along, and its place on the back-key stack: the
    // hidden page would stay on top, deaf to the back key, which would then do nothing until the page showed again.
    void OnDisable() override {
        if (SelectorOpen()) ShowSelector(false);
    }

    // Opens or closes the hero selector.
    void SwapCharacterOnclick(bool show) {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        ShowSelector(show);
    }

private:
    static constexpr float SELECTOR_START_SCALE = 0.8f;
    static constexpr float SELECTOR_SECONDS = 0.4f;

    bool SelectorOpen() const { return m_panelSwapCharacter->active(); }

    void ShowSelector(bool show) {
        UpdatePopup(show);
        m_panelSwapCharacter->SetActive(show);
        if (!show) return;
        Node& panel = *m_panelSwapCharacter->Find("panel");
        // A pop-in still under way, of a selector closed and opened again at once, would pull the scale against this.
        Tween::Kill(panel);
        panel.SetScale(SELECTOR_START_SCALE);
        Tween::Scale(panel, 1, SELECTOR_SECONDS).Ease(Ease::OutBack);
    }

    // While the selector is open the back key reaches the page first.
    void UpdatePopup(bool show) { show ? UIStackManager::AddPopup(this) : UIStackManager::RemovePopup(this); }

    void OnAndroidBack() {
        if (SelectorOpen()) ShowSelector(false);
    }

    void InitProducts() {
        // A card tapped after its page is gone sells without flying icons instead of calling into a dead page.
        const IAPProductUI::SellerFactory seller = [self = Ref(this)] { return self ? self->Seller() : PackSeller{}; };
        const std::pair<Ref<IAPProductUI>&, const char*> cards[] = {
            {m_buttonRemoveAdForever, IAPManager::PRODUCT_REMOVE_AD_FOREVER},
            {m_buttonRemoveAd3, IAPManager::PRODUCT_REMOVE_AD_3},
            {m_buttonRemoveAd10, IAPManager::PRODUCT_REMOVE_AD_10},
            {m_buttonRemoveAd14, IAPManager::PRODUCT_REMOVE_AD_14},
            {m_buttonRemoveAd30, IAPManager::PRODUCT_REMOVE_AD_30},
            {m_buttonAutoBlessing, IAPManager::PRODUCT_AUTO_BLESSING},
        };
        for (const auto& [card, productId] : cards) card->Init(productId, seller);
        m_buttonLimitedCharacter->Init(IAPManager::PRODUCT_CHARACTER_LIMITED_2, seller);
    }

    // The grant itself pays the hero picked here; the page only shows what is left on offer.
    void OnPurchaseResult(const std::string& productId, bool status) {
        if (status && productId == IAPManager::PRODUCT_CHARACTER_LIMITED_2) UpdateSwapCharacterUI(/*isInit=*/true);
    }

    void UpdateSwapCharacterUI(bool isInit) {
        m_limitedCharacters = BattlePassModel::GetAllCharacterBattlePassEndDate(Clock::Now());
        if (isInit && !m_limitedCharacters.empty()) m_currentCharacterId = 0;
        m_limitedCharacter->SetActive(!m_limitedCharacters.empty());
        if (isInit) ClearEntries();
        if (m_limitedCharacters.empty()) return;

        if (!BattlePassModel::obtainedCharacterId.empty()) {
            const auto asked = std::ranges::find(m_limitedCharacters, BattlePassModel::obtainedCharacterId);
            if (asked != m_limitedCharacters.end()) m_currentCharacterId = asked - m_limitedCharacters.begin();
            BattlePassModel::obtainedCharacterId.clear();
        }
        // The list is read anew each time: heroes collected since the last pick may leave the kept index past its end.
        m_currentCharacterId = std::clamp<int>(m_currentCharacterId, 0, std::ssize(m_limitedCharacters) - 1);
        LimitedCharacterOffer::selected = m_limitedCharacters[m_currentCharacterId];
        UpdateEntries();

        const Character* hero = CharacterModel::characterConfig->GetCharacter(LimitedCharacterOffer::selected);
        // A pass hero that the hero table lacks, which the pass table allows, has no figure or picture to show.
        if (!hero) return;
        m_heroFigure->SetAnimation(0, hero->animationIdle, /*loop=*/true);
        GameExtension::SetSkin(*m_heroFigure, hero->GetSkin());
        m_icon->SetSprite(hero->GetAvatarIcon());
        m_icon->SetNativeSize();
        // Bound again so that the card's hero cell shows the hero picked, not the one picked before.
        // A card tapped after its page is gone sells without flying icons instead of calling into a dead page.
        m_buttonLimitedCharacter->Init(IAPManager::PRODUCT_CHARACTER_LIMITED_2,
                                       [self = Ref(this)] { return self ? self->Seller() : PackSeller{}; });
    }

    // One entry per hero in the selector, whose button shows only when there is a choice.
    void UpdateEntries() {
        m_buttonSwapCharacter->SetActive(m_limitedCharacters.size() > 1);
        if (m_limitedCharacters.size() <= 1) {
            // A grant that leaves one hero or none takes an open selector along: it would list nobody.
            if (SelectorOpen()) ShowSelector(false);
            return;
        }
        if (m_entries.size() == m_limitedCharacters.size()) {
            for (int index = 0; index < std::ssize(m_entries); ++index) {
                m_entries[index]->Find("select")->SetActive(index == m_currentCharacterId);
            }
        } else {
            ClearEntries();
            for (int index = 0; index < std::ssize(m_limitedCharacters); ++index) {
                Node& entry = m_characterSample.Instantiate(*m_characterContainer);
                // A copy comes out shown already, so this show changes nothing.
                entry.Show();
                const Character* hero = CharacterModel::characterConfig->GetCharacter(m_limitedCharacters[index]);
                // A hero the hero table lacks keeps the cell's blank picture, rather than read an avatar from none.
                if (hero) {
                    Image& icon = *entry.Find("icon")->Get<Image>();
                    icon.SetSprite(hero->GetAvatarIcon());
                    icon.SetNativeSize();
                }
                entry.Find("select")->SetActive(index == m_currentCharacterId);
                entry.Get<Button>()->clickEvent.Subscribe([self = Ref(this), index] {
                    // A click let through as the page is torn down, its cells with it, would pick on a page gone and
                    // crash.
                    if (!self) return;
                    self->m_currentCharacterId = index;
                    self->UpdateSwapCharacterUI(/*isInit=*/false);
                    self->ShowSelector(false);
                });
                m_entries.emplace_back(&entry);
            }
        }
    }

    // The page's own list of entries rather than the container's children: a destroyed entry stays among those until
    // the frame ends, so a rebuild that counted them would keep entries that then vanish and leave the picker empty.
    void ClearEntries() {
        for (const Ref<Node>& entry : m_entries) {
            // An entry gone already, with its container, reads as none: destroying it again would throw and end the
            // game.
            if (entry) entry->Destroy();
        }
        m_entries.clear();
    }

    PackSeller Seller() {
        PackSeller seller;
        seller.options.origin = node();
        seller.options.landing[ResourceType::Gem] = m_finishGem;
        return seller;
    }

    // Each buy button asks for its own card's pack, through the card: the click, and nothing asked while the card
    // is hidden or its allowance is used up.
    void BuyPackForever() { m_buttonRemoveAdForever->BuyOnClick(); }

    // The membership's card is its own (`VipSweepPackUI`), not a pack card, so the page binds no `m_buttonVipSweep`
    // and only asks for the pack.
    void BuyVipSweep() {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        // The membership's gems fly to their own counter, not to the page's gem point.
        PackSeller seller = Seller();
        seller.options.landing.erase(ResourceType::Gem);
        IAPManager::RequestPurchase(IAPManager::PRODUCT_VIP_SWEEP, seller);
    }

    void BuyPack3Days() { m_buttonRemoveAd3->BuyOnClick(); }
    void BuyPack10Days() { m_buttonRemoveAd10->BuyOnClick(); }
    void BuyPack14Days() { m_buttonRemoveAd14->BuyOnClick(); }
    void BuyPack30Days() { m_buttonRemoveAd30->BuyOnClick(); }
    void BuyAutoBlessing() { m_buttonAutoBlessing->BuyOnClick(); }
    void BuyLimitedCharacter() { m_buttonLimitedCharacter->BuyOnClick(); }

    Ref<IAPProductUI> m_buttonRemoveAdForever, m_buttonRemoveAd3, m_buttonRemoveAd10, m_buttonRemoveAd14,
        m_buttonRemoveAd30, m_buttonAutoBlessing, m_buttonLimitedCharacter;
    Ref<Node> m_finishGem;
    Ref<Node> m_buttonSwapCharacter, m_panelSwapCharacter, m_characterContainer;
    Template m_characterSample;
    // The season hero's section, its figure and its avatar.
    Ref<Node> m_limitedCharacter;
    Ref<Skeleton> m_heroFigure;
    Ref<Image> m_icon;
    std::vector<Ref<Node>> m_entries;
    std::vector<std::string> m_limitedCharacters;
    int m_currentCharacterId = 0;
};

REGISTER_COMPONENT(ShopSpecialManager);

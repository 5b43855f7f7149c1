#include <fmt/format.h>
#include <optional>

#include "core/config_loader.h"
#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/game_utils.h"
#include "core/main_model.h"
#include "core/resource_config.h"
#include "engine/ui/widgets.h"
#include "modes/angry_giant/angry_giant_model.h"
#include "modes/core/mode_controller.h"
#include "services/sound_manager.h"
#include "ui/ui_config.h"

// One slot of the league shop: what it sells, for how many parts, and whether it is sold.
class ItemAngryGiantShopUI : public Component {
public:
    void Bind(Binder& bind) override {
        BIND(m_frame, m_avatar, m_soldObject, m_buttonBuy, m_costText, m_amountText, m_seasonalSpecial);
        BIND_ACTIONS(BuyItemOnclick);
    }

    void OnCreate() override {
        // A purchase spends parts that the other cards' prices counted on: each price turns red when it can no
        // longer be paid, rather than showing white until the panel opens again. The card bought is drawn here too,
        // before its grant, and again at the purchase's end; the frame shows only the last.
        Listen(GameController::updateResourceEvent, [this](ResourceType type, double) {
            if (type == ResourceType::Parts) UpdateUI();
        });
    }

    void Init(int slotIndex, const std::optional<AngryGiantItem>& config, bool sold) {
        m_slotIndex = slotIndex;
        m_config = config;
        m_sold = sold;
        UpdateUI();
    }

private:
    bool m_hasEnoughMoney() const { return MainModel::GetResource(ResourceType::Parts) >= m_config->partsCost; }

    void UpdateUI() {
        // A slot with nothing drawn (a catalogue without the seasonal slot) has no card to show: reading its missing
        // item would stop the game.
        node().SetActive(m_config.has_value());
        if (!m_config) return;
        const float alpha = m_sold ? 0.5f : 1;
        // A redraw may put a resource where an item of some rarity was. The layout's frame is taken at the first
        // draw, which comes before the card's creation: taken there, it would be whatever the first draw left.
        if (!m_plainFrame) m_plainFrame = m_frame->sprite();
        m_frame->SetSprite(*m_plainFrame);
        m_frame->SetColor(Color{}.WithAlpha(alpha));
        m_avatar->SetSprite(m_config->GetIcon());
        m_avatar->SetNativeSize();
        m_avatar->SetColor(Color{}.WithAlpha(alpha));
        const ResourceConfig& resources = *ConfigLoader::instance().resourceConfig;
        m_costText->SetText(fmt::format("{}<color={}>{}</color>", resources.GetSpriteAssetText(ResourceType::Parts),
                                        m_hasEnoughMoney() ? "white" : "red", m_config->partsCost));
        // The edge keeps a pure red price readable on the card's ground.
        ShowAffordable(*m_costText, m_hasEnoughMoney(), false);
        switch (m_config->itemType) {
            case AngryGiantItemType::Resource: m_amountText->SetText(fmt::format("x{}", m_config->value)); break;
            case AngryGiantItemType::EquippableItem:
                m_amountText->SetText(fmt::format("x{}", m_config->value));
                m_frame->SetSprite(ConfigLoader::instance().uiConfig->GetRarityFrame(m_config->itemRarity));
                break;
            case AngryGiantItemType::IdleGold: m_amountText->SetText(fmt::format("{}h", m_config->hours)); break;
            case AngryGiantItemType::Character: m_amountText->SetText(""); break;
        }
        m_buttonBuy->node().SetActive(!m_sold);
        m_soldObject->SetActive(m_sold);
    }

    void BuyItemOnclick() {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        // A card with no item is hidden, so only a late tap reaches it with nothing to sell: reading the price and the
        // grant of the missing item would stop the game.
        if (m_sold || !m_config) return;
        if (!m_hasEnoughMoney()) return GameController::ShowNotification("Not enough materials.");
        m_sold = true;
        AngryGiantModel::UpdateShop(m_seasonalSpecial, m_slotIndex, true);
        // Announced to the counters as well: the panel's parts counter follows only announced changes, and would
        // go on showing the parts just spent.
        GameController::UpdateResource(ResourceType::Parts, -m_config->partsCost, true);
        m_config->OnBuy(node().position());
        UpdateUI();
    }

    Ref<Image> m_frame, m_avatar;
    Ref<Node> m_soldObject;
    Ref<Button> m_buttonBuy;
    Ref<Label> m_costText, m_amountText;
    bool m_seasonalSpecial = false;
    std::optional<SpriteName> m_plainFrame;

    int m_slotIndex = 0;
    std::optional<AngryGiantItem> m_config;
    bool m_sold = false;
};

REGISTER_COMPONENT(ItemAngryGiantShopUI);

// The league shop's panel: the seasonal slot, the daily slots, and the price of the next refresh.
class PopupAngryGiantShop : public Component {
public:
    void Bind(Binder& bind) override { BIND(m_refreshGemText, m_seasonalSlot, m_slotShops, colors); }

    void OnCreate() override {
        // Gems bought here can make the next refresh affordable: its price loses its red then, not at the next
        // opening. A refresh's own payment draws the panel here too, before the redraw of the shop, and again at the
        // refresh's end; the frame shows only the last.
        Listen(GameController::updateTotalGemEvent, [this](double) { UpdateUI(); });
    }

    void OnEnable() override {
        ListenWhileEnabled(ModeController::onRefreshAngryGiantShopEvent, &PopupAngryGiantShop::OnRefreshAngryGiantShop);
        UpdateUI();
    }

private:
    static int price() {
        return AngryGiantModel::refreshCounter() * AngryGiantConstant::COST_GEM_ANGRY_GIANT_REFRESH_SHOP;
    }

    void UpdateUI() {
        const ShopPair seasonal = AngryGiantModel::angryGiantSeasonalShop();
        m_seasonalSlot->Init(-1, seasonal.first, seasonal.second);
        const DailyShop daily = AngryGiantModel::angryGiantShop();
        for (int i = 0; i < std::ssize(m_slotShops); ++i) {
            const auto found = daily.find(i);
            // A save or catalogue with fewer slots than cards leaves that card empty and hidden: read past the shop,
            // the card would take an item that is not there and stop the game.
            if (found == daily.end()) {
                m_slotShops[i]->Init(i, std::nullopt, false);
            } else {
                m_slotShops[i]->Init(i, found->second.first, found->second.second);
            }
        }
        m_refreshGemText->SetColor(colors.at(MainModel::totalGem() < price() ? 1 : 0));
        m_refreshGemText->SetText(AngryGiantModel::refreshCounter() == 0
                                      ? AngryGiantModel::config->GetTitleLanguage(KeyTitleAngryGiant::ConstFree, "Free")
                                      : std::to_string(price()));
    }

    void OnRefreshAngryGiantShop() {
        if (AngryGiantModel::refreshCounter() != 0 && MainModel::totalGem() < price()) {
            return GameController::ShowNotification(GameUtils::GetLocalizedValueByKey("CONST_NOT_ENOUGH_GEM"));
        }
        GameController::UpdateTotalGem(-price());
        AngryGiantModel::RefreshShop();
        AngryGiantModel::UpdateRefreshShop(1);
        UpdateUI();
    }

    Ref<Label> m_refreshGemText;
    Ref<ItemAngryGiantShopUI> m_seasonalSlot;
    std::vector<Ref<ItemAngryGiantShopUI>> m_slotShops;
    // Affordable, then not.
    std::vector<Color> colors;
};

REGISTER_COMPONENT(PopupAngryGiantShop);

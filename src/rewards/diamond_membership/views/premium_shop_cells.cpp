#include "rewards/diamond_membership/views/premium_shop_cells.h"

#include <fmt/format.h>

#include "core/config_loader.h"
#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/game_utils.h"
#include "core/main_model.h"
#include "core/resource_config.h"
#include "engine/base/strings.h"
#include "engine/ui/widgets.h"
#include "equipment/items/gear_config.h"
#include "rewards/diamond_membership/diamond_membership_controller.h"
#include "rewards/diamond_membership/diamond_membership_model.h"
#include "services/sound_manager.h"
#include "ui/ui_config.h"

REGISTER_COMPONENT(DiamondMembershipShopItemUI);
REGISTER_COMPONENT(DiamondMembershipShopSpecialItemUI);

namespace {

const Color WHITE{1, 1, 1, 1};
const Color RED{1, 0, 0, 1};

const Gear* FeaturedGear() {
    return ConfigLoader::instance().gearConfig->GetGear(DiamondMembershipModel::currentGearId());
}

}  // namespace

void PremiumShopCell::Bind(Binder& bind) {
    BIND(m_frame, m_itemIcon, m_amountText, m_priceText, m_soldOutObject);
}

void PremiumShopCell::OnUpdateResource(ResourceType type, double /*amount*/) {
    if (type == ResourceType::Diamond) UpdateCost();
}

void PremiumShopCell::ShowAmountAndPrice() {
    m_amountText->SetText(fmt::format("x{}", m_row->amount));
    m_priceText->SetText(fmt::format("<sprite name=\"icon_diamond\"> {}", m_row->price));
}

void PremiumShopCell::UpdateCost() {
    // The shortage offer's cell has no row while the shop sells none of its resource, and still hears the balance:
    // read without a row, the price would crash the game.
    if (m_row) ShowAffordable(*m_priceText, MainModel::GetResource(ResourceType::Diamond) >= m_row->price);
}

bool PremiumShopCell::Buy(Vec2 from) {
    if (IsSoldOut()) {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK_DISABLE);
        GameController::ShowNotificationItem(Icon(), m_row->amount,
                                             GameUtils::GetLocalizedValueByKey("CONST_PURCHASE_COMPLETE"));
        return false;
    }
    // A row with nothing to grant (a featured gear the catalogue lacks, a rarity without toys) would take the
    // diamonds and give nothing for them.
    if (!DiamondMembershipModel::CanGetItem(*m_row)) {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK_DISABLE);
        return false;
    }
    if (MainModel::GetResource(ResourceType::Diamond) < m_row->price) {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK_DISABLE);
        GameController::ShowNotification(
            GameUtils::GetLocalizedValueByKey(DiamondMembershipModel::shopConfig->keyNotEnoughDiamond), 0);
        return false;
    }
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    GameController::UpdateResource(ResourceType::Diamond, -m_row->price, true);
    DiamondMembershipController::BuyItem(m_slotIndex, *m_row, from);
    return true;
}

void DiamondMembershipShopItemUI::Bind(Binder& bind) {
    PremiumShopCell::Bind(bind);
    BIND(m_leftText);
    BIND_ACTIONS(BuyOnClick, ItemOnClick);
}

// The shortage offer's cell may have no row, as above: a renewal read without one would crash the game.
void DiamondMembershipShopItemUI::OnRenewShop() {
    if (!m_row) return;
    // The day's new fragment takes its icon's own size too: left at the old one's, it would be drawn stretched.
    if (IsFragmentRow()) ShowIcon();
    ShowLeft();
}

void DiamondMembershipShopItemUI::OnBuyItem(int slot) {
    if (slot == m_slotIndex) ShowLeft();
}

void DiamondMembershipShopItemUI::Init(const ShopPremiumItem& row, int slot) {
    m_row = &row;
    m_slotIndex = slot;
    ShowIcon();
    m_frame->SetSprite(Config().GetFrame());
    ShowAmountAndPrice();
    UpdateCost();
    ShowLeft();
    // A cell given a second row keeps its one set of listeners: another set would redraw it twice on every event.
    if (m_listening) return;
    m_listening = true;
    Listen(DiamondMembershipController::buyItemEvent, &DiamondMembershipShopItemUI::OnBuyItem);
    Listen(DiamondMembershipController::renewShopEvent, &DiamondMembershipShopItemUI::OnRenewShop);
    Listen(GameController::updateResourceEvent, &DiamondMembershipShopItemUI::OnUpdateResource);
}

bool DiamondMembershipShopItemUI::IsFragmentRow() const {
    return Config().itemType == ShopPremiumItemType::Resource && Config().resourceType == ResourceType::SlimeFragment;
}

void DiamondMembershipShopItemUI::ShowIcon() {
    m_itemIcon->SetSprite(Config().GetIcon());
    m_itemIcon->SetNativeSize();
}

bool DiamondMembershipShopItemUI::IsSoldOut() const {
    return DiamondMembershipModel::GetShopBoughtSlots(m_slotIndex) >= Config().maxPurchase;
}

void DiamondMembershipShopItemUI::ShowLeft() {
    const int left = Config().maxPurchase - DiamondMembershipModel::GetShopBoughtSlots(m_slotIndex);
    m_leftText->SetText(
        ReplaceAll(GameUtils::GetLocalizedValueByKey(DiamondMembershipModel::shopConfig->keyProductLeft), "/0/",
                   std::to_string(left)));
    m_leftText->SetColor(left > 0 ? WHITE : RED);
    m_soldOutObject->SetActive(left <= 0);
}

void DiamondMembershipShopItemUI::BuyOnClick() {
    Buy(node().position());
}

void DiamondMembershipShopItemUI::ItemOnClick() {
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    GameController::ShowDescription(IsFragmentRow()
                                        ? static_cast<DescriptionType>(DiamondMembershipModel::GetFragmentType())
                                        : Config().description,
                                    m_itemIcon->node().position());
}

void DiamondMembershipShopSpecialItemUI::Bind(Binder& bind) {
    PremiumShopCell::Bind(bind);
    BIND_ACTIONS(BuyOnClick, ItemOnClick);
}

void DiamondMembershipShopSpecialItemUI::OnRenewShop() {
    if (Config().itemType == ShopPremiumSpecialItemType::Gear) ShowRow();
    m_soldOutObject->Hide();
}

void DiamondMembershipShopSpecialItemUI::OnBuyItem(int slot) {
    if (slot == m_slotIndex) m_soldOutObject->Show();
}

void DiamondMembershipShopSpecialItemUI::Init(const ShopPremiumSpecialItem& row, int slot) {
    m_row = &row;
    m_slotIndex = slot;
    ShowRow();
    ShowAmountAndPrice();
    m_soldOutObject->SetActive(IsSoldOut());
    UpdateCost();
    Listen(DiamondMembershipController::buyItemEvent, &DiamondMembershipShopSpecialItemUI::OnBuyItem);
    Listen(DiamondMembershipController::renewShopEvent, &DiamondMembershipShopSpecialItemUI::OnRenewShop);
    Listen(GameController::updateResourceEvent, &DiamondMembershipShopSpecialItemUI::OnUpdateResource);
}

SpriteName DiamondMembershipShopSpecialItemUI::Icon() const {
    if (Config().itemType != ShopPremiumSpecialItemType::Gear) return Config().icon;
    const Gear* gear = FeaturedGear();
    // With no gear of the rarity the featured id is empty: read as a gear, it would crash the game.
    return gear ? gear->GetIcon() : SpriteName{};
}

// The icon, then its frame, then the icon at its own size. A new featured gear takes its own size too: left at the
// old one's, an icon of another size would be drawn stretched.
void DiamondMembershipShopSpecialItemUI::ShowRow() {
    const UIConfig& look = UIConfig::Get();
    m_itemIcon->SetSprite(Icon());
    switch (Config().itemType) {
        case ShopPremiumSpecialItemType::Gear:
            // An empty featured id names no gear: its rarity, read through nothing, would crash the game, as in Icon.
            if (const Gear* gear = FeaturedGear()) m_frame->SetSprite(look.GetRarityFrame(gear->rarity));
            break;
        case ShopPremiumSpecialItemType::RareToyBox: m_frame->SetSprite(look.GetRarityFrame(ItemRarity::Rare)); break;
        case ShopPremiumSpecialItemType::EpicToyBox: m_frame->SetSprite(look.GetRarityFrame(ItemRarity::Epic)); break;
    }
    m_itemIcon->SetNativeSize();
}

bool DiamondMembershipShopSpecialItemUI::IsSoldOut() const {
    return DiamondMembershipModel::GetShopBoughtSlots(m_slotIndex) > 0;
}

void DiamondMembershipShopSpecialItemUI::BuyOnClick() {
    Buy(node().position());
}

void DiamondMembershipShopSpecialItemUI::ItemOnClick() {
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    if (Config().itemType == ShopPremiumSpecialItemType::Gear) {
        GameController::ShowEquippableDescription(DiamondMembershipModel::currentGearId(), EquippableItemType::Weapon);
    } else {
        GameController::ShowDescription(Config().description, m_itemIcon->node().position());
    }
}

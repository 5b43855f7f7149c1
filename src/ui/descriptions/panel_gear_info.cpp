/*
 * Describes one weapon or armor and shows how its equipped effect compares with that of the piece
 * worn in the same slot. InitItem looks the id up, draws the gear and only then opens the panel,
 * so it appears already filled. UpdateUI chooses the stat and the worn piece by the gear's type
 * and leaves the marks to Compare.
 */
#include <fmt/format.h>

#include "core/config_loader.h"
#include "core/game_utils.h"
#include "core/main_model.h"
#include "engine/ui/widgets.h"
#include "equipment/items/gear_config.h"
#include "equipment/views/item_look.h"
#include "ui/descriptions/item_info_panel.h"

namespace {

// Describes a weapon or an armor, and compares it with the one that is worn.
class PanelGearInfo : public ItemInfoPanel {
public:
    void Bind(Binder& bind) override {
        ItemInfoPanel::Bind(bind);
        BIND_ACTIONS(CloseOnclick);
        BIND(m_itemIcon, m_itemIconRarityImage, m_mergeProcess, m_itemNameText, m_itemRarityText, m_itemLevelText,
             m_itemMergeProcessText, m_itemOwnedEffectText, m_itemEquippedEffectText, m_higherComparative,
             m_lowerComparative, m_higherComparativeText, m_lowerComparativeText);
    }

    void InitItem(const std::string& itemID) override;

private:
    // Differs from the base's CloseOnClick in the case of one letter only; the sound, the hiding
    // and the stack removal all happen there.
    void CloseOnclick() { CloseOnClick(); }
    void UpdateUI(const Gear& gear);
    void Compare(const Gear& gear, const Gear* worn);

    Ref<Image> m_itemIcon;
    Ref<Image> m_itemIconRarityImage;
    Ref<Image> m_mergeProcess;
    Ref<Label> m_itemNameText;
    Ref<Label> m_itemRarityText;
    Ref<Label> m_itemLevelText;
    Ref<Label> m_itemMergeProcessText;
    Ref<Label> m_itemOwnedEffectText;
    Ref<Label> m_itemEquippedEffectText;
    Ref<Node> m_higherComparative;
    Ref<Node> m_lowerComparative;
    Ref<Label> m_higherComparativeText;
    Ref<Label> m_lowerComparativeText;
};
REGISTER_COMPONENT(PanelGearInfo);

void PanelGearInfo::InitItem(const std::string& itemID) {
    const GearConfig& catalogue = *ConfigLoader::instance().gearConfig;
    const Gear* gear = catalogue.GetGear(itemID);
    // An unknown id returns before any widget is touched.
    if (!gear) return;

    UpdateUI(*gear);
    Open();
}

void PanelGearInfo::UpdateUI(const Gear& gear) {
    // The level shown is the one in the stats record found for the gear's level, not gear.level()
    // itself.
    m_itemLevelText->SetVariable("level", gear.GetStatsByLevel(gear.level()).level);

    const EnhanceCheck copies = gear.CheckEnhanceable();
    // With 3 spare copies of 5 the text is "3/5" and the bar 0.6. Unlike
    // DetailInfoPanel::ShowCopies, this does not ask whether the item is collected.
    m_itemMergeProcessText->SetText(fmt::format("{0}/{1}", copies.spare, copies.cost));
    // A gear that fuses into nothing needs no copies at its top level: its bar reads full, not a division by zero.
    m_mergeProcess->SetFill(copies.cost > 0 ? static_cast<float>(copies.spare) / static_cast<float>(copies.cost) : 1);

    // The braces fill Head by position: icon, frame, name, rarity. Swapping the two images or the
    // two labels would still compile.
    ShowHead(gear, {*m_itemIcon, *m_itemIconRarityImage, *m_itemNameText, *m_itemRarityText});

    // Any type other than Weapon is treated as armor. The same flag picks the stat and the worn
    // piece, so attack is never compared with health.
    const bool weapon = gear.gearType == GearType::Weapon;
    const PlayerStats stat = weapon ? PlayerStats::ATK : PlayerStats::HP;
    m_itemOwnedEffectText->SetText(ItemLook::ColouredEffect(stat, gear.GetOwnedEffect()));
    m_itemEquippedEffectText->SetText(ItemLook::ColouredEffect(stat, gear.GetEquippedEffect()));
    const GearConfig& catalogue = *ConfigLoader::instance().gearConfig;
    // A null result is allowed here and means that nothing is worn.
    Compare(gear, catalogue.GetGear(weapon ? MainModel::currentWeapon() : MainModel::currentArmor()));
}

void PanelGearInfo::Compare(const Gear& gear, const Gear* worn) {
    // With nothing worn both marks go: else the last item's comparison would stand beside this one.
    const float difference = worn ? gear.GetEquippedEffect() - worn->GetEquippedEffect() : 0;
    // The sign is dropped because the lower mark writes its own minus: 12 against a worn 15 gives
    // -3, formatted as 3 with "-" in front.
    const std::string amount = GameUtils::FloatToString(std::abs(difference)) + "%";
    // Hiding both first means that equal effects, as when the gear is the worn one, leave neither
    // mark.
    m_higherComparative->Hide();
    m_lowerComparative->Hide();
    if (difference > 0) {
        m_higherComparative->Show();
        m_higherComparativeText->SetText(amount);
    } else if (difference < 0) {
        m_lowerComparative->Show();
        m_lowerComparativeText->SetText("-" + amount);
    }
}

}  // namespace

/*
 * Two popups that show the odds of a summon. The first opens at the player's own level for one
 * summon type, reads that level's row of running totals and turns them into a chance per tier; its
 * arrows move the level and redraw. The second builds its rows anew from the magic item rarities
 * at each opening. Both join the popup stack when they open, leave it as soon as a close begins,
 * and hide their node when the closing tween ends; being disabled does both at once.
 */
#include "store/summon/views/summon_rate_panels.h"

#include <fmt/format.h>

#include <array>

#include "core/config_loader.h"
#include "core/game_constant.h"
#include "core/game_utils.h"
#include "core/module_bridge.h"
#include "core/scene/ui_stack_manager.h"
#include "engine/base/lookup.h"
#include "engine/base/strings.h"
#include "engine/scene/cloner.h"
#include "engine/tween/tween.h"
#include "engine/ui/widgets.h"
#include "relics/magic_items/magic_item_model.h"
#include "services/sound_manager.h"
#include "store/summon/summon_config.h"
#include "ui/ui_config.h"

REGISTER_COMPONENT(PanelSummonInfo);
REGISTER_COMPONENT(PanelSummonMIInfo);

namespace {

// How long either box takes to spring in or out.
constexpr float BOX_SECONDS = 0.15f;

}  // namespace

// Expects a percentage, not a fraction: 0.25 prints as "0.2500%", a quarter of a percent.
std::string FormatSummonRate(float percent) {
    return fmt::format("{:.4f}%", percent);
}

void PanelSummonInfo::Bind(Binder& bind) {
    BIND(m_commonRate, m_commonName, m_uncommonRate, m_uncommonName, m_rareRate, m_rareName, m_epicRate, m_epicName);
    BIND(m_legendaryRate, m_legendaryName, m_mythicRate, m_mythicName, m_exoticRate, m_exoticName);
    BIND(m_textLevel);
    BIND(m_commonRateFake, m_uncommonRateFake, m_rareRateFake, m_epicRateFake, m_legendaryRateFake, m_mythicRateFake,
         m_exoticRateFake);
    BIND_ACTIONS(UpLevelOnClick, DownLevelOnClick, CloseOnclick, OnAndroidBack);
}

void PanelSummonInfo::Init(int indexSummonType) {
    UIStackManager::AddPopup(this);
    // The cast is unchecked, so the index has to follow the order of SummonType.
    const auto summonType = static_cast<SummonType>(indexSummonType);
    // A level past the table keeps its number; the rows it reads stop at the last.
    m_level = ModuleBridge::GetSummonLevel(summonType);
    // Must be set before UpdateRateUI runs, which picks both the row and the row count by it.
    m_summonType = summonType;

    const UIConfig& look = UIConfig::Get();
    // Listed in the order of ItemRarity, since the position in the array is cast to the rarity
    // that gives the colour.
    const std::array<std::pair<Label*, Label*>, 7> rows{{{m_commonRate.get(), m_commonName.get()},
                                                         {m_uncommonRate.get(), m_uncommonName.get()},
                                                         {m_rareRate.get(), m_rareName.get()},
                                                         {m_epicRate.get(), m_epicName.get()},
                                                         {m_legendaryRate.get(), m_legendaryName.get()},
                                                         {m_mythicRate.get(), m_mythicName.get()},
                                                         {m_exoticRate.get(), m_exoticName.get()}}};
    // Colours depend on the tier and not on the level, so they are set once per opening and the
    // arrows rewrite only the texts.
    for (int rarity = 0; rarity < std::ssize(rows); ++rarity) {
        const Color color = look.GetRarityTextColor(static_cast<ItemRarity>(rarity));
        rows[rarity].first->SetColor(color);
        rows[rarity].second->SetColor(color);
    }
    UpdateRateUI();
    Node& box = node().child(1);
    // A close still running would hide the panel this opening shows.
    Tween::Kill(box);
    box.SetScale(0);
    Tween::Scale(box, 1, BOX_SECONDS).Ease(Ease::OutBack);
}

int PanelSummonInfo::RowCount() const {
    const SummonRateConfig* banner = ConfigLoader::instance().summonConfig->GetSummonRateConfig(m_summonType);
    // The rate table need not hold every summon type; one it lacks has no rows, where a read through nothing would
    // crash.
    return banner ? static_cast<int>(banner->values.size()) : 0;
}

void PanelSummonInfo::UpdateRateUI() {
    const SummonRateValue* row = ConfigLoader::instance().summonConfig->GetSummonRateValue(m_summonType, m_level);
    // Counted without wrapping: a level saved at the largest number would otherwise show as a negative one.
    m_textLevel->SetText(ReplaceAll(GameUtils::GetLocalizedValueByKey("LEVEL_UPPERCASE"), "/0/",
                                    fmt::format("{}", SaturatingAdd(m_level, 1))));

    // Indexed by rarity below, so the order must match ItemRarity, and a new rarity needs a label
    // here or the index would run past the end.
    const std::array texts{m_commonRate.get(),    m_uncommonRate.get(), m_rareRate.get(),  m_epicRate.get(),
                           m_legendaryRate.get(), m_mythicRate.get(),   m_exoticRate.get()};
    // Levels count from 0 and rows from 1: with 10 rows, level 9 is the top one. The figures set
    // for it are already chances per tier, so they are printed without subtracting.
    if (m_summonType == SummonType::Toy && RowCount() == SaturatingAdd(m_level, 1)) {
        const std::array fakes{m_commonRateFake,    m_uncommonRateFake, m_rareRateFake,  m_epicRateFake,
                               m_legendaryRateFake, m_mythicRateFake,   m_exoticRateFake};
        for (size_t i = 0; i < texts.size(); ++i) texts[i]->SetText(FormatSummonRate(fakes[i]));
        return;
    }
    float previous = 0;
    // A type without a table of odds shows 0 for every tier, where it would read a row that is not there.
    for (const ItemRarity rarity : ValuesOf<ItemRarity>()) {
        const float bound = row ? row->GetBound(rarity) : 0;
        // Bounds add up from tier to tier, so a chance is the step from the bound before: 60, 90,
        // 100 gives 60, 30, 10. A bound of 0 means the tier can't be drawn; without that case, a 0
        // after 100 would show as -100.
        const float chance = rarity == ItemRarity::Common ? bound : bound == 0 ? 0 : bound - previous;
        texts[static_cast<size_t>(rarity)]->SetText(FormatSummonRate(chance));
        previous = bound;
    }
}

void PanelSummonInfo::UpLevelOnClick() {
    // The last row is the limit: with 10 rows the button refuses at level 9. Without a table the
    // limit is -1, so level 0 is refused too.
    if (m_level >= RowCount() - 1) {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK_DISABLE);
        return;
    }
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    ++m_level;
    UpdateRateUI();
}

void PanelSummonInfo::DownLevelOnClick() {
    if (m_level <= 0) {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK_DISABLE);
        return;
    }
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    --m_level;
    UpdateRateUI();
}

void PanelSummonInfo::CloseOnclick() {
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    // Taken off the stack before the box has shrunk, so the back key already goes to what lies
    // beneath.
    UIStackManager::RemovePopup(this);
    Node& box = node().child(1);
    // An opening still running would pull the box back up against this close.
    Tween::Kill(box);
    Tween::Scale(box, 0, BOX_SECONDS).Ease(Ease::InBack).OnComplete(this, [this] { node().Hide(); });
}

void PanelSummonInfo::OnDisable() {
    UIStackManager::RemovePopup(this);
    // Also needed when the panel goes away with a parent: its own node would otherwise still count
    // as shown and return with that parent.
    node().Hide();
}

void PanelSummonMIInfo::Bind(Binder& bind) {
    BIND(m_panel, m_container, m_itemSample);
    BIND_ACTIONS(CloseOnclick, OnAndroidBack);
}

void PanelSummonMIInfo::Show() {
    UIStackManager::AddPopup(this);
    // The rows of the last opening go first, or each opening would add another set below them.
    for (const Ref<Node>& row : m_displays) row->Destroy();
    m_displays.clear();

    const UIConfig& look = UIConfig::Get();
    m_summonableRarities = MagicItemModel::config->GetSummonableRarities();
    for (const MagicItemRarityConfig& entry : m_summonableRarities) {
        Node& row = Cloner::Instantiate(m_itemSample.prototype(), *m_container);
        row.Show();
        // Magic items have their own rarity scale; it is mapped to the equipment one, by which the
        // frames, names and colours are looked up.
        const ItemRarity rarity =
            static_cast<ItemRarity>(MagicItemConfig::GetEquippableItemRarity(static_cast<int>(entry.rarity)));
        // The sample's children are read by position: frame, name, rate.
        Image& frame = *row.child(0).Get<Image>();
        frame.SetSprite(look.GetRarityFrame(rarity));
        frame.SetNativeSize();
        Label& name = *row.child(1).Get<Label>();
        name.SetText(GameUtils::GetLocalizedStringByKey(look.GetRarityLocaleKey(rarity)));
        Label& rate = *row.child(2).Get<Label>();
        // The draw weight is printed as it stands, so it equals the chance only while the weights
        // add up to 100: two weights of 30 and 10 would read 30% and 10% for odds of 75 and 25.
        rate.SetText(FormatSummonRate(entry.summonRate));
        name.SetColor(look.GetRarityTextColor(rarity));
        rate.SetColor(look.GetRarityTextColor(rarity));
        m_displays.emplace_back(&row);
    }
    // A close still running would shrink the panel again and then hide it.
    Tween::Kill(m_panel);
    m_panel->SetScale(0);
    Tween::Scale(m_panel, 1, BOX_SECONDS).Ease(Ease::OutBack);
}

void PanelSummonMIInfo::CloseOnclick() {
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    UIStackManager::RemovePopup(this);
    // An opening still running would pull the panel back up against this close.
    Tween::Kill(m_panel);
    Tween::Scale(m_panel, 0, BOX_SECONDS).Ease(Ease::InBack).OnComplete(this, [this] { node().Hide(); });
}

void PanelSummonMIInfo::OnDisable() {
    UIStackManager::RemovePopup(this);
    node().Hide();
}

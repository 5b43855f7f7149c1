#include "equipment/toys/views/toy_fuse_results.h"

#include "core/game_utils.h"
#include "engine/ui/widgets.h"
#include "equipment/toys/toy_config.h"
#include "equipment/toys/toy_model.h"
#include "equipment/toys/views/toy_look.h"
#include "equipment/views/item_look.h"
#include "equipment/views/result_grid.h"
#include "ui/ui_config.h"

REGISTER_COMPONENT(ToyFuseSuccessSingle);
REGISTER_COMPONENT(ToyFuseResultMultiple);

namespace {

// Both toy popups spring open from half their size.
constexpr float OPEN_SCALE = 0.5f;

}  // namespace

void ToyFuseSuccessSingle::Bind(Binder& bind) {
    StackedSubPanel::Bind(bind);
    BIND(m_targetToyFrame, m_targetToyIcon, m_targetToyLevel, m_targetToyNameText, m_targetCharacterText);
    BIND(m_lastRarityText, m_targetRarityText, m_lastMaxLevelText, m_targetMaxLevelText, m_targetUnlockBuff);
}

void ToyFuseSuccessSingle::OnEnable() {
    StackedSubPanel::OnEnable();
    SpringFromOpenScale(OPEN_SCALE);
}

void ToyFuseSuccessSingle::Init(const ToyData& toyData) {
    const Toy* toy = toyData.GetToy();
    // A toy with no definition (a damaged save) has nothing to show, and reading through it would crash; the multiple
    // popup likewise gives it no cell.
    if (!toy) return;
    const ToyConfig& config = *ToyModel::toyConfig;
    // The old maximum is that of the rarity recorded before the fuse, not of the rarity below the new one: a fuse
    // does not always go up by one rarity (an Exotic toy fuses into another Exotic), and the line would then show the
    // maximum of a rarity the toy never had, or, for a Common toy, read a table that is not there and crash.
    const ToyRarityConfig* previous = config.GetToyRarityConfig(ToyModel::lastToyFusedRarity);
    const Character* hero = ToyLook::TiedHero(*toy);

    m_targetToyIcon->SetSprite(toy->itemIcon);
    m_targetToyIcon->SetNativeSize();
    m_targetToyFrame->SetSprite(UIConfig::Get().GetRarityFrame(toy->rarity));
    ToyLook::ShowLevelOrMax(toyData, *m_targetToyLevel);
    m_targetToyNameText->SetColor(UIConfig::Get().GetRarityTextColor(static_cast<int>(toy->rarity)));
    m_targetToyNameText->SetText(toy->GetName());
    m_targetCharacterText->SetText(ToyLook::PortraitAndName(hero));

    // A recorded rarity that the table lacks (a rarity cut from the data since) reads Lv 0 rather than read through
    // nothing and crash.
    ItemLook::ShowLevel(previous ? previous->GetMaxLevel() : 0, *m_lastMaxLevelText);
    ItemLook::ShowLevel(toyData.GetMaxLevel(), *m_targetMaxLevelText);
    m_lastRarityText->SetColor(UIConfig::Get().GetRarityTextColor(ToyModel::lastToyFusedRarity));
    m_lastRarityText->SetText(
        GameUtils::GetLocalizedStringByKey(UIConfig::Get().GetRarityLocaleKey(ToyModel::lastToyFusedRarity)));
    m_targetRarityText->SetColor(UIConfig::Get().GetRarityTextColor(toy->rarity));
    m_targetRarityText->SetText(toy->GetLocalizedRarityString());
    m_targetUnlockBuff->SetActive(std::ranges::count(config.buffUnlockConditions, toy->rarity) > 0);
}

void ToyFuseResultMultiple::Bind(Binder& bind) {
    StackedSubPanel::Bind(bind);
    BIND(m_container, m_itemSample, m_maxHeight);
}

void ToyFuseResultMultiple::OnEnable() {
    StackedSubPanel::OnEnable();
    SpringFromOpenScale(OPEN_SCALE);
}

void ToyFuseResultMultiple::OnDisable() {
    StackedSubPanel::OnDisable();
    ClearAllItems();
}

void ToyFuseResultMultiple::Init(const std::vector<ToyHandle>& toyDatas) {
    ResultGrid::Prepare(*m_container, toyDatas.size());
    for (const ToyHandle& toyData : toyDatas) {
        const Toy* toy = toyData->GetToy();
        const Character* hero = toy ? ToyLook::TiedHero(*toy) : nullptr;
        // A toy with no definition or no hero gets no cell: its frame, icon and portrait would be read through
        // nothing and crash.
        if (!hero) continue;

        // The sample is the game's rarity cell: its frame is its child "frame", beside the child "icon". A copy comes
        // out shown, though its sample stays hidden, so the cell is not shown here a second time.
        Node& cell = m_itemSample.Instantiate(m_container->node());
        cell.Find("frame")->Get<Image>()->SetSprite(UIConfig::Get().GetRarityFrame(toy->rarity));
        Image& icon = *cell.Find("icon")->Get<Image>();
        icon.SetSprite(toy->itemIcon);
        icon.SetNativeSize();
        ToyLook::ShowLevelOrMax(*toyData, *cell.Find("level-text")->Get<Label>());
        cell.Find("char-display")->Get<Label>()->SetText(ToyLook::Portrait(hero));
    }

    m_container->Rebuild();
    Node& cells = m_container->node();
    // Never past the popup's room: many fused toys would stretch the view off its frame; the rest scroll.
    cells.parent()->SetSize({cells.parent()->size().x, std::min(cells.size().y, m_maxHeight)});
    cells.SetAnchoredPosition({0, 0});
}

void ToyFuseResultMultiple::ClearAllItems() {
    m_container->node().DestroyChildren();
}

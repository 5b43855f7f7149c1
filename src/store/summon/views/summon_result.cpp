#include "store/summon/views/summon_result.h"

#include <algorithm>

#include "core/config_loader.h"
#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/game_utils.h"
#include "core/main_model.h"
#include "core/resource_config.h"
#include "core/scene/ui_stack_manager.h"
#include "engine/ui/widgets.h"
#include "equipment/equippable_item.h"
#include "equipment/toys/toy_config.h"
#include "services/remote_config.h"
#include "services/sound_manager.h"
#include "store/summon/views/pack_button.h"
#include "ui/hud/resource_display.h"
#include "ui/ui_config.h"

REGISTER_COMPONENT(SummonResult);

namespace {

bool HasCompletedQuests(int count) {
    return GameUtils::CheckUnlocked(UnlockConditionType::QuestCompleted, count);
}

// By value: the purchase ends in a new result, which replaces the stored callback while it runs; run from the store,
// the callback would be destroyed in the middle of its own run and crash the game.
void Repeat(Action purchase) {
    purchase();
}

}  // namespace

void SummonResult::Bind(Binder& bind) {
    BIND(m_bg, m_container, m_columns, m_rowHeight, m_itemSample, m_buttonClose);
    BIND(m_buttonGroup, m_buttonSmallPack, m_buttonBigPack, m_buttonAuto);
    BIND(m_buttonStopAuto, m_buttonStopSprites, m_autoDisplay, m_resourceDisplay);
    BIND(m_audioStart, m_audioEpic, m_audioLegendary, timeBetweenItems, timeBetweenItemsValuable);
    BIND_ACTIONS(SmallPackOnClick, BigPackOnClick, AutoSummonOnClick, StopAutoOnClick, HideOnClick, OnAndroidBack);
}

void SummonResult::OnCreate() {
    m_container->SetColumns(m_columns);
    Listen(GameController::summonResultEvent, &SummonResult::OnShow);
    // Heard from the start and acted on only while the background shows: a subscription at every showing would pile
    // up over the repeats, which show again without a close.
    Listen(GameController::updateResourceEvent, &SummonResult::OnUpdateResource);
    // Gems keep their own balance and event, apart from the other resources: without it gems bought over a gear or
    // skill batch would leave its repeat buttons greyed.
    Listen(GameController::updateTotalGemEvent, [this](double amount) { OnUpdateResource(ResourceType::Gem, amount); });
}

void SummonResult::OnShow(const std::vector<const EquippableItem*>& items, const SummonData& data, bool center,
                          bool allowContinue) {
    if (items.empty() || !node().activeInScene()) return;
    // The background shows from the first reveal to the close: it marks the screen's place on the back-key stack, so
    // no `m_firstOpen` flag is kept.
    if (!m_bg->active()) UIStackManager::AddPopup(this);
    MainModel::hasCustomZonePopupDisplayed = true;

    m_container->SetAlignment({center ? Vec2{0.5f, 0.5f} : Vec2{0, 1}});
    m_allowContinue = allowContinue;
    m_summonResourceType = items.front()->summonResourceType;
    m_summonData = data;
    m_itemList = items;
    m_buttonGroup->SetActive(!m_autoSummon);
    PrepareGrid();
    UpdateCanAuto();

    m_buttonClose->Hide();
    m_bg->Show();
    m_showRoutine.Stop();
    m_showRoutine = StartRoutine(IShow());
    InitBuyButtons();
}

void SummonResult::PrepareGrid() {
    Node& grid = m_container->node();
    for (const Ref<Node>& item : m_items) item->Destroy();

    // As high as this batch needs, so that a small one does not hang at the top of an empty screen.
    const int rows = (static_cast<int>(m_itemList.size()) + m_columns - 1) / m_columns;
    grid.SetSize({grid.size().x, static_cast<float>(rows) * m_rowHeight});
}

void SummonResult::InitBuyButtons() {
    m_buttonSmallPack->Hide();
    m_buttonBigPack->Hide();
    m_buttonAuto->Hide();

    // The resource's sprite text is wanted only here, so it is not kept (`m_summonResourceSpriteAsset`).
    const std::string currency = ConfigLoader::instance().resourceConfig->GetSpriteAssetText(m_summonResourceType);
    m_buttonSmallPack->SetPrice(m_summonData.smallPackPrice, currency);
    m_buttonBigPack->SetPrice(m_summonData.bigPackPrice, currency);
    m_buttonSmallPack->SetAmount(m_summonData.smallAmount);
    m_buttonBigPack->SetAmount(m_summonData.bigAmount);
    UpdateAffordability();
    // The buttons' taps run the callbacks of the data stored above (`BigPackOnClick`, `SmallPackOnClick`), so they
    // have no listeners to replace.
}

Routine SummonResult::IShow() {
    m_summoning = true;
    SoundManager::PlaySound(m_audioStart);
    Tween::Kill(*m_buttonClose);
    m_buttonClose->SetScale(0);
    // Hidden as well as shrunk until it grows, so that no finger or tutorial hand finds it while the items come.
    m_buttonClose->Hide();
    GameController::WaitSummonTutorial(true);
    m_items.clear();

    for (int position = 0; position < std::ssize(m_itemList); ++position) {
        const bool highlighted = std::ranges::count(m_summonData.firstValuableIndexs, position) > 0;
        if (highlighted) {
            ShakeGrid();
            co_await Seconds(0.5);
        }
        RevealItem(*m_itemList[position], highlighted);
        co_await Seconds(highlighted ? timeBetweenItemsValuable : timeBetweenItems);
    }
    co_await Seconds(0.4);
    m_summoning = false;

    if (m_allowContinue) {
        PopBuyButtons();
        co_await Seconds(0.5);
    }
    UpdateAutoButton();
    m_buttonClose->Show();
    Tween::Scale(m_buttonClose, 1, 0.25f).Ease(Ease::OutBack).OnComplete(this, [] {
        GameController::WaitSummonTutorial(false);
    });

    if (!m_autoSummon) co_return;
    if (!m_stopingAuto && m_canAuto) {
        BigPackOnClick();
    } else {
        SetAutoSummon(false);
    }
}

void SummonResult::ShakeGrid() {
    m_container->node().SetLocalPosition({0, 0});
    m_shakeTweener.Kill();
    m_shakeTweener = Tween::ShakePosition(m_container, 0.4f, {20, 20}, 10);
}

void SummonResult::RevealItem(const EquippableItem& item, bool highlighted) {
    const UIConfig& look = UIConfig::Get();
    // A copy comes out shown, so the cell is not shown here.
    Node& cell = m_itemSample.Instantiate(m_container->node());
    m_items.push_back(&cell);
    cell.Get<Image>()->SetSprite(ConfigLoader::instance().GetItemRarityFrame(item.rarity));
    if (item.rarity == ItemRarity::Epic) SoundManager::PlaySound(m_audioEpic);
    if (item.rarity == ItemRarity::Legendary) SoundManager::PlaySound(m_audioLegendary);

    Image& icon = *cell.Find("item-icon")->Get<Image>();
    icon.SetSprite(item.GetIcon());
    icon.SetNativeSize();
    cell.SetScale(0.9f);
    // A rarity row without a reveal effect, which the look-up table allows, shows none, as one without a frame
    // overlay does: a template of an empty name has nothing to copy, and the reveal would crash on it.
    for (const LayoutName& layout :
         {look.GetSummonEffect(item.rarity, highlighted), look.GetSummonFrame(item.rarity)}) {
        // Each comes out at local position 0, its layout's root standing at no offset.
        if (!layout.empty()) Template(layout).Instantiate(cell);
    }
}

void SummonResult::PopBuyButtons() {
    const std::initializer_list<Node*> buttons = {m_buttonAuto.get(), &m_buttonSmallPack->node(),
                                                  &m_buttonBigPack->node()};
    for (Node* button : buttons) {
        // A one-item batch repeated at once is revealed in 0.48 s, inside the last growth: the two would fight over
        // the scale.
        Tween::Kill(button);
        button->SetScale(0);
    }
    m_buttonSmallPack->SetActive(HasCompletedQuests(RemoteConfig::questUnlockSummonX11));
    m_buttonBigPack->SetActive(HasCompletedQuests(RemoteConfig::questUnlockSummonX35));
    UpdateAutoButton();
    for (Node* button : buttons) Tween::Scale(button, 1, 0.5f).Ease(Ease::OutBack);
}

void SummonResult::UpdateAffordability() {
    const double held = MainModel::GetResource(m_summonResourceType);
    m_buttonSmallPack->SetAffordable(held >= m_summonData.smallPackPrice);
    m_buttonBigPack->SetAffordable(held >= m_summonData.bigPackPrice);
}

void SummonResult::UpdateCanAuto() {
    const double held = MainModel::GetResource(m_summonResourceType);
    // Worked out with the rule that reads it rather than kept (`m_hasToy`): the batch does not change meanwhile.
    const bool hasToy = dynamic_cast<const Toy*>(m_itemList.front()) != nullptr;
    m_canAuto = !hasToy && held >= m_summonData.bigPackPrice && HasCompletedQuests(RemoteConfig::questUnlockAutoSummon);
}

void SummonResult::UpdateAutoButton() {
    m_buttonAuto->SetActive(m_canAuto && (!m_autoSummon || m_stopingAuto));
}

void SummonResult::OnUpdateResource(ResourceType resource, double /*amount*/) {
    if (!m_bg->active() || resource != m_summonResourceType) return;
    UpdateAffordability();
    UpdateCanAuto();
    UpdateAutoButton();
}

void SummonResult::SmallPackOnClick() {
    Repeat(m_summonData.smallPackCallback);
}

void SummonResult::BigPackOnClick() {
    Repeat(m_summonData.bigPackCallback);
}

void SummonResult::AutoSummonOnClick() {
    if (m_autoSummon) return;
    m_autoSummon = true;
    m_stopingAuto = false;
    // The stop button and the auto resource counter sit in the auto display.
    m_autoDisplay->SetActive(true);
    m_buttonGroup->SetActive(false);
    m_buttonStopAuto->SetSprite(m_buttonStopSprites.at(1));
    if (!m_summoning) BigPackOnClick();
    m_resourceDisplay->ChangeResource(m_summonResourceType);
}

void SummonResult::StopAutoOnClick() {
    if (m_stopingAuto) return;
    m_stopingAuto = true;
    m_buttonStopAuto->SetSprite(m_buttonStopSprites.at(0));
}

// Off, this is the auto mode's stop (`StopAutoSummon`); the stop button and the counter go with the auto display.
void SummonResult::SetAutoSummon(bool on) {
    m_autoSummon = on;
    m_autoDisplay->SetActive(on);
    m_buttonGroup->SetActive(!on);
}

void SummonResult::OnAndroidBack() {
    if (!m_autoSummon) HideOnClick();
}

void SummonResult::HideOnClick() {
    if (!m_bg->active()) return;
    MainModel::hasCustomZonePopupDisplayed = false;
    SoundManager::PlaySound(GameConstant::AUDIO_UI_CLOSE);
    Hide();
    GameController::SummonResultComplete(m_itemList.front());
    UIStackManager::RemovePopup(this);
}

void SummonResult::Hide() {
    StopAllRoutines();
    m_bg->Hide();
    m_buttonGroup->Hide();
    m_autoDisplay->Hide();
    // Auto mode ends here too, or the next summon would go on spending unasked.
    m_autoSummon = false;
}

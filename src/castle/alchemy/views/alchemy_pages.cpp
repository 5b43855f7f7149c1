/*
 * Drives three pages of the workshop: crafting heroes from fragments, trading fragments of one
 * kind for another, and brewing slime stones into fragments. Each page keeps a snapshot of the
 * amounts held, paints its labels and buttons from it, and answers a tap from that snapshot first;
 * the controller is then asked again or does the spending, since the amounts may have changed in
 * between. Panels open with Grow and close with Shrink, and what must wait until a panel is gone
 * hangs on the end of its tween. Pages join the UI stack while enabled, which is how the back key
 * reaches them.
 */
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "castle/alchemy/alchemy_controller.h"
#include "core/config_loader.h"
#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/game_utils.h"
#include "core/main_model.h"
#include "core/resource_config.h"
#include "core/scene/game_extension.h"
#include "core/scene/ui_stack_manager.h"
#include "engine/animation/clip_player.h"
#include "engine/skeleton/skeleton.h"
#include "engine/tween/tween.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/widgets.h"
#include "heroes/roster/character.h"
#include "heroes/roster/character_config.h"
#include "heroes/roster/character_controller.h"
#include "heroes/roster/character_model.h"
#include "services/remote_config.h"
#include "services/sound_manager.h"
#include "ui/popups/pop.h"

namespace {

constexpr float PANEL_SECONDS = 0.3f;
constexpr Color WHITE{1, 1, 1, 1};
constexpr Color RED{1, 0, 0, 1};

SpriteName IconOf(ResourceType type) {
    return ConfigLoader::instance().resourceConfig->GetIconResource(type);
}

void ShowIcon(Image& image, const SpriteName& sprite) {
    image.SetSprite(sprite);
    image.SetNativeSize();
}

// Panels grow in from a start scale and shrink away; each start stops what was running on the panel.
void Grow(Node& panel, float fromScale) {
    Tween::Kill(panel);
    panel.SetScale(fromScale);
    Tween::Scale(panel, 1, PANEL_SECONDS).Ease(Ease::OutBack);
}

// The tween is handed back so that the caller can hide the panel when it ends; hiding it at once
// would cut the animation off.
Tween Shrink(Node& panel) {
    Tween::Kill(panel);
    return Tween::Scale(panel, 0, PANEL_SECONDS).Ease(Ease::InBack);
}

void CloseAlchemy() {
    SoundManager::PlaySound(GameConstant::AUDIO_UI_CLOSE);
    GameController::CloseSecondZonePopup(SecondZonePopupType::Alchemy, false);
}

void ShowFigure(Skeleton& figure, const Character& hero) {
    GameExtension::SetMixSkin(figure, hero.GetSkin(), hero.GetWeaponSkin());
    figure.SetAnimation(0, hero.animationIdle, true);
}

// A page of the workshop answers the back key while it is shown.
class AlchemyPage : public Component {
public:
    // A page that overrides Bind or OnEnable has to call the version here as well. Without it the
    // back action would not be bound, or the page would not be on the UI stack although OnDisable
    // still takes it off.
    void Bind(Binder& bind) override { BIND_ACTIONS(OnAndroidBack); }
    void OnEnable() override { UIStackManager::AddPopup(node()); }
    void OnDisable() override { UIStackManager::RemovePopup(node()); }

protected:
    virtual void OnAndroidBack() = 0;
};

}  // namespace

// One hero of the carousel, with the mark of a hero already owned.
class AlchemyCharacterItemUI : public Component {
public:
    void Bind(Binder& bind) override { BIND(m_figure, m_claimedObject); }

    void Init(const ::Character& hero, int index) {
        m_character = &hero;
        m_index = index;
        GameExtension::SetMixSkin(*m_figure, hero.GetSkin(), hero.GetWeaponSkin());
        m_claimedObject->SetActive(CharacterModel::IsCharacterCollected(hero.characterID));
        m_figure->SetAnimation(0, hero.animationIdle, true);
        // The event also comes for later levels, and for other heroes. Level 1 is the moment a
        // hero becomes owned, so a step from 1 to 2 changes nothing here.
        Listen(CharacterController::increaseCharacterLevelEvent, [this](const std::string& id) {
            if (id == m_character->characterID && CharacterModel::CharacterLevel(id) == 1) {
                m_claimedObject->Show();
            }
        });
    }

    void ScaleTo(float scale, float seconds) {
        // Quick page turns can ask for a new scale while the last one is still running; two tweens
        // on one node would pull its scale in different directions.
        m_scaleTweener.Kill();
        m_scaleTweener = Tween::Scale(node(), scale, seconds);
    }

    int ItemIndex() const { return m_index; }
    // The hero type is spelled `::Character` in here, the accessor taking its name.
    const ::Character* Character() const { return m_character; }

private:
    Ref<Skeleton> m_figure;
    Ref<Node> m_claimedObject;
    const ::Character* m_character = nullptr;
    int m_index = 0;
    Tween m_scaleTweener;
};

REGISTER_COMPONENT(AlchemyCharacterItemUI);

// The selecter keeps a reference to the manager and the manager creates selecters, so one has to
// be named ahead. For the same reason the bodies of the selecter's Init and OnClick, which use the
// manager's members, stand after both classes.
class AlchemyCharacterManager;

// One hero of the selection list: its fragments against what the craft needs.
class AlchemyCharacterSelecter : public Component {
public:
    void Bind(Binder& bind) override {
        BIND(m_figure, m_fragmentText, m_nameText, m_fragmentIcon, m_rarityIcon, m_tick);
        BIND_ACTIONS(OnClick);
    }

    void Init(const Character& hero, AlchemyCharacterManager& manager, int index);
    void OnClick();

private:
    Ref<Skeleton> m_figure;
    Ref<Label> m_fragmentText;
    Ref<Label> m_nameText;
    Ref<Image> m_fragmentIcon;
    Ref<Image> m_rarityIcon;
    Ref<Node> m_tick;
    const Character* m_character = nullptr;
    double m_fragment = 0;
    double m_fragmentCondition = 0;
    Ref<AlchemyCharacterManager> m_manager;
    int m_index = 0;
};

REGISTER_COMPONENT(AlchemyCharacterSelecter);

// The heroes page: the heroes that are brewed from fragments, one at a time in a carousel, and their craft.
class AlchemyCharacterManager : public AlchemyPage {
public:
    // The selection cell just tapped.
    static inline Event<AlchemyCharacterSelecter*> selectCharacterEvent;

    // The page chosen in the selection list but not yet turned to; -1 means no choice. A tapped
    // cell writes it, and HideSelection uses it up.
    int targetPageIndex = -1;

    void Bind(Binder& bind) override {
        AlchemyPage::Bind(bind);
        BIND(m_scroll, m_itemSample, m_characterRarityIcon, m_fragmentIcon, m_fragmentCostText, m_buttonCraft,
             m_buttonSprites, m_characterSelection, m_selectionPanel, m_selecterContainer, m_selecterSample,
             m_ramadanDecor, m_confirmCraftObject, m_confirmCraftPanel, m_confirmFigure, m_confirmFragmentIcon,
             m_confirmFragmentText);
        BIND_ACTIONS(NextOnClick, PrevOnClick, OpenCharacterSelection, SelectCharacterOnClick, CloseCharacterSelection,
                     CraftOnClick, ConfirmCraftOnClick, CloseConfirmCraftOnClick);
    }

    void OnStart() override {
        m_characters = CharacterModel::characterConfig->GetAlchemyCharacters();
        // With no heroes to brew, nothing is listened to and nothing gets selected, so m_selected
        // stays null and m_canCraft stays false.
        if (m_characters.empty()) return;
        for (int i = 0; i < std::ssize(m_characters); ++i) {
            auto& item = m_itemSample.Instantiate<AlchemyCharacterItemUI>(m_scroll->content());
            item.Init(*m_characters[i], i);
            // Figures are added in the order of m_characters, so one index names the hero, its
            // figure and its page. The selection list relies on this when it passes an index back
            // as a page.
            m_items.push_back(item);
        }
        Listen(m_scroll->pageChangedEvent, &AlchemyCharacterManager::OnPageChanged);
        StartRoutine(IFirstPage());
    }

    void OnEnable() override {
        AlchemyPage::OnEnable();
        // The first showing comes before the first start has selected a hero, and there is none to read then.
        if (m_selected) SelectCharacter(*m_selected);
    }

private:
    Routine IFirstPage() {
        co_await Frames(1);
        m_scroll->SetPage(0, false);
        // The carousel starts on page 0 and reports no change for it: without this the first hero would stay
        // unselected, its header and craft button blank, until the player turns a page.
        OnPageChanged(0);
        Listen(CharacterController::increaseCharacterLevelEvent, [this](const std::string& id) {
            // The first page has just selected a hero; the test only keeps a hero read through nothing from crashing.
            if (m_selected && id == m_selected->characterID && CharacterModel::CharacterLevel(id) == 1) {
                SelectCharacter(*m_selected);
            }
        });
    }

    void OnPageChanged(int page) {
        // A page past the figures (the carousel's own paging may report one) has no hero to select: indexing the
        // figures with it would read past their end.
        if (page == m_currentPage || page < 0 || page >= std::ssize(m_items)) return;
        m_currentPage = page;
        SelectCharacter(*m_items[page]->Character());
        // The range test drops a neighbour that does not exist: on page 0, index -1 is skipped,
        // item 0 goes to scale 2 and item 1 to scale 1.
        for (int i = page - 1; i <= page + 1; ++i) {
            if (i >= 0 && i < std::ssize(m_items)) m_items[i]->ScaleTo(i == page ? 2.0f : 1.0f, 0.5f);
        }
    }

    // Recounts the fragments and repaints the header and the craft button. It runs on a page turn,
    // when the page is shown again and when the selected hero becomes owned, so the snapshot is as
    // fresh as the last of these.
    void SelectCharacter(const Character& hero) {
        m_selected = &hero;
        const bool owned = CharacterModel::IsCharacterCollected(hero.characterID);
        m_fragmentAmount = MainModel::GetResource(hero.fragmentType);
        m_canCraft = !owned && m_fragmentAmount >= hero.fragmentCondition;
        // With 30 held and 50 needed this reads 30/50 in red. For an owned hero it reads 30/0,
        // still red, because an owned hero cannot be crafted whatever is held.
        m_fragmentCostText->SetText(fmt::format("{}/{}", m_fragmentAmount, owned ? 0 : hero.fragmentCondition));
        m_fragmentCostText->SetColor(m_canCraft ? WHITE : RED);
        // The sprite list holds the refused look at 0 and the ready look at 1; with fewer than two
        // entries at() throws.
        m_buttonCraft->image()->SetSprite(m_buttonSprites.at(m_canCraft ? 1 : 0));
        ShowIcon(*m_characterRarityIcon, CharacterModel::characterConfig->GetRarityIcon(hero.rarity));
        ShowIcon(*m_fragmentIcon, IconOf(hero.fragmentType));
    }

    void NextOnClick() {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        m_scroll->NextPage();
    }

    void PrevOnClick() {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        m_scroll->PreviousPage();
    }

    void OpenCharacterSelection() {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        m_characterSelection->Show();
        Grow(*m_selectionPanel, 0.5f);
        m_ramadanDecor->SetActive(RemoteConfig::ramadanDecor);
        if (RemoteConfig::ramadanDecor) Grow(*m_ramadanDecor, 0.5f);
        // The cells are made anew at each opening, so their amounts and owned state are current.
        // HideSelection destroys them, otherwise a second opening would list each hero twice.
        for (int i = 0; i < std::ssize(m_characters); ++i) {
            m_selecterSample.Instantiate<AlchemyCharacterSelecter>(*m_selecterContainer)
                .Init(*m_characters[i], *this, i);
        }
    }

    void HideSelection(bool moveToTarget) {
        m_selecterContainer->DestroyChildren();
        Shrink(*m_ramadanDecor);
        // The cells go at once, but the list's root node is hidden and the carousel turned only
        // when the panel has shrunk away. The target is cleared after use, so that a later
        // confirmation without a tap does not turn to an old choice.
        Shrink(*m_selectionPanel).OnComplete(this, [this, moveToTarget] {
            m_ramadanDecor->Hide();
            m_characterSelection->Hide();
            if (moveToTarget && targetPageIndex >= 0) {
                m_scroll->SetPage(targetPageIndex);
                targetPageIndex = -1;
            }
        });
    }

    void SelectCharacterOnClick() {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        // If no cell was tapped, targetPageIndex is still -1 and the list closes without a page
        // turn.
        HideSelection(true);
    }

    void CloseCharacterSelection() {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        // Drops a tapped but unconfirmed cell. Left set, it would be taken as the choice the next
        // time the list is confirmed.
        targetPageIndex = -1;
        HideSelection(false);
    }

    void CraftOnClick() {
        // This test also covers the case of no selected hero: m_canCraft starts false and is set
        // only in SelectCharacter, together with m_selected. The lines below can therefore read
        // m_selected without a test of their own.
        if (!m_canCraft) {
            SoundManager::PlaySound(GameConstant::AUDIO_CLICK_DISABLE);
            return;
        }
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        m_confirmCraftObject->Show();
        // Its last answer took its taps away as it shrank: without them back the new confirmation could not be
        // answered.
        Pop::SetTakesInput(*m_confirmCraftPanel, true);
        Grow(*m_confirmCraftPanel, 0.5f);
        m_confirmFragmentText->SetText(fmt::format("{}/{}", m_fragmentAmount, m_selected->fragmentCondition));
        ShowFigure(*m_confirmFigure, *m_selected);
        ShowIcon(*m_confirmFragmentIcon, IconOf(m_selected->fragmentType));
    }

    // A hero no longer craftable by the tap (or none selected, which would be read through nothing) is refused with
    // the refusing sound: the craft would spend nothing, and the accepted sound would say it had.
    void ConfirmCraftOnClick() {
        if (!m_selected || !AlchemyController::CanCraftCharacter(*m_selected)) {
            SoundManager::PlaySound(GameConstant::AUDIO_CLICK_DISABLE);
            return HideConfirmation();
        }
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        // Nothing is repainted here. The listener set in IFirstPage selects the hero again once
        // its level becomes 1, and that updates the count and the button.
        AlchemyController::CraftCharacter(*m_selected);
        HideConfirmation();
    }

    void CloseConfirmCraftOnClick() {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        HideConfirmation();
    }

    // As every dialog of the game, it takes no taps while it shrinks away: a tap on its buttons then would answer a
    // confirmation already answered, with a second sound and a second craft attempt.
    void HideConfirmation() {
        Pop::SetTakesInput(*m_confirmCraftPanel, false);
        Shrink(*m_confirmCraftPanel).OnComplete(this, [this] { m_confirmCraftObject->Hide(); });
    }

    void OnAndroidBack() override {
        // The list lies over the page, so the back key closes it first, in the same way as its
        // close button: the tapped choice is dropped.
        if (m_characterSelection->active()) return CloseCharacterSelection();
        CloseAlchemy();
    }

    std::vector<const Character*> m_characters;
    std::vector<Ref<AlchemyCharacterItemUI>> m_items;
    Ref<PageView> m_scroll;
    Template m_itemSample;
    // Starts at -1 so that the first OnPageChanged(0) is not taken for a repeat of the current
    // page and ignored.
    int m_currentPage = -1;
    const Character* m_selected = nullptr;
    // The count from the last SelectCharacter, not a live value. The confirmation shows it, but
    // whether the craft may go ahead is asked of the controller.
    double m_fragmentAmount = 0;
    bool m_canCraft = false;
    Ref<Image> m_characterRarityIcon;
    Ref<Image> m_fragmentIcon;
    Ref<Label> m_fragmentCostText;
    Ref<Button> m_buttonCraft;
    std::vector<SpriteName> m_buttonSprites;
    Ref<Node> m_characterSelection;
    Ref<Node> m_selectionPanel;
    Ref<Node> m_selecterContainer;
    Template m_selecterSample;
    Ref<Node> m_ramadanDecor;
    Ref<Node> m_confirmCraftObject;
    Ref<Node> m_confirmCraftPanel;
    Ref<Skeleton> m_confirmFigure;
    Ref<Image> m_confirmFragmentIcon;
    Ref<Label> m_confirmFragmentText;
};

REGISTER_COMPONENT(AlchemyCharacterManager);

void AlchemyCharacterSelecter::Init(const Character& hero, AlchemyCharacterManager& manager, int index) {
    m_character = &hero;
    m_manager = manager;
    m_index = index;
    ShowFigure(*m_figure, hero);
    m_fragment = MainModel::GetResource(hero.fragmentType);
    m_fragmentCondition = hero.fragmentCondition;
    // The count stands alone here, without the amount needed, so its colour has to tell the rest:
    // 50 held of 50 needed is white for a hero not yet owned and red for an owned one.
    const bool ready = m_fragment >= m_fragmentCondition && !CharacterModel::IsCharacterCollected(hero.characterID);
    m_fragmentText->SetText(GameUtils::DoubleToString(m_fragment, 0));
    m_fragmentText->SetColor(ready ? WHITE : RED);
    ShowIcon(*m_fragmentIcon, IconOf(hero.fragmentType));
    ShowIcon(*m_rarityIcon, CharacterModel::characterConfig->GetRarityIcon(hero.rarity));
    m_nameText->SetText(hero.characterName);
    // Each cell hears each tap and compares the tapped cell with itself. The new cell's tick goes
    // on and the old one's goes off without the cells knowing of each other.
    Listen(AlchemyCharacterManager::selectCharacterEvent,
           [this](AlchemyCharacterSelecter* tapped) { m_tick->SetActive(tapped == this); });
}

void AlchemyCharacterSelecter::OnClick() {
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    // A tap only notes the page; the carousel stays where it is until the choice is confirmed, and
    // closing the list forgets it.
    m_manager->targetPageIndex = m_index;
    AlchemyCharacterManager::selectCharacterEvent.Raise(this);
}

// The exchange page: fragments of one kind traded two for one into another kind.
class AlchemyExchangeManager : public AlchemyPage {
public:
    void Bind(Binder& bind) override {
        AlchemyPage::Bind(bind);
        BIND(m_costPerExchange, m_targetIcon, m_targetScaleAnim, m_targetAmountText, m_costIcon, m_costScaleAnim,
             m_costAmountText, m_transparentColor, m_noneSelectFragmentSprite, m_exchangeValueText, m_exchangeText,
             m_buttonExchange, m_buttonSprites);
        BIND(m_targetObject, m_targetPanel, m_targetContainer, m_targetSelecter, m_ramadanDecor, m_costObject,
             m_costPanel, m_costContainer, m_costSelecter, m_selectedOutline, m_resultObject, m_resultPanel,
             m_resultIcon, m_resultValueText, m_buttonCloseResult, m_audioClick, m_audioResult);
        BIND_ACTIONS(TargetSlotOnClick, SelectTargetOnClick, CloseTargetSelectionOnClick, CostSlotOnClick,
                     SelectCostOnClick, CloseCostSelectionOnClick, UpdateExchangeValueOnClick, MinMaxOnClick,
                     ExchangeOnClick, CloseResultOnClick);
    }

    void OnCreate() override {
        // The cauldron page draws from this same list of kinds, so what can be brewed there can
        // also be traded here.
        m_fragmentPool.assign(AlchemyController::FRAGMENT_KINDS.begin(), AlchemyController::FRAGMENT_KINDS.end());
    }

    // The chosen kinds and the amount survive while the page is hidden, but the fragments held may
    // have changed. The whole page is therefore repainted, and UpdateCostSlot brings the amount
    // back within what can now be paid for.
    void OnEnable() override {
        AlchemyPage::OnEnable();
        UpdateTargetSlot();
        UpdateCostSlot();
        UpdateAmount();
        UpdateCostText();
    }

private:
    // Kinds are kept as plain ints so that -1 can stand for no choice. Target() and Cost() cast
    // without a test, so HasTarget() or HasCost() has to be asked before them.
    static constexpr int NONE = -1;

    bool HasTarget() const { return m_targetType != NONE; }
    bool HasCost() const { return m_costType != NONE; }
    ResourceType Target() const { return static_cast<ResourceType>(m_targetType); }
    ResourceType Cost() const { return static_cast<ResourceType>(m_costType); }

    void ShowSlot(Image& icon, int kind, float chosenScale) {
        if (kind == NONE) {
            icon.SetColor(m_transparentColor);
            icon.SetSprite(m_noneSelectFragmentSprite);
            icon.node().SetScale(1);
        } else {
            icon.SetColor(WHITE);
            icon.SetSprite(IconOf(static_cast<ResourceType>(kind)));
            icon.node().SetScale(chosenScale);
        }
        // Sizes the icon to the sprite it now has, so it has to come after SetSprite in both
        // branches. The scale set above is applied on top: a chosen target shows at 1.75 times its
        // native size, an empty slot at 1.
        icon.SetNativeSize();
    }

    static void Hint(ClipPlayer& clip, bool playing) { playing ? clip.Play() : clip.Stop(); }

    // The pulsing hints lead the player through the order of choices: first the target slot, then,
    // once there is a target, the cost slot, and none when both are chosen.
    void UpdateTargetSlot() {
        Hint(*m_targetScaleAnim, !HasTarget());
        if (HasTarget()) Hint(*m_costScaleAnim, !HasCost());
        ShowSlot(*m_targetIcon, m_targetType, 1.75f);
        m_targetAmountText->SetText(HasTarget() ? GameUtils::DoubleToString(MainModel::GetResource(Target()), 0) : "");
    }

    void UpdateCostSlot() {
        Hint(*m_costScaleAnim, HasTarget() && !HasCost());
        ShowSlot(*m_costIcon, m_costType, 1);
        UpdateCostText();
        // Without a cost kind there is nothing to count. The bounds and the amount stay as they
        // were and are corrected when a kind is chosen.
        if (!HasCost()) return;
        m_min = 1;
        // With 7 held at 2 each, 3.5 is floored to 3, so an amount of 5 comes down to 3. With 1
        // held the floor gives 0 and the max lifts it to 1: std::clamp needs its upper bound not
        // to be below the lower one.
        m_max = std::max(1.0, std::floor(MainModel::GetResource(Cost()) / m_costPerExchange));
        m_currentAmount = std::clamp(m_currentAmount, m_min, m_max);
        UpdateAmount();
        // The text was already set above, which empties it when no kind is chosen. It is set again
        // because the clamp may have changed the amount that it multiplies.
        UpdateCostText();
    }

    void UpdateAmount() {
        // With no cost kind the enough flag keeps its last value, so it means nothing on its own;
        // ExchangeOnClick therefore asks HasCost() as well.
        if (!HasCost()) return;
        m_hasEnoughResource = MainModel::GetResource(Cost()) >= m_currentAmount * m_costPerExchange;
        m_exchangeValueText->SetText(GameUtils::DoubleToString(m_currentAmount, 0));
        m_exchangeText->SetColor(m_hasEnoughResource ? WHITE : RED);
        m_buttonExchange->image()->SetSprite(m_buttonSprites.at(m_hasEnoughResource ? 1 : 0));
    }

    void UpdateCostText() {
        // With no cost kind nothing of it is held.
        const double held = HasCost() ? MainModel::GetResource(Cost()) : 0;
        m_costAmountText->SetText(
            HasCost() ? fmt::format("{}/{}", GameUtils::DoubleToString(held, 0), m_currentAmount * m_costPerExchange)
                      : "");
        // The colour tells whether a single trade can be paid for, not the whole amount. With 5
        // held and 4 trades wanted at 2 each this stays white, while UpdateAmount turns the
        // exchange text red because 8 are needed.
        m_costAmountText->SetColor(held >= m_costPerExchange ? WHITE : RED);
    }

    void FillList(Node& container, const Template& sample, bool forCost) {
        for (ResourceType kind : m_fragmentPool) {
            // The chosen target is left out of the cost list, so a kind cannot be picked to pay
            // for itself.
            if (forCost && static_cast<int>(kind) == m_targetType) continue;
            Node& cell = sample.Instantiate(container);
            ShowIcon(*cell.FindDescendant("icon")->Get<Image>(), IconOf(kind));
            cell.FindDescendant("amount-text")
                ->Get<Label>()
                ->SetText(GameUtils::DoubleToString(MainModel::GetResource(kind), 0));
            Listen(cell.Get<Button>()->clickEvent, [this, &cell, kind, forCost] {
                SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
                // One outline serves both lists and is moved into the tapped cell, so it becomes a
                // child of something that is destroyed when the list closes.
                m_selectedOutline->SetParent(cell);
                m_selectedOutline->SetLocalPosition({0, 0});
                m_selectedOutline->Show();
                (forCost ? m_costType : m_targetType) = static_cast<int>(kind);
                // A target of the kind kept for the cost would offer, in the accepted look, a trade of fragments for
                // themselves, which would only lose half of them and which the workshop refuses.
                if (!forCost && m_costType == m_targetType) m_costType = NONE;
            });
        }
    }

    // Has to run before the cells of a list are destroyed: the outline may sit inside one of them
    // and would be destroyed along with it.
    void ReturnOutline() {
        m_selectedOutline->SetParent(node());
        m_selectedOutline->Hide();
    }

    void TargetSlotOnClick() {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        m_selectedOutline->Hide();
        m_targetObject->Show();
        Grow(*m_targetPanel, 0);
        m_ramadanDecor->SetActive(RemoteConfig::ramadanDecor);
        if (RemoteConfig::ramadanDecor) Grow(*m_ramadanDecor, 0);
        FillList(*m_targetContainer, m_targetSelecter, false);
    }

    // The back key hides a list without the click of its buttons.
    void HideTargetList() {
        ReturnOutline();
        m_targetContainer->DestroyChildren();
        Shrink(*m_ramadanDecor);
        // The slots are repainted when the panel has shrunk away. The kind itself was already
        // stored at the tap.
        Shrink(*m_targetPanel).OnComplete(this, [this] {
            m_ramadanDecor->Hide();
            m_targetObject->Hide();
            UpdateTargetSlot();
            // The cost kind may have been let go for the new target: without this the cost slot would go on showing it,
            // with its count and the bounds of the trade.
            UpdateCostSlot();
        });
    }

    // Both buttons end the same way, because a tap on a cell has already set the target. Closing
    // does not take the choice back.
    void SelectTargetOnClick() { CloseTargetSelectionOnClick(); }
    void CloseTargetSelectionOnClick() {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        HideTargetList();
    }

    void CostSlotOnClick() {
        // The cost list depends on the target it must leave out, so there is no cost to choose
        // before a target.
        if (!HasTarget()) return;
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        m_selectedOutline->Hide();
        m_costObject->Show();
        Grow(*m_costPanel, 0);
        FillList(*m_costContainer, m_costSelecter, true);
    }

    void HideCostList(bool chosen) {
        ReturnOutline();
        m_costContainer->DestroyChildren();
        Shrink(*m_costPanel).OnComplete(this, [this] {
            m_costObject->Hide();
            UpdateCostSlot();
        });
        // Judges the tapped kind at once instead of waiting for the panel to shrink. The amount is
        // not yet clamped to the new kind's bounds here; UpdateCostSlot does that at the end of
        // the tween.
        if (chosen) UpdateAmount();
    }

    void SelectCostOnClick() {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        HideCostList(true);
    }
    void CloseCostSelectionOnClick() {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        HideCostList(false);
    }

    void UpdateExchangeValueOnClick(bool increase) {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        // Only the lower end is held here. With 7 fragments at 2 each a step from 3 to 4 is
        // allowed, and UpdateAmount then finds that 8 are needed and shows the trade as refused.
        m_currentAmount = std::max(1.0, m_currentAmount + (increase ? 1 : -1));
        UpdateAmount();
        UpdateCostText();
    }

    void MinMaxOnClick(bool isMax) {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        // The bounds date from the last UpdateCostSlot. Before a cost kind has been chosen both
        // are 1.
        m_currentAmount = isMax ? m_max : m_min;
        UpdateAmount();
        UpdateCostText();
    }

    void ExchangeOnClick() {
        // The workshop's own rule is asked too: a trade it would refuse (the fragments held have changed since the
        // page last counted them) answers with the refusal, not the exchange's sounds.
        // The workshop trades whole fragments: n is always whole here (its bounds are floors, its steps are 1).
        const int amount = static_cast<int>(m_currentAmount);
        // The order matters: with no kind chosen the test stops before Cost() and Target() would
        // turn -1 into a resource type for the controller.
        if (!m_hasEnoughResource || !HasCost() || !HasTarget() ||
            !AlchemyController::CanExchangeFragments(Cost(), Target(), amount, m_costPerExchange)) {
            SoundManager::PlaySound(GameConstant::AUDIO_CLICK_DISABLE);
            return;
        }
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        SoundManager::PlaySound(m_audioClick);
        AlchemyController::ExchangeFragments(Cost(), Target(), amount, m_costPerExchange);
        ShowIcon(*m_resultIcon, IconOf(Target()));
        // Has to be read before the slots are updated below, since UpdateCostSlot may lower the
        // amount. Trading 3 with 6 fragments held leaves none, which brings the amount down to 1,
        // but the result must still say x3.
        m_resultValueText->SetText("x" + GameUtils::DoubleToString(m_currentAmount, 0));
        m_resultPanel->SetScale(0.5f);
        m_resultObject->Show();
        SoundManager::PlaySound(m_audioResult);
        // The panel may still be growing from a result that was closed early; that tween would go
        // on changing the scale under the new one.
        Tween::Kill(*m_resultPanel);
        Tween::Scale(*m_resultPanel, 1, PANEL_SECONDS).Ease(Ease::OutBack).OnComplete(this, [this] {
            m_buttonCloseResult->Show();
        });
        UpdateTargetSlot();
        UpdateCostSlot();
    }

    void CloseResultOnClick() {
        // The button is hidden too, so that the next result again starts without it until its
        // panel has grown.
        m_buttonCloseResult->Hide();
        m_resultObject->Hide();
    }

    void OnAndroidBack() override {
        // What lies on top closes first, one layer for each press: a list, then the result, and
        // with none of them open the workshop itself.
        if (m_targetObject->active()) return HideTargetList();
        if (m_costObject->active()) return HideCostList(false);
        if (m_resultObject->active()) return CloseResultOnClick();
        CloseAlchemy();
    }

    int m_costPerExchange = 2;
    std::vector<ResourceType> m_fragmentPool;
    int m_targetType = NONE;
    int m_costType = NONE;
    double m_currentAmount = 1;
    double m_min = 1;
    double m_max = 1;
    bool m_hasEnoughResource = false;
    Ref<Image> m_targetIcon;
    Ref<ClipPlayer> m_targetScaleAnim;
    Ref<Label> m_targetAmountText;
    Ref<Image> m_costIcon;
    Ref<ClipPlayer> m_costScaleAnim;
    Ref<Label> m_costAmountText;
    Color m_transparentColor;
    SpriteName m_noneSelectFragmentSprite;
    // No `m_exchangeContainer`: only the controls' reveal would move it, and no step of the page calls that reveal.
    Ref<Label> m_exchangeValueText;
    Ref<Label> m_exchangeText;
    Ref<Button> m_buttonExchange;
    std::vector<SpriteName> m_buttonSprites;
    Ref<Node> m_targetObject;
    Ref<Node> m_targetPanel;
    Ref<Node> m_targetContainer;
    Template m_targetSelecter;
    Ref<Node> m_ramadanDecor;
    Ref<Node> m_costObject;
    Ref<Node> m_costPanel;
    Ref<Node> m_costContainer;
    Template m_costSelecter;
    // Shared by both lists. It belongs to the page while no cell is chosen and to the tapped cell
    // in between.
    Ref<Node> m_selectedOutline;
    Ref<Node> m_resultObject;
    Ref<Node> m_resultPanel;
    Ref<Image> m_resultIcon;
    Ref<Label> m_resultValueText;
    Ref<Node> m_buttonCloseResult;
    SoundName m_audioClick;
    SoundName m_audioResult;
};

REGISTER_COMPONENT(AlchemyExchangeManager);

// The cauldron page: slime stones brewed into fragments of random kinds.
class AlchemyFragmentManager : public AlchemyPage {
public:
    void Bind(Binder& bind) override {
        AlchemyPage::Bind(bind);
        BIND(m_lesserCraft, m_greaterCraft, m_fragmentPerStone, m_buttonCraftLesser, m_buttonCraftGreater,
             m_buttonSprites, m_lesserCraftText, m_greaterCraftText, m_lesserCostText, m_greaterCostText,
             m_idleCauldron, m_rewardDisplay, m_rewardTitle, m_cauldron, m_cauldronRT, m_buttonClose, m_rewardContainer,
             m_rewardDisplaySample, m_effectLightBrust, m_effectFlash, m_panelTooltip, m_audioGreaterClaim);
        BIND_ACTIONS(LesserOnClick, GreaterOnClick, CloseRewardDisplay, TooltipOnClick, CloseTooltipOnClick);
    }

    void OnStart() override {
        m_rewardPool.assign(AlchemyController::FRAGMENT_KINDS.begin(), AlchemyController::FRAGMENT_KINDS.end());
        Refresh();
        m_lesserCraftText->SetVariable("amount", m_lesserCraft);
        m_greaterCraftText->SetVariable("amount", m_greaterCraft);
        m_idleCauldron->SetAnimation(0, "idle2", true);
        m_idleCauldron->SetAnimation(1, "idle", true);
        Listen(m_cauldron->namedEvent, &AlchemyFragmentManager::OnCauldronEvent);
        Listen(m_cauldron->completeEvent, &AlchemyFragmentManager::OnCauldronComplete);
        // The costs are repainted from this event, so stones gained or spent elsewhere are counted
        // too. Brew relies on it and does not repaint them itself.
        Listen(GameController::updateResourceEvent, [this](ResourceType type, double) {
            if (type == ResourceType::SlimeStone) Refresh();
        });
    }

private:
    // With 7 stones held, a lesser craft of 1 and a greater craft of 10, the texts read 7/1 in
    // white and 7/10 in red, and only the lesser button gets the ready sprite.
    void Refresh() {
        m_remainSlimeStone = MainModel::GetResource(ResourceType::SlimeStone);
        m_enoughLesser = m_remainSlimeStone >= m_lesserCraft;
        m_enoughGreater = m_remainSlimeStone >= m_greaterCraft;
        const auto cost = [this](Label& text, int stones, bool enough) {
            text.SetText(fmt::format("{}/{}", m_remainSlimeStone, stones));
            text.SetColor(enough ? WHITE : RED);
        };
        cost(*m_lesserCostText, m_lesserCraft, m_enoughLesser);
        cost(*m_greaterCostText, m_greaterCraft, m_enoughGreater);
        m_buttonCraftLesser->image()->SetSprite(m_buttonSprites.at(m_enoughLesser ? 1 : 0));
        m_buttonCraftGreater->image()->SetSprite(m_buttonSprites.at(m_enoughGreater ? 1 : 0));
    }

    void LesserOnClick() { Brew(m_lesserCraft, m_enoughLesser); }
    void GreaterOnClick() { Brew(m_greaterCraft, m_enoughGreater); }

    void Brew(int stones, bool enough) {
        // The flag is as old as the last Refresh. It decides the sound and whether the show
        // starts, while SpendSlimeStones decides whether fragments are drawn.
        if (!enough) {
            SoundManager::PlaySound(GameConstant::AUDIO_CLICK_DISABLE);
            return;
        }
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        const bool spent = AlchemyController::SpendSlimeStones(stones);
        // The last draw is dropped before the new one, so that a failed spend leaves an empty list
        // and does not show the old rewards again.
        m_rewards.clear();
        m_rewardContainer->DestroyChildren();
        // Fragments only for stones taken: stones the store no longer holds would brew for nothing paid.
        if (spent) m_rewards = AlchemyController::DrawFragments(stones, m_fragmentPerStone, m_rewardPool);
        SoundManager::PlaySound(m_audioGreaterClaim);
        ShowRewardDisplay();
    }

    // Puts everything back to the start of the show, because the last one left the cauldron moved
    // down, the title grown and the cauldron in its closing loop. From here the cauldron's own
    // animation leads: its events bring in the rewards and the light.
    void ShowRewardDisplay() {
        m_effectFlash->Hide();
        m_effectLightBrust->Hide();
        m_rewardDisplay->Show();
        m_buttonClose->Hide();
        // The running tweens have to stop before the position and scale are reset, or they would
        // overwrite the values set below.
        Tween::Kill(*m_cauldronRT);
        Tween::Kill(*m_rewardTitle);
        m_cauldron->node().Show();
        m_cauldron->ClearTrack(1);
        m_cauldronRT->SetAnchoredPosition({0, 0});
        m_rewardTitle->SetScale(0);
        // The cauldron waits 0.5 seconds and moves for 0.5, and only then does the title grow for
        // 0.3, so the title stands about 1.3 seconds after the start.
        Tween::AnchorPosY(m_cauldronRT, -750, 0.5f).Delay(0.5f).OnComplete(this, [this] {
            Tween::Scale(m_rewardTitle, 1, PANEL_SECONDS).Ease(Ease::OutBack);
        });
        m_cauldron->SetAnimation(0, "idle2", true);
        m_cauldron->SetAnimation(1, "attack", false);
    }

    void OnCauldronEvent(const std::string& name) {
        // The cauldron is hidden when the display closes, so an event that arrives after that
        // starts no rewards.
        if (!m_cauldron->node().active()) return;
        if (name == "attack") {
            m_effectFlash->Show();
            StartRoutine(IRewards(m_rewards));
        } else if (name == "complete") {
            m_effectLightBrust->Show();
        }
    }

    void OnCauldronComplete(const std::string& animation) {
        // The looping base animation on track 0 can report its end as well. Without the name test
        // each of its rounds would start the closing loop on track 1 again.
        if (m_cauldron->node().active() && animation == "attack") m_cauldron->SetAnimation(1, "idle3", true);
    }

    // Takes the draws by value on purpose: the routine pauses after each cell, and a new Brew
    // clears m_rewards, which would pull the list away from under a loop over a reference.
    Routine IRewards(std::vector<ResourceType> draws) {
        for (ResourceType kind : draws) {
            Node& cell = m_rewardDisplaySample.Instantiate(*m_rewardContainer);
            // A copy comes out shown already, so this show changes nothing.
            cell.Show();
            Node& panel = *cell.Find("panel");
            ShowIcon(*panel.Find("icon")->Get<Image>(), IconOf(kind));
            panel.Find("value-text")->Get<Label>()->SetText(fmt::format("x{}", m_fragmentPerStone));
            panel.SetScale(0);
            Tween::Scale(panel, 1, PANEL_SECONDS).Ease(Ease::OutBack);
            // Staggers the cells: ten draws take about half a second to appear.
            co_await Seconds(0.05f);
        }
        // Comes after the last cell, so the button cannot close the display while rewards are
        // still being added. With no draws the loop is skipped and the button shows at once.
        m_buttonClose->Show();
    }

    void CloseRewardDisplay() {
        m_buttonClose->Hide();
        m_rewardDisplay->Hide();
        // Hiding the cauldron is also what makes both of its handlers ignore whatever its
        // animation still reports. ShowRewardDisplay shows it again.
        m_cauldron->node().Hide();
    }

    void TooltipOnClick() {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        m_panelTooltip->Show();
    }

    // A tap anywhere closes the tooltip, which would otherwise stay over the page for good.
    void CloseTooltipOnClick() { m_panelTooltip->Hide(); }

    void OnAndroidBack() override {
        if (m_rewardDisplay->active() && m_buttonClose->active()) return CloseRewardDisplay();
        CloseAlchemy();
    }

    int m_lesserCraft = 1;
    int m_greaterCraft = 10;
    int m_fragmentPerStone = 5;
    std::vector<ResourceType> m_rewardPool;
    // Carries the draw from Brew, which makes it at the tap, to the cauldron's attack event, which
    // hands it to IRewards.
    std::vector<ResourceType> m_rewards;
    double m_remainSlimeStone = 0;
    bool m_enoughLesser = false;
    bool m_enoughGreater = false;
    Ref<Button> m_buttonCraftLesser;
    Ref<Button> m_buttonCraftGreater;
    std::vector<SpriteName> m_buttonSprites;
    Ref<Label> m_lesserCraftText;
    Ref<Label> m_greaterCraftText;
    Ref<Label> m_lesserCostText;
    Ref<Label> m_greaterCostText;
    Ref<Skeleton> m_idleCauldron;
    Ref<Node> m_rewardDisplay;
    Ref<Node> m_rewardTitle;
    Ref<Skeleton> m_cauldron;
    // The node that moves during the show. Showing and hiding go through the skeleton's own node,
    // which is also the one the handlers test.
    Ref<Node> m_cauldronRT;
    Ref<Node> m_buttonClose;
    Ref<Node> m_rewardContainer;
    Template m_rewardDisplaySample;
    Ref<Node> m_effectLightBrust;
    Ref<Node> m_effectFlash;
    Ref<Node> m_panelTooltip;
    SoundName m_audioGreaterClaim;
};

REGISTER_COMPONENT(AlchemyFragmentManager);

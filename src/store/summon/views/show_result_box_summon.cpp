#include <optional>

#include "core/config_loader.h"
#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/main_model.h"
#include "core/module_bridge.h"
#include "core/scene/ui_stack_manager.h"
#include "engine/render/canvas.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "engine/ui/widgets.h"
#include "equipment/equippable_item.h"
#include "quests/tutorial/tutorial_model.h"
#include "services/sound_manager.h"
#include "store/summon/reward_boxes.h"
#include "ui/ui_config.h"

// The reveal of reward boxes. Requests queue up in the save; each box is drawn and collected as its reveal
// starts, then its items turn up row by row, and a tap after the last one opens the next box.
class ShowResultBoxSummon : public Component {
public:
    void Bind(Binder& bind) override {
        BIND(m_bg, m_containerScroll, m_gridLayoutScroll, m_scrollRectItems, m_textClose, m_itemRandomly);
        BIND(m_audioClaim, m_audioEpic, m_audioLegendary, timeBetweenItems, timeBetweenItemsValuable);
        BIND_ACTIONS(OnPointerClick, OnAndroidBack);
    }

    void OnCreate() override {
        Listen(GameController::showResultBoxSummonEvent, &ShowResultBoxSummon::OnShow);
        // Boxes paid with a purchase or a claim wait in the saved queue; without this they would stay unseen until the
        // next start.
        Listen(RewardBoxes::showQueuedEvent, [this] {
            if (!m_bg->active() && RewardBoxes::Next()) Show();
        });
    }

    // Boxes left over from the last game open once the screen is free; without this they would wait unseen, already
    // won, until the next box is handed out.
    void OnStart() override {
        if (RewardBoxes::Next()) StartRoutine(IShowPending());
    }

    void OnPointerClick() {
        if (!m_textClose->active() || !m_bg->active()) return;
        SoundManager::PlaySound(GameConstant::AUDIO_UI_CLOSE);
        ModuleBridge::CloseCollectCharacterEffect();
        Hide();
        if (RewardBoxes::Next()) Show();
        GameController::CloseResultBoxSummon();
    }
    void OnAndroidBack() { OnPointerClick(); }

private:
    void OnShow(BoxSummonType type) {
        const bool wasEmpty = !RewardBoxes::Next();
        RewardBoxes::Queue(type);
        // The box on screen is off the queue already, so an empty queue alone does not mean the screen is free.
        if (wasEmpty && !m_bg->active()) Show();
    }

    Routine IShowPending() {
        while (MainModel::hasPopupDisplayed() || MainModel::hasCustomZonePopupDisplayed || TutorialModel::hasTutorial) {
            co_await NextFrame();
        }
        if (!m_bg->active() && RewardBoxes::Next()) Show();
    }

    void Show() {
        UIStackManager::AddPopup(this);
        // Marked as a screen that holds the view, so that a tutorial step waits for the close instead of starting
        // with its hand under the reveal, which draws over every popup.
        MainModel::hasCustomZonePopupDisplayed = true;
        const RewardBoxRates rates = RewardBoxRates::AtCurrentLevels();
        m_summonRateValueGear = rates.gear;
        m_summonRateValueSkill = rates.skill;
        m_summonRateValueCompanion = rates.companion;
        m_bg->Show();
        m_reveal = StartRoutine(IShow());
    }

    void Hide() {
        UIStackManager::RemovePopup(this);
        MainModel::hasCustomZonePopupDisplayed = false;
        m_reveal.Stop();
        m_bg->Hide();
        m_textClose->Hide();
        for (const Ref<Node>& item : m_items) item->Destroy();
        m_items.clear();
    }

    Routine IShow() {
        SoundManager::PlaySound(m_audioClaim);
        m_gridLayoutScroll->SetAlignment(Alignment{{0, 1}});
        m_containerScroll->SetSize({m_containerScroll->size().x, BASE_HEIGHT});

        // Drawn, collected and taken off the queue before anything shows: a quit from here on loses nothing. The
        // draw holds the box's `result` and highlight lists, which the screen keeps no copy of, as it is made in
        // that one write.
        const std::optional<RewardBoxDraw> draw =
            RewardBoxes::OpenNext({m_summonRateValueGear, m_summonRateValueSkill, m_summonRateValueCompanion});
        // With no box waiting the reveal shows nothing and still becomes closable, rather than reading a draw that is
        // not there, which would crash; a screen shown only for a queued box never meets it.
        const std::vector<const EquippableItem*> items = draw ? draw->result : std::vector<const EquippableItem*>{};

        for (int position = 0; position < std::ssize(items); ++position) {
            if (position == ALIGN_SWITCH) m_gridLayoutScroll->SetAlignment(Alignment{{0, 0}});
            if (position > ALIGN_SWITCH && (position + 1) % COLUMNS == 0) {
                m_containerScroll->SetSize({m_containerScroll->size().x, m_containerScroll->size().y + ROW_HEIGHT});
                // The grid grows from its foot; without following it, the items from the 36th on, and the shakes
                // of the first finds among them, would turn up below the list's end, out of sight.
                m_scrollRectItems->SetVerticalPosition(0);
            }
            const bool highlighted = draw->IsHighlighted(position);
            if (highlighted) {
                m_shakerTweener.Kill();
                m_shakerTweener = Tween::ShakePosition(m_containerScroll, 0.4f, {20, 20}, 10);
                co_await Seconds(0.4);
            }
            RevealItem(*items[position], highlighted);
            co_await Seconds(highlighted ? timeBetweenItemsValuable : timeBetweenItems);
        }
        co_await Seconds(0.4);
        m_scrollRectItems->SetVerticalPosition(0);
        m_textClose->Show();
    }

    void RevealItem(const EquippableItem& item, bool highlighted) {
        const UIConfig& look = UIConfig::Get();
        Node& cell = m_itemRandomly.Instantiate(*m_containerScroll);
        m_items.push_back(&cell);
        // A copy comes out shown already, so this show changes nothing.
        cell.Show();
        cell.Get<Image>()->SetSprite(ConfigLoader::instance().GetItemRarityFrame(item.rarity));
        if (item.rarity == ItemRarity::Epic) SoundManager::PlaySound(m_audioEpic);
        if (item.rarity == ItemRarity::Legendary) SoundManager::PlaySound(m_audioLegendary);
        Image& icon = *cell.Find("item-icon")->Get<Image>();
        icon.SetSprite(item.GetIcon());
        icon.SetNativeSize();
        cell.SetScale(0.9f);
        const LayoutName& effect = look.GetSummonEffect(item.rarity, highlighted);
        // A rarity missing from the look-up table names no effect: a template of no name holds nothing, and making one
        // from it would crash the reveal. The item shows without an effect.
        if (effect.empty()) return;
        Node& shown = Template(effect).Instantiate(cell);
        shown.SetLocalPosition({0, 0});
        for (SortOrder* layer : shown.GetAllInChildren<SortOrder>()) {
            layer->SetOrder(layer->order + EFFECT_LIFT);
            layer->keepsClip = true;
        }
    }

    // The grid starts 1240 high, with rows of five, 179 high; from the 35th item on it grows downwards row by row.
    static constexpr float BASE_HEIGHT = 1240;
    static constexpr int COLUMNS = 5;
    static constexpr int ALIGN_SWITCH = 34;
    static constexpr float ROW_HEIGHT = 179;
    // A rarity's reveal effect is laid out for the summon screen, whose cells stand in a layer at 52 over its night at
    // 50: its rays draw between the two and its bursts, flash and tag over the cells. Here the night is at 74 and the
    // items at 76, so the effect's layers are raised as far, and stay cut off where the list ends.
    static constexpr int EFFECT_LIFT = 24;

    Ref<Node> m_bg;
    Ref<Node> m_containerScroll;
    Ref<Grid> m_gridLayoutScroll;
    Ref<ScrollView> m_scrollRectItems;
    Ref<Node> m_textClose;
    Template m_itemRandomly;
    SoundName m_audioClaim;
    SoundName m_audioEpic;
    SoundName m_audioLegendary;
    float timeBetweenItems = 0.02f;
    float timeBetweenItemsValuable = 0.4f;

    // The box's rate rows, taken as it is shown.
    const SummonRateValue* m_summonRateValueGear = nullptr;
    const SummonRateValue* m_summonRateValueSkill = nullptr;
    const SummonRateValue* m_summonRateValueCompanion = nullptr;
    RoutineHandle m_reveal;
    std::vector<Ref<Node>> m_items;
    Tween m_shakerTweener;
};

REGISTER_COMPONENT(ShowResultBoxSummon);

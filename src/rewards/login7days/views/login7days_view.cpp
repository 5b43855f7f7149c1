#include <algorithm>

#include "core/config_loader.h"
#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/main_model.h"
#include "core/module_bridge.h"
#include "core/scene/game_extension.h"
#include "core/scene/ui_stack_manager.h"
#include "core/scene/unlock_condition.h"
#include "engine/base/strings.h"
#include "engine/skeleton/skeleton.h"
#include "engine/tween/tween.h"
#include "engine/ui/widgets.h"
#include "equipment/items/gear_config.h"
#include "heroes/roster/character.h"
#include "heroes/roster/character_config.h"
#include "heroes/roster/character_model.h"
#include "rewards/login7days/login7days_controller.h"
#include "rewards/login7days/login7days_model.h"
#include "services/sound_manager.h"
#include "ui/ui_config.h"

// The seven-day login panel: claims the day that waits as soon as the feature is open and the panel is closed, then
// opens and marks that day.
class Login7DaysView : public UnlockCondition {
public:
    void Bind(Binder& bind) override {
        UnlockCondition::Bind(bind);
        BIND(m_blockInput, m_panel, m_daySeven, m_days, m_animationCompleteDays, m_buttonOk, m_soundClaimReward);
        BIND_ACTIONS(CloseLogin7DayOnclick, OnAndroidBack);
    }

    void OnCreate() override {
        m_buttonOk->SetActive(false);
        const UIConfig* ui = ConfigLoader::instance().uiConfig;
        const std::string title = ui->GetMutipleLanguageByType(ConstTitle::Day);
        for (int day = 0; day < Login7DaysConstant::LIMIT_LOGIN_DAYS; ++day) {
            m_dayValuePairs.push_back(ReplaceAll(title, "{day}", std::to_string(day + 1)));
        }
        InitCells();
        UnlockCondition::OnCreate();
        Listen(Login7DaysController::onRenewDayEvent, &Login7DaysView::OnRenewDay);
        Listen(Login7DaysController::onShowLogin7DaysEvent, &Login7DaysView::OnShow);
        Listen(Login7DaysController::onClaimRewardEvent, &Login7DaysView::OnClaimReward);
    }

    void OnDisable() override {
        // A completion animation is its tween, so disabling it is stopping that tween; the tick stays where it stands.
        for (const Ref<Node>& animation : m_animationCompleteDays) Tween::Kill(*animation);
        ForEachCell([](Node& cell) { cell.Find("effect")->SetActive(false); });
    }

private:
    static constexpr float OPEN_SECONDS = 0.4f;
    static constexpr float MARK_ALPHA = 100.0f / 255.0f;
    static constexpr Color MARK_COLOR = Color::FromHex(0x000000);

    static const Login7DaysConfig* Config() { return Login7DaysModel::config; }

    void OnCompleteQuest() override { OnUnlockHook(); }
    void OnCompleteDifficulty() override { OnUnlockHook(); }

    void OnUnlockHook() { TryClaim(); }
    void OnRenewDay() { TryClaim(); }

    void TryClaim() {
        if (unlock() && Login7DaysModel::isRewardReady() && !m_panel->active())
            Login7DaysController::ClaimRewardLogin7Days();
    }

    template <class F>
    void ForEachCell(F&& f) {
        for (const Ref<Node>& cell : m_days) f(*cell);
        f(*m_daySeven);
    }

    Node* CellOf(int dayIndex) const {
        // Past the six cells of days 1 to 6 (the seventh day, or a damaged count) the look-up would read past their
        // list.
        if (dayIndex >= 0 && dayIndex < std::ssize(m_days)) return m_days[dayIndex].get();
        return m_daySeven.get();
    }

    void InitCells() {
        const Login7DaysConfig* config = Config();
        const int claimed = Login7DaysModel::currentLogin();
        const GearConfig* gear = ConfigLoader::instance().gearConfig;
        // The table holds the seven days: it is refused as it loads otherwise.
        for (int i = 0; i < std::ssize(m_days); ++i) {
            Node& cell = *m_days[i];
            const Login7DaysData& data = config->login7DaysDatas[i];
            cell.FindDescendant("title")->Get<Label>()->SetText(m_dayValuePairs.at(static_cast<int>(data.loginDay)));
            ShowMark(i, i < claimed);
            Node* item = cell.Find("item-display");
            Node* gem = cell.Find("gem-display");
            item->SetActive(false);
            gem->SetActive(false);
            Node* shown = nullptr;
            if (data.reward == LoginReward::Weapon) {
                shown = item;
                item->SetActive(true);
                const EquippableItem* weapon = gear->GetWeapon(data.weaponId);
                // A weapon the catalogue lacks, which the login table does not refuse, has no icon: reading it would
                // crash the panel, so the designed icon stays.
                if (weapon) item->Find("box-item/icon")->Get<Image>()->SetSprite(weapon->itemIcon);
            } else if (data.reward == LoginReward::Gem) {
                shown = gem;
                gem->SetActive(true);
            }
            if (shown) shown->FindDescendant("description")->Get<Label>()->SetText(data.LocalizedDescriptionString());
        }
        const Login7DaysData& last = config->login7DaysDatas[6];
        const Character* hero = CharacterModel::characterConfig->GetCharacter(last.heroId);
        m_daySeven->FindDescendant("title")->Get<Label>()->SetText(m_dayValuePairs.back());
        // A hero the hero table lacks, which the login table does not refuse, has no skin: reading it would crash the
        // panel, so the designed figure stays.
        if (hero) StartRoutine(IInitSkin(hero));
        m_daySeven->FindDescendant("description")->Get<Label>()->SetText(last.LocalizedDescriptionString());
        // The hero's day is veiled as well once it is paid: a finished track would otherwise read as if the hero were
        // still to come.
        ShowMark(6, claimed >= Login7DaysConstant::LIMIT_LOGIN_DAYS);
    }

    // The figure takes the hero's own skin alone, without its weapon, once its skeleton has settled; its idle motion is
    // the layout's. The figure keeps no initial skin name beside the skins it wears, so there is none to set first.
    Routine IInitSkin(const Character* hero) {
        co_await NextFrame();
        co_await NextFrame();
        Skeleton& figure = *m_daySeven->Find("character/hero")->Get<Skeleton>();
        GameExtension::SetSkin(figure, hero->GetSkin());
    }

    void ShowMark(int dayIndex, bool shown) {
        CellOf(dayIndex)->Find("mark")->SetActive(shown);
        m_animationCompleteDays.at(dayIndex)->SetActive(shown);
    }

    void OnClaimReward() {
        m_isWaitClaim = true;
        m_opened = true;
        ShowPanel(true);
        // The cell is the one of the day just claimed, whenever the claim happens: a claim after midnight with the
        // game still open would otherwise stamp the cell of the day before once more.
        StartRoutine(IClaimReward(std::clamp(Login7DaysModel::currentLogin() - 1, 0, 6)));
    }

    Routine IClaimReward(int dayIndex) {
        co_await Until([this] { return !m_isWaitClaim; });
        Node* toDay = CellOf(dayIndex);
        toDay->Find("effect")->SetActive(true);
        co_await Seconds(2);
        SoundManager::PlaySound(m_soundClaimReward);
        Node& mark = *toDay->Find("mark");
        Image* image = mark.Get<Image>();
        mark.SetActive(true);
        image->SetColor(MARK_COLOR.WithAlpha(0));
        Tween::Fade(image, MARK_ALPHA, 0.5f).Ease(Ease::Linear);
        // The day's completion animation, shown and started; its motion is this panel's own art: the tick pops in.
        Node& check = *m_animationCompleteDays.at(dayIndex);
        check.SetActive(true);
        check.SetScale(0);
        Tween::Scale(check, 1.0f, 0.35f).Ease(Ease::OutBack);
        co_await Seconds(1);
        if (m_opened) m_buttonOk->SetActive(true);
        Tween::PunchScale(*m_buttonOk, Vec2{0.15f}, 0.3f, 0, 1);
        m_opened = false;
    }

    void OnShow() {
        m_buttonOk->SetActive(true);
        m_opened = false;
        ShowPanel(true);
    }

    void ShowPanel(bool shown) {
        if (m_panel->active() == shown) return;
        shown ? UIStackManager::AddPopup(this) : UIStackManager::RemovePopup(this);
        MainModel::hasCustomZonePopupDisplayed = shown;
        m_blockInput->SetActive(shown);
        m_panel->SetActive(shown);
        if (!shown) return;
        // An opening cut short by a close would otherwise go on beside this one and end the claim's wait too soon.
        Tween::Kill(*m_panel);
        m_panel->SetScale(0.8f);
        Tween::Scale(*m_panel, 1.0f, OPEN_SECONDS).Ease(Ease::OutBack).OnComplete(this, [this] {
            m_isWaitClaim = false;
        });
    }

    void CloseLogin7DayOnclick() {
        if (m_opened) return;
        m_opened = true;
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        ShowPanel(false);
        if (!Login7DaysModel::currentDataReward) return;
        const Login7DaysData reward = *Login7DaysModel::currentDataReward;
        Login7DaysModel::currentDataReward.reset();
        if (reward.reward == LoginReward::Hero) {
            ModuleBridge::ShowInformationCharacter(reward.heroId);
        } else if (reward.reward == LoginReward::Gem) {
            // The gems were credited at the claim: only their icons fly in.
            GameController::UpdateResourceUI(ResourceType::Gem, node().position(), 0, nullptr,
                                             CurrencyEffectPosition::Zone1);
        }
    }

    // The back key always closes, also while the claim is shown: the claim is already paid, and its reveal goes on
    // behind the closed panel and marks the day.
    void OnAndroidBack() {
        m_opened = false;
        CloseLogin7DayOnclick();
    }

    // `m_daySeven` and `m_buttonOk` are the day-7 cell and the ok button (`m_day7`, `m_buttonOK`), named for their
    // layout attributes. The cell being claimed (`m_toDay`) is the claim routine's own.
    Ref<Node> m_blockInput, m_panel, m_daySeven;
    std::vector<Ref<Node>> m_days;
    std::vector<Ref<Node>> m_animationCompleteDays;
    Ref<Node> m_buttonOk;
    SoundName m_soundClaimReward;
    std::vector<std::string> m_dayValuePairs;
    bool m_isWaitClaim = false;
    bool m_opened = false;
};

REGISTER_COMPONENT(Login7DaysView);

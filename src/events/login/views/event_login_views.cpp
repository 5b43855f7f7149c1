#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/game_utils.h"
#include "core/main_model.h"
#include "core/module_bridge.h"
#include "engine/time/clock.h"
#include "engine/tween/tween.h"
#include "engine/ui/widgets.h"
#include "events/login/event_login_controller.h"
#include "events/login/event_login_model.h"
#include "services/sound_manager.h"
#include "store/summon/reward_boxes.h"
#include "ui/popups/modal_popup.h"

namespace {

// A claimed cell is dimmed with black to 5/9.
constexpr Color MARK_COLOR = Color::FromHex(0x000000);
constexpr float MARK_ALPHA = 0.5555556f;
constexpr float PUNCH = 0.15f;
constexpr float VIEW_SECONDS = 1.0f;
constexpr float VIEW_STEP_SECONDS = 0.025f;
constexpr float OK_DELAY_SECONDS = 2.0f;

std::string AmountText(EventLoginRewardType type, int amount) {
    return type == EventLoginRewardType::IdleGold ? fmt::format("{}h", amount) : fmt::format("x{}", amount);
}

void ShowIcon(Image& icon, EventLoginRewardType type) {
    const EventLoginReward* reward = EventLoginModel::GetRewardDataWithType(type);
    // The reward table need not list every type: for one it lacks there is no icon to read, and reading it would
    // crash; the icon is hidden rather than left showing the template's.
    icon.node().SetActive(reward != nullptr);
    if (!reward) return;
    icon.SetSprite(reward->icon);
    icon.SetNativeSize();
}

// A mark shown at once, as it stands after its claim. Its colour is set again: a stamp cut short by a turned week
// would otherwise leave the mark half faded, or unseen, on the other week's claimed day.
void ShowMarkAtRest(Image& mark, bool shown) {
    mark.node().SetActive(shown);
    mark.SetColor(MARK_COLOR.WithAlpha(MARK_ALPHA));
    mark.node().child(0).SetScale(1);
}

// The stamp of a claim: the circle turns over the cell, then the mark fades in as its stamp lands.
Routine IStamp(Ref<Node> cell, Ref<Image> mark, Template effect, SoundName sound) {
    co_await Seconds(0.5);
    Node& circle = effect.Instantiate(*cell);
    circle.SetLocalPosition({0, 0});
    // Timed on the circle, not the cell: a week turned now kills the cell's tweens, and would leave it turning.
    Tween::DelayedCall(&circle, 1.4f, [circle = Ref<Node>(circle)] { circle->Destroy(); });
    co_await Seconds(1.3);
    mark->node().SetActive(true);
    mark->SetColor(MARK_COLOR.WithAlpha(0));
    Tween::Sequence(cell.get())
        .Append(Tween::Fade(mark, MARK_ALPHA, 0.3f).Ease(Ease::Linear))
        .Append(Tween::PunchScale(*cell, Vec2{PUNCH}, 0.3f, 0, 1).Ease(Ease::InBack));
    Node& stamp = mark->node().child(0);
    stamp.SetScale(2);
    Tween::Scale(stamp, 1.0f, 0.7f).Ease(Ease::InBack);
    // A box's stamp lands without a sound.
    if (!sound.empty()) SoundManager::PlaySound(sound);
    co_await Seconds(0.5);
}

}  // namespace

// One day of the calendar: its reward, its amount and the stamp once claimed.
class EventLoginItemUI : public Component {
public:
    void Bind(Binder& bind) override {
        BIND(m_iconItem, m_textRewardAmount, m_mark);
        BIND_ACTIONS(ItemOnclick);
    }

    void Init(const EventLoginDayData& day, bool claimed) {
        m_dayData = day;
        m_rewardData = EventLoginModel::GetRewardDataWithType(day.rewardType);
        ShowIcon(*m_iconItem, day.rewardType);
        m_textRewardAmount->SetText(AmountText(day.rewardType, day.rewardAmount));
        // A week switched during a stamp takes the cell at rest: its punch, fade and mark belong to the other week's
        // day, which a stamp left running would show as claimed. Everything was paid with the claim, and OK opens a
        // box that the stamp had no time to reveal.
        m_stamp.Stop();
        Tween::Kill(node());
        node().SetScale(1);
        ShowMarkAtRest(*m_mark, claimed);
    }

    void UpdateChecked(const Template& effect, const SoundName& sound) {
        m_stamp = StartRoutine(IChecked(effect, sound));
    }

private:
    Routine IChecked(Template effect, SoundName sound) {
        co_await IStamp(Ref<Node>(node()), m_mark, effect, sound);
        // The day was paid, and left for the OK, with the claim rather than here: a quit during the stamp would
        // otherwise lose a day already counted as claimed. A box was queued with it; its reveal opens now that the
        // stamp has landed.
        if (EventLoginModel::SummonBoxOf(m_dayData.rewardType)) RewardBoxes::showQueuedEvent.Raise();
    }

    void ItemOnclick() { EventLoginModel::ShowRewardDescription(m_dayData.rewardType, m_iconItem->node().position()); }

    Ref<Image> m_iconItem;
    Ref<Label> m_textRewardAmount;
    Ref<Image> m_mark;
    const EventLoginReward* m_rewardData = nullptr;
    EventLoginDayData m_dayData;
    RoutineHandle m_stamp;
};
REGISTER_COMPONENT(EventLoginItemUI);

// One box of claimed days: what it pays, and its mark once the count reaches it.
class EventLoginItemCumulativeUI : public Component {
public:
    void Bind(Binder& bind) override { BIND(m_mark, m_rewardRow, m_imageBox); }

    void Init(int boxIndex, const std::vector<CumulativeRewardData>& rewards, bool reached,
              const Template& cellTemplate, const SpriteName& highlight) {
        m_boxIndex = boxIndex;
        m_listRewards = rewards;
        for (const CumulativeRewardData& reward : m_listRewards) {
            Node& cell = cellTemplate.Instantiate(*m_rewardRow);
            // Only the last box is given a highlight.
            if (!highlight.empty()) {
                cell.child(0).SetActive(true);
                cell.child(1).Get<Image>()->SetSprite(highlight);
            }
            ShowIcon(*cell.FindDescendant("icon")->Get<Image>(), reward.rewardType);
            cell.FindDescendant("amount")->Get<Label>()->SetText(AmountText(reward.rewardType, reward.rewardAmount));
            const EventLoginRewardType type = reward.rewardType;
            Listen(cell.Get<Button>()->clickEvent,
                   [type, at = Ref<Node>(cell)] { EventLoginModel::ShowRewardDescription(type, at->position()); });
        }
        ShowMarkAtRest(*m_mark, reached);
    }

    // A season may leave its box picture empty: the box then keeps the layout's rather than showing a blank.
    void SetBoxSprite(const SpriteName& sprite) {
        if (!sprite.empty()) m_imageBox->SetSprite(sprite);
    }

    void UpdateChecked(const Template& effect) { StartRoutine(IChecked(effect)); }

private:
    Routine IChecked(Template effect) {
        co_await IStamp(Ref<Node>(node()), m_mark, effect, {});
        // The rewards were copied for the OK and paid with the claim rather than here, as the day's were: a quit during
        // the stamp would otherwise lose a box already reached. Its summon boxes were queued; their reveal opens now.
        const bool box = std::ranges::any_of(m_listRewards, [](const CumulativeRewardData& reward) {
            return EventLoginModel::SummonBoxOf(reward.rewardType).has_value();
        });
        if (box) RewardBoxes::showQueuedEvent.Raise();
    }

    Ref<Image> m_mark;
    Ref<Node> m_rewardRow;
    Ref<Image> m_imageBox;
    std::vector<CumulativeRewardData> m_listRewards;
    int m_boxIndex = 0;
};
REGISTER_COMPONENT(EventLoginItemCumulativeUI);

// The calendar: the season's title, picture and time left, a week of seven days with a week switcher, and the
// three boxes. Opened with a claim waiting, it claims the day itself and stamps it.
class PopupEventThreeWeeksLogin : public ModalPopup {
public:
    PopupEventThreeWeeksLogin() : ModalPopup(SecondZonePopupType::EventLogin) {}

    void Bind(Binder& bind) override {
        ModalPopup::Bind(bind);
        BIND(m_view, m_listItemDay, m_listItenCumulative, m_rewardCumulativeSample, m_buttonOk, m_textBannerWeekly,
             m_textTimeRemain, m_textTitle, m_imageBG, m_soundClaimReward, m_effectLoadingCircle, m_fxSprites,
             m_weeklyTabStringEvent);
        BIND_ACTIONS(ButtonNextWeekly, ButtonPrevWeekly, ButtonOkOnClick);
    }

    void OnCreate() override {
        const int weeks = WeekCount();
        // Held within the calendar: a damaged saved count past its last week would read past the season's weeks.
        m_weeklyIndex =
            std::clamp(EventLoginModel::loginTimes() / EventLoginDataConfig::DAYS_PER_WEEK, 0, std::max(weeks - 1, 0));
        // The flag that a closed season leaves set, or that a full calendar keeps, claims nothing: it would pay a day
        // with no season, or stamp the last day again.
        m_claiming = EventLoginModel::isReadyClaim() && EventLoginModel::IsValidEvent &&
                     EventLoginModel::seasonConfig && !EventLoginModel::EventDone();
        m_buttonOk->SetActive(!m_claiming);
        if (m_claiming) StartRoutine(IClamReward());

        InitHeader();
        UpdateItemDay();
        UpdateItemCumulative();
        for (const Ref<Node>& view : m_view) view->SetActive(false);
        StartRoutine(IShowView());
        Listen(GameController::openSecondZonePopupEvent, &PopupEventThreeWeeksLogin::OnOpenPopup);
    }

private:
    static const EventLoginSeasonConfig* Season() { return EventLoginModel::seasonConfig; }
    // The table may hold no season at all: the calendar then has no weeks, days or boxes to show. Read all the same,
    // the missing season would crash the popup, and turning the week would divide by no weeks.
    static int WeekCount() { return Season() ? static_cast<int>(Season()->weekDatas.size()) : 0; }

    void InitHeader() {
        if (const EventLoginSeasonConfig* season = Season()) {
            // A season may leave its picture or its name empty: the header then keeps the layout's rather than a
            // blank picture or a missing entry.
            if (!season->bgSprite.empty()) m_imageBG->SetSprite(season->bgSprite);
            if (!season->localeNameKey.empty()) m_textTitle->SetKey(season->localeNameKey);
        }
        UpdateWeekLabel();
        m_countdown = StartRoutine(IDisplayTimeRemain());
    }

    void UpdateWeekLabel() {
        m_textBannerWeekly->SetKey(m_weeklyTabStringEvent);
        m_textBannerWeekly->SetVariable("weekly", fmt::format("{}/{}", m_weeklyIndex + 1, WeekCount()));
    }

    void UpdateItemDay() {
        // No season, no days: read, the missing season would crash the popup.
        if (!Season()) return;
        // A week holds seven days, one to each cell.
        const std::vector<EventLoginDayData>& days = Season()->weekDatas[m_weeklyIndex].dayDatas;
        const int claimedInWeek =
            EventLoginModel::loginTimes() - EventLoginDataConfig::DAYS_PER_WEEK * m_weeklyIndex - 1;
        for (int day = 0; day < std::ssize(m_listItemDay); ++day) {
            m_listItemDay[day]->Init(days[day], claimedInWeek >= day);
        }
    }

    void UpdateItemCumulative() {
        // No season, no boxes: read, the missing season would crash the popup.
        if (!Season()) return;
        const std::vector<EventLoginCumulativeReward>& boxes = Season()->cumulativeRewards;
        // A season holds three boxes, one to each of the popup's.
        for (int box = 0; box < std::ssize(m_listItenCumulative); ++box) {
            // The last box, the largest, carries the highlight and the season's own picture. The sample is a layout
            // file, copied afresh for each cell, so the highlight goes to that box's own cells rather than onto it.
            const bool last = box == EventLoginDataConfig::BOXES - 1;
            const SpriteName highlight = last ? m_fxSprites[1] : SpriteName{};
            m_listItenCumulative[box]->Init(box, boxes[box].listRewards,
                                            EventLoginModel::loginTimes() >= boxes[box].requirementTime,
                                            m_rewardCumulativeSample, highlight);
            if (last) m_listItenCumulative[box]->SetBoxSprite(Season()->bgBoxCumulativeRewardSprite);
        }
    }

    Routine IClamReward() {
        co_await Until([this] { return m_isShowed; });
        // A claim refused (the day taken meanwhile) stamps nothing: stamped, the day claimed before would be stamped
        // again as if paid twice. OK comes at once, or the popup could never be closed.
        if (!EventLoginController::ClaimRewardLoginDay()) {
            ShowButtonOk();
            co_return;
        }
        const int claimed = EventLoginModel::loginTimes();
        const int cell = claimed - 1 - EventLoginDataConfig::DAYS_PER_WEEK * m_weeklyIndex;
        // A week switched while the popup came in leaves the claimed day without a cell on the screen to stamp: read
        // past the week's seven cells, the game could crash.
        if (cell >= 0 && cell < std::ssize(m_listItemDay)) {
            m_listItemDay[cell]->UpdateChecked(m_effectLoadingCircle, m_soundClaimReward);
        }
        const int box = EventLoginModel::BoxIndexOfClaim(claimed);
        // Only the claims that reach a box have one (-1 otherwise). A layout with fewer boxes than the season's three
        // would have none to stamp: read past its list, the game could crash.
        if (box >= 0 && box < std::ssize(m_listItenCumulative)) {
            m_listItenCumulative[box]->UpdateChecked(m_effectLoadingCircle);
        }
        co_await Seconds(OK_DELAY_SECONDS);
        ShowButtonOk();
    }

    Routine IShowView() {
        co_await NextFrame();
        for (const Ref<Node>& view : m_view) {
            if (m_claiming && view == m_buttonOk) continue;
            view->SetActive(true);
            view->SetScale(0);
            Tween::Scale(*view, 1.0f, VIEW_SECONDS).Ease(Ease::OutBack);
            co_await Seconds(VIEW_STEP_SECONDS);
        }
        m_isShowed = true;
        m_canClose = m_buttonOk->active();
    }

    void ShowButtonOk() {
        m_buttonOk->SetActive(true);
        Tween::PunchScale(*m_buttonOk, Vec2{PUNCH}, 0.3f, 0, 1).OnComplete(this, [this] { m_canClose = true; });
    }

    Routine IDisplayTimeRemain() {
        double remaining = EventLoginModel::SecondsLeft();
        while (true) {
            if (remaining < 0) {
                EventLoginModel::CloseEvent();
                Close(true);
                co_return;
            }
            m_textTimeRemain->SetVariable("time", GameUtils::TimeToString(remaining));
            co_await Seconds(1);
            remaining -= 1;
        }
    }

    // With no weeks the remainder would divide by zero, and the game would crash.
    void ButtonNextWeekly() { ShowWeek(WeekCount() > 0 ? (m_weeklyIndex + 1) % WeekCount() : 0); }
    void ButtonPrevWeekly() { ShowWeek(m_weeklyIndex - 1 < 0 ? EventLoginDataConfig::WEEKS - 1 : m_weeklyIndex - 1); }

    void ShowWeek(int week) {
        m_weeklyIndex = week;
        UpdateWeekLabel();
        UpdateItemDay();
    }

    void ButtonOkOnClick() {
        if (!m_canClose) return;
        // One press closes: a second during the closing animation would click and close again.
        m_canClose = false;
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        Close(true);
        m_countdown.Stop();
        ShowEffectGetReward();
    }

    void OnAndroidBack() override { ButtonOkOnClick(); }

    // Everything was paid with the claim: the gem and coin counters count up now and the icons fly to their counters,
    // and a box still waiting opens. A box whose stamp was cut short by a turned week would otherwise wait unseen,
    // already won, until a later reveal.
    void ShowEffectGetReward() {
        bool box = false;
        if (const std::optional<EventLoginDayData> day = EventLoginModel::currentDayData) {
            UpdateReward(day->rewardType, day->rewardAmount);
            EventLoginModel::currentDayData.reset();
        }
        for (const CumulativeRewardData& reward : EventLoginModel::currentCumulativeRewards) {
            UpdateReward(reward.rewardType, reward.rewardAmount);
            box = box || EventLoginModel::SummonBoxOf(reward.rewardType).has_value();
        }
        EventLoginModel::currentCumulativeRewards.clear();
        if (box || RewardBoxes::Next()) RewardBoxes::showQueuedEvent.Raise();
    }

    void UpdateReward(EventLoginRewardType type, int amount) {
        const Vec2 from = node().position();
        for (const Reward& line : EventLoginModel::RewardsOf(type, amount)) {
            if (line.kind != RewardKind::Resource) continue;
            // Credited quietly with the claim: 0 plays the sound and counts the counter up to the balance, and
            // credits nothing again.
            if (line.resource == ResourceType::Gem) ModuleBridge::UpdateGem(0);
            if (line.resource == ResourceType::IdleGold) {
                const double coins = EventLoginModel::IdleGoldCoins(line.amount);
                GameController::UpdateTotalCoin(0);
                GameController::UpdateResourceUI(ResourceType::Coin, from, coins, nullptr,
                                                 CurrencyEffectPosition::Zone1);
            } else {
                GameController::UpdateResourceUI(line.resource, from, line.amount, nullptr,
                                                 CurrencyEffectPosition::Zone1);
            }
        }
    }

    void OnOpenPopup(SecondZonePopupType type, bool) {
        if (type == SecondZonePopupType::EventLogin) Close(true);
    }

    std::vector<Ref<Node>> m_view;
    std::vector<Ref<EventLoginItemUI>> m_listItemDay;
    std::vector<Ref<EventLoginItemCumulativeUI>> m_listItenCumulative;
    Template m_rewardCumulativeSample;
    Ref<Node> m_buttonOk;
    Ref<Label> m_textBannerWeekly, m_textTimeRemain, m_textTitle;
    Ref<Image> m_imageBG;
    SoundName m_soundClaimReward;
    Template m_effectLoadingCircle;
    std::vector<SpriteName> m_fxSprites;
    TextKey m_weeklyTabStringEvent;

    int m_weeklyIndex = 0;
    bool m_claiming = false;
    bool m_isShowed = false;
    bool m_canClose = false;
    RoutineHandle m_countdown;
};
REGISTER_COMPONENT(PopupEventThreeWeeksLogin);

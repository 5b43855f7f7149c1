#include <algorithm>
#include <utility>
#include <vector>

#include "core/game_constant.h"
#include "core/game_utils.h"
#include "engine/ui/input.h"
#include "engine/ui/widgets.h"
#include "events/diary/event_diary_controller.h"
#include "events/diary/event_diary_model.h"
#include "events/diary/views/event_diary_quest_item_ui.h"
#include "services/sound_manager.h"
#include "services/tracking_manager.h"
#include "ui/popups/modal_popup.h"

namespace {

constexpr int TOTAL_QUESTS = 70;

}  // namespace

// The seven-day diary: a tab for each day opened so far, the quests of the chosen day, the bar of claimed quests
// with its bonuses, and the time left.
class PopupEventSevenDayDiary : public ModalPopup {
public:
    PopupEventSevenDayDiary() : ModalPopup(SecondZonePopupType::EventSevenDayDiary) {}

    void Bind(Binder& bind) override {
        ModalPopup::Bind(bind);
        BIND(m_textTimeRemain, m_textQuestCompleted, m_container, m_questSample, m_scrollRectQuest, m_processReward);
        BIND(m_infoReward, m_buttonTabDay, m_noti);
        BIND_ACTIONS(ButtonTabDayOnClick, ReceiveAllClick, CloseOnclick);
    }

    void OnCreate() override {
        EventDiaryModel::currentTabDayIndex = -1;
        Listen(EventDiaryController::updateProcessQuestEvent, &PopupEventSevenDayDiary::OnUpdateProcessQuest);
        Listen(EventDiaryController::updateDiaryQuestCompletedEvent, &PopupEventSevenDayDiary::OnUpdateQuestCompleted);
        Listen(EventDiaryController::showNotiEvent, &PopupEventSevenDayDiary::OnShowNotiTabDay);
    }

    void OnStart() override {
        TrackingManager::Impression("EVENT_DIARY");
        UpdateEndTimeEvent();
        const int open = EventDiaryModel::DaysPassed();
        for (int day = 0; day < open; ++day) {
            m_buttonTabDay[day]->SetInteractable(true);
            // The padlock is the look of a day still to come; an open day that kept it would say it was shut.
            m_buttonTabDay[day]->node().FindDescendant("lock")->Hide();
        }
        for (int day = 0; day < open; ++day) {
            if (EventDiaryModel::CheckHasRewardTabDay(day)) m_noti[day]->Show();
        }
        ButtonTabDayOnClick(std::min(open - 1, EventDiaryConstant::LIMIT_TAB_DAYS - 1));
        UpdateUI();
        StartRoutine(IDisplayTimeRemain(this));
    }

    // A press anywhere but on the bar of bonuses folds their panels away; a bonus's own tap opens or closes its panel.
    // Folded at the press, a bonus's panel would open again at its release, and a second tap could never close it.
    void OnUpdate() override {
        if (!Input::pointerWentDown()) return;
        const Node* track = m_processReward->node().parent();
        for (const Node* hit = Input::HitTest(Input::pointerPosition()); hit; hit = hit->parent()) {
            if (hit == track) return;
        }
        HideInfoRewards();
    }

private:
    // The first look at the diary begins it, and opens its first day.
    void UpdateEndTimeEvent() {
        if (EventDiaryModel::BeginEvent()) EventDiaryController::UpdateDaysPassed();
    }

    void ButtonTabDayOnClick(int day) {
        m_scrollRectQuest->SetVerticalPosition(1);
        if (day == EventDiaryModel::currentTabDayIndex) return;
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        EventDiaryModel::currentTabDayIndex = day;
        for (int tab = 0; tab < std::ssize(m_buttonTabDay); ++tab) {
            m_buttonTabDay[tab]->node().FindDescendant("tab_on")->SetActive(tab == day);
            m_buttonTabDay[tab]->image()->SetNativeSize();
        }
        RebuildRows();
    }

    void RebuildRows() {
        m_container->DestroyChildren();
        // The list goes with the rows it held: the sort would otherwise read rows already destroyed.
        m_eventDiaryQuestItems.clear();
        for (const DayDiaryQuestData* quest : EventDiaryModel::DayQuests(EventDiaryModel::currentTabDayIndex)) {
            auto& row = m_questSample.Instantiate<EventDiaryQuestItemUI>(*m_container);
            m_eventDiaryQuestItems.emplace_back(row);
            row.Init(*quest);
            // Its layout keeps the row hidden, and so does each copy: without this the list would stay empty.
            row.node().Show();
        }
        Sort();
    }

    static bool ClaimedOnTab(const EventDiaryQuestItemUI& row) {
        return EventDiaryModel::GetQuestStatus(EventDiaryModel::currentTabDayIndex, row.QuestID());
    }

    // Unclaimed rows before claimed ones, and within each, the rows that can be claimed first. A claim is read from
    // the diary itself, so that a row just claimed sinks at once; whether a row is reached is what it last showed.
    void Sort() {
        std::vector<EventDiaryQuestItemUI*> rows;
        for (const Ref<EventDiaryQuestItemUI>& row : m_eventDiaryQuestItems) rows.push_back(row.get());
        const auto rank = [](const EventDiaryQuestItemUI* row) {
            if (ClaimedOnTab(*row)) return 2;
            return row->HasRewrad() ? 0 : 1;
        };
        // Insertion keeps the table's order among rows of one rank.
        for (size_t next = 1; next < rows.size(); ++next) {
            for (size_t at = next; at > 0 && rank(rows[at]) < rank(rows[at - 1]); --at)
                std::swap(rows[at], rows[at - 1]);
        }
        for (int place = 0; place < std::ssize(rows); ++place) rows[place]->node().SetSiblingIndex(place);
    }

    void UpdateUI() {
        const int claimed = EventDiaryModel::totalQuestCompleted();
        m_textQuestCompleted->SetVariables({TextVariable("completed", claimed), TextVariable("total", TOTAL_QUESTS)});
        m_processReward->SetFill(static_cast<float>(claimed) / TOTAL_QUESTS);
    }

    static Routine IDisplayTimeRemain(Ref<PopupEventSevenDayDiary> self) {
        double left = EventDiaryModel::SecondsLeft();
        while (true) {
            if (left < 0) {
                self->Close();
                co_return;
            }
            self->m_textTimeRemain->SetVariable("time", GameUtils::TimeToString(left));
            // A second of the wall clock: the diary ends at a moment of the calendar, which game time, standing still
            // while the game is covered, would fall behind.
            co_await RealSeconds(1);
            left -= 1;
        }
    }

    void OnUpdateProcessQuest(int kind) {
        const bool shown = std::ranges::any_of(m_eventDiaryQuestItems, [kind](const Ref<EventDiaryQuestItemUI>& row) {
            return static_cast<int>(row->QuestType()) == kind && !ClaimedOnTab(*row);
        });
        if (!shown) return;
        // The order is taken before the rows show the report: a row that it completes moves up with the next claim
        // or the next opening of its tab.
        Sort();
        EventDiaryController::UpdateQuestItemUI();
    }

    void OnUpdateQuestCompleted() {
        Sort();
        UpdateUI();
        StartRoutine(CheckNotiTabDay(this));
    }

    static Routine CheckNotiTabDay(Ref<PopupEventSevenDayDiary> self) {
        co_await NextFrame();
        const bool marked = std::ranges::any_of(self->m_eventDiaryQuestItems,
                                                [](const Ref<EventDiaryQuestItemUI>& row) { return row->HasNoti(); });
        // A diary that counts no open day has no tab chosen (-1): it has no mark to hide, and the look-up would read
        // before the first of the seven marks.
        const int day = EventDiaryModel::currentTabDayIndex;
        if (!marked && day >= 0) self->m_noti[day]->Hide();
    }

    // One of the diary's seven days, each with its tab.
    void OnShowNotiTabDay(int day) { m_noti[day]->Show(); }

    void ReceiveAllClick() {
        const int claimed = EventDiaryModel::ReceiveAll();
        if (claimed == 0) return;
        EventDiaryController::UpdateQuestItemUI();
        // Receive-all pays a flat 200 gems a quest, whatever each quest's own reward.
        EventDiaryController::ShowReward(TypePopupReward::ReceiveAll, claimed, 200);
        for (const Ref<Node>& mark : m_noti) mark->Hide();
    }

    void HideInfoRewards() {
        for (const Ref<Node>& panel : m_infoReward) panel->Hide();
    }

    void CloseOnclick() {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        Close();
    }

    void OnAndroidBack() override { CloseOnclick(); }

    Ref<Label> m_textTimeRemain, m_textQuestCompleted;
    Ref<Node> m_container;
    Template m_questSample;
    Ref<ScrollView> m_scrollRectQuest;
    Ref<Image> m_processReward;
    std::vector<Ref<Node>> m_infoReward;
    std::vector<Ref<Button>> m_buttonTabDay;
    std::vector<Ref<Node>> m_noti;
    std::vector<Ref<EventDiaryQuestItemUI>> m_eventDiaryQuestItems;
};
REGISTER_COMPONENT(PopupEventSevenDayDiary);

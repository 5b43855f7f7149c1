#include "events/diary/event_diary_model.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>

#include "castle/looting/loot_model.h"
#include "castle/research/research_model.h"
#include "castle/treasures/treasure_model.h"
#include "core/main_model.h"
#include "core/prefs_codec.h"
#include "core/save/value_text.h"
#include "engine/base/restart.h"
#include "engine/time/clock.h"
#include "events/diary/event_diary_controller.h"
#include "heroes/roster/character_model.h"
#include "relics/relics/relic_model.h"

namespace {

constexpr int DURATION_DAYS = 30;
constexpr int BONUS_COUNT = 7;

const OnRestart reset{[] {
    EventDiaryModel::config = nullptr;
    EventDiaryModel::currentTabDayIndex = -1;
    EventDiaryModel::SetDaysPassed(0);
}};

std::string KindText(EventDiaryQuestPropertyType kind) {
    return std::to_string(static_cast<int>(kind));
}

// A damaged time reads as the earliest moment, so that a diary with a broken end has ended.
DateTime MomentOf(const std::string& text) {
    return DateTime::FromEpochSeconds(ParseValueText<double>(text).value_or(0));
}

// Held at the largest int: a count past it would wrap below 0 and count as none.
int ToInt(size_t count) {
    return static_cast<int>(std::min<size_t>(count, INT_MAX));
}

// Day tabs open from the start's UTC date on, one a day; a clock set before the start still shows the first: with none
// open, the popup would choose tab -1 and read before the first day's quests. The days are the calendar's, which the
// raw clock tells, as the day's roll-over does.
int OpenDays() {
    const int days = (Clock::Now().date() - MomentOf(EventDiaryModel::startTime()).date()).days();
    return std::clamp(days + 1, 1, EventDiaryConstant::LIMIT_TAB_DAYS);
}

}  // namespace

std::string DiaryProgressCodec::ToString(const DiaryProgress& progress) {
    std::string text;
    for (const auto& [day, kinds] : progress) {
        if (!text.empty()) text += ';';
        text += fmt::format("{}:", day);
        bool first = true;
        for (const auto& [kind, value] : kinds) {
            text += fmt::format("{}{}-{}", first ? "" : ",", kind, value);
            first = false;
        }
    }
    return text;
}

DiaryProgress DiaryProgressCodec::Read(std::string_view text) {
    DiaryProgress progress;
    if (text.empty()) return progress;
    for (std::string_view entry : prefs_codec::Split(text, ';')) {
        const auto parts = prefs_codec::Split(entry, ':', 2);
        const auto day = static_cast<int>(prefs_codec::ReadInteger(parts[0], INT_MIN, INT_MAX));
        // A day given twice keeps its first entry; the later one is still read, so that its damage is found too.
        OrderedMap<std::string, int> repeated;
        const auto [at, first] = progress.try_emplace(day);
        auto& kinds = first ? at->second : repeated;
        // A day saved with no kinds ("0:") has nothing to split; splitting it would throw and set aside every day's
        // progress.
        if (parts[1].empty()) continue;
        for (std::string_view item : prefs_codec::Split(parts[1], ',')) {
            const auto pair = prefs_codec::Split(item, '-', 2);
            const auto value = static_cast<int>(prefs_codec::ReadInteger(pair[1], 0, INT_MAX));
            kinds.try_emplace(std::string(pair[0]), value);
        }
    }
    return progress;
}

void EventDiaryModel::Init(const EventDiaryConfig& diaryConfig) {
    config = &diaryConfig;
    DiaryProgress& progress = m_processOfQuests.InMemory();
    for (int day = 0; day < EventDiaryConstant::LIMIT_TAB_DAYS; ++day) {
        if (!progress.contains(day)) progress[day][KindText(EventDiaryQuestPropertyType::WeeklyLogins)] = 1;
    }
    auto& status = m_rewardBonusStatus.InMemory();
    for (int index = 0; index < BONUS_COUNT; ++index) status.try_emplace(index, 0);
    // Both saved, even when nothing was added.
    m_processOfQuests.Save();
    m_rewardBonusStatus.Save();
    if (!startTime().empty()) daysPassed = OpenDays();
}

bool EventDiaryModel::HasEvent() {
    return !endTime().empty() && SecondsLeft() >= -1;
}

// A diary ends thirty days after its start, so a later end was damaged and would keep an ended diary counting. Nor
// does a clock set back before the start make it last longer than its thirty days.
double EventDiaryModel::SecondsLeft() {
    const DateTime last = MomentOf(startTime()).AddDays(DURATION_DAYS);
    DateTime end = MomentOf(endTime());
    if (end - last > TimeSpan::FromSeconds(1)) end = last;
    return std::min((end - Clock::Latest()).totalSeconds(), TimeSpan::FromDays(DURATION_DAYS).totalSeconds());
}

bool EventDiaryModel::BeginEvent() {
    if (!endTime().empty()) return false;
    // Stamps that never go back: a diary begun with the clock set back lasts its thirty days.
    const DateTime now = Clock::Latest();
    UpdateEndTimeEvent(ToValueText(now.AddDays(DURATION_DAYS).epochSeconds()));
    UpdateStartTimeEvent(ToValueText(now.epochSeconds()));
    return true;
}

void EventDiaryModel::UpdateDaysPassed() {
    if (!HasEvent()) return;
    daysPassed = OpenDays();
    RefreshDay();
}

void EventDiaryModel::RefreshDay() {
    using enum EventDiaryQuestPropertyType;
    Report(ObtainedAnyTreasure, ToInt(TreasureModel::collections().size()));
    // Held at the largest int: a saved level at that bound would overflow, and its wrapped sum count as no level.
    Report(ReachLooting, SaturatingAdd(LootModel::levelLootingCurrent(), 1));
    Report(ObtainedAnyRelic5, ToInt(RelicModel::collections().size()));
    Report(CompletedAtleast7Researches, ResearchModel::GetAmountResearchCompleted());
    Report(ClearStage, MainModel::currentStage());
    int highest = 0;
    for (const auto& [hero, level] : CharacterModel::characterLevels()) highest = std::max(highest, level);
    Report(EnhanceHeroLevel, highest);
    Report(WeeklyLogins, 1);
    // The seven enhance quests follow the stats' own order, ATK to double shot.
    static_assert(static_cast<int>(EnhanceDoubleShot) - static_cast<int>(EnhanceATK) ==
                  static_cast<int>(PlayerStats::DoubleShot) - static_cast<int>(PlayerStats::ATK));
    for (int stat = 0; stat <= 6; ++stat) {
        Report(static_cast<EventDiaryQuestPropertyType>(static_cast<int>(EnhanceATK) + stat),
               MainModel::GetStatsLevel(static_cast<PlayerStats>(stat)));
    }
}

void EventDiaryModel::UpdateProcessQuest(EventDiaryQuestPropertyType kind, int amount) {
    Report(kind, amount);
}

// A day's progress of a kind changes once per report, however many of its quests count it; each of them then
// sees whether it is reached. Otherwise a day with two quests of one kind would count every summon twice.
void EventDiaryModel::Report(EventDiaryQuestPropertyType kind, int amount) {
    if (!HasEvent()) return;
    const std::string kindText = KindText(kind);
    m_processOfQuests.Edit([&](DiaryProgress& progress) {
        for (int day = 0; day < daysPassed; ++day) {
            std::vector<const DayDiaryQuestData*> counting;
            for (const DayDiaryQuestData* quest : DayQuests(day)) {
                if (quest->questType == kind && !GetQuestStatus(day, quest->id)) counting.push_back(quest);
            }
            if (counting.empty()) continue;
            int& value = progress[day][kindText];
            // The saved progress reads back from 0 up, so a negative report counts as none, and a sum held at the
            // largest int: wrapped below 0, the whole progress text would be set aside at the next start.
            value = IsSetKind(kind) ? std::max(amount, 0) : SaturatingAdd(value, std::max(amount, 0));
            for (const DayDiaryQuestData* quest : counting) {
                if (value >= quest->requirementValue) EventDiaryController::UpdateNoti(day);
            }
        }
    });
}

void EventDiaryModel::UpdateQuestComppleted(int day, const std::string& id) {
    if (GetQuestStatus(day, id)) return;
    m_questsCompleted.Edit([&](auto& completed) { completed[day].push_back(id); });
}

bool EventDiaryModel::GetQuestStatus(int day, const std::string& id) {
    const auto* ids = m_questsCompleted().Find(day);
    return ids && std::ranges::find(*ids, id) != ids->end();
}

int EventDiaryModel::GetProcessQuest(const std::string& kind) {
    const auto* kinds = m_processOfQuests().Find(currentTabDayIndex);
    return kinds ? kinds->Get(kind, 0) : 0;
}

const EventDiaryQuestType* EventDiaryModel::GetQuestType(EventDiaryQuestPropertyType kind) {
    const auto found = std::ranges::find(config->questTypes, kind, &EventDiaryQuestType::questType);
    return found == config->questTypes.end() ? nullptr : &*found;
}

std::vector<const DayDiaryQuestData*> EventDiaryModel::DayQuests(int day) {
    std::vector<const DayDiaryQuestData*> quests;
    for (const DayDiaryQuestData& quest : config->sevenDayQuest[day].dayQuestData) quests.push_back(&quest);
    return quests;
}

bool EventDiaryModel::CheckHasRewardTabDay(int day) {
    const auto* kinds = m_processOfQuests().Find(day);
    // A day with no progress map has reached nothing; reading through the missing map would crash.
    if (!kinds) return false;
    const std::vector<const DayDiaryQuestData*> quests = DayQuests(day);
    for (const auto& [kind, value] : *kinds) {
        for (const DayDiaryQuestData* quest : quests) {
            if (KindText(quest->questType) == kind && quest->requirementValue <= value &&
                !GetQuestStatus(day, quest->id)) {
                return true;
            }
        }
    }
    return false;
}

bool EventDiaryModel::CheckNotiEvent() {
    if (!HasEvent()) return false;
    for (int day = 0; day < daysPassed; ++day) {
        if (CheckHasRewardTabDay(day)) return true;
    }
    return false;
}

int EventDiaryModel::totalQuestCompleted() {
    size_t total = 0;
    for (const auto& [day, ids] : m_questsCompleted()) total += ids.size();
    return ToInt(total);
}

int EventDiaryModel::GetRewardBonusStatus(int index) {
    return m_rewardBonusStatus().Get(index, 0);
}

void EventDiaryModel::UpdateRewardBonusStatus(int index, int status) {
    m_rewardBonusStatus.Edit([&](auto& all) { all[index] = status; });
}

int EventDiaryModel::ReceiveAll() {
    int count = 0;
    for (int day = 0; day < daysPassed; ++day) {
        const auto* kinds = m_processOfQuests().Find(day);
        // A day with no progress map has nothing to claim; reading through the missing map would crash.
        if (!kinds) continue;
        // Walked on a copy: each claim tells the screens, and a screen that reported progress then would add a kind to
        // this day's map and move its entries under the walk, reading freed memory.
        const OrderedMap<std::string, int> snapshot = *kinds;
        const std::vector<const DayDiaryQuestData*> quests = DayQuests(day);
        for (const auto& [kind, value] : snapshot) {
            for (const DayDiaryQuestData* quest : quests) {
                if (KindText(quest->questType) != kind || quest->requirementValue > value ||
                    GetQuestStatus(day, quest->id)) {
                    continue;
                }
                EventDiaryController::UpdateQuestCompleted(day, quest->id);
                ++count;
            }
        }
    }
    return count;
}

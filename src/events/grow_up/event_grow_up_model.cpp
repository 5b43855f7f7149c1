#include "events/grow_up/event_grow_up_model.h"

#include <algorithm>

#include "castle/research/research_model.h"
#include "core/game_controller.h"
#include "engine/base/restart.h"
#include "events/grow_up/event_grow_up_controller.h"
#include "heroes/roster/character_model.h"

namespace {

// The table belongs to the loader, which a restart empties: a pointer kept past it would read a freed table.
const OnRestart reset{[] { EventGrowUpModel::config = nullptr; }};

int Key(EventGrowUpQuestPropertyType kind) {
    return static_cast<int>(kind);
}

}  // namespace

void EventGrowUpModel::Init(const EventGrowUpConfig& growUpConfig) {
    config = &growUpConfig;
    if (!m_progressQuests().empty()) return;
    // The first run starts each kind where the player stands; the counters only move once the chain runs.
    m_progressQuests.Set(
        {{Key(EventGrowUpQuestPropertyType::FlipCard), 0},
         {Key(EventGrowUpQuestPropertyType::ReachTargetHeroLevel),
          // At least 0: a damaged saved level below 0 would be kept as progress less than none.
          std::max(0, CharacterModel::CharacterLevel(config->characterIdTarget))},
         {Key(EventGrowUpQuestPropertyType::ResearchComplete), ResearchModel::GetAmountResearchCompleted()}});
}

void EventGrowUpModel::UpdateProgressQuest(EventGrowUpQuestPropertyType kind, int amount) {
    if (eventStatus() != EventStatus::Valid) return;
    const int current = indexQuestCurrent();
    const auto& quests = config->questDatas;
    const auto first = std::find_if(quests.begin() + current, quests.end(),
                                    [kind](const auto& quest) { return quest.questType == kind; });
    if (first == quests.end()) return;
    // Counted in memory first: the claim mark's listeners read this count, which is saved after them.
    int& progress = m_progressQuests.InMemory()[Key(kind)];
    // Flips add up; a count held at the top of its range rather than turned below nothing by more flips.
    progress = kind == EventGrowUpQuestPropertyType::FlipCard ? SaturatingAdd(progress, amount) : amount;
    if (progress >= first->requirementValue && first - quests.begin() == current) EventGrowUpController::ShowNoti();
    m_progressQuests.Save();
}

void EventGrowUpModel::UpdateQuestCompleted() {
    const int next = indexQuestCurrent() + 1;
    m_indexQuestCurrent.Set(next);
    if (next >= std::ssize(config->questDatas)) eventStatus.Set(EventStatus::Done);
}

int EventGrowUpModel::indexQuestCurrent() {
    const int count = static_cast<int>(config->questDatas.size());
    // A damaged index would name a quest outside the chain, and the rows and the claim would read past its end.
    return std::clamp(m_indexQuestCurrent(), 0, count);
}

bool EventGrowUpModel::CheckNoti() {
    if (eventStatus() != EventStatus::Valid) return false;
    const EventGrowUpQuestData* quest = CurrentQuest();
    return quest && GetProgressQuest(quest->questType) >= quest->requirementValue;
}

bool EventGrowUpModel::ShowHintNewEvent() {
    return eventStatus() == EventStatus::Valid && !hintNewEvent();
}

int EventGrowUpModel::GetProgressQuest(EventGrowUpQuestPropertyType kind) {
    return m_progressQuests().Get(Key(kind), 0);
}

const EventGrowUpQuestData* EventGrowUpModel::CurrentQuest() {
    const int index = indexQuestCurrent();
    // After the last claim the index stands one past the chain: reading that quest would read past its end.
    if (index >= std::ssize(config->questDatas)) return nullptr;
    return &config->questDatas[index];
}

const EventGrowUpQuestType* EventGrowUpModel::GetQuestType(EventGrowUpQuestPropertyType kind) {
    const auto found = std::ranges::find(config->questTypes, kind, &EventGrowUpQuestType::questType);
    return found == config->questTypes.end() ? nullptr : &*found;
}

const EventGrowUpRewardType* EventGrowUpModel::GetRewardType(EventGorwUpRewardPropertyType kind) {
    const auto found = std::ranges::find(config->rewardTypes, kind, &EventGrowUpRewardType::rewardType);
    return found == config->rewardTypes.end() ? nullptr : &*found;
}

ResourceType EventGrowUpModel::ResourceOf(EventGorwUpRewardPropertyType kind) {
    switch (kind) {
        case EventGorwUpRewardPropertyType::EXPShard: return ResourceType::EXPShard;
        case EventGorwUpRewardPropertyType::OreCube: return ResourceType::MineCube;
        case EventGorwUpRewardPropertyType::Card: return ResourceType::CardPickaxeTicket;
        case EventGorwUpRewardPropertyType::Bomb: return ResourceType::CardBombTicket;
        case EventGorwUpRewardPropertyType::Drill: return ResourceType::CardDrillTicket;
        case EventGorwUpRewardPropertyType::None: break;
    }
    return ResourceType::Coin;
}

void EventGrowUpModel::ShowRewardDescription(EventGorwUpRewardPropertyType kind, Vec2 position) {
    DescriptionType type = DescriptionType::None;
    switch (kind) {
        case EventGorwUpRewardPropertyType::EXPShard: type = DescriptionType::EXPShard; break;
        case EventGorwUpRewardPropertyType::OreCube: type = DescriptionType::MineCube; break;
        case EventGorwUpRewardPropertyType::Card: type = DescriptionType::CardPickaxeTicket; break;
        case EventGorwUpRewardPropertyType::Bomb: type = DescriptionType::CardBombTicket; break;
        case EventGorwUpRewardPropertyType::Drill: type = DescriptionType::CardDrillTicket; break;
        default: return;
    }
    GameController::ShowDescription(type, position);
}

#include "events/guide/event_guide_model.h"

#include <algorithm>
#include <cmath>

#include "core/game_controller.h"
#include "core/main_model.h"
#include "core/save/value_text.h"
#include "engine/base/restart.h"
#include "engine/time/clock.h"
#include "events/guide/event_guide_controller.h"

namespace {

// The table belongs to the loader, which a restart empties: a pointer kept past it would read a freed table.
const OnRestart reset{[] { EventGuideModel::config = nullptr; }};

}  // namespace

void EventGuideModel::UpdateEventStatus(EventStatus status) {
    eventStatus.Set(status);
    if (status == EventStatus::Valid) UpdateQuestCurrent();
}

void EventGuideModel::UpdateQuestCurrent() {
    if (eventStatus() != EventStatus::Valid) return;
    const int count = QuestCount();
    if (indexQuestCurrent() + 1 == count) return;
    for (int i = indexQuestCurrent() + 1; i < count; ++i) {
        // The current stage, not the highest: a player who steps back unlocks nothing until they are there again.
        if (MainModel::currentStage() < Quest(i).requirementValue) break;
        m_indexQuestCurrent.Set(i);
        if (IsPayable(i)) EventGuideController::ShowNoti();
    }
    CheckToStartTimeEnd();
}

void EventGuideModel::CheckToStartTimeEnd() {
    if (indexQuestCurrent() + 1 != QuestCount()) return;
    if (std::ssize(questClaimed()) >= QuestCount()) return;
    // From the clock that never goes back: a guide finished with the clock set back keeps its whole time.
    eventEndTime.Set(ToValueText(Clock::Latest().AddSeconds(config->timeRemaining).epochSeconds()));
}

void EventGuideModel::UpdateQuestClaimed(int index) {
    m_qusetClaimed.Edit([index](std::vector<int>& claimed) { claimed.push_back(index); });
    // At least as many, not exactly: a list saved under a longer chain would otherwise never end a guide that has
    // nothing left to claim and, its countdown never started, would stay open for good.
    if (std::ssize(questClaimed()) >= QuestCount()) eventStatus.Set(EventStatus::Done);
}

// Held to the goals there are: a saved index past the last of them, or below the first, would address a goal the
// table lacks and read past its ends.
int EventGuideModel::indexQuestCurrent() {
    return std::clamp(m_indexQuestCurrent(), 0, std::max(QuestCount() - 1, 0));
}

bool EventGuideModel::QuestHasClaimed(int index) {
    return std::ranges::find(questClaimed(), index) != questClaimed().end();
}

bool EventGuideModel::IsPayable(int index) {
    return !Quest(index).isRewardPremium || hasBoughtPremiumPass();
}

bool EventGuideModel::CheckNoti() {
    if (eventStatus() != EventStatus::Valid) return false;
    const int current = indexQuestCurrent();
    int claimable = current + 1;
    if (!hasBoughtPremiumPass()) {
        for (int i = 0; i <= current; ++i) claimable -= Quest(i).isRewardPremium ? 1 : 0;
    }
    return std::ssize(questClaimed()) < claimable;
}

bool EventGuideModel::ShowHintNewEvent() {
    return eventStatus() == EventStatus::Valid && !hintNewEvent();
}

void EventGuideModel::DoneShowHintNewEvent() {
    if (!hintNewEvent()) hintNewEvent.Set(true);
}

void EventGuideModel::SetIndexQuestToScroll() {
    for (int i = 0; i < indexQuestCurrent(); ++i) {
        if (!QuestHasClaimed(i) && IsPayable(i)) {
            indexQuestToScroll = i;
            return;
        }
    }
    indexQuestToScroll = indexQuestCurrent();
}

bool EventGuideModel::SecondsLeft(double& seconds) {
    // Like every stored time, 0.5 or less is unset; so is a damaged one, which keeps the guide open rather than
    // closing it on the player's unclaimed goals.
    const std::optional<double> end = ParseValueText<double>(eventEndTime());
    if (!end || !std::isfinite(*end) || *end <= 0.5) return false;
    // No countdown is longer than the guide's own: an end beyond it was not written by the guide, and a hostile one
    // would hold the guide open for years.
    seconds = std::min(*end - Clock::Latest().epochSeconds(), static_cast<double>(config->timeRemaining));
    return true;
}

const EventGuideRewardType* EventGuideModel::GetRewardType(EventGuideRewardPropertyType type) {
    const auto found = std::ranges::find(config->rewardTypes, type, &EventGuideRewardType::rewardType);
    return found == config->rewardTypes.end() ? nullptr : &*found;
}

DescriptionType EventGuideModel::DescriptionOf(EventGuideRewardPropertyType type) {
    using T = EventGuideRewardPropertyType;
    switch (type) {
        case T::Gem: return DescriptionType::Gem;
        case T::Card: return DescriptionType::CardPickaxeTicket;
        case T::Tear: return DescriptionType::Tear;
        case T::Elixir: return DescriptionType::Elixir;
        case T::SummonBox: return DescriptionType::SummonBox;
        case T::LargeSummonBox: return DescriptionType::LargeSummonBox;
        case T::MegaSummonBox: return DescriptionType::MegaSummonBox;
        case T::VillageRaidKey: return DescriptionType::VillageRaidTicket;
        case T::DwarvenKingKey: return DescriptionType::DwarvenKingTicket;
        case T::LegionKey: return DescriptionType::LegionTicket;
        case T::UndeadKey: return DescriptionType::SecretUndeadRoomTicket;
        case T::HeartGem: return DescriptionType::HeartGem;
        case T::Clockwork: return DescriptionType::Clockwork;
        case T::IdleGold: return DescriptionType::IdleGold;
        case T::None: break;
    }
    return DescriptionType::None;
}

void EventGuideModel::ShowRewardDescription(EventGuideRewardPropertyType type, Vec2 position) {
    const DescriptionType description = DescriptionOf(type);
    if (description != DescriptionType::None) GameController::ShowDescription(description, position);
}

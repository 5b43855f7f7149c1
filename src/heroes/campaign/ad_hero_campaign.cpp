#include "heroes/campaign/ad_hero_campaign.h"

#include <regex>

#include "core/game_utils.h"
#include "core/save/value_text.h"
#include "engine/base/lookup.h"
#include "engine/time/clock.h"
#include "heroes/roster/character_model.h"
#include "services/remote_config.h"

namespace {

bool IsRunning(const WatchAdsGetHero& row) {
    const std::optional<DateTime> start = AdHeroCampaign::ParseDate(row.dateStart);
    const std::optional<DateTime> end = AdHeroCampaign::ParseDate(row.dateEnd);
    // The campaign's dates are the player's local calendar, not stamps.
    const DateTime now = Clock::LocalNow();
    return start && end && now > *start && now < GameUtils::EndOfDay(*end);
}

}  // namespace

std::optional<WatchAdsGetHero> AdHeroCampaign::Pick() {
    for (const WatchAdsGetHero& row : RemoteConfig::watchAdsGetHeroConfig.data) {
        if (!IsRunning(row)) continue;
        if (!GameUtils::CheckUnlocked(static_cast<UnlockConditionType>(row.conditionType), row.conditionValue))
            continue;
        if (!CharacterModel::characterConfig->GetCharacter(row.characterId)) continue;
        if (!CharacterModel::IsCharacterCollected(row.characterId)) return row;
    }
    return std::nullopt;
}

int AdHeroCampaign::Count(const std::string& heroId) {
    const std::string prefix = heroId + ':';
    if (!m_watchAdsData().starts_with(prefix)) return 0;
    // A damaged count below 0 starts over at 0, as one that does not read does; a count never wraps round. Kept, it
    // would show a negative count and ask for more videos than the campaign does.
    return std::max(0, ParseValueText<int>(m_watchAdsData().substr(prefix.size())).value_or(0));
}

void AdHeroCampaign::Begin(const std::string& heroId) {
    if (!m_watchAdsData().starts_with(heroId + ':')) Save(heroId, 0);
}

void AdHeroCampaign::CountVideo(const std::string& heroId) {
    // Held at the largest int: a saved count at that bound would wrap round to a negative one.
    Save(heroId, SaturatingAdd(Count(heroId), 1));
}

void AdHeroCampaign::Save(const std::string& heroId, int count) {
    m_watchAdsData.Set(heroId + ':' + std::to_string(count));
}

std::optional<DateTime> AdHeroCampaign::ParseDate(std::string_view text) {
    // Longer texts are refused unread: the pattern is matched recursively, and a remote text of a few hundred thousand
    // spaces would overflow the stack and stop the game.
    constexpr size_t LONGEST_DATE = 64;
    static const std::regex FORM(
        R"(\s*(\d{1,4})[-/.](\d{1,2})[-/.](\d{1,4})(?:[ T]+(\d{1,2}):(\d\d)(?::(\d\d))?\s*([AP]M)?)?\s*)");
    std::match_results<std::string_view::const_iterator> match;
    if (text.size() > LONGEST_DATE || !std::regex_match(text.begin(), text.end(), match, FORM)) return std::nullopt;
    const auto number = [&](int group) { return match[group].matched ? std::stoi(match[group]) : 0; };

    const bool yearFirst = match.length(1) == 4;
    const int century = !yearFirst && match.length(3) <= 2 ? 2000 : 0;
    const int year = century + number(yearFirst ? 1 : 3);
    const int month = number(yearFirst ? 2 : 1);
    const int day = number(yearFirst ? 3 : 2);
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DateTime::DaysInMonth(year, month)) return std::nullopt;

    int hour = number(4);
    if (hour > 23 || number(5) > 59 || number(6) > 59) return std::nullopt;
    if (match[7].matched) hour = hour % 12 + (match[7] == "PM" ? 12 : 0);
    return DateTime(year, month, day, hour, number(5), number(6));
}

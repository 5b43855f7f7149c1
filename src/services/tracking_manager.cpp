/*
 * Builds the game's analytics and attribution events from game state and puts them in two queues,
 * which SendNext empties step by step once analytics is ready. Funnel steps go into both queues,
 * economy events into the analytics one alone. Some ad reports skip the queues and call the
 * platform services directly. A restart clears whatever still waits.
 */
#include "services/tracking_manager.h"

#include <deque>

#include <fmt/format.h>

#include "core/main_model.h"
#include "core/module_bridge.h"
#include "core/save/value_text.h"
#include "engine/text/utf8.h"
#include "platform/platform.h"
#include "platform/rewarded_video.h"
#include "services/system_controller.h"

namespace {

constexpr int LAST_NUMBERED_QUEST = 50;
constexpr const char* CURRENCY = "USD";

// The queues live here for the whole run rather than on a scene object of their own, which would carry nothing else,
// so no `m_api` accessor makes one.
std::deque<std::pair<std::string, AnalyticsParameters>> m_analyticsQueue;
std::deque<std::pair<std::string, TextPairs>> m_attributionQueue;

const OnRestart reset{[] {
    m_analyticsQueue.clear();
    m_attributionQueue.clear();
    TrackingManager::placementIAPLoginLose.clear();
}};

// The culture-free upper case of the basic and Latin-1 letters, Latin Extended-A, the Greek letters without a tonos
// and the modern Cyrillic ones; any other character, a Greek letter with a tonos among them, stays as it is. The names
// the game sends are its own screen, step and error names, which these letters cover, so no name it sends comes out
// otherwise.
char32_t UpperLetter(char32_t c) {
    // In these ranges the capital lies 0x20 below the small letter: 0x61 gives 0x41. Two codes
    // inside them are left out: 0xF7 is the division sign, and 0x3C2, the final sigma, would land
    // on 0x3A2, which is no letter.
    if ((c >= U'a' && c <= U'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7) || (c >= 0x3B1 && c <= 0x3CB && c != 0x3C2) ||
        (c >= 0x430 && c <= 0x44F)) {
        return c - 0x20;
    }
    // These Cyrillic letters have their capitals 0x50 lower: 0x451 gives 0x401.
    if (c >= 0x450 && c <= 0x45F) return c - 0x50;
    // Letters whose capital lies at no regular distance. This has to come before the pair rule
    // below, which would turn 0x131 into 0x130 and 0x17F into 0x17E.
    switch (c) {
        case 0xB5: return 0x39C;
        case 0xFF: return 0x178;
        case 0x131: return U'I';
        case 0x17F: return U'S';
        case 0x3C2: return 0x3A3;
        default: break;
    }
    // Latin Extended-A pairs each capital with the small letter after it, though the two runs of 0x139-0x148 and
    // 0x179-0x17E start on an odd code.
    const bool oddRun = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    // Outside the odd runs a small letter has an odd code, inside them an even one: 0x101 gives
    // 0x100, and 0x13A gives 0x139. 0x149 has no capital beside it and would otherwise become
    // 0x148.
    if (c >= 0x100 && c <= 0x17F && c != 0x138 && c != 0x149 && (c % 2 == 0) == oddRun) return c - 1;
    return c;
}

std::string Upper(std::string_view text) {
    std::string upper;
    upper.reserve(text.size());
    while (!text.empty()) upper += Utf8::Encode(UpperLetter(Utf8::Take(text)));
    return upper;
}

// A value that has no name is reported as its number, so the event still tells which one it was.
template <NamedEnum E>
std::string NameOrNumber(E value) {
    return NameOf(value).empty() ? std::to_string(static_cast<int>(value)) : std::string(NameOf(value));
}

AnalyticsParameters ToParameters(const TextPairs& pairs) {
    AnalyticsParameters parameters;
    for (const auto& [name, value] : pairs) parameters.push_back({name, value});
    return parameters;
}

// Queues one step for both services under the same name. Analytics gets the pairs as parameters,
// attribution gets them as they are.
void Funnel(const std::string& name, const TextPairs& pairs = {}) {
    TrackingManager::AnalyticsLogEvent(name, ToParameters(pairs));
    TrackingManager::AttributionLogEvent(name, pairs);
}

void ModeComplete(const std::string& event, int difficulty) {
    Funnel(event, {{TrackingManager::PARAM_MODE_DIFFICULTY, ToValueText(difficulty)}});
}

// Puts the mode and level ahead of the event's own pairs. The list is taken by value, so a caller
// can pass the same one again, as ResourceFlow does.
void Economy(const char* name, std::string_view playMode, int level, TextPairs pairs = {}) {
    pairs.insert(pairs.begin(), {{"play_mode", std::string(playMode)}, {"level", ToValueText(level)}});
    TrackingManager::AnalyticsLogEvent(name, ToParameters(pairs));
}

// Only coins and gems have a balance here; another resource reports 0.
double Balance(std::string_view name) {
    if (name == TrackingManager::PARAM_COIN) return MainModel::totalCoin();
    if (name == TrackingManager::PARAM_GEM) return MainModel::totalGem();
    return 0;
}

// Reports one movement twice, once against the campaign stage and once against the count of
// completed quests. A total has to be taken over a single play_mode: over both, an amount of 100
// counts as 200.
void ResourceFlow(const char* event, std::string_view name, double amount, double balance, std::string item,
                  const char* itemType) {
    const TextPairs pairs = {{"name", std::string(name)},       {"amount", ToValueText(amount)},
                             {"balance", ToValueText(balance)}, {"item", std::move(item)},
                             {"item_type", itemType},           {"booster", "0"}};
    Economy(event, TrackingManager::PARAM_CAMPAIGN, MainModel::currentStage(), pairs);
    Economy(event, TrackingManager::PARAM_QUEST, ModuleBridge::GetTotalQuestCompleted(), pairs);
}

const char* ItemType(CostCenterItemSource source) {
    const std::string_view name = NameOf(source);
    if (name.empty()) return "0";
    // Tested first, so a name that starts with iap_ counts as a purchase even if it ends in _ad.
    if (name.starts_with("iap_")) return "iap";
    return name.ends_with("_ad") || name.starts_with("flyingchest_") ? "rewarded_ad" : "free";
}

// For coins the answer is the same whatever the sink; only for gems does the sink decide.
const char* ItemType(std::string_view resource, CostCenterItemSink sink) {
    if (resource == TrackingManager::PARAM_COIN) return "enhance_stats";
    if (resource != TrackingManager::PARAM_GEM) return "0";
    switch (sink) {
        case CostCenterItemSink::gear_x11:
        case CostCenterItemSink::gear_x35: return "summon_gear";
        case CostCenterItemSink::skill_x11:
        case CostCenterItemSink::skill_x35: return "summon_skill";
        case CostCenterItemSink::companion_x11:
        case CostCenterItemSink::companion_x35: return "summon_companion";
        default: return "0";
    }
}

}  // namespace

void TrackingManager::AnalyticsLogEvent(std::string name, AnalyticsParameters parameters) {
    m_analyticsQueue.emplace_back(std::move(name), std::move(parameters));
}

void TrackingManager::AnalyticsLogEvent(std::string name, std::string parameter, std::string value) {
    AnalyticsLogEvent(std::move(name), {{std::move(parameter), std::move(value)}});
}

void TrackingManager::AttributionLogEvent(std::string name, TextPairs values) {
    m_attributionQueue.emplace_back(std::move(name), std::move(values));
}

// Sends at most one event from each queue per call, oldest first, so three waiting funnel steps
// need three calls.
void TrackingManager::SendNext() {
    // The one flag holds back both queues: attribution events wait for analytics too.
    if (!SystemVariable::analyticsReady) return;
    if (!m_analyticsQueue.empty()) {
        // The event is moved out and popped before it is sent, so the queue no longer holds it
        // while the service runs.
        const auto [name, parameters] = std::move(m_analyticsQueue.front());
        m_analyticsQueue.pop_front();
        Platform::Get().analytics->LogEvent(name, parameters);
    }
    if (!m_attributionQueue.empty()) {
        const auto [name, values] = std::move(m_attributionQueue.front());
        m_attributionQueue.pop_front();
        Platform::Get().attribution->SendEvent(name, values);
    }
}

// Lists the analytics queue alone, in the order in which it will be sent.
std::vector<std::string> TrackingManager::QueuedEventNames() {
    std::vector<std::string> names;
    for (const auto& event : m_analyticsQueue) names.push_back(event.first);
    return names;
}

void TrackingManager::LoadingStart() {
    Funnel("LOADING_START");
}

void TrackingManager::LoadingEnd() {
    Funnel("LOADING_FINISH");
}

void TrackingManager::InGameStart() {
    Funnel("IN_GAME");
    // Judged by the state at this moment, with no note kept of an earlier report.
    if (ModuleBridge::GetTotalQuestCompleted() == 0 && MainModel::totalCoin() == 0 && MainModel::totalGem() == 0) {
        Funnel("NEW_USER");
    }
}

void TrackingManager::CompleteStage(int stage) {
    Funnel("COMPLETE_STAGE", {{PARAM_STAGE, ToValueText(stage)}});
}

void TrackingManager::CompleteQuest(int completedCount) {
    Funnel("COMPLETE_QUEST", {{PARAM_M_QUEST, ToValueText(completedCount)}});
    // The count becomes part of the name up to the limit: quest 50 also sends COMPLETE_QUEST_50,
    // while quest 51 sends only the general event.
    if (completedCount <= LAST_NUMBERED_QUEST) Funnel(fmt::format("COMPLETE_QUEST_{}", completedCount));
}

void TrackingManager::UpgradeMainStats(PlayerStats stat) {
    const auto& levels = MainModel::mainCharacterStatsLevel();
    // The upgrade has entered its stat by now; were it missing all the same, the look-up would throw out of the
    // upgrade that reports it, so it names level 0.
    Funnel(fmt::format("ENHANCE_STAT_{}_{}", Upper(NameOf(stat)), levels.contains(stat) ? levels.at(stat) : 0));
}

void TrackingManager::CompleteBossRush(int difficulty) {
    ModeComplete("MODE_COMPLETE_BOSSRUSH", difficulty);
}

void TrackingManager::CompleteGoldRush(int difficulty) {
    ModeComplete("MODE_COMPLETE_GOLDRUSH", difficulty);
}

void TrackingManager::CompleteVillageRaid(int difficulty) {
    ModeComplete("MODE_COMPLETE_VILLAGERAID", difficulty);
}

void TrackingManager::CompleteDwarvenKing(int difficulty) {
    ModeComplete("MODE_COMPLETE_DWARVENKING", difficulty);
}

void TrackingManager::CompleteLegion(int difficulty) {
    ModeComplete("MODE_COMPLETE_HEROLEGION", difficulty);
}

// The count of videos goes into the event name and the hero into a parameter, so the events are
// grouped by count first.
void TrackingManager::WatchAdsGetHero(std::string_view heroId, int videosWatched) {
    Funnel(fmt::format("AD_GET_HERO_{}", videosWatched), {{PARAM_CHARACTER_ID, std::string(heroId)}});
}

void TrackingManager::Impression(std::string_view screen) {
    Funnel("IMPRESSION_" + Upper(screen));
}

void TrackingManager::TrackingData(std::string_view text) {
    Funnel(Upper(text));
}

// Unlike TrackingData, keeps the key's letter case, so the key must already be the exact event
// name.
void TrackingManager::TrackingWithKey(std::string_view key) {
    Funnel(std::string(key));
}

void TrackingManager::Error(std::string_view text) {
    Funnel("ERROR_" + Upper(text));
}

void TrackingManager::LevelStartCostCenterV2(std::string_view playMode, int level) {
    Economy("level_start", playMode, level);
}

void TrackingManager::LevelEndCompleteCostCenterV2(std::string_view playMode, int level) {
    // A win and a loss share the name level_end and the same set of parameters; success tells them
    // apart, and a win fills reason with "0".
    Economy("level_end", playMode, level, {{"success", "true"}, {"reason", "0"}, {"ad_duration", "0"}});
}

void TrackingManager::LevelEndFailCostCenterV2(std::string_view playMode, int level, std::string_view reason) {
    Economy("level_end", playMode, level,
            {{"success", "false"}, {"reason", std::string(reason)}, {"ad_duration", "0"}});
}

void TrackingManager::ResourceSourceCostCenterV2(std::string_view name, double amount, CostCenterItemSource source) {
    // Read at the time of the report: whether it already includes the amount depends on whether
    // the caller changed the total first.
    const double balance = Balance(name);
    const char* itemType = ItemType(source);
    ResourceFlow("resource_source", name, amount, balance, NameOrNumber(source), itemType);
}

void TrackingManager::ResourceSinkCostCenterV2(std::string_view name, double amount, CostCenterItemSink sink) {
    const double balance = Balance(name);
    const char* itemType = ItemType(name, sink);
    ResourceFlow("resource_sink", name, amount, balance, NameOrNumber(sink), itemType);
}

// The ad service hands every closed video its information, so none is ever missing here.
void TrackingManager::AdRevenueCostCenterV2(std::string_view playMode, int level, std::string_view placement,
                                            const AdInfo& info) {
    // An ad without a revenue figure is still reported, with a value of 0.
    Economy("ad_revenue_sdk", playMode, level,
            {{"ad_format", info.adUnit},
             {"value", ToValueText(info.revenue.value_or(0))},
             {"location", std::string(placement)},
             {"ad_network", info.adNetwork}});
}

// Every impression comes with its information from the ad service, so there is no missing report to skip.
void TrackingManager::AdsImpression(const AdInfo& info) {
    using Names = AnalyticsService;
    Platform& platform = Platform::Get();
    const double revenue = info.revenue.value_or(0);
    const TextPairs pairs = {{Names::PARAMETER_AD_PLATFORM, std::string(platform.ads->name())},
                             {Names::PARAMETER_AD_SOURCE, info.adNetwork},
                             {Names::PARAMETER_AD_UNIT_NAME, info.adUnit},
                             {Names::PARAMETER_AD_FORMAT, info.instanceName},
                             {Names::PARAMETER_CURRENCY, CURRENCY},
                             {Names::PARAMETER_VALUE, ToValueText(revenue)},
                             {"precision", info.precision}};
    AnalyticsParameters parameters = ToParameters(pairs);
    // ToParameters made every value text. The revenue is put back as a number for analytics, while
    // attribution below gets the text form from the pairs.
    for (AnalyticsParameter& parameter : parameters) {
        if (parameter.name == Names::PARAMETER_VALUE) parameter.value = revenue;
    }

    AnalyticsLogEvent(Names::EVENT_AD_IMPRESSION, std::move(parameters));
    // Repeats the revenue under a second event name, with nothing but currency and value.
    AnalyticsLogEvent("ad_impression_tinkerfall",
                      {{Names::PARAMETER_CURRENCY, CURRENCY}, {Names::PARAMETER_VALUE, revenue}});
    // From here on the reports go straight to the services and do not wait for analyticsReady,
    // unlike the two events queued above.
    platform.attribution->SendEvent(Names::EVENT_AD_IMPRESSION, pairs);
    // The attribution service knows the mediation network by its name, so the name is also its identifier.
    platform.attribution->LogAdRevenue(platform.ads->name(), CURRENCY, revenue,
                                       {{"country", info.country},
                                        {"ad_unit", info.adFormat},
                                        {"ad_type", info.adNetwork},
                                        {"placement", info.placement}});
    // If the social service is not initialized, its report is dropped rather than kept for later.
    if (platform.social->isInitialized()) {
        platform.social->LogAppEvent("AdImpression", revenue, {{"fb_currency", CURRENCY}});
    }
}

// The placement itself is the event name, its letter case unchanged. Both calls go past the
// queues, so this event can arrive before older ones still waiting and does not show in
// QueuedEventNames.
void TrackingManager::VideoRewardComplete(std::string_view placement) {
    Platform::Get().analytics->LogEvent(placement, {});
    Platform::Get().attribution->SendEvent(placement, {});
}

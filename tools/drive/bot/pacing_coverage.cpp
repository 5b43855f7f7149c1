/*
 * Reports how much of the game a bot's run has touched and whether its tutorials came as their
 * table says. During the run, LookAtFeatures and LookAtTutorials sample the live game and add what
 * they find to m_used and m_tutorials. At the end, PrintCoverage sets those records against the
 * unlock rules, the tutorial table and the lists below. The reports also read the models as they
 * stand, so unlocks and completion are judged at the time of printing, while the order of
 * tutorials rests on when the looks were taken.
 */
#include <fmt/format.h>

#include <algorithm>
#include <tuple>

#include "core/main_model.h"
#include "core/unlocks.h"
#include "drive/bot/pacing_log.h"
#include "engine/assets/data_node.h"
#include "equipment/gear_kind.h"
#include "equipment/line_up/line_up.h"
#include "quests/main/quest_model.h"
#include "quests/tutorial/tutorial_model.h"

namespace {

// The features that the bot uses without an errand of its own, as its summons, slots and switches show them.
struct Sign {
    std::string_view feature;
    // A plain function pointer keeps the table constexpr, which is why the checks below are
    // templates on their type or slot and the lambdas capture nothing.
    bool (*seen)();
};

template <SummonType type>
bool Summoned() {
    return MainModel::summonAmount().Get(type) > 0;
}

template <GearType type>
bool Worn() {
    return WornGear(type) != nullptr;
}

template <int slot>
bool SkillPlaced() {
    return LineUp::Skills().ItemIn(slot) != nullptr;
}

template <int slot>
bool CompanionPlaced() {
    return LineUp::Companions().ItemIn(slot) != nullptr;
}

// The names must be the unlock keys, as Unused looks them up in m_used. Slots are numbered from 1
// in the names and from 0 in the template arguments. One speed switch stands for both double-speed
// features.
constexpr Sign SIGNS[] = {
    {"summon-gear", Summoned<SummonType::Gear>},
    {"summon-skill", Summoned<SummonType::Skill>},
    {"summon-companion", Summoned<SummonType::Companion>},
    {"summon-talisman", Summoned<SummonType::Talisman>},
    {"summon-toy", Summoned<SummonType::Toy>},
    {"weapon", Worn<GearType::Weapon>},
    {"armor", Worn<GearType::Armor>},
    {"ring", Worn<GearType::Ring>},
    {"earring", Worn<GearType::Earring>},
    {"talisman", Worn<GearType::Talisman>},
    {"toy", Worn<GearType::Toy>},
    {"skill-slot-1", SkillPlaced<0>},
    {"skill-slot-2", SkillPlaced<1>},
    {"skill-slot-3", SkillPlaced<2>},
    {"skill-slot-4", SkillPlaced<3>},
    {"skill-slot-5", SkillPlaced<4>},
    {"skill-slot-6", SkillPlaced<5>},
    {"companion-slot-1", CompanionPlaced<0>},
    {"companion-slot-2", CompanionPlaced<1>},
    {"companion-slot-3", CompanionPlaced<2>},
    {"companion-slot-4", CompanionPlaced<3>},
    {"companion-slot-5", CompanionPlaced<4>},
    {"auto-cast", [] { return MainModel::autoCastSkill(); }},
    {"double-speed", [] { return MainModel::x2BattleSpeedActivating(); }},
    {"free-double-speed", [] { return MainModel::x2BattleSpeedActivating(); }},
};

// A screen or list is used when one of the things that it leads to is.
struct Part {
    // Unused looks for the part in m_used itself, so one level is followed: a used "summon-gear"
    // covers "summon", but a whole covered this way would not cover another in turn.
    std::string_view feature;
    std::string_view whole;
};

constexpr Part PARTS[] = {
    {"summon-gear", "summon"},
    {"summon-skill", "summon"},
    {"summon-companion", "summon"},
    {"weapon", "equipment"},
    {"armor", "equipment"},
    {"skill-slot-1", "skills"},
    {"companion-slot-1", "companions"},
    {"boss-rush", "modes"},
    {"gold-rush", "modes"},
    {"village-raid", "modes"},
    {"dwarven-king", "modes"},
    {"legion", "modes"},
    {"secret-undead-room", "modes"},
    {"event-diary", "events"},
    {"event-guide", "events"},
    {"event-login", "events"},
    {"event-grow-up", "events"},
    {"angry-giant", "events"},
    {"cards", "castle"},
    {"research", "castle"},
    {"looting", "castle"},
    {"treasures", "castle"},
    {"alchemy", "castle"},
    {"astrology", "castle"},
};

// What a bot cannot use, and why.
struct Beyond {
    std::string_view feature;
    std::string_view reason;
    // A video pays for it, and the bot takes videos when asked to.
    bool video = false;
};

// Entries here are kept out of Unused and printed with their reason instead. A video entry loses
// that excuse when the bot takes videos: "flying-chest" then counts as unused like any other
// feature.
constexpr Beyond BEYOND_A_BOT[] = {
    {"always", "open from the start, not a feature of its own"},
    {"mode-arrows", "nothing in the game opens by it"},
    {"flying-chest", "its gifts come with a video", true},
    {"invite-friend", "it pays for a friend's code"},
    {"offers", "paid products"},
    {"diamond-membership", "a paid membership"},
    {"vip-sweep", "a paid membership"},
    {"event-shop", "its tickets come only with the paid VIP membership"},
};

std::vector<std::string> Features() {
    std::vector<std::string> features;
    for (const auto& [feature, rule] : DataNode::Load("config/unlocks.json").members()) features.push_back(feature);
    return features;
}

// Kind 1 waits for a stage and kind 0 for a number of completed quests. The two are never compared
// with each other, since progress in one says nothing about the other.
struct Due {
    // Entries that wait for a stage are ordered among themselves; follow-ups come after their entry.
    int kind = 0;
    int count = 0;
    // Breaks ties between equal counts. Follow-ups are numbered on from the end of the main table:
    // with 12 main entries, the follow-up at index 3 gets 15 and so sorts after any main entry of
    // the same count.
    int index = 0;
    bool reached = false;
    std::string after;
};

// When each key of the tutorial table falls due.
std::map<std::string, Due> DueTimes() {
    std::map<std::string, Due> due;
    const TutorialConfig& config = *TutorialModel::config;
    for (int index = 0; index < std::ssize(config.tutorialDatas); ++index) {
        const TutorialData& entry = config.tutorialDatas[index];
        const bool byStage = entry.conditionType == UnlockConditionType::Difficulty;
        const int count = byStage ? entry.difficulty : entry.questId;
        const bool reached = byStage ? MainModel::highestStage() >= count : QuestModel::totalQuestCompleted() >= count;
        // The first entry with a given key stands; try_emplace ignores a later duplicate.
        due.try_emplace(entry.keyTutorialId, Due{byStage ? 1 : 0, count, index, reached, {}});
    }
    for (int index = 0; index < std::ssize(config.subTutorialDatas); ++index) {
        const SubTutorialData& entry = config.subTutorialDatas[index];
        const auto main = std::ranges::find(config.tutorialDatas, entry.unlockTutorialMainId, &TutorialData::questId);
        if (main == config.tutorialDatas.end()) continue;
        // The main loop has already stored this key, so the lookup adds nothing, and a map's
        // references stay valid through the insertion below. The follow-up takes over its entry's
        // kind, count and reached state.
        const Due& anchor = due[main->keyTutorialId];
        due.try_emplace(TutorialKey(entry.subTutorialId, entry.unlockTutorialMainId),
                        Due{anchor.kind, anchor.count, static_cast<int>(config.tutorialDatas.size()) + index,
                            anchor.reached, main->keyTutorialId});
    }
    return due;
}

// Main tutorials and follow-ups are saved in separate tables, so the caller has to say which one
// holds the key.
bool Completed(const std::string& key, bool sub) {
    return (sub ? TutorialModel::subTutorials() : TutorialModel::tutorials()).Get(key).second;
}

}  // namespace

void PacingLog::LookAtFeatures() {
    for (const Sign& sign : SIGNS) {
        // A feature once noted stays used even if the item is later taken off or the switch turned
        // back. A state that comes and goes between two looks is missed.
        if (!m_used.contains(sign.feature) && sign.seen()) Use(sign.feature);
    }
}

void PacingLog::LookAtTutorials() {
    if (!TutorialModel::config) return;
    const auto note = [this](const TutorialModel::FlagsByKey& saved, bool sub) {
        for (const auto& [key, flags] : saved) {
            // The key alone is not enough, as both tables are searched into one list. The time
            // noted is that of the look, not of the tutorial itself, so rarer looks give coarser
            // times.
            if (std::ranges::none_of(m_tutorials, [&](const Met& met) { return met.key == key && met.sub == sub; })) {
                m_tutorials.push_back({key, sub, seconds()});
            }
        }
    };
    const size_t known = m_tutorials.size();
    // A cheap way out for a look that finds nothing new: with 5 main and 2 follow-up entries saved
    // and 7 noted, the search is skipped. It counts on saved entries not being removed.
    if (known == TutorialModel::tutorials().size() + TutorialModel::subTutorials().size()) return;
    // Main tutorials go in first, so that an entry and its follow-up found by the same look are
    // not reported as met in the wrong order.
    note(TutorialModel::tutorials(), false);
    note(TutorialModel::subTutorials(), true);
}

std::vector<std::string> PacingLog::Unused() const {
    std::vector<std::string> unused;
    for (const std::string& feature : Features()) {
        if (!Unlocks::IsUnlocked(feature) || m_used.contains(feature)) continue;
        const auto beyond = std::ranges::find(BEYOND_A_BOT, feature, &Beyond::feature);
        // Leaves out what is beyond the bot, unless a video pays for it and this run takes videos.
        if (beyond != std::end(BEYOND_A_BOT) && !(beyond->video && m_videos)) continue;
        const bool partUsed = std::ranges::any_of(
            PARTS, [&](const Part& part) { return part.whole == feature && m_used.contains(part.feature); });
        if (!partUsed) unused.push_back(feature);
    }
    return unused;
}

std::vector<std::string> PacingLog::TutorialFaults() const {
    if (!TutorialModel::config) return {"the tutorial table never loaded"};
    const std::map<std::string, Due> due = DueTimes();
    std::vector<std::string> faults;
    for (const auto& [key, when] : due) {
        // An entry whose stage or quest count has not been reached is no fault, however the run
        // ended.
        if (!when.reached) continue;
        const auto met = std::ranges::find(m_tutorials, key, &Met::key);
        if (met == m_tutorials.end()) {
            faults.push_back(fmt::format("{} fell due and was not met", key));
        } else if (!Completed(key, met->sub)) {
            faults.push_back(fmt::format("{} was not completed", key));
        }
    }
    // In the order they fall due: by count, then by their place in the table; a follow-up after its entry.
    std::map<int, std::tuple<int, int>> last;
    for (auto met = m_tutorials.begin(); met != m_tutorials.end(); ++met) {
        const auto found = due.find(met->key);
        // A saved tutorial that the table doesn't list has no place in the order and is passed
        // over.
        if (found == due.end()) continue;
        const Due& when = found->second;
        const auto place = std::make_tuple(when.count, when.index);
        // Places compare by count, then index: after (10, 3), an entry at (8, 5) is out of order,
        // while (10, 4) is fine. The contains check comes first because indexing the map would
        // insert an empty place.
        if (last.contains(when.kind) && place < last[when.kind]) {
            faults.push_back(fmt::format("{} was met out of order", met->key));
        }
        // The furthest place is kept, so one late entry doesn't lower the mark for those that
        // follow it.
        last[when.kind] = std::max(place, last[when.kind]);
        if (!when.after.empty() &&
            std::none_of(m_tutorials.begin(), met, [&](const Met& before) { return before.key == when.after; })) {
            faults.push_back(fmt::format("{} was met before {}", met->key, when.after));
        }
    }
    return faults;
}

void PacingLog::PrintCoverage() const {
    for (const Met& met : m_tutorials) {
        fmt::print("tutorial: {}{} at_s={:.0f} completed={}\n", met.sub ? "then " : "", met.key, met.at,
                   Completed(met.key, met.sub) ? "yes" : "no");
    }
    for (const std::string& fault : TutorialFaults()) fmt::print("tutorial_fault: {}\n", fault);
    std::string unused;
    for (const std::string& feature : Unused()) unused += " " + feature;
    // Each name brings its own leading space, so the format has none after the colon.
    if (!unused.empty()) fmt::print("unused:{}\n", unused);
    for (const Beyond& beyond : BEYOND_A_BOT) {
        // The counterpart of the test in Unused: a feature is printed here or listed there, never
        // both.
        if (Unlocks::IsUnlocked(beyond.feature) && !(beyond.video && m_videos) && !m_used.contains(beyond.feature)) {
            fmt::print("not for a bot: {} ({})\n", beyond.feature, beyond.reason);
        }
    }
}

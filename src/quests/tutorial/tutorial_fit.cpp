#include "quests/tutorial/tutorial_fit.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/unlocks.h"
#include "engine/assets/data_files.h"
#include "engine/assets/data_node.h"
#include "engine/scene/layout_element.h"
#include "quests/tutorial/tutorial_config.h"

namespace {

using Q = QuestTutorialType;

// Gems that one big summon of a summon tutorial costs.
constexpr int SUMMON_GEMS = 1500;
// The trait and relic tutorials spend these.
constexpr int TRAIT_POINTS = 5;
constexpr int FORKS = 10;

constexpr const char* ROW_LAYOUT = "layouts/equipment/main-stats/row.xml";

// The quest conditions that count each main-stat row, in the order of the rows.
constexpr const char* ROW_QUESTS[] = {"EnhanceAtk",        "EnhanceHp",         "EnhanceHpRecovery",
                                      "EnhanceAtkSpeed",   "EnhanceCritChance", "EnhanceCritDamage",
                                      "EnhanceDoubleShot", "EnhanceTripleShot"};
constexpr const char* ROW_STATS[] = {
    "ATK", "HP", "HPRecovery", "ASPD", "CriticalHitChance", "CriticalHitDamage", "DoubleShot", "TripleShot"};

// The features whose screens, buttons and slots each kind of tutorial leads through.
std::vector<std::string> Visits(Q type) {
    switch (type) {
        case Q::SummonGear: return {"summon", "summon-gear", "equipment", "weapon", "armor"};
        case Q::SummonSkill: return {"summon", "summon-skill", "equipment", "skills", "skill-slot-1", "auto-cast"};
        case Q::SummonCompanion: return {"summon", "summon-companion", "companions", "companion-slot-1"};
        case Q::BossRush: return {"modes", "boss-rush"};
        case Q::GoldRush: return {"modes", "gold-rush"};
        case Q::VillageRaid: return {"modes", "village-raid"};
        case Q::BullDemonKing: return {"modes", "dwarven-king"};
        case Q::Trait: return {"equipment", "traits"};
        case Q::Relic: return {"equipment", "relics"};
        case Q::MiniCard: return {"castle", "cards"};
        case Q::Research: return {"castle", "research"};
        case Q::Mastery: return {"equipment", "mastery"};
        case Q::UnlockSkill: return {"equipment", "skills"};
        case Q::UnlockCompanion: return {"companions"};
        default: return {};
    }
}

// The mode that a mode tutorial plays: its feature and its play mode.
struct TutorialMode {
    std::string feature;
    std::string playMode;
};

std::optional<TutorialMode> ModeOf(Q type) {
    switch (type) {
        case Q::BossRush: return TutorialMode{"boss-rush", "BossRush"};
        case Q::GoldRush: return TutorialMode{"gold-rush", "GoldRush"};
        case Q::VillageRaid: return TutorialMode{"village-raid", "VillageRaid"};
        case Q::BullDemonKing: return TutorialMode{"dwarven-king", "DwarvenKing"};
        default: return std::nullopt;
    }
}

bool IsEnhance(Q type) {
    return static_cast<int>(type) <= static_cast<int>(Q::EnhanceTripleShot);
}

struct Quest {
    std::string condition;
    int requirement = 0;
    std::string rewardType;
    int rewardAmount = 0;
};

class Fit {
public:
    explicit Fit(const TableReferences::Loader& load)
        : m_load(load), m_unlocks(load("unlocks")), m_tutorials(load("tutorial-config")) {
        for (const auto& [feature, rule] : m_unlocks.members()) m_rules[feature].Read(rule);
        for (const DataNode& type : m_tutorials["tutorialTypes"].items()) {
            m_types[type["id"].As<std::string>()] = type["questType"].As<Q>();
        }
    }

    void Run() {
        const auto entries = m_tutorials["tutorialDatas"].items();
        ReadChain(entries);
        bool stageEntrySeen = false;
        std::map<int, const DataNode*> byCount;
        for (const DataNode& entry : entries) {
            const std::optional<Q> type = TypeOf(entry["tutorialId"]);
            const UnlockRule when = RuleOf(entry["when"]);
            const bool byStage = when.conditionType == UnlockConditionType::Difficulty;
            // The walk returns the first entry due, and one that waits for a stage stays due until it is done: any
            // entry behind it whose count passes meanwhile would never be met.
            entry.Require(byStage || !stageEntrySeen,
                          "is due at a quest count but stands behind an entry that waits "
                          "for a stage, which may keep it from ever starting");
            stageEntrySeen = stageEntrySeen || byStage;
            // An entry whose type the list lacks starts nothing in play, so there is nothing of it to check: its
            // type, read from none, would crash the check.
            if (!type) continue;
            if (!byStage) byCount.emplace(when.conditionValue, &entry);
            CheckEntry(entry, *type, when);
        }
        for (const DataNode& sub : m_tutorials["subTutorialDatas"].items()) {
            const std::optional<Q> type = TypeOf(sub["subTutorialId"]);
            // As above: a step of a type the list lacks never runs, and its type read from none would crash.
            if (!type) continue;
            const UnlockRule after = RuleOf(sub["after"]);
            for (const std::string& feature : Visits(*type)) RequireOpen(sub["after"], feature, after);
            CheckSubResources(sub["after"], *type, after);
        }
        const UnlockRule sevenDays = m_rules.at("login-seven-days");
        if (sevenDays.conditionType == UnlockConditionType::QuestCompleted) {
            // The panel opens over the screen at that count and would stand between a tutorial and its target.
            const auto clash = byCount.find(sevenDays.conditionValue);
            if (clash != byCount.end()) {
                m_unlocks["login-seven-days"].Fail(
                    fmt::format("opens its panel at the count of the tutorial at {}", clash->second->place()));
            }
        }
    }

private:
    std::optional<Q> TypeOf(const DataNode& id) const {
        const auto found = m_types.find(id.As<std::string>());
        // An id the list lacks names no type: read at the list's end, it would crash.
        if (found == m_types.end()) return std::nullopt;
        return found->second;
    }

    UnlockRule RuleOf(const DataNode& when) const {
        // A rule written out in place is read as it stands: looked up as a feature's name, it would be refused.
        if (!when.isText()) return when.As<UnlockRule>();
        const auto found = m_rules.find(when.As<std::string>());
        // A name the unlock table lacks has no rule: read from the table's end it would crash the check.
        when.Require(found != m_rules.end(), "is not a feature of the unlock table");
        return found->second;
    }

    // Whether a rule surely holds whenever the entry's own rule does. At a quest count, a stage is surely reached
    // once a stage quest before that count has asked for it: the highest stage counts the one being played.
    bool Implied(const UnlockRule& feature, const UnlockRule& when) const {
        // A feature open from the start is open whatever the entry waits for; a sound table would be refused.
        if (feature.conditionValue == 0) return true;
        // Counted alike, the two thresholds compare at once; the stage test below would refuse a sound table.
        if (feature.conditionType == when.conditionType) return feature.conditionValue <= when.conditionValue;
        return feature.conditionType == UnlockConditionType::Difficulty &&
               when.conditionType == UnlockConditionType::QuestCompleted &&
               LevelAskedBy("LevelComplete", when.conditionValue) >= feature.conditionValue;
    }

    void RequireOpen(const DataNode& place, const std::string& feature, const UnlockRule& when) const {
        const auto found = m_rules.find(feature);
        // A feature missing from the unlock table would be read from the table's end below, and crash the check.
        place.Require(found != m_rules.end(), fmt::format("leads to \"{}\", which the unlock table lacks", feature));
        // A screen, button or switch still locked when the tutorial leads to it would open nothing when pressed, and
        // the tutorial's next steps would point at what is not there.
        place.Require(Implied(found->second, when), fmt::format("leads to \"{}\", which may still be locked then ({})",
                                                                feature, m_unlocks[feature].json().dump()));
    }

    // The quest chain written out, as far as the last count that a tutorial names.
    void ReadChain(const std::vector<DataNode>& entries) {
        int last = 0;
        for (const DataNode& entry : entries) last = std::max(last, RuleOf(entry["when"]).conditionValue);
        for (const DataNode& sub : m_tutorials["subTutorialDatas"].items()) {
            last = std::max(last, RuleOf(sub["after"]).conditionValue);
        }
        const DataNode chain = m_load("quest-config");
        std::map<std::string, std::string> conditions, rewards;
        for (const DataNode& type : chain["questTypes"].items()) {
            conditions[type["id"].As<std::string>()] = type["condition"].As<std::string>();
        }
        for (const DataNode& reward : chain["questRewards"].items()) {
            rewards[reward["id"].As<std::string>()] = reward["rewardType"].As<std::string>();
        }
        for (const DataNode& group : chain["questGroups"].items()) {
            const int loops = group.Get("loop", 1);
            for (int pass = 0; pass < loops && std::ssize(m_chain) <= last; ++pass) {
                for (const DataNode& quest : group["questData"].items()) {
                    m_chain.push_back({conditions[quest["questId"].As<std::string>()],
                                       quest["requirementValue"].As<int>() + pass * quest.Get("scaleValue", 0),
                                       rewards[quest["rewardId"].As<std::string>()], quest["rewardAmount"].As<int>()});
                }
            }
        }
    }

    // The quest that is current while the count of completed quests is `count`.
    const Quest* QuestAt(int count) const { return count < std::ssize(m_chain) ? &m_chain[count] : nullptr; }

    // The highest level the chain has asked of a quest condition by the time `count` quests are done.
    int LevelAskedBy(const std::string& condition, int count) const {
        int level = 0;
        for (int i = 0; i < count && i < std::ssize(m_chain); ++i) {
            if (m_chain[i].condition == condition) level = std::max(level, m_chain[i].requirement);
        }
        return level;
    }

    void CheckEntry(const DataNode& entry, Q type, const UnlockRule& when) {
        const DataNode place = entry["when"];
        const bool masked = entry.Get("isBlackMask", false);
        const bool byQuests = when.conditionType == UnlockConditionType::QuestCompleted;
        const int count = when.conditionValue;
        for (const std::string& feature : Visits(type)) RequireOpen(place, feature, when);
        if (type == Q::UnlockSkill || type == Q::UnlockCompanion) {
            // Kept for the checks of the slot below, which find it by its name: a rule written out in place names none.
            place.Require(entry["when"].isText(), "must name the slot that it shows");
            const std::string slot = entry["when"].As<std::string>();
            // The number after the prefix is read as a slot of the tutorial's own line-up: a slot of the other one
            // would have the checks below made on a slot that the tutorial never shows.
            place.Require(slot.starts_with(type == Q::UnlockSkill ? "skill-slot-" : "companion-slot-"),
                          "must name a slot of its own line-up");
            CheckSlot(place, type, slot, when);
        }
        if (type == Q::SummonGear || type == Q::SummonSkill || type == Q::SummonCompanion) {
            // Short of the gems a summon tutorial does not begin, and only a quest count can be sure of them: due at a
            // stage it could stay due unbegun, and no tutorial behind it would start.
            place.Require(byQuests, "spends gems, which only a quest count can promise");
            // Short of the gems at its count the tutorial would not begin, and once the count moves on it is never due.
            const Quest* paid = count > 0 ? QuestAt(count - 1) : nullptr;
            place.Require(
                paid && paid->rewardType == "Gem" && paid->rewardAmount >= SUMMON_GEMS,
                fmt::format("needs {} gems, which the quest that brings the count there does not pay", SUMMON_GEMS));
        }
        if (const auto mode = ModeOf(type)) {
            // Two tickets come each day, spent only once the mode is open: they are whole at its opening. A tutorial
            // due later may find them spent, and its press on the entry would start no run.
            const DataNode config = ModeConfig(place, *mode);
            UnlockRule opens;
            opens.ReadFields(config, "unlockConditionType", "unlockConditionValue", false);
            place.Require(byQuests && opens == when,
                          fmt::format("needs a ticket of \"{}\", which is whole only at the count where it opens",
                                      mode->feature));
            // A mode that gives no ticket a day has none at its opening, and its tutorial's press would start no run.
            config["ticketRenewPerDay"].Require(config.Get("ticketRenewPerDay", 0) >= 1,
                                                "must give a ticket a day, which the mode's tutorial spends");
        }
        if (type == Q::Trait || type == Q::Relic) {
            // Their modes pay them only for a run played to its end, which a player may run away from: the chain's
            // quests before the count must pay them, or the tutorial's press on the use button would use nothing.
            const bool trait = type == Q::Trait;
            const int needed = trait ? TRAIT_POINTS : FORKS;
            place.Require(byQuests, "spends a resource, which only a quest count can promise");
            place.Require(PaidBefore(trait ? "TraitPoint" : "Fork", count) >= needed,
                          fmt::format("needs {} {}, which the quests do not pay by count {}", needed,
                                      trait ? "trait points" : "forks", count));
        }
        if (masked && type == Q::CompleteQuest) {
            // The mask takes no press but the turn-in's, and only a count tells which quest is due: one finished inside
            // a mode could never be finished under it, and the player would be held there.
            const Quest* due = QuestAt(count);
            const bool inMode = due && (due->condition == "BossRush" || due->condition == "GoldRush" ||
                                        due->condition == "VillageRaid" || due->condition == "BullDemonKing");
            place.Require(byQuests && !inMode,
                          "veils the turn-in of a quest that is finished inside a mode, away from its button");
        }
        if (masked && IsEnhance(type)) CheckEnhanceRow(place, type, when);
    }

    // A slot opens only after every slot before it, and the tutorial shows the first slot whose rule is its own.
    void CheckSlot(const DataNode& place, Q type, const std::string& slot, const UnlockRule& when) const {
        const bool skills = type == Q::UnlockSkill;
        const std::string table = skills ? "skill-config" : "companion-config";
        const auto rules = m_load(table)["slotUnlockConfigs"].items();
        // A slot is named by its place in the line-up, from 1: "skill-slot-2" is the second.
        const std::string_view prefix = skills ? "skill-slot-" : "companion-slot-";
        const std::string_view number = std::string_view(slot).substr(prefix.size());
        int named = 0;
        const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), named);
        // A number the line-up does not list would have its rule read past the end of the rules, and crash the check.
        place.Require(
            error == std::errc{} && end == number.data() + number.size() && named >= 1 && named <= std::ssize(rules),
            fmt::format("names a slot that {} does not list", table));
        for (int lower = 0; lower < named - 1; ++lower) {
            const UnlockRule rule = SlotRule(rules[lower]);
            // The look-up takes the first slot of the entry's rule: this earlier slot would be shown in its place.
            place.Require(rule != when,
                          fmt::format("shares its rule with the slot before it at {}, which it would show instead",
                                      rules[lower].place()));
            // With a slot before it still locked this one is not available at the entry's rule, and the tutorial is
            // dropped unseen (a companion's) or left due and waiting (a skill's).
            place.Require(Implied(rule, when),
                          fmt::format("shows a slot behind the one at {}, which may still be locked then ({})",
                                      rules[lower].place(), rules[lower].json().dump()));
        }
        // The tutorial looks for the slot whose rule is its own: with another rule there it would find none.
        place.Require(SlotRule(rules[named - 1]) == when,
                      fmt::format("waits on another rule than its slot at {}", rules[named - 1].place()));
    }

    static UnlockRule SlotRule(const DataNode& rule) {
        UnlockRule read;
        read.ReadFields(rule, "conditionType", "unlockCondition", false);
        return read;
    }

    // What the chain's quests pay of a reward kind before `count` quests are done.
    int PaidBefore(const std::string& rewardType, int count) const {
        // A reward below 0 pays nothing, as in play, and the sum stops at the largest int: a total that wrapped round
        // would make a chain that pays plenty seem to pay nothing.
        long long paid = 0;
        for (int i = 0; i < count && i < std::ssize(m_chain); ++i) {
            if (m_chain[i].rewardType == rewardType) paid += std::max(m_chain[i].rewardAmount, 0);
        }
        return static_cast<int>(std::min<long long>(paid, std::numeric_limits<int>::max()));
    }

    // The research and mastery tutorials wait for mine cubes and a shard, which only random card flips pay
    // otherwise: the chain must pay them by the count where they fall due, or a player may never meet them.
    void CheckSubResources(const DataNode& place, Q type, const UnlockRule& after) const {
        // No other tutorial spends what only the cards pay: held to it, a sound table would be refused.
        if (type != Q::Research && type != Q::Mastery) return;
        place.Require(after.conditionType == UnlockConditionType::QuestCompleted,
                      "spends a resource, which only a quest count can promise");
        const int count = after.conditionValue;
        if (type == Q::Research) {
            const auto nodes = m_load("research")["nodes"].items();
            const auto levels = nodes.empty() ? std::vector<DataNode>{} : nodes.front()["values"].items();
            const int cost = levels.empty() ? 0 : static_cast<int>(std::ceil(levels.front()["cost"].As<double>()));
            place.Require(PaidBefore("MineCube", count) >= cost,
                          fmt::format("needs {} mine cubes for the first research, which the quests do not pay by "
                                      "count {}",
                                      cost, count));
        } else {
            place.Require(PaidBefore("EXPShard", count) >= 1,
                          fmt::format("needs an experience shard, which the quests do not pay by count {}", count));
        }
    }

    DataNode ModeConfig(const DataNode& place, const TutorialMode& mode) const {
        for (const DataNode& config : m_load("play-mode-loader")["playModeConfigs"].items()) {
            if (config.Get<std::string>("playMode", "") == mode.playMode) return config;
        }
        // Kept: with no config of its mode there is no unlock rule or ticket to hold the tutorial to, nor one to
        // return.
        place.Fail(fmt::format("plays \"{}\", which play-mode-loader lacks", mode.feature));
    }

    // A masked press on a locked row, or on one at its top level, has no effect and never ends.
    void CheckEnhanceRow(const DataNode& place, Q type, const UnlockRule& when) {
        const int row = static_cast<int>(type);
        place.Require(when.conditionType == UnlockConditionType::QuestCompleted,
                      "veils a main-stat row, which only a quest count can show to be open");
        const int count = when.conditionValue;
        for (const LayoutElement& lock : RowLocks()) {
            if (lock.Value("my-stats") != ROW_STATS[row]) continue;
            const std::string_view by = lock.Value("condition-stats");
            const auto byRow = std::ranges::find(ROW_STATS, by) - std::begin(ROW_STATS);
            const int needed = std::stoi(std::string(lock.Value("condition-value")));
            const bool open = byRow < std::ssize(ROW_STATS) && LevelAskedBy(ROW_QUESTS[byRow], count) >= needed;
            place.Require(open, fmt::format("veils the {} row, which opens at {} level {} and may still be locked "
                                            "then ({}:{})",
                                            ROW_STATS[row], by, needed, ROW_LAYOUT, lock.place.line));
        }
        const DataNode stats = m_load("main-stats-config");
        for (const DataNode& config : stats["configs"].items()) {
            // A row's stats without a table of levels have no top to reach: asked for the table they lack, the check
            // would fail.
            if (config["stats"].As<std::string>() != ROW_STATS[row] || !config.Has("statsConfig")) continue;
            const auto levels = std::ssize(
                DataNode::Load(fmt::format("tables/{}.json", config["statsConfig"]["values"].As<std::string>()))
                    .items());
            const Quest* due = QuestAt(count);
            const int asked = std::max(LevelAskedBy(ROW_QUESTS[row], count),
                                       due && due->condition == ROW_QUESTS[row] ? due->requirement : 0);
            place.Require(asked < levels - 1, fmt::format("veils the {} row, whose {} levels the quests drive to its "
                                                          "top by then",
                                                          ROW_STATS[row], levels));
        }
    }

    const std::vector<LayoutElement>& RowLocks() {
        if (!m_rowLayout) {
            m_rowText = DataFiles::Read(ROW_LAYOUT);
            m_rowLayout = LayoutElement::Parse(m_rowText, ROW_LAYOUT);
            for (const LayoutElement& child : m_rowLayout->children) {
                if (child.tag == "field" && child.Value("name") == "conditions") m_rowLocks = child.children;
            }
        }
        return m_rowLocks;
    }

    const TableReferences::Loader& m_load;
    DataNode m_unlocks;
    DataNode m_tutorials;
    std::map<std::string, UnlockRule, std::less<>> m_rules;
    std::map<std::string, Q, std::less<>> m_types;
    std::vector<Quest> m_chain;
    std::string m_rowText;
    std::optional<LayoutElement> m_rowLayout;
    std::vector<LayoutElement> m_rowLocks;
};

}  // namespace

void TutorialFit::Check(const TableReferences::Loader& load) {
    Fit(load).Run();
}

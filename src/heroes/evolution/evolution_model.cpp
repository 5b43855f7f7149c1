#include "heroes/evolution/evolution_model.h"

#include "core/game_controller.h"
#include "core/game_utils.h"
#include "core/main_model.h"
#include "engine/base/lookup.h"
#include "engine/base/restart.h"
#include "engine/base/strings.h"
#include "heroes/roster/character_model.h"

namespace {

bool Holds(const std::vector<std::string>& names, std::string_view name) {
    return std::ranges::find(names, name) != names.end();
}

const std::vector<std::string>& BoughtBy(const std::string& characterID) {
    static const std::vector<std::string> nothing;
    const auto* names = EvolutionModel::evolutionCompleted().Find(characterID);
    return names ? *names : nothing;
}

std::string TypeKey(const Character& character) {
    return std::string(NameOf(character.fragmentType));
}

void Book(PlayerStats stat, int value) {
    GameController::UpdateBonusStats(StatsSource::Evolution, stat, static_cast<float>(value));
}

}  // namespace

const OnRestart EvolutionModel::reset{[] {
    evolutionConfig = nullptr;
    characterTarget = nullptr;
    m_firstNodeTarget.clear();
    m_nodeNameContainer.clear();
}};

const Character* EvolutionModel::CharacterTarget() {
    return characterTarget ? characterTarget : CharacterModel::characterConfig->GetDefaultCharacter();
}

void EvolutionModel::SetCharacterTarget(const Character* character) {
    characterTarget = character;
}

const EvolutionTree* EvolutionModel::GetTree() {
    return evolutionConfig->GetTree(CharacterTarget()->evolution.evolutionPrefab);
}

SpriteName EvolutionModel::GetIconSkill() {
    const UnitSkill* skill =
        CharacterModel::characterConfig->unitSkillConfig.GetUnitSkill(CharacterTarget()->unitSkillId);
    // A hero may have no unique skill: its skill cells show no icon rather than read through nothing.
    return skill ? skill->iconPolygon : SpriteName{};
}

SpriteName EvolutionModel::GetFragmentIcon() {
    return CharacterModel::characterConfig->GetCharacterTypeIcon(GetFragmentType());
}

std::string EvolutionModel::GetDescription(const EvolutionNodeConfig& record) {
    std::string text = GameUtils::GetLocalizedValueByKey(record.localeKey);
    text = ReplaceAll(text, "/0/", CharacterTarget()->characterName);
    text = ReplaceAll(text, "/1/", std::to_string(record.effectValue));
    const TextKey typeName = CharacterModel::characterConfig->GetCharacterTypeLocaleNameKey(GetFragmentType());
    return ReplaceAll(text, "/2/", GameUtils::GetLocalizedValueByKey(typeName));
}

double EvolutionModel::GetFragmentResource() {
    return MainModel::GetResource(GetFragmentType());
}

double EvolutionModel::GetExpShardResource() {
    return MainModel::GetResource(ResourceType::EXPShard);
}

EvolutionNodeCost EvolutionModel::GetNodeCost(EvolutionType type) {
    if (type == EvolutionType::Awaken) return CharacterTarget()->evolution.costAwaken;
    if (IsSkillEvolution(type)) return CharacterTarget()->evolution.costSkillEvolution;
    const EvolutionNodeConfig* record = GetNodeData(type);
    // Loading refuses a tree cell whose kind has no record, so only a kind outside every tree finds none here; it costs
    // nothing rather than read through no record.
    return record ? record->cost : EvolutionNodeCost{};
}

bool EvolutionModel::IsAffordable(EvolutionType type) {
    const EvolutionNodeCost cost = GetNodeCost(type);
    return GetFragmentResource() >= cost.fragment && GetExpShardResource() >= cost.expShard;
}

bool EvolutionModel::IsNodeCompleted(const std::string& nodeName) {
    return Holds(BoughtBy(CharacterTarget()->characterID), nodeName);
}

bool EvolutionModel::HasEvolution(const std::string& characterID) {
    return Holds(BoughtBy(characterID), EvolutionConstant::HERO_NODE_NAME);
}

std::string EvolutionModel::GetFirstNodeTarget() {
    const std::vector<std::string>& bought = BoughtBy(CharacterTarget()->characterID);
    return bought.empty() ? "" : bought.back();
}

const std::string& EvolutionModel::FirstNodeTarget() {
    return m_firstNodeTarget;
}

void EvolutionModel::UpdateFirstNodeTarget() {
    m_firstNodeTarget = GetFirstNodeTarget();
    m_nodeNameContainer.clear();
}

void EvolutionModel::UpdateNodeContainer(const std::string& nodeName) {
    if (!Holds(m_nodeNameContainer, nodeName)) m_nodeNameContainer.push_back(nodeName);
}

bool EvolutionModel::IsDone() {
    return BoughtBy(CharacterTarget()->characterID).size() == m_nodeNameContainer.size();
}

void EvolutionModel::UpdateNodeCompleted(const std::string& nodeName, EvolutionType type) {
    // A node bought twice, by a second tap before the screen caught up, would book its bonus twice.
    if (IsNodeCompleted(nodeName)) return;
    evolutionCompleted.Edit([&](auto& bought) { bought[CharacterTarget()->characterID].push_back(nodeName); });
    UpdateBonusStats(nodeName, type);
}

void EvolutionModel::UpdateBonusStats(const std::string& nodeName, EvolutionType type) {
    if (type == EvolutionType::Awaken) return;
    const EvolutionNodeConfig* record = GetNodeData(type);
    // Loading refuses a tree cell whose kind has no record, so only a kind outside every tree finds none here; it
    // books nothing rather than read through no record.
    if (!record) return;

    const PlayerStats stat = record->impactStats;
    const int value = record->effectValue;
    const Character& target = *CharacterTarget();
    const auto hasScope = [&](std::string_view scope) { return nodeName.find(scope) != std::string::npos; };
    const auto remember = [&](const std::string& scopeKey) {
        int& sum = bonusStats.InMemory()[scopeKey][stat];
        // Held at the limits: a damaged save's sum near one would otherwise wrap round to the opposite bonus.
        sum = SaturatingAdd(sum, value);
    };

    if (hasScope("All")) {
        if (type == EvolutionType::CardLimitAll) {
            GameController::UpdateBonusMainStats(stat, static_cast<float>(value));
        } else {
            Book(stat, value);
        }
    } else if (hasScope("Char")) {
        remember(target.characterID);
        if (CharacterModel::IsCurrentCharacter(target.characterID)) Book(stat, value);
    } else if (hasScope("Fragment")) {
        remember(TypeKey(target));
        if (CharacterModel::GetCurrentCharacter()->fragmentType == target.fragmentType) Book(stat, value);
    }
    bonusStats.Save();
}

void EvolutionModel::ReApplyBonusStats(const Character& oldCharacter, const Character& newCharacter) {
    // The stats that scoped nodes raise open the table, in this order; any other stat that a tree's data gives them
    // joins it as it is met and moves after these, rather than stay with a hero who no longer fights.
    using enum PlayerStats;
    static constexpr PlayerStats SCOPED[] = {ATK,
                                             HP,
                                             CriticalHitDamage,
                                             BasicAttackDamage,
                                             GoldBonus,
                                             EvasionRate,
                                             MovementSpeed,
                                             EnhancementSkillSlots,
                                             HeroUniqueSkillDamage,
                                             NormalEnemyDamage,
                                             BossDamage};
    // Summed wider than an int: saved bonuses near its bounds would give a change that wraps round when booked.
    OrderedMap<PlayerStats, int64_t> change;
    for (PlayerStats stat : SCOPED) change[stat] = 0;
    const auto add = [&](const Character& hero, int sign) {
        for (const std::string& scopeKey : {hero.characterID, TypeKey(hero)}) {
            const ScopedBonuses* bonuses = bonusStats().Find(scopeKey);
            if (!bonuses) continue;
            for (const auto& [stat, value] : *bonuses) change[stat] += sign * int64_t{value};
        }
    };
    add(oldCharacter, -1);
    add(newCharacter, 1);
    for (const auto& [stat, sum] : change) {
        if (sum != 0) Book(stat, SaturatingAdd(0, sum));
    }
}

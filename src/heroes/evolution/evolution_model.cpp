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
    const TextKey typeName = CharacterModel::characterConfig->GetCharacterTypeLocaleNameKey(GetFragmentType());
    std::string text = GameUtils::GetLocalizedValueByKey(record.localeKey);
    text = ReplaceAll(text, "/0/", CharacterTarget()->characterName);
    text = ReplaceAll(text, "/1/", std::to_string(record.effectValue));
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
    // Loading refuses a tree cell whose kind has no record, so only a kind outside every tree costs nothing.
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
    const auto remember = [&](const std::string& scopeKey, bool concernsCurrentHero) {
        int& sum = bonusStats.InMemory()[scopeKey][stat];
        // Held at the limits: a damaged save's sum near one would otherwise wrap round to the opposite bonus.
        sum = SaturatingAdd(sum, value);
        if (concernsCurrentHero) Book(stat, value);
    };

    if (hasScope("All") && type == EvolutionType::CardLimitAll) {
        GameController::UpdateBonusMainStats(stat, static_cast<float>(value));
    } else if (hasScope("All")) {
        Book(stat, value);
    } else if (hasScope("Char")) {
        remember(target.characterID, CharacterModel::IsCurrentCharacter(target.characterID));
    } else if (hasScope("Fragment")) {
        remember(TypeKey(target), CharacterModel::GetCurrentCharacter()->fragmentType == target.fragmentType);
    }
    bonusStats.Save();
}

void EvolutionModel::ReApplyBonusStats(const Character& oldCharacter, const Character& newCharacter) {
    const auto scopedBonus = [](const Character& hero, PlayerStats stat) {
        int64_t sum = 0;
        for (const std::string& scopeKey : {hero.characterID, TypeKey(hero)}) {
            if (const ScopedBonuses* bonuses = bonusStats().Find(scopeKey)) sum += bonuses->Get(stat);
        }
        return sum;
    };

    // The stats that scoped nodes raise go first, in this order; any other stat that a tree's data gives them moves
    // after these, rather than stay with a hero who no longer fights.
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
    const auto move = [&](PlayerStats stat) {
        // Held within an int: saved bonuses near its bounds would give a change that wraps round when booked.
        const int change = SaturatingAdd(scopedBonus(newCharacter, stat), -scopedBonus(oldCharacter, stat));
        if (change != 0) Book(stat, change);
    };
    for (PlayerStats stat : SCOPED) move(stat);
    for (PlayerStats stat : ValuesOf<PlayerStats>()) {
        if (std::ranges::find(SCOPED, stat) == std::end(SCOPED)) move(stat);
    }
}

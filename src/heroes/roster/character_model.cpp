#include "heroes/roster/character_model.h"

#include "engine/base/lookup.h"
#include "engine/base/restart.h"
#include "services/remote_config.h"

namespace {

const OnRestart reset{[] {
    CharacterModel::characterConfig = nullptr;
    CharacterModel::defaultCharacter = nullptr;
    CharacterModel::IsDealDMGBoss = false;
}};

// Held at the largest count: a total that wrapped round would read as below nothing, and the level and bar with it.
void Add(Saved<CharacterModel::ByHero>& saved, const std::string& id, int amount) {
    saved.Edit([&](auto& values) { values[id] = SaturatingAdd(values[id], amount); });
}

}  // namespace

void CharacterModel::Init(CharacterConfig& config) {
    characterConfig = &config;
    LoadData();
    InitEmptyData();
}

void CharacterModel::LoadData() {
    defaultCharacter = characterConfig->GetDefaultCharacter();
    characterConfig->MigrateRemoteableConfigData(RemoteConfig::defaultCharacter, defaultCharacter->characterID);
    // A catalogue without a first-purchase hero has nothing to lay that look over, and reading its id would crash.
    if (const Character* gift = characterConfig->GetFirstPurchaseCharacter()) {
        characterConfig->MigrateRemoteableConfigData(RemoteConfig::firstIAPCharacter, gift->characterID);
    }
}

// Also brings saved values back inside tables that have changed since, where a level or promotion past their end
// would find no row to read. A level once reached is never paid for again, so experience that falls short of it is
// made up: else the bar would read below empty and ask again for experience the level has already cost.
void CharacterModel::InitEmptyData() {
    for (const Character& hero : characterConfig->characters) {
        int& level = characterLevels.InMemory()[hero.characterID];
        // The default hero is held at level 1 or above: it is the one the battle falls back on, and a damaged save
        // must not leave it current and unowned.
        level = std::clamp(level, &hero == defaultCharacter ? 1 : 0, characterConfig->levelCount() - 1);
        int& promotion = characterPromoteLevel.InMemory()[hero.characterID];
        promotion = std::clamp(promotion, 0, characterConfig->MaxPromotionLevel());
        int& exp = characterExps.InMemory()[hero.characterID];
        exp = std::max(exp, hero.GetExpToReach(level));
    }
    characterLevels.Save();
    characterPromoteLevel.Save();
    characterExps.Save();

    // A current hero that the catalogue no longer holds would leave the battle without a hero to build.
    if (!characterConfig->GetCharacter(currentCharacter())) ChangeCharacter(defaultCharacter->characterID);
}

std::string CharacterModel::currentCharacter() {
    if (m_currentCharacter().empty()) m_currentCharacter.Set(defaultCharacter->characterID);
    return m_currentCharacter();
}

const Character* CharacterModel::GetCurrentCharacter() {
    return characterConfig->GetRemoteDefaultCharacter(currentCharacter());
}

bool CharacterModel::IsCharacterReachMaxAvailableLevel(const std::string& id) {
    const CharacterPromotion* promotion = characterConfig->GetPromotion(CharacterPromoteLevel(id));
    return CharacterLevel(id) >= (promotion ? promotion->maxCharacterLevel : characterConfig->MaxUnPromoteLevel());
}

bool CharacterModel::IsMaxPromotion(const std::string& id) {
    return characterPromoteLevel().contains(id) && CharacterPromoteLevel(id) >= characterConfig->MaxPromotionLevel();
}

int CharacterModel::TotalCollectedCharacter() {
    return static_cast<int>(
        std::ranges::count_if(characterConfig->characters, IsCharacterCollected, &Character::characterID));
}

bool CharacterModel::HasUpgradedCharacter() {
    return std::ranges::any_of(characterLevels(), [](const auto& entry) { return entry.second > 1; });
}

bool CharacterModel::HasCharacterUnlockWithType(ResourceType type) {
    return std::ranges::any_of(characterConfig->characters, [type](const Character& hero) {
        return IsCharacterCollected(hero.characterID) && hero.fragmentType == type;
    });
}

bool CharacterModel::CollectCharacter(const std::string& id) {
    if (IsCharacterCollected(id)) return false;
    characterLevels.Edit([&](auto& levels) { levels[id] = 1; });
    const Character* gift = characterConfig->GetFirstPurchaseCharacter();
    // A catalogue without a first-purchase hero has no id to compare, and reading it would crash the collection.
    if (gift && gift->characterID == id) firstPurchaseCharacterCollected.Set(true);
    return true;
}

bool CharacterModel::IncreaseCharacterLevel(const std::string& id, int addedLevels) {
    if (!characterLevels().contains(id) || IsCharacterReachMaxAvailableLevel(id)) return false;
    Add(characterLevels, id, addedLevels);
    return true;
}

bool CharacterModel::PromoteCharacter(const std::string& id) {
    if (CharacterPromoteLevel(id) >= characterConfig->MaxPromotionLevel()) return false;
    if (!IsCharacterReachMaxAvailableLevel(id)) return false;
    Add(characterPromoteLevel, id, 1);
    return true;
}

void CharacterModel::IncreaseCharacterExp(const std::string& id, int value) {
    Add(characterExps, id, value);
}

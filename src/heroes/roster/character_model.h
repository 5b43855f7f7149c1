#pragma once

#include <string>

#include "core/saved.h"
#include "heroes/roster/character_config.h"

struct CharacterConstant {
    static constexpr const char* CURRENT_CHARACTER = "current-character";
    static constexpr const char* CHARACTER_LEVELS = "character-levels";
    static constexpr const char* CHARACTER_PROMOTE_LEVELS = "character-promote-levels";
    static constexpr const char* CHARACTER_EXPS = "character-exps";
    static constexpr const char* FIRST_PURCHASE_COLLECTED = "character-first-purchase-collected";
};

// The saved state of the roster. A hero is owned once its level is above 0. Changes go through CharacterController,
// which also books the bonuses that they earn.
class CharacterModel {
public:
    using ByHero = OrderedMap<std::string, int>;

    // Not const: the remote looks are laid over it at start.
    static inline CharacterConfig* characterConfig = nullptr;

    // Each reads its key once and caches it, so it is its own cache (`m_characterLevels`, `m_characterPromoteLevel`,
    // `m_characterExps`).
    static inline Saved<ByHero> characterLevels{CharacterConstant::CHARACTER_LEVELS};
    static inline Saved<ByHero> characterPromoteLevel{CharacterConstant::CHARACTER_PROMOTE_LEVELS};
    static inline Saved<ByHero> characterExps{CharacterConstant::CHARACTER_EXPS};
    static inline const Character* defaultCharacter = nullptr;
    // Set while the unique skill that strikes arriving bosses is active.
    static inline bool IsDealDMGBoss = false;
    static inline Saved<bool> firstPurchaseCharacterCollected{CharacterConstant::FIRST_PURCHASE_COLLECTED};

    static void Init(CharacterConfig& config);

    static std::string currentCharacter();
    // Writes the id as it stands: no check, no event.
    static void currentCharacter(const std::string& id) { m_currentCharacter.Set(id); }
    // The definition of the current hero; never null: an id that the catalogue lacks reads as the first hero, whom
    // the battle and the screens then build, where nothing would leave them without a hero.
    static const Character* GetCurrentCharacter();

    static int CharacterLevel(const std::string& id) { return characterLevels().Get(id); }
    static int CharacterPromoteLevel(const std::string& id) { return characterPromoteLevel().Get(id); }
    static int CharacterExp(const std::string& id) { return characterExps().Get(id); }
    static bool IsCharacterCollected(const std::string& id) { return CharacterLevel(id) > 0; }
    static bool IsCurrentCharacter(const std::string& id) { return id == currentCharacter(); }
    static bool IsCharacterPromoted(const std::string& id) { return CharacterPromoteLevel(id) > 0; }
    static bool IsCharacterReachMaxAvailableLevel(const std::string& id);
    static bool IsMaxPromotion(const std::string& id);
    static int TotalCollectedCharacter();
    static bool HasUpgradedCharacter();
    static bool HasCharacterUnlockWithType(ResourceType type);

    // Those that return a flag change nothing when it is false.
    static void ChangeCharacter(const std::string& id) { currentCharacter(id); }
    static bool CollectCharacter(const std::string& id);
    static bool IncreaseCharacterLevel(const std::string& id, int addedLevels);
    static bool PromoteCharacter(const std::string& id);
    static void IncreaseCharacterExp(const std::string& id, int value);

private:
    static void LoadData();
    static void InitEmptyData();

    static inline Saved<std::string> m_currentCharacter{CharacterConstant::CURRENT_CHARACTER};
};

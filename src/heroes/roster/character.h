#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/types.h"
#include "engine/assets/asset_name.h"
#include "equipment/displayable_item.h"

NAMED_ENUM(CharacterRarity, F = 0, A, S, SS);
NAMED_ENUM(CharacterObtainSource, None = 0, Gem, LoginTime, IAPPack, FirstPurchase, Alchemy, BattlePass,
           AngryGiantNewBie);

// A price in the hero's type fragments and in experience shards.
struct EvolutionNodeCost {
    int fragment = 0;
    int expShard = 0;

    void Read(const DataNode& in);
};

// A hero's awakened looks, its tree and the two prices that differ from hero to hero.
struct Evolution {
    SpriteName itemIcon;
    SpriteName icon;
    // The id of a tree in the evolution table.
    std::string evolutionPrefab;
    EvolutionNodeCost costAwaken;
    EvolutionNodeCost costSkillEvolution;

    void Read(const DataNode& in);
};

// An owned effect: a bonus that a hero earns at one level and that counts whichever hero fights.
struct CharacterBonusEffect {
    int levelUnlock = 0;
    PlayerStats impactStats = PlayerStats::ATK;
    float statsValue = 0;

    std::string GetDescription() const;
    std::string GetColorfulDescription() const;
    // Books and announces the bonus, or withdraws it silently.
    void Activate(bool toActive) const;

    void Read(const DataNode& in);
};

// A hero of the catalogue. Level, promotion and experience are kept by CharacterModel under `characterID`.
class Character : public DisplayableItem {
public:
    std::string characterID;
    std::string characterName;
    SpriteName icon;
    CharacterRarity rarity = CharacterRarity::F;
    CharacterObtainSource obtainSource = CharacterObtainSource::None;
    double gemCost = 0;
    std::string skin;
    std::string weaponSkin;
    std::string animationAttack = "attack";
    std::string animationIdle = "idle";
    std::string animationRun = "run";
    std::string animationPromotion = "promote";
    std::vector<CharacterBonusEffect> ownedEffects;
    LayoutName bulletPrefab;
    // The hero's type, and the resource that crafts and evolves it.
    ResourceType fragmentType = ResourceType::CharacterFragmentForest;
    int fragmentCondition = 0;
    std::vector<std::string> battlePassIds;
    std::string unitSkillId;
    bool hasEvolution = false;
    Evolution evolution;

    std::string GetName() const override { return characterName; }
    const SpriteName& GetIcon() const override { return GetAvatarIcon(); }

    // These four give the awakened look once the hero is awakened.
    const SpriteName& GetAvatarIcon() const;
    const SpriteName& GetIconCircle() const;
    std::string GetSkin() const;
    std::string GetWeaponSkin() const;

    // The experience that leads from this level to the next; 0 outside the table.
    int GetLevelUpCondition(int level) const;
    // The least total experience of a hero at this level: what a saved level is made up to when a damaged or older
    // save holds less experience than that level took, whose bar would otherwise fill below nothing.
    int GetExpToReach(int level) const;
    // The experience gathered inside the saved level, and what that level needs.
    std::pair<int, int> CalculateExp() const;
    // The level that the saved experience reaches, whatever the hero's cap.
    int LevelFromExp() const;

    const CharacterBonusEffect* GetOwnedEffect(int index) const;
    const CharacterBonusEffect* GetOwnedEffectByLevelUnlock(int unlockLevel) const;

    void Read(const DataNode& in);

private:
    bool isAwakened() const;
};

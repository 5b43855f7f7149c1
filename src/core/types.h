#pragma once

#include "engine/base/named_enum.h"

// The enumerations that more than one feature speaks. Their numbers are in saved games: never renumber them.

// clang-format off
NAMED_ENUM(ResourceType,
           EXPShard = 0, Fork, TraitPoint, MineCube, Powder, Parts, CommonMasteryPoint, PromotionMasteryPoint, Tear,
           HeartGem, Clockwork, Elixir, CrystalBall, Diamond, SlimeFragment, SlimeStone, MagicCore, BossRushTicket,
           GoldRushTicket, VillageRaidTicket, DwarvenKingTicket, CardBombTicket, CardPickaxeTicket, CardDrillTicket,
           CharacterFragmentForest, CharacterFragmentVillage, CharacterFragmentSky, CharacterFragmentCastle,
           LegionTicket, SecretUndeadRoomTicket, CopperOffering, SilverOffering, GoldOffering, AngryGiantTicket,
           RedTicket, YellowTicket, BlueTicket, PinkTicket, RainbowTicket,
           Coin = 100, Gem, BGVDLUTicket, BGVDLTicket, IdleGold);

// Everything that a reward tooltip can describe. It shares its numbers with ResourceType only up to GoldOffering.
NAMED_ENUM(DescriptionType,
           None = -1,
           EXPShard = 0, Fork, TraitPoint, MineCube, Powder, Parts, CommonMasteryPoint, PromotionMasteryPoint, Tear,
           HeartGem, Clockwork, Elixir, CrystalBall, Diamond, SlimeFragment, SlimeStone, MagicCore, BossRushTicket,
           GoldRushTicket, VillageRaidTicket, DwarvenKingTicket, CardBombTicket, CardPickaxeTicket, CardDrillTicket,
           CharacterFragmentForest, CharacterFragmentVillage, CharacterFragmentSky, CharacterFragmentCastle,
           LegionTicket, SecretUndeadRoomTicket, CopperOffering, SilverOffering, GoldOffering,
           RemoveAds = 33, ModeBoss, ModeGold, ModeVillageRaid, ModeDwarvenKing, ModeLegion, ModeSecretUndeadRoom,
           SummonBox, LargeSummonBox, MegaSummonBox, IdleGold, LowMagicBox, AdvancedMagicBox, EpicMagicBox,
           LegendaryMagicBox, RareToyBox, EpicToyBox, RedTicket, YellowTicket, BlueTicket, PinkTicket, RainbowTicket,
           Coin = 100, Gem, BGVDLUTicket, BGVDLTicket);

NAMED_ENUM(PlayerStats,
           ATK = 0, HP, HPRecovery, ASPD, CriticalHitChance, CriticalHitDamage, DoubleShot, TripleShot, GoldBonus,
           SkillCooldown, BossDamage, CompanionASPD, Multishot, EvasionRate, CompanionDamage, SkillDamage,
           ResearchCardChargeSpeed, ResearchCardLimit, ResearchOreObtain, ResearchSpeed, DecreaseEnemySpeed,
           DecreaseEnemyDamage, ExperienceAcquisition, AbsenceReward, MovementSpeed, ChanceToHealRate, IncreaseRange,
           BattleTimeLimit, EnhancementSkillSlots, BasicAttackDamage, AdvanceAttack, NormalEnemyDamage,
           HeroUniqueSkillDamage);
inline constexpr int PLAYER_STATS_COUNT = static_cast<int>(PlayerStats::HeroUniqueSkillDamage) + 1;

// Percentage bonuses of one source add up; those of different sources multiply.
NAMED_ENUM(StatsSource,
           Weapon = 0, Armor, Skill, Companion, Blessing, FlyingChest, Collection, Relic, Evasion, Trait, TraitSet,
           Research, Mastery, CharacterPassive, CharacterPromotion, Talisman, Ring, Toy, Earring, Treasure, Astrology,
           MagicItem, Evolution);

NAMED_ENUM(PlayMode,
           Normal = 0, BossRush, GoldRush, VillageRaid, DwarvenKing, Legion, SecretUndeadRoom, AngryGiantNewbie);

NAMED_ENUM(ItemRarity, Common = 0, Uncommon, Rare, Epic, Legendary, Mythic, Exotic);
NAMED_ENUM(EquippableItemType, Weapon = 0, Armor, Skill, Companion);
NAMED_ENUM(GearType, Weapon = 0, Armor, Ring, Talisman, Toy, Earring);
NAMED_ENUM(SummonType, Gear = 0, Skill, Companion, Talisman, Toy);
NAMED_ENUM(BoxSummonType, SummonBox = 0, LargeSummonBox, MegaSummonBox);
NAMED_ENUM(ResourceRewardType, Materials = 0, VipSweep);
NAMED_ENUM(PerTime, Seconds = 0, Minutes, Hours, Days);
NAMED_ENUM(UnlockConditionType, Difficulty = 0, QuestCompleted);

// The HUD zone whose counters show a flying gain.
NAMED_ENUM(CurrencyEffectPosition, None = 0, All = -1, Zone1 = 1, Zone2 = 2);

// The feature popups of the bottom bar.
NAMED_ENUM(PopupType, CharacterEquipment = 0, Summon, Companion, ModeSelection, Castle, MagicItem);

// The modal popups, shown one at a time. Two follow the first 47: the event shop and the invite-friend screen open
// through this queue too, over the dimmed screen and in turn with the others.
NAMED_ENUM(SecondZonePopupType,
           Blessing = 0, FlyingChest, WelcomeBack, BossRushIntro, BossRushWin, GoldRushIntro, GoldRushWin,
           VillageRaidIntro, VillageRaidWin, DwarvenKingIntro, DwarvenKingWin, DailyQuest, Collection, LuckySpin,
           CastleCard, CollectionRelic, PromotionRelic, EventInfo, EventSevenDayDiary, Research, CollectionDetailRelic,
           Setting, MasteryTooltips, EventLogin, Alchemy, EventGrowUp, EventGuide, LegionIntro, LegionWin,
           SecretUndeadRoomIntro, SecretUndeadRoomWin, LegionSelectCharacter, LegionChooseOptionCharacter, MailBox,
           QuitGame, Loot, Treasure, Astrology, AngryGiantNewbieIntro, AngryGiantNewbieWin, AngryGiantNewbieLeague,
           AngryGiantNewbieLeagueEnded, SuggestLose, SuggestLogin, Evolution, WatchAdsGetHero,
           DiamondMembershipSuggestion, EventShop, InviteFriend);

// The screen element that a tutorial step points at.
NAMED_ENUM(TutorialUIType,
           Enhance = 0, CompleteQuest, SummonGear, SummonSkill, SummonCompanion, BossRush, PlayBossRush, GoldRush,
           PlayGoldRush, VillageRaid, PlayVillageRaid, BullDemonKing, PlayBullDemonKing, PlayCard,
           ResearchBackMiniCard, EnhanceResearch, MasteryBackResearch, MasteryBackMiniCard, SelectCharacter,
           SummonGearHelm);
// clang-format on

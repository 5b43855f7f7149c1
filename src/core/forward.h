#pragma once

// The feature types that the core's headers name. Only declared here, so that changing one rebuilds little.

class ICloudSaveService;

class EquippableItem;
struct EnhanceResult;
struct FuseResult;
struct FuseItemData;
class Gear;
class Weapon;
class Armor;
class Talisman;
class Earring;
class Skill;
class Companion;

class MainStatsConfig;
class GearConfig;
class SkillConfig;
class TalismanConfig;
class EarringConfig;
class SummonConfig;
class ResourceConfig;
class DescriptionConfig;
class UIConfig;
struct BackgroundSprites;

class EnemyBase;
struct EnemyData;

enum class QuestPropertyType : int;
enum class QuestBattlePassType : int;

// The shipped rings, relics, treasures, magic items and stars, put on as a player does it, against the fighters that
// are already on the field.

#include "castle/astrology/astrology_controller.h"
#include "castle/astrology/astrology_model.h"
#include "castle/treasures/treasure_controller.h"
#include "castle/treasures/treasure_model.h"
#include "companions/battle/object_pet_base.h"
#include "companions/companion_config.h"
#include "companions/companion_model.h"
#include "equipment/rings/ring_config.h"
#include "equipment/rings/ring_controller.h"
#include "equipment/rings/ring_model.h"
#include "heroes/evolution/evolution_config.h"
#include "heroes/evolution/evolution_model.h"
#include "heroes/roster/character_config.h"
#include "heroes/roster/character_controller.h"
#include "heroes/roster/character_model.h"
#include "relics/magic_items/magic_item_controller.h"
#include "relics/magic_items/magic_item_model.h"
#include "relics/relics/relic_controller.h"
#include "relics/relics/relic_model.h"
#include "skills/player_skill.h"
#include "skills/unique/unit_player_skill.h"
#include "support/cast_bar_fixture.h"

namespace {

// Each test reads the worth of a skill, a companion or a hero's unique skill, puts on one shipped
// item through the controller a player would use, and reads the worth again. The readings first
// restore the stats copied in SetUp, so a difference comes from the item's bonus to that fighter
// and not from the player's totals. Items that cast are judged by the damage the foes take. The
// fighter must be on the field before it is read, and the plain reading must come before the item
// goes on.
class ShippedBonusTest : public CastBarFixture {
protected:
    // The copy is taken after the fight has opened, so it holds the stats as they stand in a
    // running fight with none of a test's items on.
    void SetUp() override {
        CastBarFixture::SetUp();
        OpenFight();
        m_plainStats = MainModel::totalStats;
    }

    // Leaves out what an item adds to the stats, so that only its bonus to the one fighter shows.
    void ForgetStats() const { MainModel::totalStats = m_plainStats; }

    // Damage of one child times the number of children, so a bonus shows whether it raises the hit
    // or adds a child: 50 by 3 is 150, and one child more makes 200. A skill must be on the bar,
    // since the found pointer is not checked.
    double SkillWorth() const {
        ForgetStats();
        const PlayerSkill& skill = *logic().player()->node().parent()->GetInChildren<PlayerSkill>();
        return skill.GetTotalDamage().damage * skill.GetNumberOfChild();
    }

    // Reads one companion only, whichever the scene finds, so it suits bonuses that reach all
    // those fielded. At least one must be out.
    double CompanionWorth() const {
        ForgetStats();
        return Scene::Find<ObjectPetBase>()->damage();
    }

    double UniqueSkillWorth() const {
        ForgetStats();
        return Scene::Find<UnitPlayerSkill>()->GetTotalDamage().damage;
    }

    // Fills the slots from 0 with the first companions in the config that have the type among
    // theirs. The slot number moves on only when one is equipped, so it also counts them.
    static void FieldCompanions(const std::string& type, int count) {
        DismissCompanions();
        int slot = 0;
        for (const Companion* companion : CompanionModel::config->GetAllCompanions()) {
            if (slot < count && std::ranges::count(companion->companionType, type)) Equip(slot++, companion->itemID);
        }
        // A failed assertion leaves only this helper, not the test that called it. It fails when
        // the config has too few companions of the type.
        ASSERT_EQ(slot, count) << type;
        Run(0.05);
    }

    // Works on a copy of the list, because each removal changes what is equipped while the loop
    // still runs. Slots whose id names no companion are passed over.
    static void DismissCompanions() {
        const std::vector<std::string> equipped = CompanionModel::currentCompanions();
        for (int slot = 0; slot < std::ssize(equipped); ++slot) {
            if (CompanionModel::GetCompanion(equipped[slot])) Equip(slot, equipped[slot], false);
        }
    }

    // With a skill whose percentage is not drawn.
    static void Lead(const std::string& hero) {
        // A drawn percentage would make two readings differ without any bonus. The config is
        // changed for all heroes, before the new hero's skill is brought in.
        for (UnitSkill& skill : CharacterModel::characterConfig->unitSkillConfig.unitSkills) {
            skill.unitATKType = UnitATKType::Unknown;
        }
        // Set before the change of hero, so that the hero enters at a level where the unique skill
        // is unlocked.
        CharacterModel::characterLevels.Edit([&](auto& levels) { levels[hero] = 20; });
        CharacterController::ChangeCharacter(hero);
    }

    // The relic is first marked as found, then worn in the place of its group, which is looked up
    // from its id.
    static void Wear(const std::string& relicId) {
        RelicController::UpdateFindRelic(relicId, 0);
        RelicController::UpdateOutfitRelic(RelicModel::config->GetRelicGroup(relicId)->relicGroupId, relicId);
    }

    static void WearTreasure(const std::string& id) {
        TreasureController::EquipTreasure(TreasureModel::config->GetTreasureGroupByTreasure(id)->treasureGroupId, id);
    }

    // Expects the granted item at the end of the list, so it is picked up before anything else is
    // granted. The tests expect each grade effect of the definition to act, which the rarity
    // chosen here must allow.
    static MagicItemRef GrantBest(const MagicItem& definition) {
        MagicItemController::GrantItem(definition, MagicItemRarity::Exotic3);
        return MagicItemModel::tempDatas.back();
    }

private:
    StatTotals m_plainStats;
};

TEST_F(ShippedBonusTest, EveryRingStrengthensItsSkill) {
    for (const Ring& definition : RingModel::ringConfig->rings) {
        SCOPED_TRACE(definition.itemID);
        RingData ring;
        ring.ringDataID = "worn";
        ring.ringID = definition.itemID;
        ring.ringLevel = 10;
        // Replaces the whole container, so "worn" names the ring of this round and no other.
        RingModel::SetRingDatasContainer({{ring}});
        EquipSkill(0, definition.skillID);
        const double plain = SkillWorth();
        RingController::EquipRing("worn", true);
        // Without this, a ring with a bonus of 0 would pass the ratio below as 1 to 1.
        EXPECT_GT(definition.GetBonusSkillDamage(10), 0);
        // The bonus is a percentage: 25 must give a ratio of 1.25.
        EXPECT_NEAR(SkillWorth() / plain, 1 + definition.GetBonusSkillDamage(10) / 100, 1e-5);
        // Taken off before the next round, whose plain reading would otherwise include this ring.
        RingController::EquipRing("worn", false);
    }
}

TEST_F(ShippedBonusTest, EveryRelicThatStrengthensASkillDoesSo) {
    using enum RelicImpactSkillType;
    for (const RelicData& relic : RelicModel::config->relicDatas) {
        for (const auto& [type, skillId, rarity, changeSkillId] : relic.impactSkills) {
            // Impacts that cast a skill do not change its worth, and one without a skill id gives
            // nothing to equip.
            if (skillId.empty() || type == CastOnceSkill || type == CastSkillByXSecond) continue;
            EquipSkill(0, skillId);
            // Relics from earlier rounds stay on, so the plain worth is read afresh each time and
            // only the rise is checked.
            const double plain = SkillWorth();
            Wear(relic.relicId);
            EXPECT_GT(SkillWorth(), plain) << relic.relicId;
        }
    }
}

TEST_F(ShippedBonusTest, EveryTreasureThatStrengthensASkillOrCompanionsDoesSo) {
    using enum TreasureSkillType;
    int checked = 0;
    for (const TreasureData& treasure : TreasureModel::config->treasureDatas) {
        const TreasureBonus& bonus = *TreasureModel::config->GetTreasureBonus(treasure.treasureBonusId);
        const TreasureCompanion& condition = bonus.treasureTarget.companion;
        // A treasure with a condition on companions works through its impact once they are
        // fielded; one without works through its immediate effect.
        const TreasureTarget& effect = condition.condition ? bonus.treasureImpact : bonus.treasureImmediately;
        // Hero effects have no reading here, and casting ones leave the worth as it is.
        if (effect.isHero || effect.skill.skillType == Cast) continue;

        // The condition is met before the plain reading, so that the treasure is the only thing
        // that changes between the two.
        FieldCompanions(condition.companionGroupId, condition.amountCompanion);
        if (effect.isSkill) EquipSkill(0, effect.skill.skillId);
        const auto worth = [&] { return effect.isSkill ? SkillWorth() : CompanionWorth(); };
        const double plain = worth();
        WearTreasure(treasure.treasureId);
        EXPECT_GT(worth(), plain) << treasure.treasureId;
        ++checked;
    }
    // Guards against a config in which every treasure is skipped and the loop proves nothing.
    EXPECT_GT(checked, 0);
}

// The hero's shots and the companions' are worth nothing here, so any damage is the item's.
TEST_F(ShippedBonusTest, RelicsAndTreasuresThatCastHurtTheFoes) {
    const struct {
        const char* id;
        const char* companions;
    } cases[] = {{"heron-signet", "plant"},
                 {"mire-almanac", "plant"},
                 {"stargazers-ledger", "plant"},
                 {"acorn-string", "plant"},
                 {"storm-bell", "sky"}};
    for (const auto& [id, companions] : cases) {
        // Each case starts from a new fight, so that no item, companion or late blow of the case
        // before can account for the damage.
        TearDown();
        SetUp();
        GameController::CollectEquippableItem("skill-laser", 1);
        FieldCompanions(companions, 2);
        // An id that is not found among the relics is taken for a treasure.
        RelicModel::GetRelicData(id) ? Wear(id) : WearTreasure(id);
        ForgetStats();
        // Must follow ForgetStats, which would write the old companion damage back over the zero.
        Stat(PlayerStats::CompanionDamage) = 0;
        GameController::ChangeBattleFieldComplete();
        // Waits up to 45 seconds for the first damage; 0 means that none came.
        EXPECT_GT(NextBlow(45), 0) << id;
    }
}

TEST_F(ShippedBonusTest, EveryGradeEffectThatNamesAFighterRaisesItsHit) {
    using enum MagicItemGradeEffectType;
    for (const MagicItem& definition : MagicItemModel::config->allItems) {
        const MagicItemRef item = GrantBest(definition);
        for (const MagicItemGradeEffect& effect : definition.gradeEffects) {
            SCOPED_TRACE(definition.itemID + " " + std::string(NameOf(effect.effectType)));
            // Each branch below fields the fighter that the effect names and picks the reading
            // that fits it, so the check after them is the same for all three.
            std::function<double()> worth;
            if (effect.effectType == SkillDamage) {
                EquipSkill(0, effect.skillID);
                worth = [this] { return SkillWorth(); };
            } else if (effect.effectType == CompanionTypeAtk) {
                FieldCompanions(effect.companionType, 1);
                worth = [this] { return CompanionWorth(); };
            } else if (effect.effectType == HeroUniqueSkillDamage) {
                Lead(effect.heroID);
                worth = [this] { return UniqueSkillWorth(); };
            } else {
                continue;
            }
            const double plain = worth();
            MagicItemController::EquipMagicItem(item);
            // A lower bound, since another effect of the same item may raise the same fighter. A
            // value of 40 asks for at least 1.4, less a little for rounding.
            EXPECT_GE(worth() / plain, 1 + effect.value / 100 - 1e-5);
            MagicItemController::UnequipMagicItem(item);
            // The bonus must go with the item, which also leaves the next effect a plain fighter
            // to start from.
            EXPECT_NEAR(worth() / plain, 1, 1e-5);
        }
    }
}

// With no skill on the bar but the one named, any damage is the item's or that skill's.
TEST_F(ShippedBonusTest, EveryCastingGradeEffectCastsItsSkillInTheFight) {
    using enum MagicItemGradeEffectType;
    int checked = 0;
    for (const MagicItem& definition : MagicItemModel::config->allItems) {
        const MagicItemRef item = GrantBest(definition);
        for (const MagicItemGradeEffect& effect : definition.gradeEffects) {
            if (effect.effectType == AutoCastSpecifiedSkill) {
                SCOPED_TRACE(definition.itemID + " casts");
                MagicItemController::EquipMagicItem(item);
                // The value is the pause between casts in seconds, so one second more must bring a
                // blow: a value of 5 waits up to 6.
                EXPECT_GT(NextBlow(effect.value + 1), 0);
                MagicItemController::UnequipMagicItem(item);
                // Lets a cast already under way spend itself, so that the silence checked next is
                // not broken by its last blows.
                Run(effect.value);
                EXPECT_EQ(NextBlow(effect.value + 1), 0);
            } else if (effect.effectType == SpecifiedSkillDoubleCast) {
                SCOPED_TRACE(definition.itemID + " casts twice");
                EquipSkill(0, effect.skillID);
                // Clears the cooldown so that the click is not refused, then adds up all the
                // damage of 8 seconds, because the second cast shows in the sum and not in the
                // single hit.
                const auto cast = [this] {
                    ForgetStats();
                    GameController::ResetCastSkill();
                    const double before = Dealt();
                    Slot(0).OnClick();
                    Run(8);
                    return Dealt() - before;
                };
                const double once = cast();
                MagicItemController::EquipMagicItem(item);
                // Two casts come to about twice the damage; 1.8 leaves room for blows that miss or
                // come late.
                EXPECT_GT(cast() / once, 1.8);
                MagicItemController::UnequipMagicItem(item);
                EXPECT_NEAR(cast() / once, 1, 0.1);
                // The bar must be empty again, or this skill could add damage to a later item that
                // casts by itself.
                EquipSkill(0, effect.skillID, false);
            } else {
                continue;
            }
            ++checked;
        }
    }
    EXPECT_GE(checked, 2);
}

// A skill that is as strong as the companions takes no notice of that stat.
TEST_F(ShippedBonusTest, NoHeroIsSoldUniqueSkillDamageThatItsSkillIgnores) {
    for (const Character& hero : CharacterModel::characterConfig->characters) {
        Lead(hero.characterID);
        const double plain = UniqueSkillWorth();
        // The reading just before restored the stats, so the doubling never builds up from hero to
        // hero.
        Stat(PlayerStats::HeroUniqueSkillDamage) *= 2;
        // Read directly, because UniqueSkillWorth would restore the stats and undo the doubling.
        const bool profits = Scene::Find<UnitPlayerSkill>()->GetTotalDamage().damage > plain;
        const auto& cells = EvolutionModel::evolutionConfig->GetTree(hero.evolution.evolutionPrefab)->cells;
        // Holds both ways: a tree offers the stat exactly when the hero's skill gains from it.
        EXPECT_EQ(std::ranges::any_of(cells, IsSkillEvolution, &EvolutionCell::type), profits) << hero.characterID;
    }
}

TEST_F(ShippedBonusTest, EveryStarOfDamageOrCooldownActsOnWhatIsPlacedOnIt) {
    using enum AstrologyStatsType;
    for (const Star* star : AstrologyModel::config->allStars()) {
        SCOPED_TRACE(star->starID);
        const std::string id = star->eligibles().at(0).id;
        std::function<double()> worth;
        if (star->astrologyStatsType == EquippedSkillDamage) {
            EquipSkill(0, id);
            worth = [this] { return SkillWorth(); };
        } else if (star->astrologyStatsType == EquippedSkillCooldown) {
            EquipSkill(0, id);
            // The reciprocal of the cooldown, so that shorter counts as more, like the other
            // readings: 10 s gives 0.1 and 8 s gives 0.125. The click is what starts the cooldown
            // that is read.
            worth = [] {
                GameController::ResetCastSkill();
                Slot(0).OnClick();
                return 1 / Slot(0).currentTimeCd();
            };
        } else if (star->astrologyStatsType == EquippedCompanionAttack) {
            DismissCompanions();
            Equip(0, id);
            Run(0.05);
            worth = [this] { return CompanionWorth(); };
        } else {
            continue;
        }
        const double plain = worth();
        AstrologyController::DiscoverStar(star->starID);
        AstrologyController::EquipItemOnStar(star->starID, id);
        const double placed = worth();
        EXPECT_GT(placed, plain);
        // Discovering the star a second time must strengthen the item already on it, without
        // placing it anew.
        AstrologyController::DiscoverStar(star->starID);
        EXPECT_GT(worth(), placed);
        AstrologyController::UnequipItemOnStar(star->starID, id);
        // The star stays discovered, so this shows that its bonus hangs on the placed item alone.
        EXPECT_DOUBLE_EQ(worth(), plain);
    }
}

TEST_F(ShippedBonusTest, TheyAreAllThereAfterARestart) {
    const auto forSkill = [](const MagicItem& item) {
        return std::ranges::count(item.gradeEffects, MagicItemGradeEffectType::SkillDamage,
                                  &MagicItemGradeEffect::effectType) > 0;
    };
    // Takes the first item with a skill damage effect; the result is used unchecked, so the config
    // must have one.
    const MagicItem& definition = *std::ranges::find_if(MagicItemModel::config->allItems, forSkill);
    MagicItemController::EquipMagicItem(GrantBest(definition));
    Wear("boar-totem");
    WearTreasure("gilded-tusk");
    for (const Star* star : AstrologyModel::config->allStars()) {
        if (star->astrologyStatsType != AstrologyStatsType::EquippedSkillDamage) continue;
        AstrologyController::DiscoverStar(star->starID);
        AstrologyController::EquipItemOnStar(star->starID, star->eligibles().back().id);
    }

    // Puts every skill in turn into the same slot, in config order, so that the two lists can be
    // compared place by place.
    const auto allSkills = [this] {
        std::vector<double> worths;
        for (const Skill* skill : ConfigLoader::instance().skillConfig->GetAllSkills()) {
            EquipSkill(0, skill->itemID);
            worths.push_back(SkillWorth());
        }
        return worths;
    };
    const std::vector<double> before = allSkills();
    Restart();
    // The skills are looked up in the scene, so a fight must be open again. The stats copied
    // before the restart still serve both lists.
    OpenFight();
    // Compared without tolerance: the bonuses loaded again must give exactly the same numbers.
    EXPECT_EQ(allSkills(), before);
}

}  // namespace

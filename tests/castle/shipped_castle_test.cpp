/*
 * Holds the booted game's tables against one another: skills, companion types, icons and text
 * markers named in one catalogue must be met by another, and draw rates must come out as written.
 * The tests reach the configs through the models, so the fixture has to have booted the game
 * first. The helpers at the top let an empty id pass as nothing named. Two tests draw at random
 * and compare shares within a tolerance, and the last one restarts the game on a later clock to
 * see spent allowances first kept and then renewed.
 */
#include <map>

#include "castle/alchemy/alchemy_controller.h"
#include "castle/alchemy/alchemy_model.h"
#include "castle/astrology/astrology_model.h"
#include "castle/cards/card_draw.h"
#include "castle/cards/castle_controller.h"
#include "castle/cards/castle_model.h"
#include "castle/research/research_controller.h"
#include "castle/research/research_model.h"
#include "castle/treasures/treasure_model.h"
#include "castle/treasures/views/popup_treasure.h"
#include "companions/companion_config.h"
#include "companions/companion_model.h"
#include "core/game_utils.h"
#include "core/module_bridge.h"
#include "engine/localization/localization.h"
#include "engine/random/random.h"
#include "equipment/items/skill_config.h"
#include "equipment/mergeable_item.h"
#include "heroes/roster/character_model.h"
#include "relics/magic_items/magic_item_model.h"
#include "relics/relics/relic_model.h"
#include "support/game_fixture.h"
#include "ui/ui_config.h"

// What the shipped relic and castle tables need of the other catalogues, which no single loader can see.
namespace {

using ShippedCastleTest = BootedGameFixture;

// An empty id means that the table names no skill here and passes; another id has to be found in
// the skill catalogue.
void ExpectSkill(const std::string& skillId) {
    EXPECT_TRUE(skillId.empty() || ModuleBridge::GetSkill(skillId)) << skillId;
}

// An empty type passes as no condition. Otherwise the catalogue must hold at least the needed
// number of companions of that type, or no line-up could ever meet the condition.
void ExpectCompanions(const std::string& type, int needed = 1) {
    EXPECT_TRUE(type.empty() || std::ssize(CompanionModel::GetCompanionByType(type)) >= needed) << type;
}

// The text comes in with its markers still in place. A marker that occurs needs a title to stand
// in for it, while an empty title is fine where the marker does not occur.
void ExpectFilledIn(const std::string& text, const char* marker, const std::string& title) {
    EXPECT_FALSE(text.empty());
    EXPECT_TRUE(text.find(marker) == std::string::npos || !title.empty()) << text;
}

TEST_F(ShippedCastleTest, RelicsAndTreasuresNameRealSkillsAndAttainableLineUps) {
    // Compares sizes only, so a group listed twice would make up for one left out.
    EXPECT_EQ(RelicModel::config->relicGroups.size(), ValuesOf<RelicGroupType>().size());
    for (const RelicData& relic : RelicModel::config->relicDatas) {
        for (const RelicImpactSkill& impact : relic.impactSkills) {
            ExpectSkill(impact.skillId);
            ExpectSkill(impact.changeSkillId);
        }
        for (const auto& impact : relic.impactCompanions) {
            for (const std::string& type : impact.companionTypes) ExpectCompanions(type);
        }
        for (const auto& usage : relic.usageCompanions) {
            // Only the first type is looked at, and at() throws for a usage that lists none. The
            // requirement is passed on as the count that the catalogue has to offer.
            ExpectCompanions(usage.companionTypes.at(0), usage.requirementValue);
        }
        const RelicBonus& bonus = *RelicModel::GetRelicBonus(relic.relicBonusId);
        ExpectFilledIn(bonus.LocalizedDescriptionString(), "{usage-target}", bonus.GetTitleUsageTarget());
        ExpectFilledIn(bonus.LocalizedDescriptionString(), "{target-impact}", bonus.GetTitleImpactTarget());
    }

    for (const TreasureData& treasure : TreasureModel::config->treasureDatas) {
        const TreasureBonus& bonus = *TreasureModel::config->GetTreasureBonus(treasure.treasureBonusId);
        const TreasureCompanion& condition = bonus.treasureTarget.companion;
        // A treasure without a companion condition has an empty group id here and passes, whatever
        // its amount.
        ExpectCompanions(condition.companionGroupId, condition.amountCompanion);
        ExpectFilledIn(treasure.LocalizedDescriptionString(), "{target}", bonus.treasureTarget.GetTitle());
        ExpectFilledIn(treasure.LocalizedDescriptionString(), "{impact}", bonus.treasureImpact.GetTitle());
        ExpectFilledIn(treasure.LocalizedDescriptionString(), "{immediately}", bonus.treasureImmediately.GetTitle());
    }
}

// Over many observations each option of the shipped table comes up at its own share of the hundred rolls: the
// first bound counts roll 0 as well, and no roll reaches 100.
// Relic, treasure and companion type names read as they are written, in Spanish too.
TEST_F(ShippedCastleTest, RelicTreasureAndCompanionTypeNamesAreShownAsWritten) {
    Localization::SetLocale(Localization::IndexOf("es"));
    EXPECT_EQ(RelicModel::GetRelicData("bog-tonic")->GetName(), "Bog Tonic");
    EXPECT_EQ(TreasureModel::config->GetTreasureData("reed-stars")->GetName(), "Reed Stars");
    EXPECT_EQ(CompanionModel::GetCompanionType("plant")->GetName(), "Plant");
    EXPECT_NE(TreasureDescription(*TreasureModel::config->GetTreasureData("reed-stars")).find("Plant"),
              std::string::npos);
    // The locale is not held by the fixture, so it is switched back by hand. The checks above are
    // EXPECTs, which do not end the test, so a wrong name still lets this line run.
    Localization::SetLocale(Localization::IndexOf("en"));
}

TEST_F(ShippedCastleTest, ManyObservationsMatchTheShippedTable) {
    // Enough draws for the tolerance: a share near one half strays by about 0.0011 (the root of
    // 0.25 / 200000), so 0.006 is over five such deviations and a chance failure is very unlikely.
    constexpr int DRAWS = 200000;
    const AstrologyConfig& config = *AstrologyModel::config;
    // Keyed by address, so the draw has to return a pointer into observerOptions itself; a pointer
    // to a copy would leave the lookups below at 0.
    std::map<const ObserverOption*, int> drawn;
    for (int i = 0; i < DRAWS; ++i) drawn[config.GetRandomObserverOption()] += 1;
    float below = 0;
    for (size_t i = 0; i < config.observerOptions.size(); ++i) {
        const ObserverOption& option = config.observerOptions[i];
        // The rate is a running bound, not a share. With bounds 30 and 100 the first option takes
        // rolls 0 to 30, which is 31 = 30 - 0 + 1, and the last takes 31 to 99, which is 69 = 100
        // - 30 - 1.
        const int bias = i == 0 ? 1 : i + 1 == config.observerOptions.size() ? -1 : 0;
        EXPECT_NEAR(drawn[&option] / double(DRAWS), (option.appearRate - below + bias) / 100.0, 0.006) << i;
        below = option.appearRate;
    }
}

// The share that rolls of 0 to 99 give each entry of a rate list: the first takes roll 0 as well, the last one roll
// less (a list of one takes them all), as the walk stops at the first entry that brings the roll to 0 or below.
template <class Entry>
std::vector<double> RollShares(const std::vector<Entry>& entries) {
    std::vector<double> shares;
    for (size_t i = 0; i < entries.size(); ++i) {
        // Rates here are shares and not running bounds. For 30, 50 and 20 the rolls split into 0
        // to 30, 31 to 80 and 81 to 99, so the shares are 0.31, 0.50 and 0.19. In a list of one
        // both corrections apply and cancel out.
        const int bias = (i == 0 ? 1 : 0) - (i + 1 == entries.size() ? 1 : 0);
        shares.push_back((entries[i].rate + bias) / 100.0);
    }
    return shares;
}

// Over many flips the board's kinds, and each kind's amounts at every step of the flip count, come up at the shares
// of the shipped table; below a step's flip count the step before it still applies.
TEST_F(ShippedCastleTest, ManyFlipsMatchTheShippedCardTables) {
    constexpr int DRAWS = 200000;
    const CardConfig& config = *CastleModel::cardConfig;
    std::map<const CardInfo*, int> kinds;
    for (int i = 0; i < DRAWS; ++i) kinds[CardDraw::PickKind(config, Random::Range(0, 100))] += 1;
    // A null key would mean a roll for which no kind was picked. This has to come before the
    // lookups by address, which add entries of their own.
    EXPECT_FALSE(kinds.contains(nullptr));
    const std::vector<double> kindShares = RollShares(config.listCards);
    for (size_t i = 0; i < config.listCards.size(); ++i) {
        EXPECT_NEAR(kinds[&config.listCards[i]] / double(DRAWS), kindShares[i], 0.006) << i;
    }

    for (const CardInfo& card : config.listCards) {
        // A kind without amounts gives 0, however high the flip count.
        if (card.caseValues.empty()) EXPECT_EQ(CardDraw::PickAmount(card, 1000000, 0), 0);
        for (size_t step = 0; step < card.caseValues.size(); ++step) {
            const CaseValue& table = card.caseValues[step];
            std::map<int, int> amounts;
            for (int i = 0; i < DRAWS / 4; ++i) {
                // Asking at exactly the step's flip count shows that the step applies from that
                // count on and not only from the next flip.
                amounts[CardDraw::PickAmount(card, table.flipTimeCondition, Random::Range(0, 100))] += 1;
            }
            const std::vector<double> shares = RollShares(table.valueWithRate);
            for (size_t i = 0; i < table.valueWithRate.size(); ++i) {
                // Counted by value, so the entries of one step need distinct values; two alike
                // would be pooled and miss both shares. With a quarter of the draws the chance
                // spread doubles to about 0.0022, hence the wider tolerance.
                EXPECT_NEAR(amounts[table.valueWithRate[i].value] / double(DRAWS / 4), shares[i], 0.01)
                    << static_cast<int>(card.cardType) << " step " << step << " entry " << i;
            }
            if (step == 0) continue;
            // Roll 0 lands on the first entry of whichever step applies, so a single call tells
            // the steps apart without chance. One flip short of this step, it has to be the
            // previous step's first amount.
            const int below = CardDraw::PickAmount(card, table.flipTimeCondition - 1, 0);
            EXPECT_EQ(below, card.caseValues[step - 1].valueWithRate.front().value);
        }
    }
}

// The treasure room shows every description whole: names filled in, figures of the level reached, no markers left.
TEST_F(ShippedCastleTest, TreasureDescriptionsLeaveNoMarkerAndShowTheLevelsFigures) {
    for (const TreasureData& treasure : TreasureModel::config->treasureDatas) {
        const std::string text = TreasureDescription(treasure);
        EXPECT_EQ(text.find('{'), std::string::npos) << text;
        // The figure is worked out from the level the treasure has now and put through the same
        // formatting that is checked below, then looked for as a piece of the whole text.
        const std::string figure =
            TreasureOwnedFigure(treasure.GetStatByLevel(TreasureModel::GetUpgradeLevel(treasure.treasureId)).x);
        EXPECT_NE(text.find(figure), std::string::npos) << text << " lacks " << figure;
    }
    EXPECT_NE(TreasureDescription(*TreasureModel::config->GetTreasureData("reed-stars")).find("Plant"),
              std::string::npos);
    // A fraction is kept as it is, while a whole number follows the game's own number format with
    // no decimals.
    EXPECT_EQ(TreasureOwnedFigure(12.5), "12.5");
    EXPECT_EQ(TreasureOwnedFigure(1500), GameUtils::DoubleToString(1500, 0));
}

TEST_F(ShippedCastleTest, MagicItemsCanRiseToTheTopAndDescribeEveryEffect) {
    const MagicItemConfig& config = *MagicItemModel::config;
    for (MagicItemRarity step : ValuesOf<MagicItemRarity>()) {
        // Checked both ways: each rarity below Exotic3 needs a condition for fusing further, and
        // Exotic3 must have none, as it is the top.
        EXPECT_EQ(config.GetFuseCondition(step) != nullptr, step != MagicItemRarity::Exotic3);
    }
    for (const MagicItem& item : config.allItems) {
        EXPECT_GT(config.MaxItemLevel(item.itemID, MagicItemRarity::Common), 0);
        EXPECT_FALSE(config.GetTypeIcon(item.magicItemType).empty());
        for (const MagicItemGradeEffect& effect : item.gradeEffects) {
            const std::string text = effect.GetDescription();
            ExpectCompanions(effect.companionType);
            ExpectSkill(effect.skillID);
            EXPECT_FALSE(effect.GetIcon().first.empty()) << text;
            // Effects that cast a skill are recognised by the skill's name in their text; the
            // others have to show a coloured figure that begins with a plus sign.
            const bool casts = effect.effectType == MagicItemGradeEffectType::AutoCastSpecifiedSkill ||
                               effect.effectType == MagicItemGradeEffectType::SpecifiedSkillDoubleCast;
            const std::string shown = casts ? ModuleBridge::GetSkill(effect.skillID)->GetName() : "<color=#4EF837>+";
            // A slash fails the check wherever it stands, so a description may not hold a closing
            // tag either.
            EXPECT_TRUE(text.find(shown) != std::string::npos && text.find('/') == std::string::npos) << text;
        }
    }
}

TEST_F(ShippedCastleTest, EveryStarOfferAndHeroCountIsProvidedFor) {
    for (const Star* star : AstrologyModel::config->allStars()) {
        EXPECT_FALSE(star->eligibles().empty()) << star->starID;
        EXPECT_FALSE(UIConfig::Get().GetStarHalo(star->starRarity).empty()) << star->starID;
        ExpectCompanions(star->bonusCompanionTag);
        for (const std::string& text : star->GetConditionString()) EXPECT_FALSE(text.empty()) << star->starID;
    }

    const AlchemyConfig& alchemy = *AlchemyModel::alchemyConfig;
    // Starts at one hero and runs up to the whole roster, so each count a player with heroes can
    // reach has a production entry.
    for (int heroes = 1; heroes <= std::ssize(CharacterModel::characterConfig->characters); ++heroes) {
        EXPECT_TRUE(alchemy.GetProductionConfig(heroes)) << heroes;
    }
    for (const AlchemyShopSlot& slot : alchemy.alchemyShopSlots) {
        // Taken by value on purpose: renewing changes the offer, and the shipped slot has to stay
        // as it was loaded.
        for (AlchemyItem offer : slot.sellableItems) {
            offer.RenewEquippableItem();
            // Fails if either the icon or the frame is empty, so both are needed.
            EXPECT_FALSE(offer.GetIcon().empty() || alchemy.GetFrame(offer).empty());
        }
    }
}

TEST_F(ShippedCastleTest, ANewDayRenewsEveryDailyAllowance) {
    CastleController::UpdateCardWatchAdToday();
    ResearchController::SkipEnhanceWithAd(-1);
    AlchemyController::ClaimDailyElixir(0);
    // Takes three of the four free observations, which leaves the 1 expected after the first
    // restart.
    AstrologyModel::UpdateFreeObserver(-3);
    const auto allowances = [] {
        return std::tuple{CastleModel::cardWatchAdToday(), ResearchModel::researchSkipWithAd(),
                          AlchemyModel::elexirClaimed(), AstrologyModel::remainObserverFreePerDay()};
    };

    // An hour later is still the same day for the game, so what was spent has to come back from
    // the save. The further 24 hours bring a new day, and the four values return to 0, 0, false
    // and 4.
    Restart(3600);
    EXPECT_EQ(allowances(), std::tuple(1, 1, true, 1));
    Restart(24 * 3600);
    EXPECT_EQ(allowances(), std::tuple(0, 0, false, 4));
}

}  // namespace

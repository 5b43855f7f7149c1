#include "castle/astrology/astrology_config.h"

#include <set>

#include "engine/base/lookup.h"
#include "engine/random/random.h"
#include "equipment/catalogue.h"

// The name is shown as written, in every language.
std::string Constellation::GetName() const {
    return constellationName;
}

void Constellation::Read(const DataNode& in) {
    in.Field("constellationID", constellationID);
    in.Optional("constellationName", constellationName);
    in.Field("stars", stars);
}

float AstrologyStatsConfig::GetStatsValue(int level) const {
    return ClampedAt(values, level);
}

void AstrologyStatsConfig::Read(const DataNode& in) {
    in.Optional("nameLocaleKey", nameLocaleKey);
    in.Field("statsType", statsType);
    in.Field("impactStats", impactStats);
    Catalogue::ReadRows(in, "values", values);
    // A star is found at level 1 and its bonus read at its level: a table without values would be read past its end,
    // and one whose top level is below 1 would leave a found star's level undefined (a tag star's top level is fixed).
    const size_t needed = statsType == AstrologyStatsType::AddTagToCompanion ? 1 : 2;
    in["values"].Require(values.size() >= needed, "needs a value for level 0 and for every star level");
}

void ObserverOption::Read(const DataNode& in) {
    in.Field("observerType", observerType);
    if (observerType == ObserverType::DiscoverStar) in.Field("starRarity", starRarity);
    if (observerType == ObserverType::Resource) in.Field("resourceType", resourceType);
    in.Optional("value", value);
    in.Optional("exp", exp);
    in.Optional("icon", icon);
    in.Field("appearRate", appearRate);
}

void AstrologyProgressStats::Read(const DataNode& in) {
    in.Field("exp", exp);
    in.Field("atk", atk);
    in.Field("hp", hp);
}

std::vector<const Star*> AstrologyConfig::allStars() const {
    std::vector<const Star*> all;
    for (const Constellation& constellation : constellations) Catalogue::Append(all, constellation.stars);
    return all;
}

int AstrologyConfig::GetMaxAstrologyMaxLevel() const {
    return static_cast<int>(astrologyProgressContainer.astrologyProgressStats.size()) - 1;
}

// A level past the table (a saved level above a table since shortened) reads its last row: read past the end, the
// row would be memory that is not the table's, and the game could crash.
float AstrologyConfig::GetAstrologyAtk(int level) const {
    return ClampedAt(astrologyProgressContainer.astrologyProgressStats, level).atk;
}

float AstrologyConfig::GetAstrologyHp(int level) const {
    return ClampedAt(astrologyProgressContainer.astrologyProgressStats, level).hp;
}

int AstrologyConfig::GetAstrologyExpCondition(int level) const {
    return ClampedAt(astrologyProgressContainer.astrologyProgressStats, level).exp;
}

const Constellation* AstrologyConfig::GetConstellation(const std::string& constellationID) const {
    return FindBy(constellations, &Constellation::constellationID, constellationID);
}

const Star* AstrologyConfig::GetStar(const std::string& starID) const {
    for (const Constellation& constellation : constellations) {
        if (const Star* star = FindBy(constellation.stars, &Star::starID, starID)) return star;
    }
    return nullptr;
}

const AstrologyStatsConfig* AstrologyConfig::GetStatsConfig(AstrologyStatsType astrologyStatsType, bool isBasic) const {
    return FindBy(isBasic ? basicStatsList : advanceStatsList, &AstrologyStatsConfig::statsType, astrologyStatsType);
}

const ObserverOption* AstrologyConfig::GetDefaultObserverOption() const {
    return &observerOptions.front();
}

const ObserverOption* AstrologyConfig::GetObserverOption(int roll) const {
    for (const ObserverOption& option : observerOptions) {
        if (option.appearRate >= static_cast<float>(roll)) return &option;
    }
    return GetDefaultObserverOption();
}

const ObserverOption* AstrologyConfig::GetRandomObserverOption() const {
    return GetObserverOption(Random::Range(0, 100));
}

const Star* AstrologyConfig::GetRandomStar() const {
    const std::vector<const Star*> stars = allStars();
    return Random::Pick(stars);
}

void AstrologyConfig::Read(const DataNode& in) {
    unlock.ReadFields(in, "unlockType", "unlockConditionValue", true);
    in.Field("constellations", constellations);
    in.Field("basicStatsList", basicStatsList);
    in.Optional("advanceStatsList", advanceStatsList);
    in.Field("observerOptions", observerOptions);
    Catalogue::ReadRows(in["astrologyProgressContainer"], "astrologyProgressStats",
                        astrologyProgressContainer.astrologyProgressStats);

    // The very first observation shows the first star of the sky: a sky without one would leave that observation no
    // star, and the game would crash on it.
    in["constellations"].Require(!constellations.empty(), "needs at least one constellation");
    in["constellations"].Require(!allStars().empty(), "needs at least one star");
    // Level 0 is every player's first, and its bonuses are read from the start: without its row the table would be
    // read past its end.
    in["astrologyProgressContainer"]["astrologyProgressStats"].Require(
        !astrologyProgressContainer.astrologyProgressStats.empty(), "needs a row for level 0");
    // A draw falls back on the first option: with none the game would crash on it. Rates that fall would draw an
    // option behind a higher one less often than its rate says, or never.
    in["observerOptions"].Require(
        !observerOptions.empty() && std::ranges::is_sorted(observerOptions, {}, &ObserverOption::appearRate),
        "needs options whose appearRate never falls");

    std::set<std::string> seen;
    for (const DataNode& constellation : in["constellations"].items()) {
        for (const DataNode& source : constellation["stars"].items()) {
            const auto star = source.As<Star>();
            // A star's id keys its level, its item and its bonus in the save: two stars of one id would share them, and
            // the second would never be found.
            source["starID"].Require(seen.insert(star.starID).second, "is used twice");
            // A star's top level, its placed item's bonus and its owned effect are all read from its stats table:
            // without one they would be read from no table, and the game would crash.
            source["astrologyStatsType"].Require(GetStatsConfig(star.astrologyStatsType, star.useBasicStats),
                                                 "has no stats table");
        }
    }
}

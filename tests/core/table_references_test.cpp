#include "core/boot/table_references.h"

#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "core/boot/game_configs.h"
#include "engine/assets/data_node.h"
#include "support/game_fixture.h"
#include "support/temp_folder.h"

namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(TableReferencesTest, AFaultBetweenTablesIsNamedWithFilePlaceAndValue) {
    struct Case {
        std::string_view table, json, place, value;
    };
    const Case cases[] = {
        {"treasure-config", R"({"bonus": [{"skill": {"skillId": "skill-lost"}}]})", "bonus[0].skill.skillId",
         "skill-lost"},
        {"astrology-config", R"({"companionTypes": ["sky", "lava"]})", "companionTypes[1]", "lava"},
        {"trait-config", R"({"traitConfigs": [1, 2]})", "traitConfigs", "at least 9"},
        // A relic's text reads a skill's name for a skill and a type's for a companion: a type under a skill reads
        // none.
        {"relic-config", R"({"bonus": {"targetImpact": "Skill", "targetImpactId": "water"}})", "bonus.targetImpactId",
         "water"},
        {"relic-config", R"({"bonus": {"usageTarget": "Companion", "usageTargetId": "skill-eddy"}})",
         "bonus.usageTargetId", "skill-eddy"},
        {"product-config", R"({"products": [{"contents": [{"item": "weapon-99"}]}]})", "products[0].contents[0].item",
         "weapon-99"},
        {"main-stats-config",
         R"({"configs": [{"stats": "ATK", "statsConfig": {"values": [{"value": 1}]}}, {"stats": "HP", "statsConfig": {"values": []}}]})",
         "configs", "lacks the rows of HP"},
    };
    for (const Case& broken : cases) {
        const auto load = [&](std::string_view table) {
            if (table == broken.table) return DataNode::Parse(broken.json, "broken.json");
            return DataNode::Load("config/" + std::string(table) + ".json");
        };
        EXPECT_THAT([&] { TableReferences::Check(load); },
                    ThrowsMessage<DataError>(AllOf(HasSubstr("broken.json"), HasSubstr(std::string(broken.place)),
                                                   HasSubstr(std::string(broken.value)))));
    }
}

// What the game reads of these lists by kind or slot copes with a list this short.
TEST(TableReferencesTest, ShortListsThatPlayCopesWithAreTaken) {
    const std::pair<std::string_view, std::string_view> shortened[] = {
        // Only the items that the packs pay: no rule reads a weapon or an armor by its place.
        {"gear-config", R"({"weapons": [{"itemID": "weapon-18"}, {"itemID": "weapon-19"}, {"itemID": "weapon-21"}],
                            "armors": [{"itemID": "armor-18"}, {"itemID": "armor-19"}, {"itemID": "armor-21"}]})"},
        // A chest type without a configuration gives no slot.
        {"earring-config", R"({"earrings": [{"itemID": "earring-01"}],
                               "earringChestConfigs": [{"chestType": "Normal", "rewardSlot": 1}]})"},
        // An offer of battle options alone.
        {"ring-config", R"({"ringOptions": [], "ringBattleOptions": [{"impactStats": "ATK"}]})"},
    };
    for (const auto& [table, json] : shortened) {
        const auto load = [&](std::string_view name) {
            if (name == table) return DataNode::Parse(json, "short.json");
            return DataNode::Load("config/" + std::string(name) + ".json");
        };
        EXPECT_NO_THROW(TableReferences::Check(load)) << table;
    }
}

// A relic bonus aimed at the hero or the foes has no title to name, so an id beside it is read by nothing.
TEST(TableReferencesTest, AHeroOrFoeTargetMayCarryAnIdThatNothingReads) {
    const auto load = [](std::string_view table) {
        if (table != "relic-config") return DataNode::Load("config/" + std::string(table) + ".json");
        nlohmann::ordered_json json = DataNode::Load("config/relic-config.json").json();
        json["unlisted"] = {{"targetImpact", "Player"},
                            {"targetImpactId", "skill-eddy"},
                            {"usageTarget", "Enemy"},
                            {"usageTargetId", "water"}};
        return DataNode::Parse(json.dump(), "config/relic-config.json");
    };
    EXPECT_NO_THROW(TableReferences::Check(load));
}

// A copy of the shipped tables, to break.
class BrokenTableTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        for (const char* folder : {"config", "tables", "layouts"}) {
            std::filesystem::copy(canonical(m_shipped / folder), m_copy / folder,
                                  std::filesystem::copy_options::recursive);
        }
        DataFiles::SetRoot(m_copy.path());
    }
    void TearDown() override {
        DataFiles::SetRoot(m_shipped);
        GameFixture::TearDown();
    }

    const std::filesystem::path m_shipped = DataFiles::root();
    const TempFolder m_copy;
};

TEST_F(BrokenTableTest, AnEmptiedListThatPlayNeedsIsRefusedAtTheStart) {
    const struct {
        std::string file, list, complaint;
    } cases[] = {
        // First, since a generated table that has been read well is not read again.
        {"tables/main-stats/atk.json", "", "needs"},
        {"config/layers.json", "", "needs"},
        {"config/trait-config.json", "/traitSetConfigs", "traitSetConfigs: lacks the set"},
        {"config/companion-config.json", "/epic", "epic: needs"},
        {"config/skill-config.json", "/rare", "rare: needs"},
        {"config/talisman-config.json", "/legendary", "legendary: needs"},
        {"config/ring-config.json", "/ringBattleOptions", "ringBattleOptions: needs"},
        {"config/astrology-config.json", "/constellations/1/stars/2/conditions",
         "constellations[1].stars[2].conditions: needs"},
    };
    for (const auto& [file, list, complaint] : cases) {
        const std::string sound = m_copy.Read(file);
        auto table = nlohmann::ordered_json::parse(sound);
        table.at(nlohmann::ordered_json::json_pointer(list)).clear();
        m_copy.Write(file, table.dump());
        EXPECT_THAT(GameConfigs::Load,
                    ThrowsMessage<DataError>(AllOf(HasSubstr(file + ": " + complaint), HasSubstr("(found [])"))));
        m_copy.Write(file, sound);
    }
    EXPECT_NO_THROW(GameConfigs::Load());
}

// A mode that the loader leaves out has no card and renews two entries a day (the mode tests play such a loader).
TEST_F(BrokenTableTest, AModeLoaderWithoutAModeIsTaken) {
    const std::string file = "config/play-mode-loader.json";
    auto loader = nlohmann::ordered_json::parse(m_copy.Read(file));
    auto& modes = loader.at("playModeConfigs");
    for (size_t i = 0; i < modes.size(); ++i) {
        if (modes[i].at("playMode") == "Legion") modes.erase(i);
    }
    m_copy.Write(file, loader.dump());

    EXPECT_NO_THROW(GameConfigs::Load());
}

}  // namespace

#include "core/boot/table_references.h"

#include <gmock/gmock.h>

#include "engine/assets/data_node.h"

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
        {"ring-config", R"({"ringOptions": [1, 2]})", "ringOptions", "at least 3"},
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

}  // namespace

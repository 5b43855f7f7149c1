#include <gmock/gmock.h>

#include "engine/localization/localization.h"
#include "support/game_fixture.h"

namespace {

class WordingTest : public GameFixture {
protected:
    static std::string Spanish(std::string_view key) { return Localization::GetIn(Localization::IndexOf("es"), key); }
    static std::string English(std::string_view key) { return Localization::GetIn(Localization::IndexOf("en"), key); }
};

// A word that the game uses on many buttons reads the same in Spanish wherever the English does.
TEST_F(WordingTest, TheSameEnglishButtonReadsTheSameInSpanish) {
    const std::vector<std::pair<std::string_view, std::vector<std::string_view>>> terms{
        {"Reclamar",
         {"LEAGUE_CLAIM", "HERO_CLAIM", "CONST_CLAIM_REWARDS", "MODE_CLAIM", "LEGION_CLAIM", "ALCHEMY_CLAIM",
          "BP_CLAIM"}},
        {"Reclamado", {"DAILY_QUEST_CLAIMED", "CONST_CLAIMED", "BP_CLAIMED"}},
    };
    for (const auto& [spanish, keys] : terms) {
        const std::string english = English(keys.front());
        for (const std::string_view key : keys) {
            EXPECT_EQ(English(key), english) << key;
            EXPECT_EQ(Spanish(key), spanish) << key;
        }
    }
}

TEST_F(WordingTest, SpanishNamesHealthAndTheResearchSkipOneWay) {
    EXPECT_THAT(Spanish("TREASURE_HERON_MANTLE_EFFECT"), testing::HasSubstr("Vida"));
    EXPECT_THAT(Spanish("TREASURE_HERON_MANTLE_EFFECT"), testing::Not(testing::HasSubstr("PV")));
    EXPECT_EQ(Spanish("RESEARCH_FINISH"), Spanish("CONST_COMPLETE_NOW!"));
}

// The start-up offer and the welcome-back earnings are two screens, each with a title of its own.
TEST_F(WordingTest, TheStartUpOfferAndTheWelcomeBackEarningsHaveTitlesOfTheirOwn) {
    EXPECT_NE(English("OFFER_START_UP"), English("WELCOME_BACK_TITLE"));
    EXPECT_NE(Spanish("OFFER_START_UP"), Spanish("WELCOME_BACK_TITLE"));
}

}  // namespace

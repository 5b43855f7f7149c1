/*
 * Checks the descriptions and info cells that RelicTexts builds from the booted game's relic
 * table. The description tests bring a relic to a state through RelicController, switch the
 * locale, and look at the text's ending, its leftover markers and its colour tags. The cell test
 * fills a bare title and list and inspects the nodes that come out.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <regex>

#include "engine/localization/localization.h"
#include "relics/relics/relic_controller.h"
#include "relics/relics/relic_model.h"
#include "relics/views/relic_texts.h"
#include "support/game_fixture.h"
#include "support/hud_fixture.h"

namespace {

class RelicTextsTest : public BootedGameFixture {
protected:
    void TearDown() override {
        // Read leaves the global locale at the last language asked for, so it goes back to English
        // before the base fixture takes the game down; otherwise a later test could start in
        // Spanish.
        Localization::SetLocale(Localization::IndexOf("en"));
        BootedGameFixture::TearDown();
    }

    // The id must be in the table: the lookup gives a null pointer for an unknown one, and this
    // dereferences it.
    static const RelicData& Relic(const char* id) { return *RelicModel::config->GetRelicData(id); }

    static double StrikesAdded() {
        return Relic("storm-opal").GetRelicStatByLevel(RelicModel::GetUpgradeLevel("storm-opal")).x;
    }

    static std::string Read(const char* id, const char* locale) {
        Localization::SetLocale(Localization::IndexOf(locale));
        return RelicTexts::Description(Relic(id));
    }

    // Each channel is shifted out of the packed colour, red first: for i = 1 the shift is 8, so
    // 0xd6f5b0 gives 0xf5, and 245 / 255 = 0.961. It is made linear before it is weighted. The
    // weights add up to 1, so black gives 0 and white 1.
    static double Luminance(unsigned rgb) {
        double sum = 0;
        const double weights[] = {0.2126, 0.7152, 0.0722};
        for (int i = 0; i < 3; ++i) {
            const double c = ((rgb >> (16 - 8 * i)) & 0xff) / 255.0;
            sum += weights[i] * (c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
        }
        return sum;
    }

    // The lighter colour goes on top, so the order of the arguments does not matter. Equal colours
    // give 1, black on white (1 + 0.05) / (0 + 0.05) = 21.
    static double Contrast(unsigned a, unsigned b) {
        const double la = Luminance(a);
        const double lb = Luminance(b);
        return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
    }
};

// A count of one takes the singular, any other the plural, in both languages.
TEST_F(RelicTextsTest, AStrikeCountAgreesWithItsNumber) {
    RelicController::UpdateFindRelic("storm-opal", 0);
    ASSERT_EQ(StrikesAdded(), 1);
    EXPECT_THAT(Read("storm-opal", "en"), testing::EndsWith(" strikes 1 more time."));
    EXPECT_THAT(Read("storm-opal", "es"), testing::EndsWith(" golpea 1 vez más."));
    while (StrikesAdded() < 2) {
        const int level = RelicModel::GetUpgradeLevel("storm-opal");
        RelicController::UpgradeItemRelic("storm-opal", ResourceType::Fork, 0);
        // An upgrade that left the level where it was would keep the loop going for ever; this
        // ends the test instead.
        ASSERT_GT(RelicModel::GetUpgradeLevel("storm-opal"), level);
    }
    EXPECT_THAT(Read("storm-opal", "en"), testing::EndsWith(" strikes 2 more times."));
    EXPECT_THAT(Read("storm-opal", "es"), testing::EndsWith(" golpea 2 veces más."));
}

// The descriptions stand on the relic cards, worn (light green) and not (cream): every colour in them reads there.
TEST_F(RelicTextsTest, EveryDescriptionColourReadsOnTheCards) {
    const std::regex colour("<color=#([0-9A-Fa-f]{6})>");
    int coloured = 0;
    for (const char* locale : {"en", "es"}) {
        for (const RelicData& relic : RelicModel::config->relicDatas) {
            const std::string text = Read(relic.relicId.c_str(), locale);
            EXPECT_THAT(text, testing::Not(testing::AnyOf(testing::HasSubstr("{"), testing::HasSubstr("["))))
                << relic.relicId << " in " << locale;
            // The iterators point into the text, so it has to be a named string that outlives the
            // loop.
            for (auto it = std::sregex_iterator(text.begin(), text.end(), colour); it != std::sregex_iterator(); ++it) {
                ++coloured;
                const unsigned rgb = std::stoul((*it)[1].str(), nullptr, 16);
                for (const unsigned card : {0xd6f5b0u, 0xf3e6ccu}) {
                    EXPECT_GE(Contrast(rgb, card), 4.5) << relic.relicId << " in " << locale << ": " << (*it)[0];
                }
            }
        }
    }
    // Without a single colour tag the loops above would compare nothing and still pass.
    EXPECT_GT(coloured, 0);
}

class RelicInfoCellsTest : public HudFixture {};

// What a relic names keeps its colours before it is collected, its padlock alone saying so.
TEST_F(RelicInfoCellsTest, AnUncollectedItemKeepsItsColoursBesideItsPadlock) {
    Open(R"(<node name="box"><label name="title"/><node name="list"/></node>)");
    const RelicData* named = nullptr;
    // There is no break, so the last relic with a target to list is the one used.
    for (const RelicData& relic : RelicModel::config->relicDatas)
        if (!RelicTexts::ListTargets(relic, RelicTexts::BonusTarget::TargetImpact).items.empty()) named = &relic;
    ASSERT_NE(named, nullptr);
    RelicTexts::FillInfo(*named, RelicTexts::BonusTarget::TargetImpact, *At("box/title").Get<Label>(), At("box/list"),
                         Template("relics/info-cell"));
    ASSERT_FALSE(At("box/list").children().empty());
    for (const std::shared_ptr<Node>& cell : At("box/list").children()) {
        EXPECT_TRUE(cell->FindDescendant("lock")->active()) << cell->name();
        const Image& icon = *cell->FindDescendant("icon")->Get<Image>();
        EXPECT_FALSE(icon.grey()) << cell->name();
        EXPECT_EQ(icon.color(), Color{}) << cell->name();
    }
}

}  // namespace

/*
 * Builds a small UI table as JSON text, loads it and checks what the lookups return for rows that
 * match, rows that are absent and indexes past the end of a list. The table is made so that each
 * answer shows which row or list it came from. A second test cuts one stat's icon out of the same
 * text and expects loading to fail, so the text's exact spacing matters to it.
 */
#include <fmt/format.h>

#include "engine/base/strings.h"
#include "support/game_fixture.h"
#include "ui/ui_config.h"

namespace {

// Seven rows, all Common but the fifth, which is Epic with a single reveal effect; Legendary has no row.
std::string SmallTable() {
    std::string rows;
    for (int i = 0; i < 7; ++i) {
        rows += fmt::format(
            R"({}{{"rarity": "{}", "color": "#ff0000", "starFrameSprite": "star-{}", "localeKey": "K{}", )"
            R"("summonEffects": {}}})",
            i ? "," : "", i == 4 ? "Epic" : "Common", i, i, i == 4 ? R"(["epic-reveal"])" : R"(["a", "b"])");
    }
    // Each mode's list holds one sprite named after the list itself. The comma leads because these
    // lists are appended after the last fixed field.
    std::string backgrounds;
    for (const char* list : {"backgroundBossRush", "backgroundGoldRush", "backgroundVillage", "backgroundBullKing",
                             "backgroundLegion", "backgroundUndeadRoom", "backgroundAngryGiantNewbie"}) {
        backgrounds += fmt::format(R"(, "{}": [{{"sprites": ["{}"], "layers": []}}])", list, list);
    }
    std::string icons;
    // Every stat gets a row, since a table that lacks one is refused.
    for (PlayerStats stat : ValuesOf<PlayerStats>()) {
        icons += fmt::format(R"({}{{"playerStats": "{}", "icon": "stats/{}"}})", icons.empty() ? "" : ",", NameOf(stat),
                             NameOf(stat));
    }
    const std::string frames = R"(["f0", "f1", "f2", "f3", "f4", "f5", "f6"])";
    // Doubled braces print as single ones, and {0} puts the same seven frames into both frame
    // lists.
    return fmt::format(R"({{"rarityItemFrameSprites": {0}, "rarityItemFrameCircleSprites": {0}, "textColors": [{1}],
        "equippableItemProgessSprites": ["bar", "bar-ready"], "playerStatsIcons": [{3}],
        "constLanguages": [{{"constTitle": "Equip", "keyId": "TITLE_EQUIP"}}, {{"constTitle": "Day", "keyId": ""}}],
        "backgroundSprites": [{{"sprites": ["fen"], "layers": []}}, {{"sprites": ["mere"], "layers": []}},
                              {{"sprites": ["bog"], "layers": []}}]{2}}})",
                       frames, rows, backgrounds, icons);
}

using UIConfigTest = BootedGameFixture;

TEST_F(UIConfigTest, LooksUpByTheFirstMatchingRowAndFallsBackWhereNoneIs) {
    const UIConfig& ui = Table<UIConfig>(SmallTable());

    // Epic has a single effect, so both values of the flag give it; Common has two, and false
    // picks the second.
    EXPECT_EQ(ui.GetSummonEffect(ItemRarity::Epic, true), "epic-reveal");
    EXPECT_EQ(ui.GetSummonEffect(ItemRarity::Epic, false), "epic-reveal");
    EXPECT_EQ(ui.GetSummonEffect(ItemRarity::Common, false), "b");
    EXPECT_EQ(ui.GetSummonEffect(ItemRarity::Legendary, true), "");

    // Without a row the colour falls back to white, the texts to empty and the row itself to null.
    EXPECT_EQ(ui.GetRarityTextColor(ItemRarity::Legendary), (Color{1, 1, 1, 1}));
    EXPECT_EQ(ui.GetRarityTextColor(ItemRarity::Common), (Color{1, 0, 0, 1}));
    EXPECT_EQ(ui.GetRarityLocaleKey(ItemRarity::Legendary), "");
    EXPECT_EQ(ui.GetRarityUIConfig(ItemRarity::Legendary), nullptr);
    // The star frame goes by the row's place in the list, not by its rarity.
    EXPECT_EQ(ui.GetStarRarityFrame(ItemRarity::Legendary), "star-4");

    // Remove has no row and Day has an empty key, so both return the fallback passed in. Equip has
    // a key, so its "-" is not used.
    EXPECT_EQ(ui.GetMutipleLanguageByType(ConstTitle::Remove, "Remove"), "Remove");
    EXPECT_EQ(ui.GetMutipleLanguageByType(ConstTitle::Day, "Day"), "Day");
    EXPECT_EQ(ui.GetMutipleLanguageByType(ConstTitle::Equip, "-"), "Equip");

    // Three backgrounds and an index of 7 give the second, as 7 mod 3 is 1. The Legion list has
    // one entry, which index 4 still reaches.
    EXPECT_EQ(ui.GetBackgroundSprite(7, PlayMode::Normal).sprites.front(), "mere");
    EXPECT_EQ(ui.GetBackgroundSprite(4, PlayMode::Legion).sprites.front(), "backgroundLegion");
    // The reverse lookup searches the given mode's own list: bog is third among the normal ones,
    // and absent from the other.
    EXPECT_EQ(ui.GetBackgroundId("bog", PlayMode::Normal), 2);
    EXPECT_EQ(ui.GetBackgroundId("bog", PlayMode::GoldRush), -1);
    EXPECT_EQ(ui.GetItemProgressSprite(true), "bar-ready");
    EXPECT_EQ(ui.GetMainStatsIcon(PlayerStats::HeroUniqueSkillDamage), "stats/HeroUniqueSkillDamage");
}

TEST_F(UIConfigTest, RefusesATableWithoutAnIconForEveryStat) {
    const std::string table = SmallTable();
    // Takes in the trailing comma, so the JSON stays well formed without the row and the missing
    // icon is what gets refused.
    const std::string row = R"({"playerStats": "BossDamage", "icon": "stats/BossDamage"},)";
    // If the text no longer matched, nothing would be removed and the check below would test a
    // complete table.
    ASSERT_NE(table.find(row), std::string::npos);
    EXPECT_THROW(Table<UIConfig>(ReplaceAll(table, row, "")), DataError);
}

}  // namespace

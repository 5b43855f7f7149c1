/*
 * Checks the play modes: the tickets that pay for entries, levels and records, the waves each mode
 * builds, the Legion run, and which tables the loader takes or refuses. Most tests run on the
 * small TABLE, which Configure puts into ModeModel; controllers then change the shared static
 * state of ModeModel, and a Restart shows what really reached the save. Saved counts and levels
 * are texts of "mode:value" pairs in which BossRush is 1, GoldRush 2 and Legion 5. The last test
 * runs on the shipped tables instead.
 */
#include <set>

#include "equipment/rings/ring_model.h"
#include "modes/core/dungeon_configs.h"
#include "modes/core/mode_controller.h"
#include "quests/main/quest_model.h"
#include "support/game_fixture.h"
#include "ui/ui_config.h"

namespace {

using enum PlayMode;

// The loading tests further down edit this text by exact match, so a change in its spacing or
// values has to be carried over to their patterns. Its rows are short on purpose: two difficulties
// for BossRush and one for Legion make the limits easy to reach.
constexpr const char* TABLE = R"({"playModeConfigs": [
    {"playMode": "BossRush", "ticketResourceType": "BossRushTicket", "ticketRenewPerDay": 3,
     "unlockConditionType": "QuestCompleted", "unlockConditionValue": 9, "maxWave": 5, "bossTemplates": ["boss"],
     "dataContainer": {"bossRushDatas": [{"reward": 5, "hp": 100, "damage": 10}, {"reward": 8, "hp": 200, "damage": 20}]}},
    {"playMode": "VillageRaid", "ticketResourceType": "VillageRaidTicket", "ticketRenewPerDay": 0,
     "unlockConditionType": "QuestCompleted", "unlockConditionValue": 0, "maxWave": 3, "monsterPerWave": 3, "enemyTemplates": ["rat"], "houseTemplates": ["hut", "barn"],
     "dataContainer": {"villageRaidDatas": [{"reward": 1, "monsterHP": 5, "monsterDamage": 2, "houseHP": 50}]}},
    {"playMode": "Legion", "ticketResourceType": "LegionTicket", "ticketRenewPerDay": 1,
     "unlockConditionType": "QuestCompleted", "unlockConditionValue": 0, "maxWave": 15, "enemyTemplates": ["rat"], "dataContainer": {"legionDatas": [{"hp": 100, "damage": 7}]}},
    {"playMode": "SecretUndeadRoom", "ticketResourceType": "SecretUndeadRoomTicket", "ticketRenewPerDay": 0,
     "unlockConditionType": "QuestCompleted", "unlockConditionValue": 0, "maxWave": 3, "maxLevel": 1,
     "enemySpeed": 1, "bossSpeed": 1,
     "enemyNormalTemplates": ["a", "b", "c"],
     "dataContainer": {"secretUndeadRoomDatas": [{"monsterHp": 100, "monsterDamage": 1, "bossHp": 1000, "bossDamage": 2}]},
     "waveContainer": [
        {"totalMonster": 4, "limitBattleTime": 10, "stone": [{"monster": 3, "earringChest": "Gold", "amountChest": 2}]},
        {"totalMonster": 1, "limitBattleTime": 20},
        {"isWaveBoss": true, "bossTemplates": ["lich", "hag"], "limitBattleTime": 30}]}
]})";

class ModeTest : public GameFixture {
protected:
    // The table is set in this hook and not in the test bodies, so that a test can start right
    // away with ModeModel filled. A test that needs other rows calls Init again.
    void Configure() override { ModeModel::Init(Table<PlayModeLoader>(TABLE)); }

    // Goes through the mode's own config, so that mode's rule for growth is the one that runs.
    // Difficulty and wave both count from 0.
    static std::vector<EnemyData> Wave(PlayMode mode, int difficulty, int wave) {
        return ModeModel::config->GetModeConfig(mode)->GetEnemyDatas(difficulty, wave);
    }
};

TEST_F(ModeTest, ARunSpendsAHeldTicketFirstAndAVipTicketLast) {
    // Legion renews one entry a day. With one more daily ticket, one held ticket and one VIP
    // ticket, the run starts with 2 + 1 + 1 = 4 entries.
    GameController::UpdateResource(ResourceType::LegionTicket, 1);
    ModeController::UpdateModeVipSweep(Legion, 1);
    ModeController::UpdateModeTicket(Legion, 1);
    // The first spend leaves the daily count at 2, so the held ticket paid for it. The next two
    // bring the daily count to 0, and the fourth uses up the VIP entry, with the daily count going
    // on to -1 while the entries stop at 0.
    for (auto [entries, daily] : {std::pair{3, 2}, {2, 1}, {1, 0}, {0, -1}}) {
        EXPECT_TRUE(ModeModel::HasModeTicketRemain());
        ModeController::UpdateModeTicket(Legion, -1);
        // The counts below are read back from the save, so a spend that changed memory alone would
        // fail here.
        Restart();
        EXPECT_EQ(ModeModel::CountEntries(Legion), entries);
        EXPECT_EQ(ModeModel::modeTickets().at(Legion), daily);
    }

    // What is left is a video and the entries of a locked mode.
    EXPECT_FALSE(ModeModel::HasModeTicketRemain());
    // BossRush opens with quest 9 and still has its three daily entries. The other two modes of
    // the table renew 0 a day, so they cannot be what turns the answer.
    QuestModel::SetQuestCompleted(9);
    EXPECT_TRUE(ModeModel::HasModeTicketRemain());
}

TEST_F(ModeTest, RenewalSetsRatherThanAdds) {
    ModeController::UpdateModeTicket(BossRush, 4);
    ModeController::UpdateModeAdTicket(BossRush, -1);
    ModeController::UpdateModeVipSweep(Legion, 2);
    ModeController::RenewAllModeTickets();
    // BossRush (1) held 3 + 4 = 7 and is back at 3. Modes without a row in the table get 2.
    EXPECT_EQ(SavedText("mode-ticket"), "0:2;1:3;2:2;3:0;4:2;5:1;6:0;7:2");
    EXPECT_EQ(SavedText("mode-ad-ticket"), SavedText("mode-ticket"));
    // The two VIP tickets given above are gone as well: only the renewed daily entry counts.
    EXPECT_EQ(ModeModel::CountEntries(Legion), 1);
}

// A missing daily or ad count renews both; the VIP-sweep count, saved apart, stays as it was saved.
TEST_F(ModeTest, AModeMissingEitherTicketCountIsRenewedWhole) {
    EXPECT_EQ(SavedText("mode-ticket"), "0:2;1:3;2:2;3:0;4:2;5:1;6:0;7:2");
    // A new save starts the sweep level at -1, one below the first level.
    EXPECT_EQ(SavedText("mode-sweep-level"), "0:-1;1:-1;2:-1;3:-1;4:-1;5:-1;6:-1;7:-1");

    // BossRush (1) has an ad count but no daily count, GoldRush (2) has both but no VIP count, and
    // Legion (5) has all three. A saved 0 is a count like any other and does not ask for a
    // renewal.
    SetSavedText("mode-ticket", "2:5;5:0");
    SetSavedText("mode-ad-ticket", "1:0;2:1;5:0");
    SetSavedText("mode-vip-sweep-ticket", "1:4;5:3");
    Restart();
    EXPECT_EQ(ModeModel::modeTickets().at(BossRush), 3);
    // The saved ad count was 0, so 3 shows that the half that was present is overwritten too.
    EXPECT_EQ(ModeModel::modeAdTickets().at(BossRush), 3);
    EXPECT_EQ(ModeModel::modeVipSweepTickets().at(BossRush), 4);
    EXPECT_EQ(ModeModel::modeVipSweepTickets().at(GoldRush), 0);
    EXPECT_EQ(ModeModel::modeTickets().at(GoldRush), 5);
    EXPECT_EQ(ModeModel::modeAdTickets().at(GoldRush), 1);
    EXPECT_EQ(ModeModel::modeVipSweepTickets().at(Legion), 3);
}

TEST_F(ModeTest, LevelsStayInsideTheTable) {
    // Two reward rows allow the levels 0 and 1. The second step up stays at 1, and a step of -5
    // stops at 0.
    for (auto [step, level] : {std::pair{1, 1}, {1, 1}, {-5, 0}}) {
        ModeController::UpdateModeLevel(BossRush, step);
        EXPECT_EQ(ModeModel::modeLevels().at(BossRush), level);
    }

    SetSavedText("mode-level", "1:40");
    SetSavedText("mode-sweep-level", "5:40");
    Restart();
    // Saved pairs keep their place at the front, and the missing modes follow in order. Level 40
    // of BossRush is cut to 1, its last row.
    EXPECT_EQ(SavedText("mode-level"), "1:1;0:0;2:0;3:0;4:0;5:0;6:0;7:0");
    // Legion's sweep level is cut to 0, its only row. A missing sweep level comes out one below
    // the mode's level: BossRush at level 1 gets 0, the others at level 0 get -1.
    EXPECT_EQ(SavedText("mode-sweep-level"), "5:0;0:-1;1:0;2:-1;3:-1;4:-1;6:-1;7:-1");
}

TEST_F(ModeTest, OnlyMoreDamageBeatsTheKingRecord) {
    // The question also stores the record when the answer is yes, so asking it twice with the same
    // damage gives different answers. The level is kept with the damage but does not break a tie:
    // 9 does not replace 3.
    EXPECT_TRUE(ModeModel::IsHighestDwarvenRecord({500, 3}));
    EXPECT_FALSE(ModeModel::IsHighestDwarvenRecord({500, 9}));
    EXPECT_EQ(ModeModel::dwarvenLevelRecord(), 3);
}

// A difficulty takes the background of its row, as its place in the mode's list of the interface table; a sprite that
// the list lacks gives the difficulty itself, and a difficulty outside every row the first background.
TEST_F(ModeTest, ADifficultyTakesTheBackgroundOfItsRow) {
    // The position of a sprite comes from the interface table, so that table has to be in place
    // before a background is looked up.
    ConfigLoader::instance().uiConfig = &ShippedTable<UIConfig>("ui-config");
    ModeModel::Init(Table<PlayModeLoader>(R"({"playModeConfigs": [
        {"playMode": "BossRush", "ticketResourceType": "BossRushTicket", "ticketRenewPerDay": 3,
         "unlockConditionType": "QuestCompleted", "unlockConditionValue": 0, "maxWave": 5, "bossTemplates": ["boss"],
         "backgroundData": [{"background": "scenery/storm-ring/ground", "startDiff": 0, "endDiff": 3},
                            {"background": "scenery/nowhere", "startDiff": 4, "endDiff": 6}],
         "dataContainer": {"bossRushDatas": [{"reward": 5, "hp": 100, "damage": 10}]}}]})"));
    // The two zeros have different causes: 2 lies in the first row, whose sprite is at place 0,
    // while 9 lies in no row. 5 lies in the second row, whose sprite is not in the list.
    for (auto [difficulty, background] : {std::pair{2, 0}, {5, 5}, {9, 0}}) {
        EXPECT_EQ(ModeModel::GetCurrentBackgroundIndex(difficulty, BossRush), background) << difficulty;
    }
}

TEST_F(ModeTest, WavesGrowByEachModesOwnRule) {
    EXPECT_EQ(Wave(BossRush, 1, 0)[0].health, 200);
    // Difficulty 99 falls back to the last row, damage 20, which grows by 5% a wave: 20 * (1 + 4 *
    // 0.05) = 24. The factor is written as a widened float because the comparison is exact and
    // 0.05 as a double differs slightly.
    EXPECT_EQ(Wave(BossRush, 99, 4)[0].damage, 20 + 80 * double{0.05f});
    // A difficulty below 0 takes the first row.
    EXPECT_EQ(ModeModel::config->GetModeConfig<BossRushConfig>(BossRush)->GetRewardValue(-1), 5);

    const std::vector<EnemyData> legion = Wave(Legion, 0, 10);
    ASSERT_EQ(legion.size(), 9);
    // Legion health grows by 2% a wave, 100 * (1 + 10 * 0.02) = 120, while the damage stays at the
    // value of the row.
    EXPECT_EQ(legion[8].health, 100 + 1000 * double{0.02f});
    EXPECT_EQ(legion[8].damage, 7);

    const std::vector<EnemyData> raid = Wave(VillageRaid, 0, 3);
    ASSERT_EQ(raid.size(), 3);
    // The house comes first in the list and does no damage; the monsters follow it with their own
    // health.
    EXPECT_EQ(raid[0].prefab, "barn");
    EXPECT_EQ(raid[0].damage, 0);
    EXPECT_EQ(raid[2].health, 5);
}

TEST_F(ModeTest, TheUndeadRoomCountsMonsterAndBossWavesApartAndStartsAfresh) {
    auto& room = *ModeModel::config->GetModeConfig<SecretUndeadRoomConfig>(SecretUndeadRoom);
    // The config object itself holds the state of a run, so the second pass on the same object
    // shows that the Init call clears the rewards, the wave counts and the templates already used.
    for (int run = 0; run < 2; ++run) {
        room.InitSercetUndeadRoom();
        EXPECT_EQ(room.GetLimitBattleTime(), 10);
        // The chest is tied to the third kill exactly, not to the kills before it.
        EXPECT_FALSE(room.currentSecretWave().IsEarringChest(2));
        const auto [chest, amount] = room.currentSecretWave().GetEarringChest(3);
        ModeController::UpdateChestEarring({}, chest, amount);
        EXPECT_EQ(ModeModel::currentSecretUndeadRoomReward.at(EarringChestType::Gold), 2);

        std::set<std::string> kinds;
        // The three wave rows repeat, so waves 2 and 5 are boss waves. Monster waves grow by 5%
        // over their own count (100, 105, 110, 115) and boss waves by 10% over theirs (1000,
        // 1100); one shared count would make the first boss stronger than 1000.
        for (int wave = 0; double health : {100, 105, 1000, 110, 115, 1100}) {
            const std::vector<EnemyData> enemies = room.GetEnemyDatas(0, wave);
            EXPECT_NEAR(enemies.back().health, health, 0.001) << wave;
            // The first four waves hold three monster waves and one boss. All three monster
            // templates must turn up in them, so a template is not repeated before the others have
            // had their turn. The wave number advances here, after its last use in this pass.
            if (wave++ < 4) kinds.insert(enemies.back().prefab);
        }
        EXPECT_EQ(kinds, (std::set<std::string>{"a", "b", "c", "hag"}));
        // Asking for the enemies of a wave also moves the room on to it: the limit is now that of
        // the boss row, no longer the 10 of the first.
        EXPECT_EQ(room.GetLimitBattleTime(), 30);
    }
}

TEST_F(ModeTest, ALegionRunStartsPausedAndPutsItsNoticeOutOnce) {
    int notices = 0;
    ModeController::updateModeNoticeEvent.Subscribe([&] { ++notices; });
    ModeController::PlayModeHeroLegion(0);
    ModeController::PlayModeHeroLegion(0);
    // The second start is made with the run already set up and must stay silent.
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(MainModel::currentPlayMode, Legion);
    EXPECT_EQ(MainModel::battleSpeed, 0);
}

TEST_F(ModeTest, ABattleOptionAppliesOnceAndARingOptionStaysOnRecord) {
    // Chosen options are added to the current ring, so there has to be one first.
    RingModel::currentRing.emplace();
    ModeModel::currentChooseOptionLegion = RingBattleOption{.value = 20};
    ModeController::UpdateChooseOptionRing();
    // The first call uses up the battle option, so the repeat adds nothing.
    ModeController::UpdateChooseOptionRing();
    EXPECT_EQ(RingModel::currentRing->ringBattleOptions.size(), 1);

    ModeModel::currentChooseOptionLegion = RingOption{.optionType = RingOptionType::BonusStats};
    ModeController::UpdateChooseOptionRing();
    EXPECT_EQ(RingModel::currentRing->ringOptions.size(), 1);
    // Unlike a battle option, the ring option can still be read after it has been applied.
    EXPECT_TRUE(std::holds_alternative<RingOption>(ModeModel::currentChooseOptionLegion));
}

TEST_F(ModeTest, TablesThatWouldStallARunAreRefused) {
    // In turn: a boss mode without a boss, a Legion without a data row, a wave with no monsters to
    // defeat, and two levels with data for one.
    for (auto [good, bad] : {std::pair{R"(["boss"])", "[]"},
                             {R"([{"hp": 100, "damage": 7}])", "[]"},
                             {R"("totalMonster": 1)", R"("totalMonster": 0)"},
                             {R"("maxLevel": 1)", R"("maxLevel": 2)"}}) {
        EXPECT_THROW(Table<PlayModeLoader>(ReplaceAll(TABLE, good, bad)), DataError) << good;
    }
}

// What only looks odd: no entries or a negative count a day, a time limit below 0 or of none, a drop at a kill that
// the wave never reaches and rarity bounds out of order. Past the king's last bar the last one repeats.
TEST_F(ModeTest, TablesThatStallNothingAreTaken) {
    // Each pattern must occur in TABLE as written: if one no longer did, the unchanged table would
    // load as well and the case would check nothing.
    for (auto [from, to] : {std::pair{R"("ticketRenewPerDay": 3)", R"("ticketRenewPerDay": -1)"},
                            {R"("maxWave": 5)", R"("maxWave": 5, "maxBattleTime": -1)"},
                            {R"("monster": 3)", R"("monster": 9)"},
                            {R"("limitBattleTime": 20)", R"("limitBattleTime": 0)"}}) {
        EXPECT_NO_THROW(Table<PlayModeLoader>(ReplaceAll(TABLE, from, to))) << to;
    }

    const auto& king = *Table<PlayModeLoader>(R"({"playModeConfigs": [
        {"playMode": "DwarvenKing", "ticketResourceType": "DwarvenKingTicket", "ticketRenewPerDay": 1,
         "unlockConditionType": "QuestCompleted", "unlockConditionValue": 0, "maxWave": 1, "bossTemplate": "king",
         "dataContainer": {"dwarvenKingDatas": [
            {"bossHP": 10, "bossDamage": 1, "traitPoint": 1, "itemAmount": 1,
             "common": 90, "uncommon": 50, "rare": 100, "epic": 100}]}}]})")
                            .GetModeConfig<DwarvenKingConfig>(DwarvenKing);
    // The pair is damage first, then health, the other way round from the row. Index 2 is past the
    // single bar.
    EXPECT_EQ(king.GetKingData(2), std::pair(1.0, 10.0));
    // The bounds are tried from common upwards. A roll of 70 is within 90 and is Common; 95 is
    // past 90 and past 50 and lands on Rare at 100. With its bound below that of common, uncommon
    // cannot come up.
    EXPECT_EQ(DwarvenKingConfig::RarityOfRoll(king.GetRarityRates(2), 70), ItemRarity::Common);
    EXPECT_EQ(DwarvenKingConfig::RarityOfRoll(king.GetRarityRates(2), 95), ItemRarity::Rare);
}

using ShippedModeTest = BootedGameFixture;

TEST_F(ShippedModeTest, ANewDayBringsTheEntriesBack) {
    // One entry is spent in each mode so that there is something for the new day to restore.
    for (const auto& mode : ModeModel::config->playModeConfigs) ModeController::UpdateModeTicket(mode->playMode, -1);
    Restart(24 * 3600);
    // One value of PlayMode has no row in the table, hence the difference of one.
    ASSERT_EQ(ModeModel::config->playModeConfigs.size(), ValuesOf<PlayMode>().size() - 1);
    for (const auto& mode : ModeModel::config->playModeConfigs) {
        EXPECT_EQ(ModeModel::CountEntries(mode->playMode), mode->ticketRenewPerDay);
    }
}

}  // namespace
